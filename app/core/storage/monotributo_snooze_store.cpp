/*
 * Turns each emitter's silence into one settings string and back: write joins the time and the
 * flag, and read hands the stored text to parse, which gives nothing when the time is not a
 * number.
 */
#include "core/storage/monotributo_snooze_store.h"

MonotributoSnoozeStore::MonotributoSnoozeStore(std::shared_ptr<QSettings> settings)
    : settings_(std::move(settings)) {
}

QString MonotributoSnoozeStore::keyFor(const QString &emitterKey) {
  return QStringLiteral("monotributo_snooze_") + emitterKey;
}

std::optional<MonotributoSnooze> MonotributoSnoozeStore::parse(const QString &value) {
  const qsizetype bar = value.indexOf(QLatin1Char('|'));
  bool ok = false;
  // Without a bar, indexOf gives -1 and left(-1) returns the whole string, so a bare
  // "1700000000000" still parses, with over false; an empty string fails here.
  const qint64 millis = value.left(bar).toLongLong(&ok);
  if (!ok)
    return std::nullopt;
  const QString rest = bar < 0 ? QString() : value.mid(bar + 1);
  return MonotributoSnooze{QDateTime::fromMSecsSinceEpoch(millis).toLocalTime(),
                           rest == QStringLiteral("1")};
}

std::optional<MonotributoSnooze> MonotributoSnoozeStore::read(const QString &emitterKey) const {
  const QVariant value = settings_->value(keyFor(emitterKey));
  if (!value.isValid())
    return std::nullopt;
  return parse(value.toString());
}

void MonotributoSnoozeStore::write(const QString &emitterKey, const QDateTime &at, bool over) {
  settings_->setValue(keyFor(emitterKey), QString::number(at.toMSecsSinceEpoch()) +
                                              QLatin1Char('|') +
                                              (over ? QLatin1Char('1') : QLatin1Char('0')));
  // Writes the change out now instead of waiting for the settings object's next automatic sync.
  settings_->sync();
}

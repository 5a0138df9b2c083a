#pragma once

#include <QDateTime>
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

// When the desk silenced an emitter's monotributo warning, and whether the emitter was over
// its cap then: a warning silenced below the cap comes back as soon as the cap is passed.
struct MonotributoSnooze {
  QDateTime at;
  bool over = false;

  friend bool operator==(const MonotributoSnooze &, const MonotributoSnooze &) = default;
};

// The silences as the preferences store keeps them, one entry per emitter key ("main" for the
// club's own emitter): the time in milliseconds since the epoch, "|", then "1" or "0".
class MonotributoSnoozeStore {
public:
  explicit MonotributoSnoozeStore(std::shared_ptr<QSettings> settings);

  static QString keyFor(const QString &emitterKey);
  // None for a value that is not of that form: an unreadable silence silences nothing.
  static std::optional<MonotributoSnooze> parse(const QString &value);

  std::optional<MonotributoSnooze> read(const QString &emitterKey) const;
  void write(const QString &emitterKey, const QDateTime &at, bool over);

private:
  std::shared_ptr<QSettings> settings_;
};

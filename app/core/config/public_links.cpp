/*
 * Builds the panel's outward links by joining configured base addresses to query pairs. Values go
 * through one encoder before they are joined, so a separator inside a value cannot split the
 * query.
 */
#include "core/config/public_links.h"

#include "app_config.h"

#include <QStringList>

namespace {

QString pair(const QString &key, const QString &value) {
  return key + QLatin1Char('=') + QString::fromLatin1(encodeQueryComponentSpacesAsPlus(value));
}

QString supportChatBase() {
  return QStringLiteral("https://wa.me/") + QString::fromUtf8(appConfig::supportPhone);
}

} // namespace

QByteArray encodeQueryComponentSpacesAsPlus(const QString &text) {
  // The space is left unencoded so that it is still there to replace. A literal plus has become
  // "%2B" by then, so the two stay apart: "a b+c" gives "a+b%2Bc".
  return QUrl::toPercentEncoding(text, " ").replace(' ', '+');
}

QString tvUrlFor(const QString &clubId, const QString &tournamentId, const QString &mode,
                 const std::optional<QString> &accent, bool showQr) {
  QStringList pairs = {pair(QStringLiteral("club"), clubId),
                       pair(QStringLiteral("tournament"), tournamentId)};
  if (mode != QLatin1String("fixed")) {
    pairs << pair(QStringLiteral("mode"), mode);
  }
  if (accent && !accent->isEmpty()) {
    QString colour = *accent;
    if (colour.startsWith(QLatin1Char('#'))) {
      colour.remove(0, 1);
    }
    // With the leading "#" taken off first, "#ff0000" and "ff0000" both end as "accent=%23ff0000".
    pairs << pair(QStringLiteral("accent"), QLatin1Char('#') + colour);
  }
  if (!showQr) {
    pairs << pair(QStringLiteral("qr"), QStringLiteral("0"));
  }
  return QString::fromUtf8(appConfig::tvBaseUrl) + QStringLiteral("/tv?") +
         pairs.join(QLatin1Char('&'));
}

QString storeDeepLink(const QString &clubId) {
  return QString::fromUtf8(appConfig::playersBaseUrl) + QStringLiteral("/tienda?") +
         pair(QStringLiteral("clubId"), clubId);
}

QUrl supportWhatsappLink(const QString &message) {
  return QUrl::fromEncoded((supportChatBase() + QStringLiteral("?text=")).toUtf8() +
                           encodeQueryComponentSpacesAsPlus(message));
}

QUrl supportWhatsappLink() {
  return QUrl(supportChatBase());
}

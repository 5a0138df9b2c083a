#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The public link of a tournament's TV board: the TV address, "/tv?", then "club",
// "tournament", "mode" (unless "fixed"), "accent" ("#" and the colour, when one is given)
// and "qr=0" (when the QR code is hidden), each value encoded as a query component.
QString tvUrlFor(const QString &clubId, const QString &tournamentId, const QString &mode,
                 const std::optional<QString> &accent, bool showQr);

// The club's shop in the players' app, which players reach from its QR code: the players'
// address, "/tienda?clubId=" and the club's id encoded as a query component, so that an id
// holding "&" or "#" cannot end the query or add to it.
QString storeDeepLink(const QString &clubId);

// WhatsApp's click-to-chat link to the support line, with the message prefilled.
QUrl supportWhatsappLink(const QString &message);
// The same link without a message.
QUrl supportWhatsappLink();

// A text encoded as a URL query component: letters, digits and "-._~" stay, a space becomes
// "+", everything else is percent-encoded.
QByteArray encodeQueryComponentSpacesAsPlus(const QString &text);

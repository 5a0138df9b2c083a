#pragma once

#include <QJsonValue>
#include <QString>

// Tokens that passed through the HTTP layer, masked by value in every text that may reach a
// log: a service that echoes what it was sent can put a token under any key, where masking by
// key cannot see it.
namespace LogRedaction {

// What a masked secret reads as.
inline const QString mask = QStringLiteral("***");

// Remembers a token (a bearer token, a refresh token) so that later texts mask it. Short
// texts are not taken: masking them would mangle ordinary words. Only the newest few are
// kept; tokens that old have expired.
void rememberSecret(const QString &secret);
// Remembers the values of an object's credential keys ("access_token", "refresh_token",
// "password", and the "cert_pem" and "key_pem" of the invoicing credentials), as a sign-in or
// refresh answer or a request body carries them.
void rememberTokensIn(const QJsonValue &body);
// Forgets every remembered token (tests start clean).
void forgetSecrets();

// The text with every remembered token masked, and every PEM block (a certificate or a private
// key, whoever sent it).
QString redacted(QString text);

// Lets every debug line pass through redacted() before whatever handled them so far. Safe to
// call again; it then stays first.
void installMessageFilter();

} // namespace LogRedaction

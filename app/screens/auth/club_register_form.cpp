#include "screens/auth/club_register_form.h"

namespace {

constexpr qsizetype minimumPasswordLength = 8;

bool looksLikeEmail(const QString &trimmed) {
  return trimmed.contains(QLatin1Char('@')) && trimmed.contains(QLatin1Char('.'));
}

} // namespace

bool ClubRegisterForm::isValid() const {
  // The password is taken as typed: spaces around it are part of it.
  return !clubName.trimmed().isEmpty() && city.has_value() && looksLikeEmail(email.trimmed()) &&
         password.size() >= minimumPasswordLength && password == confirmation;
}

QString ClubRegisterForm::validationHint() const {
  // Nagging about the e-mail or the password before the club itself is named would be noise.
  if (clubName.trimmed().isEmpty() || !city.has_value()) {
    return QString();
  }
  const QString trimmedEmail = email.trimmed();
  if (!trimmedEmail.isEmpty() && !looksLikeEmail(trimmedEmail)) {
    return QStringLiteral("Ingresá un email válido.");
  }
  if (!password.isEmpty() && password.size() < minimumPasswordLength) {
    return QStringLiteral("La contraseña debe tener al menos 8 caracteres.");
  }
  if (!confirmation.isEmpty() && confirmation != password) {
    return QStringLiteral("Las contraseñas no coinciden.");
  }
  return QString();
}

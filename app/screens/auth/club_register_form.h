#pragma once

#include <QString>

#include <optional>

// What the registration form holds, as typed.
struct ClubRegisterForm {
  QString clubName;
  std::optional<QString> city;
  QString email;
  QString password;
  QString confirmation;

  // Everything the service needs is there and consistent: a name, a city, an e-mail with "@"
  // and ".", a password of at least 8 characters and the same password again.
  bool isValid() const;
  // The first problem to name, once the name and the city are filled; empty otherwise.
  QString validationHint() const;
};

#pragma once

#include "standin_state.h"

#include <QJsonObject>
#include <QString>

#include <optional>

inline const QString defaultTimezone = QStringLiteral("America/Argentina/Buenos_Aires");
inline const QString clubsCollection = QStringLiteral("clubs");

struct NewClub {
  QString name;
  QString city;
  QString timezone = defaultTimezone;
  QString password;
  QString ownerUserId;
  QJsonValue instagram = QJsonValue::Null;
  QJsonValue facebook = QJsonValue::Null;
  QJsonValue whatsapp = QJsonValue::Null;
  bool onboardingCompleted = false;
  QString verificationStatus = QStringLiteral("pending");
  QString id; // empty for a new id
};

// Stores the club with its sign-in and its default settings, and gives the owner the
// "admin_club" role. Throws HttpError 409 when the name is taken.
QJsonObject createClub(StandinState &state, const NewClub &club);
void deleteClub(StandinState &state, const QString &clubId);

std::optional<QJsonObject> clubByName(const JsonStore &store, const QString &name);
bool clubNameTaken(const JsonStore &store, const QString &name, const QString &exceptId = {});
// The club, or HttpError 404.
QJsonObject requireClub(const JsonStore &store, const QString &clubId);
QJsonObject updateClubFields(JsonStore &store, const QString &clubId, const QJsonObject &fields);

QString clubPath(const QString &clubId, const QString &suffix);
QJsonObject clubDocument(const JsonStore &store, const QString &clubId, const QString &name);

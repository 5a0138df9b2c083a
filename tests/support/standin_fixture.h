#pragma once

#include "standin_server.h"
#include "support/standin_process.h"

#include <QJsonObject>
#include <QString>

#include <memory>

// The stand-in's defaults with password keys cheap to derive.
StandinOptions cheapStandinOptions();

// An in-process stand-in on a free loopback port and a client pointed at it.
struct StandinFixture {
  explicit StandinFixture(const StandinOptions &options = cheapStandinOptions());

  // The Token of a club sign-in that must succeed.
  QJsonObject login(const QString &clubName, const QString &password);
  QString demoToken();
  QString newClubToken();
  // A Token for any account, through the test control.
  QString tokenFor(const QString &email);

  std::unique_ptr<StandinServer> server;
  StandinClient client;
};

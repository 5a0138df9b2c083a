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
  // Adds a product with ten units to the demo club's shop; its id, or empty when refused.
  QString addDemoProduct(const QString &token, const QString &name, qint64 priceCents);
  // Forgets the requests logged so far, so that a test reads only those its own steps made.
  void forgetRequests();

  std::unique_ptr<StandinServer> server;
  StandinClient client;
};

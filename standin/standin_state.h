#pragma once

#include "auth_store.h"
#include "json_store.h"

#include <QString>

// Everything the stand-in holds for one run.
struct StandinState {
  StandinState(int accessLifetimeSeconds, int passwordKeyRounds)
      : auth(accessLifetimeSeconds, passwordKeyRounds) {}

  AuthStore auth;
  JsonStore store;
  QString publicBase; // "http://127.0.0.1:port", the root that file links point at
};

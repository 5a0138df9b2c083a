#pragma once

#include "standin_http.h"
#include "standin_state.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// What a test asked to happen to the next request that matches a rule.
struct HookAction {
  int delayMs = 0;
  std::optional<int> failStatus;
  QJsonValue failBody = QJsonValue(QJsonValue::Undefined); // undefined: {"detail": ...}
  bool drop = false;                                       // close the connection without answering
};

// Test-only controls under "/__standin/", which the panel never calls: delays and failures
// by path, expiring the access tokens, signing in any account, and the log of requests.
class TestHooks {
public:
  static bool isControlPath(const StandinRequest &request);

  StandinResponse handleControl(const StandinRequest &request, StandinState &state);
  void record(const StandinRequest &request);
  // The combined action of the rules that match; each counts one use.
  HookAction actionFor(const StandinRequest &request);

private:
  struct Rule {
    QString method; // empty for any
    QString path;
    bool prefix = false;
    int remaining = -1; // -1 for until cleared
    int skip = 0;       // matching requests still to let through before the rule applies
    HookAction action;
  };

  StandinResponse addRule(const StandinRequest &request, const QJsonValue &body, bool failure);
  static bool matches(const Rule &rule, const StandinRequest &request);

  QList<Rule> rules_;
  QJsonArray log_;
};

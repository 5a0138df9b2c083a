#pragma once

#include "core/router/router.h"
#include "core/state/state.h"
#include "screens/shell/main_shell.h"
#include "support/fake_service.h"
#include "support/in_memory_secure_storage.h"

#include <QJsonObject>
#include <QWidget>

#include <memory>
#include <optional>

// A manager signed in for real (the session restored from stored tokens against a fake service
// on loopback) and the panel's own router shown in a window of a chosen width.
class ShellFixture {
public:
  struct Options {
    // Absent: the account record comes without "email_verified".
    std::optional<bool> emailVerified = true;
    QString verificationStatus = QStringLiteral("verified");
    // The club record stays unanswered until release() when true.
    bool holdClub = false;
    // Fields of the club record besides the fixture's own.
    QJsonObject clubFields{};
  };

  static inline const QString clubId = QStringLiteral("c-1");
  static inline const QString clubName = QStringLiteral("Club \"Los Pinos\"");

  explicit ShellFixture(Options options);
  ShellFixture() : ShellFixture(Options{}) {}
  ~ShellFixture();

  // Builds the window at this width and waits until the shell shows "/today".
  bool start(int width = 1280);
  Router &router() const { return *router_; }
  MainShell *shell() const;
  QWidget *window() const { return window_.get(); }
  QWidget *topPage() const;
  void resize(int width);

  FakeService fake;
  std::shared_ptr<InMemorySecureStorage> storage = std::make_shared<InMemorySecureStorage>();
  std::unique_ptr<ProviderContainer> container;

  static QJsonObject clubJson(const QString &verificationStatus,
                              const QJsonObject &fields = QJsonObject());

private:
  Options options_;
  std::unique_ptr<ProviderScope> scope_;
  std::shared_ptr<Router> router_;
  std::unique_ptr<QWidget> window_;
};

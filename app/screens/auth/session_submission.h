#pragma once

#include "core/ui/action.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class ProviderContainer;
class WeakContainer;

// The sign-in or the registration of a form. It is busy while the session works and, once the
// session holds the club, until the redirect rules replace the page; when the session ends in
// an error, its text is what the form shows.
class SessionSubmission {
public:
  using Submit = std::function<QCoro::Task<>(const WeakContainer &)>;

  // `changed` brings the form up to date (its scheduleRender).
  explicit SessionSubmission(std::function<void()> changed);

  bool isBusy() const { return running_.isBusy() || succeeded_; }
  const std::optional<QString> &error() const { return error_; }
  // The last submission failed after its request may have been carried out (its answer lost).
  bool mayHaveBeenTaken() const { return mayHaveBeenTaken_; }

  // Runs `submit` (a call on the session) for `owner`, unless a submission is on its way.
  void start(QObject *owner, ProviderContainer &container, Submit submit);

private:
  void fail(const QString &text);

  std::function<void()> changed_;
  ActionBusy running_;
  bool succeeded_ = false;
  bool mayHaveBeenTaken_ = false;
  std::optional<QString> error_;
};

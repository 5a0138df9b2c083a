#pragma once

#include <QCoroTask>
#include <QString>

// The analytics facade. It records nothing; sign-in and club registration call it so that a
// real backend can be put behind it without touching them.
class AppAnalytics {
public:
  static AppAnalytics &instance();

  QCoro::Task<> identifyUser(QString userId);
  QCoro::Task<> logLogin();

private:
  AppAnalytics() = default;
};

AppAnalytics &appAnalytics();

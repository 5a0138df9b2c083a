/*
 * Stands in for analytics with one shared instance whose coroutines finish at once, without
 * suspending or recording anything.
 */
#include "core/config/app_analytics.h"

AppAnalytics &AppAnalytics::instance() {
  static AppAnalytics analytics;
  return analytics;
}

QCoro::Task<> AppAnalytics::identifyUser(QString userId) {
  Q_UNUSED(userId);
  co_return;
}

QCoro::Task<> AppAnalytics::logLogin() {
  co_return;
}

AppAnalytics &appAnalytics() {
  return AppAnalytics::instance();
}

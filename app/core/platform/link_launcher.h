#pragma once

#include <QCoroTask>
#include <QUrl>

// Opens an address outside the panel (the browser, WhatsApp). Only http and https addresses
// are opened; anything else is refused by reporting failure.
class LinkLauncher {
public:
  static constexpr const char *facilityName = "linkLauncher";

  enum class Mode { ExternalApplication, PlatformDefault, ExternalNonBrowserApplication };

  virtual ~LinkLauncher() = default;
  // True when the platform reports that it opened the address. May also throw.
  virtual QCoro::Task<bool> launch(QUrl url, Mode mode) = 0;

  static bool isAllowed(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
  }
};

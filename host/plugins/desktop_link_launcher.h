#pragma once

#include "core/platform/link_launcher.h"

// Opens addresses with the desktop's handler for them.
class DesktopLinkLauncher : public LinkLauncher {
public:
  QCoro::Task<bool> launch(QUrl url, Mode mode) override;
};

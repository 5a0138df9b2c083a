#include "screens/shell/verify_club_banner.h"

#include "core/config/public_links.h"
#include "core/platform/link_launcher.h"
#include "core/platform/platform_registry.h"
#include "screens/shell/whatsapp_fallback_dialog.h"
#include "widgets/material_button.h"

#include <QDebug>
#include <QPointer>

#include <array>

namespace {

// Tried in this order until one reports that it opened the chat.
constexpr std::array launchModes{LinkLauncher::Mode::ExternalApplication,
                                 LinkLauncher::Mode::PlatformDefault,
                                 LinkLauncher::Mode::ExternalNonBrowserApplication};

QCoro::Task<bool> launchAnyWay(QUrl link) {
  const std::shared_ptr<LinkLauncher> launcher = platform::registry().get<LinkLauncher>();
  if (!launcher) {
    co_return false;
  }
  for (const LinkLauncher::Mode mode : launchModes) {
    try {
      // Named, not a temporary of the co_await: GCC 12 destroys those twice.
      QCoro::Task<bool> launched = launcher->launch(link, mode);
      if (co_await std::move(launched)) {
        co_return true;
      }
    } catch (const std::exception &failure) {
      qDebug().noquote() << "[Shell] no se pudo abrir WhatsApp:" << failure.what();
    } catch (...) {
      qDebug().noquote() << "[Shell] no se pudo abrir WhatsApp";
    }
  }
  co_return false;
}

} // namespace

VerifyClubBanner::VerifyClubBanner(const QString &clubId, const QString &clubName, QWidget *parent)
    : Banner(Content{Tone::warning, QStringLiteral("verified"),
                     QStringLiteral("Pendiente de aprobación"),
                     QStringLiteral("Para activarlo, escribinos desde el WhatsApp público del club "
                                    "así confirmamos que sos vos. Mientras tanto podés ir cargando "
                                    "todo."),
                     QStringLiteral("Escribinos"), QStringLiteral("contactSupportButton")},
             parent),
      clubId_(clubId), clubName_(clubName), contactButton_(actionButton()) {
  setObjectName(QStringLiteral("verifyClubBanner"));
  connect(contactButton_, &QPushButton::clicked, this, [this] { openWhatsApp(); });
}

void VerifyClubBanner::setClub(const QString &clubId, const QString &clubName) {
  clubId_ = clubId;
  clubName_ = clubName;
}

QString VerifyClubBanner::approvalMessage(const QString &clubId, const QString &clubName) {
  return QStringLiteral("Hola, soy del club \"") + clubName +
         QStringLiteral("\" y quiero verificarlo. ID: ") + clubId;
}

QCoro::Task<> VerifyClubBanner::openWhatsApp() {
  const QUrl link = supportWhatsappLink(approvalMessage(clubId_, clubName_));
  const QPointer<VerifyClubBanner> self(this);
  QCoro::Task<bool> launching = launchAnyWay(link);
  const bool opened = co_await std::move(launching);
  if (opened || !self) {
    co_return;
  }
  QCoro::Task<> fallback = showWhatsappFallback(this, link);
  co_await std::move(fallback);
}

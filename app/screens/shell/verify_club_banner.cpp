#include "screens/shell/verify_club_banner.h"

#include "core/config/public_links.h"
#include "core/platform/link_launcher.h"
#include "core/platform/platform_registry.h"
#include "core/theme/theme_tokens.h"
#include "screens/shell/whatsapp_fallback_dialog.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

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
    : QFrame(parent), clubId_(clubId), clubName_(clubName) {
  setObjectName(QStringLiteral("verifyClubBanner"));
  setProperty("banner", QStringLiteral("warning"));
  setAccessibleName(QStringLiteral("Pendiente de aprobación"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(12);
  row->addWidget(
      new IconLabel(QStringLiteral("verified"), 22, theme::color(theme::colors::navy), this), 0,
      Qt::AlignVCenter);

  auto *texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto *title = new QLabel(QStringLiteral("Pendiente de aprobación"), this);
  title->setObjectName(QStringLiteral("verifyClubTitleLabel"));
  title->setProperty("role", QStringLiteral("bannerTitle"));
  auto *line =
      new QLabel(QStringLiteral("Para activarlo, escribinos desde el WhatsApp público del club así "
                                "confirmamos que sos vos. Mientras tanto podés ir cargando todo."),
                 this);
  line->setObjectName(QStringLiteral("verifyClubMessageLabel"));
  line->setWordWrap(true);
  texts->addWidget(title);
  texts->addWidget(line);
  row->addLayout(texts, 1);

  contactButton_ =
      textButton(QStringLiteral("Escribinos"), QStringLiteral("contactSupportButton"), this);
  contactButton_->setAccessibleName(QStringLiteral("Escribinos"));
  row->addWidget(contactButton_, 0, Qt::AlignVCenter);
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

#include "screens/shell/verify_club_banner.h"

#include "core/config/public_links.h"
#include "core/platform/link_launcher.h"
#include "core/platform/platform_registry.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/action.h"
#include "screens/shell/whatsapp_fallback_dialog.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>
#include <chrono>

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

void VerifyClubBanner::openWhatsApp() {
  const QUrl link = supportWhatsappLink(approvalMessage(clubId_, clubName_));
  const auto offerTheLink = [this, link] {
    runAction(
        this, [this, link] { return showWhatsappFallback(this, link); }, [] {},
        [this](const ActionFailure &failure) {
          showSnackBar(this, failure.message, std::chrono::milliseconds(4000));
        });
  };
  runAction(
      this, [link] { return launchAnyWay(link); },
      [offerTheLink](bool opened) {
        if (!opened) {
          offerTheLink();
        }
      },
      [offerTheLink](const ActionFailure &) { offerTheLink(); });
}

/*
 * Turns a click on the banner's button into a support chat whose message names the club. The link
 * is built from the club held at that moment and handed to the system launcher, one mode after
 * another. A launch that reports false and one that fails end the same way, in a dialog that
 * offers the link for copying. If that dialog fails too, a snack bar shows the error.
 */
#include "screens/shell/verify_club_banner.h"

#include "core/config/public_links.h"
#include "core/platform/link_launcher.h"
#include "core/platform/platform_registry.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "screens/shell/whatsapp_fallback_dialog.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"

#include <QDebug>

#include <array>
#include <chrono>

namespace {

// Tried in this order until one reports that it opened the chat.
constexpr std::array launchModes{LinkLauncher::Mode::ExternalApplication,
                                 LinkLauncher::Mode::PlatformDefault,
                                 LinkLauncher::Mode::ExternalNonBrowserApplication};

// The link is taken by value: a coroutine keeps its own copy across the awaits, while a reference
// could outlive its target.
QCoro::Task<bool> launchAnyWay(QUrl link) {
  const std::shared_ptr<LinkLauncher> launcher = platform::registry().get<LinkLauncher>();
  if (!launcher) {
    // With no launcher registered the answer is "not opened", so the person still gets the link to
    // copy.
    co_return false;
  }
  for (const LinkLauncher::Mode mode : launchModes) {
    try {
      QCoro::Task<bool> launched = launcher->launch(link, mode);
      if (co_await std::move(launched)) {
        co_return true;
      }
    } catch (const std::exception &failure) {
      // A mode that throws is logged and counts as not opened; the loop goes on to the next one.
      qDebug().noquote() << "[Shell] no se pudo abrir WhatsApp:" << failure.what();
    } catch (...) {
      qDebug().noquote() << "[Shell] no se pudo abrir WhatsApp";
    }
  }
  co_return false;
}

} // namespace

// The base class is built first, with its button, so actionButton() can be read while the members
// are initialised.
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

// Takes effect at the next click: a link already built keeps the earlier club.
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
    askThen(
        this, [link](QWidget *anchor) { return showWhatsappFallback(anchor, link); }, [] {},
        [this](const ActionFailure &failure) {
          showSnackBar(this, failure.message, theme::durations::snackBar);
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

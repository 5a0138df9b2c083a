#include "screens/settings/proof_viewer.h"

#include "core/platform/link_launcher.h"
#include "screens/settings/proof_image_preview.h"
#include "widgets/dialog_shell.h"

#include <QUrl>
#include <QVBoxLayout>

namespace {

QCoro::Task<> launchQuietly(std::shared_ptr<LinkLauncher> launcher, QUrl address) {
  try {
    QCoro::Task<bool> launching =
        launcher->launch(address, LinkLauncher::Mode::ExternalApplication);
    co_await std::move(launching);
  } catch (...) {
    // The picture is in front of the person already: a failed "Abrir" needs no words.
  }
}

} // namespace

QCoro::Task<> showProofViewer(QWidget *anchor, QString url,
                              std::shared_ptr<LinkLauncher> launcher) {
  // As wide as the window allows: the whole picture is the point of the dialog.
  auto *shell = new DialogShell(anchor, QWIDGETSIZE_MAX);
  shell->setObjectName(QStringLiteral("proofViewer"));
  shell->setTitle(QStringLiteral("Comprobante"));
  auto *picture = new ProofImagePreview({}, ProofImagePreview::Look::whole);
  picture->setProofUrl(url);
  shell->contentLayout()->addWidget(picture, 1);
  const QUrl address(url);
  shell->addActionButton(QStringLiteral("Abrir"), MaterialButton::Kind::text,
                         QStringLiteral("openProofButton"), [launcher, address] {
                           if (launcher && LinkLauncher::isAllowed(address)) {
                             launchQuietly(launcher, address);
                           }
                         });
  shell->addButton(QStringLiteral("Cerrar"), MaterialButton::Kind::filled, QVariant(),
                   QStringLiteral("closeButton"));
  shell->present();
  QCoro::Task<QVariant> showing = awaitOverlay(shell);
  co_await std::move(showing);
}

/*
 * Builds a dialog with the QR code of a club's shop link, the link as text and a button that
 * copies it, then waits for the dialog to close. The link is made once and feeds the code, the
 * label and the clipboard, so all three agree. The helpers build the child widgets, and the
 * coroutine lays them out in the shell before it suspends.
 */
#include "screens/shop/shop_qr_sheet.h"

#include "core/config/public_links.h"
#include "core/theme/app_theme.h"
#include "screens/common/qr_code_image.h"
#include "screens/shop/shop_style.h"
#include "widgets/card_frame.h"
#include "widgets/dialog_shell.h"
#include "widgets/snack_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <chrono>

namespace {

constexpr std::chrono::milliseconds copiedNotice{4000};

QLabel *centredText(const QString &text, const QString &objectName, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setObjectName(objectName);
  // Plain text keeps a link or a sentence from being read as markup, whatever characters it holds.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignHCenter);
  label->setWordWrap(true);
  return label;
}

QWidget *codeBox(const QString &link, QWidget *parent) {
  CardMetrics metrics;
  metrics.padding = QMargins(12, 12, 12, 12);
  auto *box = new CardFrame(metrics, parent);
  box->setObjectName(QStringLiteral("shopQrBox"));
  auto *layout = new QVBoxLayout(box);
  auto *code = new QLabel(box);
  code->setObjectName(QStringLiteral("shopQrCodeLabel"));
  code->setPixmap(QPixmap::fromImage(
      qrCodeImage(link, QrCodeLook{.side = shop_style::qrSide, .margin = shop_style::qrMargin})));
  code->setAlignment(Qt::AlignCenter);
  // The code is only a picture, so this name is what a screen reader can announce.
  code->setAccessibleName(QStringLiteral("Código QR de la tienda"));
  layout->addWidget(code);
  return box;
}

} // namespace

QCoro::Task<> showStoreQrSheet(QWidget *anchor, QString clubId) {
  const QString link = storeDeepLink(clubId);
  auto *shell = new DialogShell(anchor);
  shell->setObjectName(QStringLiteral("shopQrDialog"));
  shell->setTitle(QStringLiteral("QR de la tienda"));
  QWidget *panel = shell->panel();
  QLabel *intro = centredText(
      QStringLiteral("Imprimí este código y pegalo en la barra, las mesas o las canchas. Tus "
                     "jugadores lo escanean y entran directo a la tienda."),
      QStringLiteral("shopQrIntroLabel"), panel);
  setTextStyle(intro, theme::TextStyle::bodySmall);
  setMuted(intro);
  shell->contentLayout()->addWidget(intro);
  shell->contentLayout()->addWidget(codeBox(link, panel), 0, Qt::AlignHCenter);
  QLabel *linkLabel = centredText(link, QStringLiteral("shopQrLinkLabel"), panel);
  // The link can also be selected by hand, with the mouse or the keyboard, without using the copy
  // button.
  linkLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  shell->contentLayout()->addWidget(linkLabel);
  MaterialButton *copy =
      shell->addActionButton(QStringLiteral("Copiar link"), MaterialButton::Kind::outlined,
                             QStringLiteral("copyShopLinkButton"), [shell, link] {
                               // The link is captured by value, and the notice is anchored to the
                               // shell so that it belongs to the dialog still open.
                               QApplication::clipboard()->setText(link);
                               showSnackBar(shell, QStringLiteral("Link copiado"), copiedNotice);
                             });
  copy->setIconName(QStringLiteral("content_copy"));
  shell->addButton(QStringLiteral("Listo"), MaterialButton::Kind::filled, true,
                   QStringLiteral("shopQrDoneButton"));
  // Everything is in place before this wait; the caller's own wait ends only after the overlay's
  // does.
  QCoro::Task<QVariant> closing = awaitOverlay(shell);
  co_await std::move(closing);
}

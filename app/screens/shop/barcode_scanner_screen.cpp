/*
 * Turns camera frames, or typed text when there is no camera, into barcodes. Both ways meet in
 * detected(), where the gate decides whether a text is admitted. A single scan closes the page
 * with the admitted code, which scanBarcode() returns to its caller. A continuous scan stays open:
 * the handler gets each admitted code, its answer goes back to the gate, and render() draws the
 * pills from what the gate holds.
 */
#include "screens/shop/barcode_scanner_screen.h"

#include "core/platform/clock.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "screens/shop/barcode_reading.h"
#include "screens/shop/camera_loading.h"
#include "screens/shop/shop_style.h"
#include "widgets/app_bar.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/pill.h"
#include "widgets/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The least time between two readings; the preview is still updated with every frame.
constexpr qint64 readEveryMs = 200;
// Does not start with "✓", so render() gives it the failure colour.
const QString failedAnswer = QStringLiteral("✗ Error al procesar");

} // namespace

// The gate is told whether there is a handler from onScan_, as the parameter has been moved from
// by then. That needs onScan_ to be declared before gate_.
BarcodeScannerScreen::BarcodeScannerScreen(ScanHandler onScan, QString title, QWidget *parent)
    : Screen(parent), onScan_(std::move(onScan)), gate_(static_cast<bool>(onScan_)) {
  setObjectName(QStringLiteral("barcodeScannerScreen"));
  appBar_ = new AppBar(title.isEmpty() ? QStringLiteral("Escaneá el código") : title);
  appBar_->setObjectName(QStringLiteral("barcodeScannerAppBar"));
  appBar_->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                      QStringLiteral("backButton"), [this] { Router::of(this).pop(); });
  // In a continuous scan no code closes the page, so it gets a button to finish.
  if (gate_.isContinuous()) {
    appBar_->addAction(QStringLiteral("check"), QStringLiteral("Listo"),
                       QStringLiteral("scannerDoneButton"), [this] { Router::of(this).pop(); });
  }

  preview_ = new QLabel();
  preview_->setObjectName(QStringLiteral("cameraPreview"));
  preview_->setAlignment(Qt::AlignCenter);
  // The frames are scaled to the label's size. This minimum and the ignored size policy keep the
  // pixmap from setting the label's size in turn, which could make it grow frame after frame.
  preview_->setMinimumSize(1, 1);
  preview_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

  noCamera_ = new QWidget();
  noCamera_->setObjectName(QStringLiteral("noCameraPanel"));
  auto *noCameraColumn = new QVBoxLayout(noCamera_);
  noCameraColumn->setContentsMargins(theme::spacing::xxl, 0, theme::spacing::xxl, 0);
  noCameraColumn->setSpacing(theme::spacing::md);
  noCameraColumn->addStretch(1);
  noCameraColumn->addWidget(
      new IconLabel(QStringLiteral("no_photography"), 40, theme::color(theme::colors::hint)), 0,
      Qt::AlignHCenter);
  noCameraText_ = new QLabel(QStringLiteral("No encontramos una cámara en esta computadora. "
                                            "Escribí el código de barras para seguir."));
  noCameraText_->setObjectName(QStringLiteral("noCameraLabel"));
  noCameraText_->setAlignment(Qt::AlignHCenter);
  noCameraText_->setWordWrap(true);
  noCameraColumn->addWidget(noCameraText_);
  typed_ = new TextField(QStringLiteral("Código de barras"));
  typed_->setObjectName(QStringLiteral("typedBarcodeTextField"));
  typed_->lineEdit()->setInputMethodHints(Qt::ImhPreferNumbers);
  connect(typed_, &TextField::returnPressed, this, [this] { useTypedCode(); });
  noCameraColumn->addWidget(typed_);
  MaterialButton *use =
      filledButton(QStringLiteral("Usar código"), QStringLiteral("useCodeButton"));
  connect(use, &QPushButton::clicked, this, [this] { useTypedCode(); });
  noCameraColumn->addWidget(use);
  noCameraColumn->addStretch(2);

  message_ = new Pill(QString(), theme::color(shop_style::unitsIn));
  message_->setObjectName(QStringLiteral("scanMessagePill"));
  hint_ = new Pill(QString(), theme::color(theme::colors::onSurface));
  hint_->setObjectName(QStringLiteral("scanHintPill"));

  auto *layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(theme::spacing::sm);
  layout->addWidget(appBar_);
  layout->addWidget(preview_, 1);
  layout->addWidget(noCamera_, 1);
  layout->addWidget(message_, 0, Qt::AlignHCenter);
  layout->addWidget(hint_, 0, Qt::AlignHCenter);
  layout->addSpacing(theme::spacing::xxxl);
  // Comes last because it hides the preview or the typing panel, and may change the text or add a
  // torch button: all of them have to exist by then.
  startCamera();
}

void BarcodeScannerScreen::startCamera() {
  OpenedCamera opened = openCamera();
  if (!opened.feed) {
    // A reason given by the camera replaces the default sentence, with the same invitation to type
    // after it; without one the default text stays.
    if (!opened.failure.isEmpty()) {
      noCameraText_->setText(opened.failure +
                             QStringLiteral(" Escribí el código de barras para seguir."));
    }
    preview_->hide();
    return;
  }
  noCamera_->hide();
  camera_ = std::move(opened.feed);
  if (camera_->hasTorch()) {
    appBar_->addAction(QStringLiteral("flash_on"), QStringLiteral("Linterna"),
                       QStringLiteral("torchButton"), [this] { camera_->toggleTorch(); });
  }
  // Started before the camera, because frameArrived() measures against it from the first frame on.
  sinceRead_.start();
  camera_->start([this](const QImage &image) { frameArrived(image); });
}

void BarcodeScannerScreen::frameArrived(const QImage &image) {
  // Fills the label and lets the excess be cut off: a 1280x720 frame in a 400x400 label becomes
  // 711x400.
  preview_->setPixmap(QPixmap::fromImage(
      image.scaled(preview_->size(), Qt::KeepAspectRatioByExpanding, Qt::FastTransformation)));
  // With frames 40 ms apart, the fifth after a reading arrives at 200 ms and is the next to be
  // read.
  if (sinceRead_.elapsed() < readEveryMs) {
    return;
  }
  sinceRead_.restart();
  // The reader gets the frame at full size, not the copy scaled for the preview.
  detected(readBarcodes(image));
}

void BarcodeScannerScreen::useTypedCode() {
  const QString code = typed_->text().trimmed();
  // Cleared once the code is copied, so that another can be typed at once in a continuous scan.
  typed_->setText(QString());
  detected({code});
}

void BarcodeScannerScreen::detected(const QList<QString> &texts) {
  const std::optional<QString> code = gate_.admit(texts, Clock::now());
  if (!code) {
    return;
  }
  if (!gate_.isContinuous()) {
    Router::of(this).pop(*code);
    return;
  }
  // The task holds its own copies of the handler and the code, so it does not read the page's
  // members while it runs.
  runAction(
      this, handling_, [handler = onScan_, code = *code] { return handler(code); },
      [this](const std::optional<QString> &answer) {
        gate_.answered(answer);
        scheduleRender();
      },
      [this](const ActionFailure &) {
        // The pill is the answer the person reads; the failure itself went to the log.
        gate_.answered(failedAnswer);
        scheduleRender();
      });
  // Draws the gate's state now, without waiting for the handler; either outcome asks for another
  // render.
  scheduleRender();
}

void BarcodeScannerScreen::render() {
  const std::optional<QString> message = gate_.lastMessage();
  message_->setVisible(gate_.isContinuous() && message.has_value());
  if (message) {
    message_->setText(*message);
    // The answer's first character picks the colour: "✓" gives unitsIn, any other start gives
    // outOfStock.
    message_->setColor(theme::color(
        message->startsWith(QStringLiteral("✓")) ? shop_style::unitsIn : shop_style::outOfStock));
  }
  hint_->setText(
      gate_.isContinuous()
          ? QStringLiteral("Escaneá productos seguidos · %1 agregados").arg(gate_.handledCount())
          : QStringLiteral("Apuntá al código de barras del producto"));
}

QCoro::Task<std::optional<QString>> scanBarcode(QWidget *from, ScanHandler onScan, QString title) {
  const std::function<QWidget *()> build = [onScan, title] {
    return new BarcodeScannerScreen(onScan, title);
  };
  QCoro::Task<QVariant> pushed = Router::of(from).pushPage(build);
  const QVariant result = co_await std::move(pushed);
  // "Volver" and "Listo" pop the page without a code, so the result is not a string. Checking the
  // type, not the text, tells that apart from a code.
  if (result.typeId() != QMetaType::QString) {
    co_return std::nullopt;
  }
  co_return result.toString();
}

/*
 * Fetches a proof's picture by address and shows it as a cropped strip or in a zoomable view, with
 * loading and error faces around it. setProofUrl starts the fetch, its callback keeps the full
 * picture, and fit puts that picture into whichever widget the constructor made. A resize runs fit
 * again for the strip, from the kept picture.
 */
#include "screens/settings/proof_image_preview.h"

#include "screens/common/remote_image_fetch.h"
#include "screens/settings/proof_zoom_view.h"
#include "widgets/async_content.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int maxHeight = 220;

AsyncContentFaces proofFaces() {
  AsyncContentFaces faces;
  faces.loading = {QString(), QStringLiteral("Cargando comprobante"), QString(),
                   QStringLiteral("proofLoadingProgress")};
  faces.failure = {QStringLiteral("broken_image"),
                   QStringLiteral("No se pudo cargar el comprobante"), QString(),
                   QStringLiteral("proofErrorCard")};
  return faces;
}

} // namespace

ProofImagePreview::ProofImagePreview(std::function<void()> onOpen, Look look, QWidget *parent)
    : QWidget(parent), onOpen_(std::move(onOpen)) {
  setObjectName(QStringLiteral("proofImagePreview"));
  setAccessibleName(QStringLiteral("Comprobante"));
  QWidget *shown = nullptr;
  // Exactly one of zoom_ and image_ is set from here on, and fit and resizeEvent choose their path
  // by which one is not null.
  if (look == Look::whole) {
    zoom_ = new ProofZoomView();
    shown = zoom_;
  } else {
    setCursor(Qt::PointingHandCursor);
    image_ = new QLabel();
    image_->setObjectName(QStringLiteral("proofImageLabel"));
    image_->setAlignment(Qt::AlignCenter);
    image_->setMaximumHeight(maxHeight);
    shown = image_;
  }
  content_ = new AsyncContent(shown, AsyncContent::Size::section, proofFaces());
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content_);
}

void ProofImagePreview::setProofUrl(const QString &url) {
  // The address is remembered before the result is known, so giving the same one again starts no
  // second fetch, whether the first is still running, done or failed.
  if (url == url_) {
    return;
  }
  url_ = url;
  // Clearing the old picture makes fit return early if the widget is resized while the new one
  // loads.
  picture_ = QPixmap();
  content_->showFace(AsyncContent::Phase::loading);
  fetchImageInto(fetches_.begin(), url, [this](QImage image) {
    if (image.isNull()) {
      content_->showFace(AsyncContent::Phase::error);
      return;
    }
    // Kept at full size, so later resizes scale from the original and lose no sharpness step by
    // step.
    picture_ = QPixmap::fromImage(std::move(image));
    fit();
    content_->showFace(AsyncContent::Phase::data);
  });
}

void ProofImagePreview::fit() {
  if (picture_.isNull()) {
    return;
  }
  if (zoom_) {
    zoom_->setPicture(picture_);
    return;
  }
  // Cropped to fill the card's width, never taller than the card allows.
  const QSize box(qMax(1, width()), maxHeight);
  const QPixmap scaled =
      picture_.scaled(box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  // Centred across but taken from the top down. In a 400 wide card, a 2000x500 picture scales to
  // 880x220 and is cut from x = 240; a 1000x2000 one scales to 400x800 and keeps its top 220 rows.
  const QRect crop((scaled.width() - box.width()) / 2, 0, box.width(),
                   qMin(scaled.height(), box.height()));
  image_->setPixmap(scaled.copy(crop));
}

void ProofImagePreview::mouseReleaseEvent(QMouseEvent *event) {
  // Releasing outside the widget does not open, so a press can be cancelled by dragging away.
  // onOpen_ may be empty, as in the viewer.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      onOpen_) {
    onOpen_();
  }
  QWidget::mouseReleaseEvent(event);
}

void ProofImagePreview::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // The zoom view fits itself to its size, and keeps a person's zoom.
  if (image_) {
    fit();
  }
}

/*
 * Displays one picture in a graphics scene, zoomed with the wheel, dragged by hand and fitted
 * whole again by a double click. The fitted_ flag links these: fitWhole sets it, the wheel clears
 * it, and a resize refits the picture only while it is set. A new picture starts fitted.
 */
#include "screens/settings/proof_zoom_view.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// One wheel notch zooms by a fifth; far enough in to read a CBU, never so far out that the
// picture is lost.
constexpr double proofZoomStep = 1.2;
constexpr double proofMostZoom = 8.0;
constexpr double proofLeastZoom = 0.05;
// Qt gives wheel angles in eighths of a degree, and a usual notch is 15 degrees: 15 * 8 = 120.
// Finer devices yield fractions of a notch.
constexpr double wheelNotch = 120.0;

} // namespace

ProofZoomView::ProofZoomView(QWidget *parent) : QGraphicsView(parent) {
  setObjectName(QStringLiteral("proofZoomView"));
  setAccessibleName(QStringLiteral("Comprobante"));
  setFrameShape(QFrame::NoFrame);
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setResizeAnchor(QGraphicsView::AnchorViewCenter);
  setRenderHint(QPainter::SmoothPixmapTransform);
  setAlignment(Qt::AlignCenter);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // setScene takes no ownership, so the parent is what deletes the scene, and the scene deletes
  // item_.
  auto *scene = new QGraphicsScene(this);
  item_ = scene->addPixmap(QPixmap());
  item_->setTransformationMode(Qt::SmoothTransformation);
  setScene(scene);
}

void ProofZoomView::setPicture(const QPixmap &picture) {
  item_->setPixmap(picture);
  // A scene's own rectangle grows but never shrinks, so without this a smaller picture would keep
  // the scroll area of a larger one before it.
  scene()->setSceneRect(item_->boundingRect());
  fitWhole();
}

QRectF ProofZoomView::shownPart() const {
  // The viewport can reach past the picture's edges, hence the intersection with the item.
  return mapToScene(viewport()->rect()).boundingRect().intersected(item_->boundingRect());
}

void ProofZoomView::fitWhole() {
  // Set even when there is no picture yet, so the view counts as fitted from then on.
  fitted_ = true;
  if (item_->pixmap().isNull()) {
    return;
  }
  fitInView(item_, Qt::KeepAspectRatio);
}

QSize ProofZoomView::sizeHint() const {
  // As large as the window allows: the dialog holding it caps it to the window.
  const QWidget *top = window();
  return top ? top->size() : QGraphicsView::sizeHint();
}

void ProofZoomView::wheelEvent(QWheelEvent *event) {
  const double notches = event->angleDelta().y() / wheelNotch;
  if (notches == 0 || item_->pixmap().isNull()) {
    event->ignore();
    return;
  }
  // The limits apply to the resulting zoom, while scale() multiplies the current one. At 7.0 one
  // notch asks for 8.4, is held to 8.0 and scales by 8 / 7, about 1.14; a notch back divides by
  // 1.2.
  const double wanted =
      std::clamp(zoom() * std::pow(proofZoomStep, notches), proofLeastZoom, proofMostZoom);
  const double factor = wanted / zoom();
  scale(factor, factor);
  fitted_ = false;
  event->accept();
}

void ProofZoomView::mouseDoubleClickEvent(QMouseEvent *event) {
  fitWhole();
  event->accept();
}

void ProofZoomView::resizeEvent(QResizeEvent *event) {
  QGraphicsView::resizeEvent(event);
  // After a wheel zoom the flag is false, so resizing the window leaves the person's scale alone.
  if (fitted_) {
    fitWhole();
  }
}

#pragma once

#include <QGraphicsView>
#include <QPixmap>

class QGraphicsPixmapItem;

// A proof's whole picture, fitted inside the view so the amount and the account at its foot
// show at once; the wheel zooms under the pointer, a drag pans the zoomed picture and a double
// click fits it whole again.
class ProofZoomView : public QGraphicsView {
  Q_OBJECT
public:
  explicit ProofZoomView(QWidget *parent = nullptr);

  void setPicture(const QPixmap &picture);
  // How much of the picture is scaled up (above 1) or down (below 1) on screen.
  double zoom() const { return transform().m11(); }
  // The part of the picture shown now, in the picture's own pixels.
  QRectF shownPart() const;
  bool isFittedWhole() const { return fitted_; }
  void fitWhole();

  QSize sizeHint() const override;

protected:
  void wheelEvent(QWheelEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  QGraphicsPixmapItem *item_;
  bool fitted_ = true;
};

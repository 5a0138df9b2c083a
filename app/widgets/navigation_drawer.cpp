/*
 * Fills the panel of a modal overlay with the given content and slides it in from the left edge.
 */
#include "widgets/navigation_drawer.h"

#include <QFrame>
#include <QVBoxLayout>

NavigationDrawer::NavigationDrawer(QWidget *anchor, QWidget *content, int width)
    : ModalOverlay(anchor), content_(content), width_(width) {
  setObjectName(QStringLiteral("navigationDrawer"));
  panel()->setAccessibleName(QStringLiteral("Menú"));
  auto *frame = new QFrame(panel());
  frame->setObjectName(QStringLiteral("navigationDrawerPanel"));
  auto *outer = new QVBoxLayout(panel());
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  auto *column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  if (content_) {
    column->addWidget(content_);
  }
}

QRect NavigationDrawer::panelGeometry(const QRect &area, double progress) const {
  // At least 56 pixels beside the panel stay free: an area 320 wide gives a panel of 264, whose
  // left edge is 132 outside the area at progress 0.5.
  const int width = qMin(width_, area.width() - 56);
  return QRect(area.x() - int(width * (1 - progress)), area.y(), width, area.height());
}

#pragma once

#include "widgets/modal_overlay.h"

// The drawer that slides over the content from the left edge. It closes on a click outside,
// on Escape, or when an entry asks it to.
class NavigationDrawer : public ModalOverlay {
  Q_OBJECT
public:
  // `content` (such as a side navigation) fills the drawer's panel.
  NavigationDrawer(QWidget *anchor, QWidget *content, int width = 300);

  QWidget *content() const { return content_; }
  void open() { present(); }
  void close() { dismiss(); }

protected:
  QRect panelGeometry(const QRect &area, double progress) const override;

private:
  QWidget *content_;
  int width_;
};

#pragma once

#include "widgets/modal_overlay.h"

#include <QCoro/QCoroTask>

#include <functional>

class QLabel;
class QVBoxLayout;

// A modal sheet that rises from the bottom of the window with a drag handle; dragging it down
// far enough, a click above it or Escape dismisses it. Content calls finish(value) to close it
// with a result. Sheets stack: one opened from another lies on top of it.
class BottomSheet : public ModalOverlay {
  Q_OBJECT
public:
  explicit BottomSheet(QWidget *anchor, int maxWidth = 640);

  void setTitle(const QString &title);
  QLabel *titleLabel() const { return title_; }
  QVBoxLayout *contentLayout() const { return content_; }
  QWidget *dragHandle() const { return handle_; }
  int dragOffset() const { return dragOffset_; }

protected:
  QRect panelGeometry(const QRect &area, double progress) const override;
  bool eventFilter(QObject *object, QEvent *event) override;

private:
  int maxWidth_;
  QWidget *handle_;
  QLabel *title_;
  QVBoxLayout *content_;
  int dragOffset_ = 0;
  int dragStartY_ = 0;
  bool dragging_ = false;
};

// Builds a sheet with `build` and awaits its result (empty when dismissed).
QCoro::Task<QVariant> showBottomSheet(QWidget *anchor,
                                      const std::function<void(BottomSheet &)> &build);

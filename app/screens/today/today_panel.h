#pragma once

#include "widgets/card_frame.h"

#include <QMargins>

class QVBoxLayout;

// The white card every section of the day view sits in, its content inset 16 on every side.
// A tappable one answers a click or Return, Enter or Space with activated().
class TodayPanel : public CardFrame {
  Q_OBJECT
public:
  explicit TodayPanel(QWidget *parent = nullptr, const QMargins &inset = QMargins(16, 16, 16, 16));
  QVBoxLayout *column() const { return column_; }
  void setTappable(bool tappable);
  bool isTappable() const { return tappable_; }

signals:
  void activated();

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  QVBoxLayout *column_;
  bool tappable_ = false;
};

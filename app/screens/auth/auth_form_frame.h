#pragma once

#include "screens/auth/auth_style.h"

#include <QScrollArea>

class CardFrame;
class QVBoxLayout;
class WindowWidthTracker;

// The frame shared by the sign-in and registration pages: a scrollable page with one column
// at most 440 wide, centred both ways. From a window 700 wide the column sits in a white
// rounded card; on narrower windows it sits directly on the page background.
class AuthFormFrame : public QScrollArea {
  Q_OBJECT
public:
  static constexpr int columnMaxWidth = auth_style::columnMaxWidth;
  static constexpr int cardFromWindowWidth = auth_style::cardFromWindowWidth;

  explicit AuthFormFrame(QWidget *parent = nullptr);

  // Where the page puts its content, top to bottom.
  QVBoxLayout *column() const { return column_; }
  bool showsCard() const { return showsCard_; }
  CardFrame *card() const { return card_; }

protected:
  bool eventFilter(QObject *object, QEvent *event) override;

private:
  void applyWindowWidth(int width);
  void placeColumn();

  CardFrame *card_;
  QVBoxLayout *column_;
  WindowWidthTracker *tracker_;
  bool showsCard_ = false;
  bool applied_ = false;
};

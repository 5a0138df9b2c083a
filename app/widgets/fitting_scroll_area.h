#pragma once

#include <QScrollArea>

#include <optional>

// A scroll area that asks for its content's whole size, so that the sheet or dialog holding it
// grows with what it shows and scrolls only once the window is too short. It asks again each
// time the content's layout changes: rows that arrive after the sheet opened make it taller.
class FittingScrollArea : public QScrollArea {
public:
  explicit FittingScrollArea(QWidget *parent = nullptr);

  // The least height it may be squeezed to, with no least width; Qt's own hint when unset.
  void setMinimumHintHeight(int height);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  bool viewportEvent(QEvent *event) override;

private:
  std::optional<int> minimumHintHeight_;
};

#pragma once

#include <QWidget>

#include <optional>

class WindowWidthTracker;

// The centred page body: aligned to the top centre, capped at a maximum width (by default that
// of the window's width class), padded left and right by the class's side padding, 16 at the
// top and 24 at the bottom. The cap includes the padding.
class ResponsivePage : public QWidget {
  Q_OBJECT
public:
  explicit ResponsivePage(QWidget *child, std::optional<int> maxWidth = std::nullopt,
                          QWidget *parent = nullptr);

  QWidget *child() const { return child_; }
  std::optional<int> maxWidth() const { return maxWidth_; }
  void setMaxWidth(std::optional<int> maxWidth);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

protected:
  void resizeEvent(QResizeEvent *event) override;
  // The child lies outside any layout: a change of what it needs reaches the page this way.
  bool event(QEvent *event) override;

private:
  int padding() const;
  int cap() const;
  int childHeightFor(int childWidth, int available) const;
  void placeChild();

  QWidget *child_;
  std::optional<int> maxWidth_;
  WindowWidthTracker *tracker_;
};

// The same frame for forms, capped at 720 whatever the window.
class ResponsiveForm : public ResponsivePage {
  Q_OBJECT
public:
  explicit ResponsiveForm(QWidget *child, QWidget *parent = nullptr);
};

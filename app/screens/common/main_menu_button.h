#pragma once

#include <QToolButton>

// The menu button that pages of every area put in their header. Below a MainShellScope it
// shows the menu icon and opens the shell's drawer; anywhere else (beside the permanent side
// navigation, or on a page outside the shell) it is an empty box of zero size.
class MainMenuButton : public QToolButton {
  Q_OBJECT
public:
  explicit MainMenuButton(QWidget *parent = nullptr);

  // Whether it currently shows the icon (a scope with a frame is above it).
  bool isActive() const { return active_; }
  // Looks for the scope again; the scope calls it when its frame changes.
  void refresh();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  bool active_ = false;
};

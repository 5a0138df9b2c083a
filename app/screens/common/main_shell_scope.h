#pragma once

#include <QWidget>

#include <functional>

// Sits above the page frame in the shell's narrow layout and lets any page below it open the
// shell's navigation drawer. In the wide layout it carries no frame and counts as absent, so
// that a page's menu button takes no space beside the permanent side navigation.
class MainShellScope : public QWidget {
  Q_OBJECT
public:
  explicit MainShellScope(QWidget *parent = nullptr);

  // The nearest scope above `widget` that carries a frame, or null.
  static MainShellScope *maybeOf(const QWidget *widget);

  // `openDrawer` opens the frame's drawer; an empty one takes the frame away. The menu buttons
  // below the scope follow at once.
  void setFrame(std::function<void()> openDrawer);
  bool hasFrame() const { return static_cast<bool>(openDrawer_); }
  // Opens the drawer when there is a frame; does nothing otherwise.
  void openDrawer() const;

private:
  std::function<void()> openDrawer_;
};

#pragma once

#include <QObject>

#include <functional>

class QWidget;

// F5 in the shell's window that no page's own refresh took (the focus on the navigation, on a
// banner or nowhere): the page shown reloads as its own F5 would, so the key works wherever
// the person's focus was left.
class ShellRefreshKey : public QObject {
  Q_OBJECT
public:
  ShellRefreshKey(QWidget *shell, std::function<QWidget *()> shownPage);
  ~ShellRefreshKey() override;

  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The shell owns this filter, so it outlives it.
  QWidget *shell_;
  std::function<QWidget *()> shownPage_;
};

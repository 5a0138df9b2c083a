#pragma once

#include <QWidget>

#include <functional>

// Takes the place of a screen element whose construction or render threw, so that the rest of
// the window keeps working. It offers no action: the user goes back or restarts.
class AppErrorScreen : public QWidget {
  Q_OBJECT
public:
  explicit AppErrorScreen(const QString &details, QWidget *parent = nullptr);
  QString details() const { return details_; }

private:
  QString details_;
};

// Builds an element; when the builder throws, returns the error panel in its place.
QWidget *buildGuarded(const std::function<QWidget *()> &build, QWidget *parent = nullptr);

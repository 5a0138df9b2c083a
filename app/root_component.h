#pragma once

#include <QWidget>

// The root component: fills the host's main window with whatever the router builds for the
// current location, under the panel's theme and the Spanish locale.
class Quorvane : public QWidget {
  Q_OBJECT
public:
  explicit Quorvane(QWidget *parent = nullptr);
};

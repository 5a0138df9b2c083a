#pragma once

#include "core/router/router_error.h"

#include <QWidget>

// The router's own page for an address that matches no route or that redirects without end.
class RouterErrorPage : public QWidget {
  Q_OBJECT
public:
  explicit RouterErrorPage(const RouterError &error, QWidget *parent = nullptr);
};

#pragma once

#include "core/router/route_state.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

class ShellNavigation;

using PageBuilder = std::function<QWidget *(const RouteState &)>;
// Returns where to go instead, or nothing to stay.
using RedirectRule = std::function<std::optional<QString>(const RouteState &)>;

// One entry of the route table. `path` is absolute at the top ("/settings") and a segment (or
// a few: "edit/:courtId") under a parent. Children are matched in declaration order, so a fixed
// segment declared before a parameter ("new" before ":id") wins.
struct Route {
  QString path;
  PageBuilder builder;   // none for a route that only redirects
  RedirectRule redirect; // applied after the router's own redirect
  std::vector<Route> routes;
};

// One section of a shell: its routes and the location it starts from (by default the path of
// its first route).
struct ShellBranch {
  std::vector<Route> routes;
  QString initialLocation;
};

// A frame built once around several branches that each keep their own stack of pages.
struct ShellRoute {
  std::function<QWidget *(ShellNavigation &)> builder;
  std::vector<ShellBranch> branches;
};

using RouteEntry = std::variant<Route, ShellRoute>;

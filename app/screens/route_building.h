#pragma once

#include "core/router/route.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace routes {
// One path segment taken from data (an id, a kind), percent-encoded so that whatever it holds
// ("a/b c", "?", "%") stays one segment and comes back unchanged as the path parameter.
QString segment(const QString &value);
} // namespace routes

// A route that shows a screen, named for the tests of the table.
Route page(const QString &path, const QString &screenName, PageBuilder build,
           std::vector<Route> children = {});
// A route whose area has not built its screen yet: the shared stand-in page with the screen's
// title, inside the shell like the screen it replaces. An area that builds its screen swaps
// its standIn(...) for page(...) with the screen's constructor.
Route standIn(const QString &path, const QString &screenName, const QString &title,
              std::vector<Route> children = {});
// A route that only sends on to another address.
Route redirectOnly(const QString &path, const QString &target);
// Records a screen that a route's builder shows besides the one it was named for.
void nameScreen(const QString &screenName);
// Every screen named by the routes built so far, sorted.
QStringList routedScreenNames();

/*
 * Makes the route entries that the screens' tables are built from and, on the way, collects the
 * names of the screens they lead to.
 */
#include "screens/route_building.h"

#include "screens/not_available/not_available_page.h"

#include <QSet>
#include <QUrl>

namespace {

// A static inside the function is created on first use, so names can be added even during static
// initialisation.
QSet<QString> &namedScreens() {
  static QSet<QString> names;
  return names;
}

} // namespace

namespace routes {

// A slash is encoded too, so "a/b" becomes "a%2Fb" and stays one segment.
QString segment(const QString &value) {
  return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace routes

Route page(const QString &path, const QString &screenName, PageBuilder build,
           std::vector<Route> children) {
  namedScreens().insert(screenName);
  return Route{path, std::move(build), {}, std::move(children)};
}

Route standIn(const QString &path, const QString &screenName, const QString &title,
              std::vector<Route> children) {
  return page(
      path, screenName,
      [screenName, title](const RouteState &state) -> QWidget * {
        return new NotAvailablePage(screenName, title, state.pathParameters);
      },
      std::move(children));
}

// Has no builder and records no screen name.
Route redirectOnly(const QString &path, const QString &target) {
  return Route{
      path, {}, [target](const RouteState &) { return std::optional<QString>(target); }, {}};
}

void nameScreen(const QString &screenName) {
  namedScreens().insert(screenName);
}

QStringList routedScreenNames() {
  // A set has no fixed order; sorting makes the result repeatable.
  QStringList names = namedScreens().values();
  names.sort();
  return names;
}

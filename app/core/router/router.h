#pragma once

#include "core/router/refresh_listenable.h"
#include "core/router/route.h"
#include "core/router/route_table.h"
#include "core/router/router_error.h"
#include "core/state/one_shot.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class RouterView;
class ShellNavigation;
class QStackedWidget;

struct RouterConfig {
  std::vector<RouteEntry> routes;
  // Applied to every navigation before the routes' own redirects.
  RedirectRule redirect;
  // Whenever it fires, the redirects are applied again to the current location.
  RefreshListenable *refresh = nullptr;
  QString initialLocation = QStringLiteral("/");
  // Redirects allowed in a row for one navigation; one more ends on the error page.
  int redirectLimit = 5;
  // Replaces the default error page.
  std::function<QWidget *(const RouterError &)> errorBuilder;
};

// What a page that holds unsaved work says before it is left: whether leaving now would lose
// something, and the question to ask then (true lets the page go).
struct LeaveGuard {
  std::function<bool()> holdsWork;
  std::function<QCoro::Task<bool>()> ask;
};

// Navigation by addresses: a route table with nested routes and a shell of branches, redirect
// rules, stacks of pages and pushed pages whose result can be awaited. The pages it builds are
// shown by a RouterView; they stay alive (not rebuilt) while they remain in a stack.
class Router : public QObject {
  Q_OBJECT
public:
  explicit Router(RouterConfig config, QObject *parent = nullptr);
  ~Router() override;

  // The router that shows `widget` (found through its RouterView), or the one building it.
  static Router &of(const QWidget *widget);
  static Router *maybeOf(const QWidget *widget);

  // Replaces the location; a nested route gets its ancestors below it in the stack.
  void go(const QString &location);
  // Puts the route's page on top of the current stack; yields what pop() gives when the page
  // is closed (an empty QVariant when it is dropped otherwise).
  QCoro::Task<QVariant> push(const QString &location);
  // The same on top of the stack shown now, also when the route belongs to another branch of
  // the shell: back returns to the page it was opened from, and that branch's own stack stays
  // as it was.
  QCoro::Task<QVariant> pushOnShown(const QString &location);
  // The same for a page that has no route; the location stays as it is.
  QCoro::Task<QVariant> pushPage(std::function<QWidget *()> builder);
  void pop(const QVariant &result = {});
  bool canPop() const;
  // Leaves the page on top the way a person expects "Volver" to: to the page below it when it
  // was opened over another (or over its ancestors), otherwise to the nearest address above its
  // own. A page never needs to know where it was opened from.
  void back();
  // Whether back() leads anywhere: a page below the one on top, or an address above its own
  // with a page. A page the side navigation opens has neither.
  bool canGoBack() const;
  // Switches the shell to a branch, keeping every branch's stack; initialLocation asks for the
  // branch's first location.
  void goBranch(int index, bool initialLocation = false);
  // Applies the redirects again to the current location.
  void refresh();
  // Makes go, pop and goBranch ask `page` before they drop it; a page that says no stays, and
  // the navigation does not happen. A redirect that refresh() applies does not ask.
  void setLeaveGuard(QWidget *page, LeaveGuard guard);

  QString location() const { return state().location; }
  QString matchedLocation() const { return state().matchedLocation; }
  RouteState state() const;
  // The current shell branch, or -1 when the shell is not shown.
  int currentBranch() const;
  // The locations of the shown stack, bottom to top.
  QStringList stackLocations() const;
  // The page widgets of the shown stack, bottom to top (null where not built yet).
  QList<QWidget *> stackPages() const;
  ShellNavigation *shellNavigation() const { return navigation_; }

signals:
  void locationChanged(const QString &location);

private:
  friend class RouterView;

  struct PageEntry {
    enum class Kind { route, shell, error, page };
    Kind kind = Kind::route;
    RouteState state;
    int routeIndex = -1;
    RouterError error;
    std::function<QWidget *()> builder;
    QPointer<QWidget> page;
    std::shared_ptr<OneShot<QVariant>> result;
  };
  struct Resolution {
    QString location;
    std::optional<RouteTable::Match> match;
    std::optional<RouterError> error;
    // For an error at an address inside the shell: the nearest address above it that has a
    // route, whose pages stay below the error page in their branch.
    std::optional<QString> errorParent;
  };
  using Stack = std::vector<PageEntry>;

  Resolution resolve(QString location) const;
  std::optional<QString> shownAncestor(const QString &path) const;
  QCoro::Task<QVariant> pushTo(const QString &location, bool ownBranch);
  void apply(const Resolution &resolution);
  Stack chainFor(Stack &existing, const Resolution &resolution) const;
  std::size_t keptCount(const Stack &existing, const Resolution &resolution) const;
  QList<QWidget *> pagesLeftBy(const Resolution &resolution) const;
  bool mayLeave(const QList<QWidget *> &leaving, std::function<void()> retry);
  void popTop(const QVariant &result);
  PageEntry errorEntry(const RouterError &error) const;
  Resolution failed(RouterError::Kind kind, const QString &location) const;
  void applyError(const Resolution &resolution);
  void showShell();
  bool showsErrorPage() const;
  bool shellShown() const;
  Stack &shownStack();
  const Stack &shownStack() const;
  void drop(PageEntry &entry);
  void dropAll(Stack &stack, std::size_t from = 0);
  void dropShell();
  bool busy(std::function<void()> retry);
  void finishNavigation(const QString &previousLocation, int previousBranch);
  void attachView(RouterView *view);
  void detachView(RouterView *view);
  void syncView();
  void syncStack(QStackedWidget *widgetStack, Stack &stack);
  QWidget *buildPage(PageEntry &entry);
  static QCoro::Task<QVariant> awaitResult(std::shared_ptr<OneShot<QVariant>> result);

  RouteTable table_;
  RedirectRule redirect_;
  std::function<QWidget *(const RouterError &)> errorBuilder_;
  int redirectLimit_;
  Stack root_;
  std::vector<Stack> branches_;
  ShellNavigation *navigation_ = nullptr;
  QPointer<RouterView> view_;
  std::vector<std::pair<QPointer<QWidget>, LeaveGuard>> leaveGuards_;
  // The pages whose person agreed to leave them, while the navigation they agreed to runs.
  QList<QWidget *> leaveGranted_;
  bool askingToLeave_ = false;
  bool navigating_ = false;
  bool refreshPending_ = false;
};

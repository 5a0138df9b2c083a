/*
 * Turns addresses into stacks of page entries and keeps the widgets in step with them. resolve()
 * settles redirects and errors without changing a stack, mayLeave() asks the guarded pages, and
 * apply(), the pushes and the pops then edit root_ or a branch's stack. finishNavigation() closes
 * such a change: it builds the missing widgets, clears navigating_ and reports a new location.
 * While navigating_ is set, go(), push() and pop() put themselves off to the event loop, because a
 * page's constructor may call them. The stack in view is the current branch's when the shell is on
 * top of root_, else root_ itself.
 */
#include "core/router/router.h"

#include "core/router/router_error_page.h"
#include "core/router/router_view.h"
#include "core/router/shell_navigation.h"
#include "core/ui/app_error_screen.h"

#include <QApplication>
#include <QDebug>
#include <QStackedWidget>

#include <stdexcept>

namespace {

// The router whose builder is running: a page asking for its router in its constructor has no
// parent yet.
Router *buildingRouter = nullptr;

// Names the running router for as long as a builder runs. The destructor puts back the previous
// one rather than null, so a build nested in another leaves the outer one in force, also when the
// builder throws.
class BuildingScope {
public:
  explicit BuildingScope(Router *router) : previous_(std::exchange(buildingRouter, router)) {}
  ~BuildingScope() { buildingRouter = previous_; }
  BuildingScope(const BuildingScope &) = delete;
  BuildingScope &operator=(const BuildingScope &) = delete;

private:
  Router *previous_;
};

std::optional<QString> applyRule(const RedirectRule &rule, const RouteState &state) {
  if (!rule) {
    return std::nullopt;
  }
  try {
    auto next = rule(state);
    // A rule that answers with the address already being opened means to stay. Without this a rule
    // that sends everybody to "/login" would redirect "/login" to itself until the limit.
    if (next && *next != state.location) {
      return next;
    }
  } catch (const std::exception &e) {
    // A rule that cannot decide lets the navigation stand rather than lose the user.
    qWarning() << "[Router] a redirect rule threw:" << e.what();
  }
  return std::nullopt;
}

// Asks one guard after another and stops at the first refusal, so the later pages are not asked in
// vain. The guards come by value because the coroutine outlives the call that started it.
QCoro::Task<bool> allLetGo(std::vector<LeaveGuard> guards) {
  try {
    for (const LeaveGuard &guard : guards) {
      QCoro::Task<bool> asking = guard.ask();
      if (!co_await std::move(asking)) {
        co_return false;
      }
    }
  } catch (const std::exception &e) {
    // A question that could not be asked keeps the page, so nothing is lost unasked.
    qWarning() << "[Router] asking before leaving a page failed:" << e.what();
    co_return false;
  }
  co_return true;
}

} // namespace

// branches_ takes its size from table_, so table_ has to be declared before it in the class.
Router::Router(RouterConfig config, QObject *parent)
    : QObject(parent), table_(std::move(config.routes)), redirect_(std::move(config.redirect)),
      errorBuilder_(std::move(config.errorBuilder)), redirectLimit_(config.redirectLimit),
      branches_(std::size_t(table_.branchCount())) {
  if (table_.shell()) {
    navigation_ = new ShellNavigation(*this, table_.branchCount());
  }
  if (config.refresh) {
    connect(config.refresh, &RefreshListenable::changed, this, &Router::refresh);
  }
  // Only entries are made here; the widgets are built once a view attaches itself and attachView()
  // syncs it.
  apply(resolve(config.initialLocation));
}

// Dropping the entries also completes their pending results with an empty value, so code that
// awaits a push is not left waiting for a router that is gone.
Router::~Router() {
  dropAll(root_);
  for (Stack &stack : branches_) {
    dropAll(stack);
  }
}

// Climbs the parents to the nearest RouterView. Outside a view the answer is the router that is
// building a page at this moment, and null when none is.
Router *Router::maybeOf(const QWidget *widget) {
  for (const QWidget *at = widget; at; at = at->parentWidget()) {
    if (const auto *view = qobject_cast<const RouterView *>(at)) {
      return view->router();
    }
  }
  return buildingRouter;
}

Router &Router::of(const QWidget *widget) {
  Router *router = maybeOf(widget);
  if (!router) {
    throw std::logic_error("the widget is not shown by a router");
  }
  return *router;
}

// In each round the router's own rule comes first, then the rules of the matched chain from the
// outermost route to the leaf, all with the leaf's state. The first redirect starts a new round,
// so the new address passes through every rule as well.
Router::Resolution Router::resolve(QString location) const {
  int redirects = 0;
  while (true) {
    auto match = table_.match(locationPath(location));
    const RouteState state = match ? table_.stateFor(*match, match->chain.size() - 1, location)
                                   : RouteState::parse(location);
    std::optional<QString> next = applyRule(redirect_, state);
    if (!next && match) {
      for (int index : match->chain) {
        next = applyRule(table_.entry(index).route->redirect, state);
        if (next) {
          break;
        }
      }
    }
    if (!next) {
      // A matched route without a builder exists to redirect or to group its children; when no
      // rule moved on from it there is nothing to show.
      if (!match || !table_.entry(match->leaf()).route->builder) {
        return failed(RouterError::Kind::notFound, location);
      }
      return Resolution{location, std::move(match), std::nullopt, std::nullopt};
    }
    // With a limit of 5 the sixth redirect fails, and the error names the address that asked for
    // it, not the one it pointed to.
    if (++redirects > redirectLimit_) {
      return failed(RouterError::Kind::tooManyRedirects, location);
    }
    location = *next;
  }
}

Router::Resolution Router::failed(RouterError::Kind kind, const QString &location) const {
  Resolution resolution{location, std::nullopt, RouterError{kind, location}, std::nullopt};
  // An address below a page of the shell ("/settings/nowhere") keeps the shell around the
  // error page, so the user goes on from the navigation.
  if (const std::optional<QString> parent = table_.nearestAncestor(locationPath(location))) {
    // The parent came from a successful match, so matching it again gives a value. A parent
    // outside the shell leaves errorParent empty, and the error page then replaces everything.
    if (table_.entry(table_.match(*parent)->leaf()).branch >= 0) {
      resolution.errorParent = parent;
    }
  }
  return resolution;
}

// True means the call was put off and the caller must return at once. The retry has to hold its
// arguments by value, as it runs later from the event loop; it is dropped if the router is
// destroyed first.
bool Router::busy(std::function<void()> retry) {
  if (!navigating_) {
    return false;
  }
  // Asked for from inside a navigation (a page's constructor, a redirect's side effect): runs
  // once this one is done.
  QMetaObject::invokeMethod(this, std::move(retry), Qt::QueuedConnection);
  return true;
}

void Router::go(const QString &location) {
  if (busy([this, location] { go(location); })) {
    return;
  }
  const Resolution resolution = resolve(location);
  if (mayLeave(pagesLeftBy(resolution), [this, location] { go(location); })) {
    apply(resolution);
  }
}

// A page has one guard: setting another replaces it. Entries of pages deleted since then, whose
// pointer now reads null, are cleared out on the way.
void Router::setLeaveGuard(QWidget *page, LeaveGuard guard) {
  std::erase_if(leaveGuards_, [page](const std::pair<QPointer<QWidget>, LeaveGuard> &held) {
    return !held.first || held.first == page;
  });
  leaveGuards_.emplace_back(page, std::move(guard));
}

// True lets the caller go on now. False means it must stop: either a question was opened, and
// `retry` runs if all agree, or one was open already and this request is dropped.
bool Router::mayLeave(const QList<QWidget *> &leaving, std::function<void()> retry) {
  std::vector<LeaveGuard> asking;
  QList<QWidget *> asked;
  for (const auto &[page, guard] : leaveGuards_) {
    // A guard without holdsWork is always asked; one with it is asked only while it reports work
    // to lose.
    if (page && leaving.contains(page) && !leaveGranted_.contains(page) &&
        (!guard.holdsWork || guard.holdsWork())) {
      asking.push_back(guard);
      asked.append(page);
    }
  }
  if (asking.empty()) {
    return true;
  }
  if (askingToLeave_) {
    // The question already open decides; a second way out meanwhile is not taken.
    return false;
  }
  askingToLeave_ = true;
  QCoro::connect(allLetGo(std::move(asking)), this,
                 [this, asked, retry = std::move(retry)](bool leave) {
                   // Cleared before the retry, which may have to open a new question for pages
                   // that were not part of this one.
                   askingToLeave_ = false;
                   if (!leave) {
                     return;
                   }
                   // Asked again from the start, as the address may lead elsewhere by now; the
                   // pages that agreed are not asked twice.
                   leaveGranted_ = asked;
                   retry();
                   // The consent covers this retry alone; the next attempt to leave the same pages
                   // asks again.
                   leaveGranted_.clear();
                 });
  return false;
}

QList<QWidget *> Router::pagesLeftBy(const Resolution &resolution) const {
  QList<QWidget *> pages;
  const auto above = [&pages](const Stack &stack, std::size_t first) {
    for (std::size_t at = first; at < stack.size(); ++at) {
      if (stack[at].page) {
        pages.append(stack[at].page);
      }
    }
  };
  const auto everyBranch = [this, &above] {
    for (const Stack &stack : branches_) {
      above(stack, 0);
    }
  };
  // Mirrors apply() and applyError(): what they drop, without dropping it.
  std::optional<Resolution> parent;
  if (resolution.error) {
    if (!resolution.errorParent || !navigation_) {
      above(root_, 0);
      everyBranch();
      return pages;
    }
    const QString &location = *resolution.errorParent;
    parent = Resolution{location, table_.match(location), std::nullopt, std::nullopt};
  }
  const Resolution &into = parent ? *parent : resolution;
  const int branch = table_.entry(into.match->leaf()).branch;
  // A route outside the shell takes the shell away, and with it the pages of all branches. A route
  // inside it costs the pages lying over the shell and the replaced part of its own branch; the
  // other branches stay as they are.
  if (branch < 0) {
    above(root_, keptCount(root_, into));
    everyBranch();
  } else {
    const bool shellBelow = !root_.empty() && root_.front().kind == PageEntry::Kind::shell;
    above(root_, shellBelow ? 1 : 0);
    above(branches_[branch], keptCount(branches_[branch], into));
  }
  return pages;
}

void Router::apply(const Resolution &resolution) {
  const QString previousLocation = location();
  const int previousBranch = currentBranch();
  navigating_ = true;
  if (resolution.error) {
    applyError(resolution);
  } else {
    const int branch = table_.entry(resolution.match->leaf()).branch;
    if (branch < 0) {
      // The new stack is made before the old one is dropped: chainFor() moves the pages that stay
      // out of it, leaving blank entries behind, so dropAll() destroys just the rest. The other
      // way round the pages to keep would be gone.
      Stack next = chainFor(root_, resolution);
      dropShell();
      dropAll(root_);
      root_ = std::move(next);
    } else {
      showShell();
      Stack next = chainFor(branches_[branch], resolution);
      dropAll(branches_[branch]);
      branches_[branch] = std::move(next);
      navigation_->setCurrentIndex(branch);
    }
  }
  finishNavigation(previousLocation, previousBranch);
}

// Leaves root_ with the shell as its single entry. A shell already at the bottom keeps its frame
// widget and the branches' stacks; a new one gets its widget later, in syncStack().
void Router::showShell() {
  if (root_.empty() || root_.front().kind != PageEntry::Kind::shell) {
    dropAll(root_);
    PageEntry shell;
    shell.kind = PageEntry::Kind::shell;
    root_.push_back(std::move(shell));
  } else {
    dropAll(root_, 1);
  }
}

void Router::applyError(const Resolution &resolution) {
  if (!resolution.errorParent || !navigation_) {
    dropShell();
    dropAll(root_);
    root_.push_back(errorEntry(*resolution.error));
    return;
  }
  // Inside the shell: the parent's pages, then the error page, in the parent's branch.
  const QString &parent = *resolution.errorParent;
  const Resolution above{parent, table_.match(parent), std::nullopt, std::nullopt};
  const int branch = table_.entry(above.match->leaf()).branch;
  showShell();
  // For "/settings/nowhere" the "/settings" page stays, with what is typed in it, and the error
  // page goes on top, so a pop returns to it.
  Stack next = chainFor(branches_[branch], above);
  dropAll(branches_[branch]);
  next.push_back(errorEntry(*resolution.error));
  branches_[branch] = std::move(next);
  navigation_->setCurrentIndex(branch);
}

bool Router::showsErrorPage() const {
  const Stack &stack = shownStack();
  return !stack.empty() && stack.back().kind == PageEntry::Kind::error;
}

// Counts the pages from the bottom that can stay and stops at the first that differs. From
// "/players/42" to "/players/43", with the player's route nested under "/players", 1 page stays.
// `kept` counts pages and `level` counts routes; they part where a route has no builder.
std::size_t Router::keptCount(const Stack &existing, const Resolution &resolution) const {
  const RouteTable::Match &match = *resolution.match;
  std::size_t kept = 0;
  for (std::size_t level = 0; level < match.chain.size() && kept < existing.size(); ++level) {
    const int index = match.chain[level];
    if (!table_.entry(index).route->builder) {
      continue;
    }
    // A page that stays (same route, same address) keeps its widget and what is typed in it.
    const PageEntry &old = existing[kept];
    // A pushed page, known by its result, is never kept. The leaf's location includes its query,
    // so going from "/players?x=1" to "/players/42" builds the "/players" page again, because as
    // an ancestor its location is "/players".
    if (old.kind != PageEntry::Kind::route || old.result || old.routeIndex != index ||
        old.state.location != table_.stateFor(match, level, resolution.location).location) {
      break;
    }
    ++kept;
  }
  return kept;
}

// Takes the kept entries out of `existing`, so call it only when that stack is about to be
// replaced. The kept ones come first, which is why the size of `next` serves as the index into the
// old stack.
Router::Stack Router::chainFor(Stack &existing, const Resolution &resolution) const {
  const RouteTable::Match &match = *resolution.match;
  const std::size_t kept = keptCount(existing, resolution);
  Stack next;
  for (std::size_t level = 0; level < match.chain.size(); ++level) {
    const int index = match.chain[level];
    if (!table_.entry(index).route->builder) {
      continue;
    }
    RouteState state = table_.stateFor(match, level, resolution.location);
    if (next.size() < kept) {
      PageEntry &old = existing[next.size()];
      old.state = std::move(state);
      next.push_back(std::move(old));
      // Blanks the slot, so that dropping the old stack neither deletes the page that moved nor
      // completes its result.
      old = PageEntry();
      continue;
    }
    PageEntry entry;
    entry.kind = PageEntry::Kind::route;
    entry.routeIndex = index;
    entry.state = std::move(state);
    next.push_back(std::move(entry));
  }
  return next;
}

Router::PageEntry Router::errorEntry(const RouterError &error) const {
  PageEntry entry;
  entry.kind = PageEntry::Kind::error;
  entry.error = error;
  entry.state = RouteState::parse(error.location);
  return entry;
}

QCoro::Task<QVariant> Router::push(const QString &location) {
  return pushTo(location, true);
}

QCoro::Task<QVariant> Router::pushOnShown(const QString &location) {
  return pushTo(location, false);
}

// Puts just the matched leaf on a stack, without its ancestors. Nothing is dropped, so no leave
// guard is asked. The returned task ends when the page is popped with a value or dropped with an
// empty one.
QCoro::Task<QVariant> Router::pushTo(const QString &location, bool ownBranch) {
  auto result = std::make_shared<OneShot<QVariant>>();
  const QString previousLocation = this->location();
  const int previousBranch = currentBranch();
  if (navigating_) {
    QMetaObject::invokeMethod(
        this,
        [this, location, ownBranch, result]() -> void {
          // The caller already holds a task on the outer result, so the value of the push made now
          // is handed on to it.
          auto inner = pushTo(location, ownBranch);
          QCoro::connect(std::move(inner), this,
                         [result](const QVariant &value) { result->complete(value); });
        },
        Qt::QueuedConnection);
    return awaitResult(result);
  }
  const Resolution resolution = resolve(location);
  navigating_ = true;
  PageEntry entry;
  entry.result = result;
  Stack *target = &shownStack();
  if (resolution.error) {
    PageEntry error = errorEntry(*resolution.error);
    error.result = result;
    entry = std::move(error);
  } else {
    const RouteTable::Match &match = *resolution.match;
    entry.kind = PageEntry::Kind::route;
    entry.routeIndex = match.leaf();
    entry.state = table_.stateFor(match, match.chain.size() - 1, resolution.location);
    const int branch = table_.entry(match.leaf()).branch;
    // With the shell in view, a branch route goes to its own branch, which comes to the front, or
    // stays on the stack shown when `ownBranch` is false. A route outside the shell, or a push
    // while the shell is covered or absent, lands on root_.
    if (branch >= 0 && shellShown()) {
      if (ownBranch) {
        navigation_->setCurrentIndex(branch);
        target = &branches_[branch];
      }
    } else {
      target = &root_;
    }
  }
  target->push_back(std::move(entry));
  finishNavigation(previousLocation, previousBranch);
  return awaitResult(result);
}

QCoro::Task<QVariant> Router::pushPage(std::function<QWidget *()> builder) {
  auto result = std::make_shared<OneShot<QVariant>>();
  const QString previousLocation = location();
  const int previousBranch = currentBranch();
  navigating_ = true;
  PageEntry entry;
  entry.kind = PageEntry::Kind::page;
  // A page made by a builder has no address of its own. It borrows the state of the page below, so
  // the location does not change and locationChanged is not emitted.
  entry.state = state();
  entry.builder = std::move(builder);
  entry.result = result;
  shownStack().push_back(std::move(entry));
  finishNavigation(previousLocation, previousBranch);
  return awaitResult(result);
}

QCoro::Task<QVariant> Router::awaitResult(std::shared_ptr<OneShot<QVariant>> result) {
  co_return co_await OneShot<QVariant>::wait(result);
}

void Router::pop(const QVariant &result) {
  if (busy([this, result] { pop(result); })) {
    return;
  }
  Stack &stack = shownStack();
  // The bottom page cannot be popped. If the top page has to be asked first, mayLeave() calls
  // pop() again with the same result once it agrees.
  if (stack.size() < 2 || !mayLeave({stack.back().page.data()}, [this, result] { pop(result); })) {
    return;
  }
  popTop(result);
}

void Router::popTop(const QVariant &result) {
  Stack &stack = shownStack();
  const QString previousLocation = location();
  const int previousBranch = currentBranch();
  navigating_ = true;
  // The entry leaves the stack before its result is completed, so code that the result wakes finds
  // the page gone, and a go() from there waits its turn because navigating_ is set.
  PageEntry top = std::move(stack.back());
  stack.pop_back();
  // Read before the page is dropped, since hiding it takes the focus away from it.
  const QWidget *focused = QApplication::focusWidget();
  const bool heldFocus =
      top.page && focused && (top.page == focused || top.page->isAncestorOf(focused));
  // The real value has to go first, because drop() completes the same result with an empty one.
  if (top.result) {
    top.result->complete(result);
  }
  drop(top);
  finishNavigation(previousLocation, previousBranch);
  // The page that closed held the focus: it goes to the page shown now, not to the next widget
  // in the window's chain (the side navigation's first entry, which then looks chosen too).
  if (heldFocus && !stack.empty() && stack.back().page && stack.back().page->isVisible()) {
    stack.back().page->setFocus(Qt::OtherFocusReason);
  }
}

bool Router::canPop() const {
  return shownStack().size() > 1;
}

// Unlike pop(), this has somewhere to go from a single page: opened directly at "/players/42" with
// no page below, it goes to "/players" if that leads to a page.
void Router::back() {
  if (busy([this] { back(); })) {
    return;
  }
  if (canPop()) {
    pop();
    return;
  }
  if (const std::optional<QString> above = shownAncestor(matchedLocation())) {
    go(*above);
  }
}

bool Router::canGoBack() const {
  return canPop() || shownAncestor(matchedLocation()).has_value();
}

std::optional<QString> Router::shownAncestor(const QString &path) const {
  // An address above that only groups its children ("/settings/classes/types") has no page
  // to go back to: the search goes on above it.
  std::optional<QString> above = table_.nearestAncestor(path);
  // Each round shortens the address, so the search ends. An ancestor that redirects to a real page
  // counts, and its own address is returned; go() follows the redirect.
  while (above && resolve(*above).error) {
    above = table_.nearestAncestor(*above);
  }
  return above;
}

void Router::goBranch(int index, bool initialLocation) {
  if (busy([this, index, initialLocation] { goBranch(index, initialLocation); })) {
    return;
  }
  if (!navigation_ || index < 0 || index >= table_.branchCount()) {
    return;
  }
  // Without a kept stack, or without a shell under the pages, there is nothing to bring back, so
  // the branch opens at its initial location.
  if (initialLocation || branches_[index].empty() || root_.empty() ||
      root_.front().kind != PageEntry::Kind::shell) {
    go(table_.branchInitialLocation(index));
    return;
  }
  // The branch's stack comes back as it was left, unless the redirects now send it elsewhere.
  const QString kept = branches_[index].back().state.location;
  const Resolution resolution = resolve(kept);
  if (resolution.error || resolution.location != kept) {
    apply(resolution);
    return;
  }
  QList<QWidget *> above;
  // Only the pages lying over the shell are lost by switching; the branch being left keeps its
  // stack, so its guards are not asked.
  for (std::size_t at = 1; at < root_.size(); ++at) {
    above.append(root_[at].page.data());
  }
  if (!mayLeave(above, [this, index] { goBranch(index); })) {
    return;
  }
  const QString previousLocation = location();
  const int previousBranch = currentBranch();
  navigating_ = true;
  dropAll(root_, 1);
  navigation_->setCurrentIndex(index);
  finishNavigation(previousLocation, previousBranch);
}

// Runs the rules again on the current address. During a navigation it only sets a flag, so several
// signals end in a single refresh afterwards.
void Router::refresh() {
  if (navigating_) {
    refreshPending_ = true;
    return;
  }
  const QString current = location();
  const Resolution resolution = resolve(current);
  // The same address with the same kind of outcome leaves the pages alone. The error test catches
  // an address that changed between having a page and failing.
  if (resolution.location == current && resolution.error.has_value() == showsErrorPage()) {
    return;
  }
  apply(resolution);
}

// Each step that sets navigating_ must end here, or later calls would be put off again and again.
// The view is synced while the flag is still set, as that runs page constructors; the flag is
// cleared before the signal, so listeners may navigate at once.
void Router::finishNavigation(const QString &previousLocation, int previousBranch) {
  syncView();
  navigating_ = false;
  if (location() != previousLocation || currentBranch() != previousBranch) {
    emit locationChanged(location());
  }
  // The flag is taken down before refresh() runs, so the finishNavigation() inside it does not
  // refresh once more for the same signal.
  if (std::exchange(refreshPending_, false)) {
    refresh();
  }
}

RouteState Router::state() const {
  const Stack &stack = shownStack();
  if (stack.empty()) {
    return RouteState();
  }
  return stack.back().state;
}

// Gives -1 also when a page covers the shell, although the shell still lies under it.
int Router::currentBranch() const {
  return shellShown() ? navigation_->currentIndex() : -1;
}

QStringList Router::stackLocations() const {
  QStringList locations;
  for (const PageEntry &entry : shownStack()) {
    locations.append(entry.state.location);
  }
  return locations;
}

QList<QWidget *> Router::stackPages() const {
  QList<QWidget *> pages;
  for (const PageEntry &entry : shownStack()) {
    pages.append(entry.page.data());
  }
  return pages;
}

// Looks at the top of root_, while showShell() and goBranch() look at the bottom: a page over the
// shell makes this false without the shell being gone.
bool Router::shellShown() const {
  return !root_.empty() && root_.back().kind == PageEntry::Kind::shell;
}

// The answer depends on the top of root_ and the current branch, so ask again after either changes
// instead of keeping the reference.
Router::Stack &Router::shownStack() {
  return shellShown() ? branches_[navigation_->currentIndex()] : root_;
}

const Router::Stack &Router::shownStack() const {
  return shellShown() ? branches_[navigation_->currentIndex()] : root_;
}

void Router::drop(PageEntry &entry) {
  if (entry.result) {
    entry.result->complete(QVariant());
  }
  if (entry.page) {
    // The page disappears now but is deleted from the event loop, since the call that closes it
    // may come from one of its own slots.
    entry.page->hide();
    entry.page->deleteLater();
  }
  entry.page = nullptr;
}

// Works from the top down and takes each entry off before dropping it. A shell entry also empties
// all the branches; a `from` of 1 keeps the bottom entry.
void Router::dropAll(Stack &stack, std::size_t from) {
  while (stack.size() > from) {
    PageEntry entry = std::move(stack.back());
    stack.pop_back();
    if (entry.kind == PageEntry::Kind::shell) {
      dropShell();
    }
    drop(entry);
  }
}

void Router::dropShell() {
  for (Stack &stack : branches_) {
    dropAll(stack);
  }
}

void Router::attachView(RouterView *view) {
  view_ = view;
  syncView();
}

void Router::detachView(RouterView *view) {
  // A view that goes away after another has attached itself must not detach its successor.
  if (view_ == view) {
    view_ = nullptr;
  }
}

void Router::syncView() {
  if (!view_) {
    return;
  }
  // The root comes first: building the shell's page creates the container into which the branch's
  // pages go.
  syncStack(view_->pageStack(), root_);
  if (shellShown() && navigation_->branchContainer()) {
    const int branch = navigation_->currentIndex();
    syncStack(navigation_->branchStack(branch), branches_[branch]);
    // apply() sets the index before the shell's container exists on a first showing, so it is set
    // again now that the pages are in place.
    navigation_->setCurrentIndex(branch);
  }
}

// Builds every entry without a widget, from the bottom up, not just the top one. Widgets already
// in the stack are left where they are, which is how kept pages survive; dropped ones leave it
// when Qt deletes them.
void Router::syncStack(QStackedWidget *widgetStack, Stack &stack) {
  if (!widgetStack) {
    return;
  }
  for (PageEntry &entry : stack) {
    if (!entry.page) {
      entry.page = buildPage(entry);
    }
    if (widgetStack->indexOf(entry.page) < 0) {
      widgetStack->addWidget(entry.page);
    }
  }
  if (!stack.empty()) {
    widgetStack->setCurrentWidget(stack.back().page);
  }
}

QWidget *Router::buildPage(PageEntry &entry) {
  BuildingScope scope(this);
  switch (entry.kind) {
  case PageEntry::Kind::route: {
    const PageBuilder &builder = table_.entry(entry.routeIndex).route->builder;
    // The builder gets a copy, which stays valid even if the page's constructor adds to the stack
    // and its entries move in memory.
    const RouteState state = entry.state;
    return buildGuarded([&builder, &state] { return builder(state); });
  }
  case PageEntry::Kind::page:
    return buildGuarded(entry.builder);
  case PageEntry::Kind::error:
    if (errorBuilder_) {
      const RouterError error = entry.error;
      return buildGuarded([this, &error] { return errorBuilder_(error); });
    }
    return new RouterErrorPage(entry.error);
  case PageEntry::Kind::shell: {
    // The container is made before the shell's builder runs, so that the builder can place it in
    // its frame.
    QStackedWidget *container = navigation_->makeContainer();
    QWidget *page = buildGuarded([this] { return table_.shell()->builder(*navigation_); });
    if (!container->parentWidget()) {
      // The shell did not place it (or failed): it still belongs to the shell page.
      container->setParent(page);
      container->hide();
    }
    return page;
  }
  }
  return nullptr;
}

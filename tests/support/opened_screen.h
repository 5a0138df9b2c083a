#pragma once

#include "support/find_child.h"
#include "support/standin_panel.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class Router;
class StandinProcess;

// The people of the stand-in's demo club a test signs in as, by what they may do there.
enum class DemoUser { admin, coach };

QString demoUserEmail(DemoUser user);

// The real panel signed in to the demo club, and the page it was opened on. It stands for its
// panel (`opened.router()`, `opened->storage`, `*opened`), so helpers that take a StandinPanel
// take it too; an empty one (false) is a panel that did not get where it was sent.
class OpenedScreen {
public:
  OpenedScreen() = default;
  explicit OpenedScreen(std::unique_ptr<StandinPanel> panel) : panel_(std::move(panel)) {}

  // Sends the panel to the address and waits until the router is there with a page on top;
  // false (and no screen) when it did not get there.
  bool go(const QString &location);
  // Puts a page that has no address of its own on top of the panel's current stack, as the
  // panel pushes one, and waits until it is shown; false (and no screen) when it was not.
  bool push(std::function<QWidget *()> build);
  // Waits, without sending it anywhere, until the panel is at the address with a page on top.
  bool waitAt(const QString &location, int timeoutMs = 5000);

  explicit operator bool() const { return panel_ != nullptr; }
  StandinPanel *operator->() const { return panel_.get(); }
  StandinPanel &operator*() const { return *panel_; }
  QWidget *window() const { return panel_ ? panel_->window() : nullptr; }
  Router &router() const { return panel_->router(); }
  QWidget *topPage() const { return panel_->topPage(); }
  // The page the last go() or waitAt() reached, while it exists; the router may have moved on.
  QWidget *screen() const { return screen_; }
  template <class S> S *screenAs() const { return qobject_cast<S *>(screen_.data()); }

private:
  std::unique_ptr<StandinPanel> panel_;
  QPointer<QWidget> screen_;
};

// The panel signed in as `user`, started at that size, once it has reached its first page (the
// admin's day, the coach's creation of a club); false when the sign-in or the start failed.
OpenedScreen startSignedIn(StandinProcess &standin, DemoUser user = DemoUser::admin,
                           int width = 1280, int height = 720);

// The same, then sent to `location`.
OpenedScreen openScreen(StandinProcess &standin, const QString &location,
                        DemoUser user = DemoUser::admin, int width = 1280, int height = 720);
// The same with the panel's requests sent to `apiBaseUrl` (a fault proxy in front of the
// stand-in) rather than to the stand-in itself.
OpenedScreen openScreenThrough(StandinProcess &standin, const QString &apiBaseUrl,
                               const QString &location, DemoUser user = DemoUser::admin);

// The page of that class once it is on top of the router's stack; null when it never came.
template <class S> S *waitForPage(StandinPanel &panel) {
  S *page = nullptr;
  (void)waitUntil(
      [&] {
        page = qobject_cast<S *>(panel.topPage());
        return page != nullptr;
      },
      5000);
  return page;
}

// The page of that class once its data is shown; null when it never was.
template <class S> S *waitForLoadedPage(StandinPanel &panel) {
  S *page = waitForPage<S>(panel);
  if (!page) {
    return nullptr;
  }
  auto *content = page->template findChild<AsyncContent *>();
  const bool shown =
      content && waitUntil([&] { return content->phase() == AsyncContent::Phase::data; }, 5000);
  return shown ? page : nullptr;
}

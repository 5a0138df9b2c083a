#pragma once

// The real panel signed in to the stand-in's demo club, for the pages of the club's hours,
// prices and closures.
#include "support/standin_panel.h"
#include "support/standin_process.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTime>

#include <memory>

namespace court_setup {

inline const QString adminEmail = QStringLiteral("admin@clubdemo.com.ar");
inline const QString clubPath = QStringLiteral("/api/clubs/club-demo");

// The bodies of the requests the panel sent with this method and path, as JSON objects.
QList<QJsonObject> bodiesOf(StandinProcess &standin, const QString &method, const QString &path);
// How many requests the panel sent with this method whose path starts with the prefix.
int countOf(StandinProcess &standin, const QString &method, const QString &pathPrefix);

// The panel signed in to the demo club, on the given address; null when it did not get there.
std::unique_ptr<StandinPanel> openAt(StandinProcess &standin, const QString &location,
                                     int width = 1280);

// The page of that class once it is on top of the router's stack.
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

// The page of that class once its data is shown.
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

// Clicks the button with that object name in the open dialog of the window (the one of that
// name, when given); false when there is none. A dialog that closes stays a moment for its
// animation, so a second one is best named.
bool answerDialog(QWidget *window, const QString &buttonName, const QString &dialogName = {});

// Waits for the time picker and chooses that time in it; false when no picker opened or it
// has no time to set.
bool chooseTime(QWidget *window, const QTime &time);

// Saves a screenshot of the window under QUORVANE_SCREENSHOT_DIR; false when it is not set.
bool saveShot(QWidget *window, const QString &name);

// A fresh demo club on a stand-in of its own, and a token of its admin to change it as
// another device of the club would.
struct Standin {
  bool start();
  StandinReply send(const QByteArray &method, const QString &path,
                    const QJsonValue &body = QJsonValue::Undefined);

  std::unique_ptr<StandinProcess> process;
  QString adminToken;
};

} // namespace court_setup

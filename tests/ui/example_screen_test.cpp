/*
 * Runs a screen the way the application would: providers feed it, `render()` turns their state
 * into text and a button drives the router. The name fetch watches the selected club, and the
 * screen watches the fetch, so choosing another club starts a new fetch and brings the screen back
 * to its loading text. The test plays the service by answering or failing the waiting fetch
 * through `clubNames`. That queue is shared by the tests, so it is reset after each of them.
 */
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/state/state.h"
#include "core/ui/screen.h"
#include "state/pending_answers.h"
#include "support/find_child.h"
#include "support/test_waits.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

PendingAnswers<QString> clubNames;

inline const auto selectedClubIdProvider =
    StateProvider<QString>([](Ref &) { return QStringLiteral("c1"); });

// A club-scoped fetch in the shape of the panel's providers.
inline const auto clubNameProvider = FutureProvider<QString>([](Ref &ref) -> QCoro::Task<QString> {
  // Watched before the wait, and kept in a local: the finished name carries the id its fetch began
  // with, as in "Padel Norte (c1)".
  const QString clubId = ref.watch(selectedClubIdProvider);
  const QString name = co_await clubNames.next();
  co_return name + QStringLiteral(" (") + clubId + QLatin1Char(')');
});

// The way a screen of the panel is written: lasting widgets made once, brought up to date in
// render() from what it watches; an action that navigates.
class ClubHomeScreen : public Screen {
public:
  explicit ClubHomeScreen(QWidget *parent = nullptr) : Screen(parent) {
    auto *column = new QVBoxLayout(body());
    title_ = new QLabel(body());
    title_->setObjectName(QStringLiteral("clubTitleLabel"));
    title_->setTextFormat(Qt::PlainText);
    courtsButton_ = new QPushButton(QStringLiteral("Canchas"), body());
    courtsButton_->setObjectName(QStringLiteral("courtsButton"));
    courtsButton_->setAccessibleName(QStringLiteral("Canchas"));
    column->addWidget(title_);
    column->addWidget(courtsButton_);
    // The router is looked up on the click and not in the constructor, because the route creates
    // the screen with no parent and it is not yet inside a view.
    connect(courtsButton_, &QPushButton::clicked, this,
            [this] { Router::of(this).go(QStringLiteral("/courts")); });
  }

protected:
  void render() override {
    const AsyncValue<QString> club = ref().watch(clubNameProvider);
    // The order decides what is seen: a value wins over an error, and what has neither is shown as
    // loading.
    if (const QString *name = club.valueOrNull()) {
      title_->setText(*name);
    } else if (club.hasError()) {
      title_->setText(QStringLiteral("Error: ") + club.errorText());
    } else {
      title_->setText(QStringLiteral("Cargando…"));
    }
    // Set after the three branches, so that a screen reader gets the loading and error texts too.
    title_->setAccessibleName(title_->text());
  }

private:
  QLabel *title_;
  QPushButton *courtsButton_;
};

std::vector<RouteEntry> routes() {
  std::vector<RouteEntry> table;
  table.push_back(Route{QStringLiteral("/"),
                        [](const RouteState &) -> QWidget * { return new ClubHomeScreen(); },
                        nullptr,
                        {}});
  table.push_back(Route{QStringLiteral("/courts"),
                        [](const RouteState &) -> QWidget * {
                          auto *page = new QLabel(QStringLiteral("Canchas"));
                          page->setObjectName(QStringLiteral("courtsPage"));
                          return page;
                        },
                        nullptr,
                        {}});
  return table;
}

} // namespace

class ExampleScreenTest : public QObject {
  Q_OBJECT
private slots:
  void cleanup() { clubNames.reset(); }

  void showsTheClubAndNavigates() {
    ProviderContainer container;
    // The route builds the screen without handing it a container, so the scope must be in place
    // before the view creates it.
    ProviderScope scope(container);
    RouterConfig config;
    config.routes = routes();
    Router router(std::move(config));
    RouterView view(router);
    view.show();

    auto *title = view.findChild<QLabel *>(QStringLiteral("clubTitleLabel"));
    QVERIFY(title);
    // Seeing the loading text first means that the screen has rendered and its fetch is under way,
    // ready for the answer given next.
    QTRY_COMPARE(title->text(), QStringLiteral("Cargando…"));
    clubNames.answer(QStringLiteral("Padel Norte"));
    QTRY_COMPARE(title->text(), QStringLiteral("Padel Norte (c1)"));

    // Another club: the old name is not shown for it.
    container.notifier(selectedClubIdProvider).set(QStringLiteral("c2"));
    // The same label is used throughout: the screen is updated, not rebuilt. The loading text must
    // come back before the second answer is given, or the old name would be standing for the new
    // club.
    QTRY_COMPARE(title->text(), QStringLiteral("Cargando…"));
    clubNames.answer(QStringLiteral("Padel Sur"));
    QTRY_COMPARE(title->text(), QStringLiteral("Padel Sur (c2)"));

    FIND_CHILD(QPushButton, courts, &view, "courtsButton");
    QTest::mouseClick(courts, Qt::LeftButton);
    // Compared without polling: the location has to change within the click itself.
    QCOMPARE(router.location(), QStringLiteral("/courts"));
    FIND_CHILD(QLabel, courtsPage, &view, "courtsPage");
    QVERIFY(courtsPage->isVisible());
  }

  void showsTheFailure() {
    ProviderContainer container;
    ProviderScope scope(container);
    ClubHomeScreen screen;
    FIND_CHILD(QLabel, title, &screen, "clubTitleLabel");
    // The fetch begins only when the first render watches it, on a later turn of the event loop.
    // Failing before that would find no one waiting.
    QTRY_COMPARE(clubNames.waiting(), 1);
    clubNames.fail();
    QTRY_COMPARE(title->text(), QStringLiteral("Error: el servicio falló"));
  }
};

QTEST_MAIN(ExampleScreenTest)
#include "example_screen_test.moc"

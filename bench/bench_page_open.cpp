// Opening a page on the real panel signed in to the stand-in's demo club: from the click on
// its entry of the side navigation (Reservas, Tienda) or the tournaments list's row (a
// tournament) to the window painted with the page's data, every part of it read. The panel
// goes back to the day between opens, untimed; the first open of each page (nothing of it read
// yet) is counted apart from the mean of the opens after it.
#include "core/router/router.h"
#include "screens/shell/main_shell.h"
#include "screens/today/today_routes.h"
#include "screens/tournaments/tournaments_routes.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "widgets/async_content.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/side_navigation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>
#include <functional>

namespace {

DemoStandin &standin() {
  static DemoStandin demo;
  if (!demo.process && !demo.start()) {
    qFatal("the stand-in did not start (CLUB_STANDIN_EXECUTABLE)");
  }
  return demo;
}

OpenedScreen &panel() {
  static OpenedScreen opened = startSignedIn(*standin(), DemoUser::admin, 1366, 768);
  if (!opened) {
    qFatal("the panel did not sign in to the stand-in");
  }
  return opened;
}

// The page on top is a new one and nothing in it is still being read.
bool complete(QWidget *before) {
  QWidget *page = panel().topPage();
  if (!page || page == before || !page->isVisible()) {
    return false;
  }
  const QList<AsyncContent *> parts = page->findChildren<AsyncContent *>();
  if (parts.isEmpty()) {
    return false;
  }
  for (AsyncContent *part : parts) {
    if (part->isVisibleTo(page) && part->phase() == AsyncContent::Phase::loading) {
      return false;
    }
  }
  return true;
}

// Times one open: `click` is what the person does; the clock stops once the window has been
// painted with the complete page. Kept apart so that a profiler can be told to count it alone.
[[gnu::noinline]] double openOnce(const std::function<void()> &click) {
  QWidget *before = panel().topPage();
  QElapsedTimer clock;
  clock.start();
  click();
  while (!complete(before)) {
    // Generous: under a profiler a page takes many times its usual time.
    if (clock.elapsed() > 120000) {
      qFatal("the page did not complete within two minutes");
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  panel().window()->repaint();
  return double(clock.nsecsElapsed()) / 1e6;
}

void backToTheDay() {
  panel().router().go(routes::today());
  (void)panel().waitAt(routes::today(), 120000);
  QCoreApplication::processEvents();
}

void clickSideEntry(const QString &key) {
  auto *shell = panel().window()->findChild<MainShell *>();
  SideNavigationEntry *entry = shell ? shell->sideNavigation()->entry(key) : nullptr;
  if (!entry) {
    qFatal("no side navigation entry %s", qPrintable(key));
  }
  QTest::mouseClick(entry, Qt::LeftButton);
}

// The tournaments list at its upcoming ones, where the demo's tournaments are, with its rows
// shown; untimed.
KitListView *tournamentsList() {
  panel().router().go(routes::tournaments());
  (void)panel().waitAt(routes::tournaments(), 120000);
  QWidget *page = panel().topPage();
  auto *upcoming = page->findChild<QAbstractButton *>(QStringLiteral("viewChip2"));
  auto *list = page->findChild<KitListView *>(QStringLiteral("tournamentsList"));
  if (!upcoming || !list) {
    qFatal("the tournaments list has no upcoming chip or list");
  }
  QTest::mouseClick(upcoming, Qt::LeftButton);
  if (!waitUntil([&] { return list->rows()->rowCount() > 0 && list->isVisible(); }, 120000)) {
    qFatal("the tournaments list showed no upcoming tournament");
  }
  QCoreApplication::processEvents();
  return list;
}

void clickFirstRow(KitListView *list) {
  const QRect row = list->visualRect(list->rows()->index(0, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
}

void timeOpens(benchmark::State &state, const std::function<void()> &click,
               const std::function<void()> &before = {}) {
  double first = -1;
  for (auto _ : state) {
    state.PauseTiming();
    backToTheDay();
    if (before) {
      before();
    }
    state.ResumeTiming();
    const double ms = openOnce(click);
    state.SetIterationTime(ms / 1000.0);
    if (first < 0) {
      first = ms;
    }
  }
  state.counters["first_ms"] = first;
  state.counters["target_first_ms"] = 100;
  state.counters["target_ms"] = 100;
}

void openBookings(benchmark::State &state) {
  timeOpens(state, [] { clickSideEntry(QStringLiteral("bookings")); });
}

void openShop(benchmark::State &state) {
  timeOpens(state, [] { clickSideEntry(QStringLiteral("shop")); });
}

void openTournament(benchmark::State &state) {
  KitListView *list = nullptr;
  timeOpens(
      state, [&] { clickFirstRow(list); }, [&] { list = tournamentsList(); });
}

} // namespace

BENCHMARK(openBookings)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(openShop)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(openTournament)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("TZ", "America/Argentina/Buenos_Aires");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The panel goes before the stand-in it talks to.
  panel() = OpenedScreen();
  standin().stop();
  return 0;
}

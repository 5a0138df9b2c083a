// The panel on a desk's screen of 1366 × 768: every page of the shell, opened in turn, leaves the
// window within the screen, as do the side panels and sheets opened over them. A page taller
// than the window scrolls inside it; it never raises the window's minimum size.
#include "core/router/router.h"
#include "core/state/provider_container.h"
#include "providers/bookings_state_providers.h"
#include "route_table_rows.h"
#include "screens/bookings/bookings_hub_screen.h"
#include "screens/bookings/widgets/booking_detail_panel.h"
#include "screens/tabs/add_consumo_sheet.h"
#include "screens/tabs/tab_detail_sheet.h"
#include "screens/today/today_open_tabs_section.h"
#include "screens/today/today_screen.h"
#include "screens/today/today_tab_row.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/overlay_waits.h"
#include "support/test_waits.h"
#include "widgets/bottom_sheet.h"
#include "widgets/material_button.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>

namespace {

constexpr int screenWidth = 1366;
constexpr int screenHeight = 768;

// How tall the window is, and how tall its layout asks it to be at the least.
QString heights(QWidget *window) {
  const QLayout *layout = window->layout();
  return QStringLiteral("height %1, minimum %2, layout minimum %3")
      .arg(window->height())
      .arg(window->minimumSizeHint().height())
      .arg(layout ? layout->minimumSize().height() : 0);
}

bool fits(QWidget *window, int height = screenHeight) {
  const QLayout *layout = window->layout();
  return window->height() <= height && window->minimumSizeHint().height() <= height &&
         (!layout || layout->minimumSize().height() <= height);
}

} // namespace

class TestWindowFit : public QObject {
  Q_OBJECT

  DemoStandin standin_;

private slots:
  void initTestCase() { QVERIFY(standin_.start()); }
  void cleanupTestCase() { standin_.stop(); }

  // The desk's screen, and the smallest one a club's laptop has.
  void everyPageOfTheShellFits_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1366x768") << screenWidth << screenHeight;
    QTest::newRow("1280x720") << 1280 << 720;
  }
  void everyPageOfTheShellFits() {
    QFETCH(int, width);
    QFETCH(int, height);
    OpenedScreen panel = startSignedIn(*standin_, DemoUser::admin, width, height);
    QVERIFY(panel);
    const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR");
    QStringList over;
    for (const AddressRow &row : addressRows()) {
      if (row.branch < 0) {
        continue;
      }
      const QString address = QString::fromLatin1(row.address);
      panel.router().go(address);
      // The page is there and what it loads has come or failed: its height is its own.
      (void)waitUntil(
          [&] {
            if (panel.router().location() != address || !panel.topPage()) {
              return false;
            }
            for (const AsyncContent *faces : panel.topPage()->findChildren<AsyncContent *>()) {
              if (faces->isVisible() && faces->phase() == AsyncContent::Phase::loading) {
                return false;
              }
            }
            return true;
          },
          10000);
      if (!fits(panel.window(), height)) {
        over << address + QStringLiteral(": ") + heights(panel.window());
      }
      if (!shots.isEmpty()) {
        // As a paint would, the layouts that the page's data asked for come first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QString file = address.mid(1);
        file.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char(':'), QString());
        QVERIFY(panel.window()->grab().save(
            QStringLiteral("%1/page_%2_%3x%4.png").arg(shots, file).arg(width).arg(height)));
      }
    }
    QVERIFY2(over.isEmpty(), qPrintable(over.join(QLatin1Char('\n'))));
  }

  // A booking open beside the hub's view, or in a sheet below 1100 pixels: the window keeps its
  // height, and the actions at the end of the booking can be reached and do not overlap.
  void anOpenBookingFits_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("beside the view") << screenWidth;
    QTest::newRow("in a sheet") << 850;
  }
  void anOpenBookingFits() {
    QFETCH(int, width);
    OpenedScreen panel = openScreen(*standin_, QStringLiteral("/dashboard/bookings"),
                                    DemoUser::admin, width, screenHeight);
    QVERIFY(panel);
    auto *hub = panel.screenAs<BookingsHubScreen>();
    QVERIFY(hub);
    QTRY_VERIFY_WITH_TIMEOUT(hub->faces()->phase() == AsyncContent::Phase::data, 10000);
    const auto day = ProviderContainer::current().read(
        bookingsForDateProvider(ProviderContainer::current().read(bookingsSelectedDateProvider)));
    QVERIFY(day.valueOrNull());
    std::optional<BookingOut> booked;
    for (const BookingOut &booking : *day.valueOrNull()) {
      if (booking.status == u"booked" && !booked) {
        booked = booking;
      }
    }
    QVERIFY(booked);
    hub->showDetail(*booked);
    QWidget *shown = nullptr;
    QTRY_VERIFY((shown = panel.window()->findChild<QWidget *>(
                     QStringLiteral("cancelBookingButton"))) != nullptr &&
                shown->isVisible());
    if (auto *sheet = panel.window()->findChild<BottomSheet *>()) {
      waitRisen(sheet);
    }
    QTRY_VERIFY2(fits(panel.window()), qPrintable(heights(panel.window())));
    // Shown whole, scrolled to where needed, never squeezed below what its contents need.
    auto *detail = panel.window()->findChild<BookingDetailPanel *>();
    QVERIFY(detail);
    QTRY_VERIFY2(detail->height() >= detail->minimumSizeHint().height(),
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(detail->height())
                                .arg(detail->minimumSizeHint().height())));
    QList<QRect> placed;
    for (const char *name : {"collectBalanceButton", "rescheduleButton", "cancelBookingButton"}) {
      auto *button = panel.window()->findChild<MaterialButton *>(QLatin1String(name));
      if (!button || !button->isVisible()) {
        continue;
      }
      const QRect rect(button->mapTo(panel.window(), QPoint(0, 0)), button->size());
      QVERIFY2(button->width() >= button->minimumSizeHint().width() &&
                   button->height() >= button->minimumSizeHint().height(),
               name);
      for (const QRect &other : std::as_const(placed)) {
        QVERIFY2(!rect.intersects(other), name);
      }
      placed << rect;
    }
    QVERIFY(!placed.isEmpty());
    if (const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR"); !shots.isEmpty()) {
      QVERIFY(panel.window()->grab().save(shots +
                                          QStringLiteral("/hub_open_booking_%1.png").arg(width)));
    }
  }

  // The day view on the desk's screen and on a narrow one: within the window, with its
  // refresh at hand (the header's "Actualizar" from 1100 pixels, the top bar's below).
  void theDayViewFits_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("refresh");
    QTest::newRow("desk") << screenWidth << "todayHeaderRefreshButton";
    QTest::newRow("narrow") << 850 << "todayRefreshButton";
  }
  void theDayViewFits() {
    QFETCH(int, width);
    QFETCH(QString, refresh);
    OpenedScreen panel = startSignedIn(*standin_, DemoUser::admin, width, screenHeight);
    QVERIFY(panel);
    TodayScreen *today = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((today = panel.window()->findChild<TodayScreen *>()) != nullptr &&
                                 today->bookingsSeenFor().has_value() && !today->isRefreshing(),
                             10000);
    QWidget *button = today->findChild<QWidget *>(refresh);
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible());
    QTRY_VERIFY2(fits(panel.window()), qPrintable(heights(panel.window())));
    if (const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR"); !shots.isEmpty()) {
      QVERIFY(panel.window()->grab().save(shots + QStringLiteral("/today_%1.png").arg(width)));
    }
  }

  // A tab opened from the day view, and "Cargar consumo" over it: each sheet keeps within the
  // window and scrolls what does not fit rather than squeezing it.
  void theTabSheetsFit() {
    OpenedScreen panel = startSignedIn(*standin_, DemoUser::admin, screenWidth, screenHeight);
    QVERIFY(panel);
    TodayOpenTabsSection *tabs = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((tabs = panel.window()->findChild<TodayOpenTabsSection *>()) &&
                                 !tabs->rows().isEmpty(),
                             10000);
    // As a tap on the row does: the row may lie below the fold of this window.
    TodayScreen *today = panel.window()->findChild<TodayScreen *>();
    QVERIFY(today);
    emit today->tabDetailRequested(tabs->rows().first()->tab().id);
    TabDetailSheet *tab = nullptr;
    QTRY_VERIFY((tab = panel.window()->findChild<TabDetailSheet *>()) != nullptr);
    waitRisen(panel.window()->findChild<BottomSheet *>(QStringLiteral("tabDetailBottomSheet")));
    QTRY_VERIFY(!tab->isLoading());
    QTRY_VERIFY2(fits(panel.window()), qPrintable(heights(panel.window())));
    QVERIFY(tab->height() >= tab->minimumSizeHint().height());

    auto *add = tab->findChild<MaterialButton *>(QStringLiteral("addMoreButton"));
    QVERIFY(add);
    QTRY_VERIFY(add->isVisible() && add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    AddConsumoSheet *consumo = nullptr;
    QTRY_VERIFY((consumo = panel.window()->findChild<AddConsumoSheet *>()) != nullptr);
    waitRisen(panel.window()->findChild<BottomSheet *>(QStringLiteral("addConsumoBottomSheet")));
    QTRY_VERIFY2(fits(panel.window()), qPrintable(heights(panel.window())));
    QTRY_VERIFY2(consumo->height() >= consumo->minimumSizeHint().height(),
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(consumo->height())
                                .arg(consumo->minimumSizeHint().height())));
    if (const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR"); !shots.isEmpty()) {
      QVERIFY(panel.window()->grab().save(shots + QStringLiteral("/add_consumo_1366.png")));
    }
  }
};

QTEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"

// The hub's toolbar and day figures as real widgets, in a window whose container talks to the
// stand-in's demo club: the day label and "Hoy", the view tabs, one request per newly shown
// day (also across a change of summer time), the date picker, and the figures' arithmetic.
#include "core/format/date_format.h"
#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "hub_samples.h"
#include "providers/bookings_state_providers.h"
#include "providers/court_providers.h"
#include "screens/bookings/views/bookings_faces.h"
#include "screens/bookings/widgets/bookings_date_navigator.h"
#include "screens/bookings/widgets/bookings_day_header.h"
#include "screens/bookings/widgets/bookings_header_toolbar.h"
#include "screens/bookings/widgets/bookings_kpi_summary.h"
#include "screens/bookings/widgets/bookings_range_selector.h"
#include "screens/bookings/widgets/bookings_tab_chip.h"
#include "support/service_container.h"
#include "support/standin_process.h"
#include "support/test_waits.h"
#include "widgets/empty_state_card.h"
#include "widgets/material_button.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <memory>

// Declared before the tests use them: a specialisation after its first use is ill-formed.
Q_DECLARE_METATYPE(QList<BookingOut>)
Q_DECLARE_METATYPE(QList<CourtOut>)

namespace {

const QString adminEmail = QStringLiteral("admin@clubdemo.com.ar");
const QString bookingsPath = QStringLiteral("/api/clubs/club-demo/bookings");

// What the hub will hold around the toolbar: the chosen day's bookings and their figures.
class HubStandIn : public Screen {
public:
  // The layout gives both widgets to the screen's body, which deletes them; the pointers kept here
  // own nothing. The figures start hidden because there is no list to count yet.
  explicit HubStandIn(QWidget *parent = nullptr) : Screen(parent) {
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    toolbar_ = new BookingsHeaderToolbar();
    kpi_ = new BookingsKpiSummary();
    column->addWidget(toolbar_);
    column->addWidget(kpi_);
    column->addStretch(1);
    kpi_->hide();
  }
  BookingsHeaderToolbar *toolbar() const { return toolbar_; }
  BookingsKpiSummary *kpi() const { return kpi_; }

protected:
  // The day is watched first because it is the key of the bookings. When it changes, the screen
  // renders again and watches the new day's member, which is what sends the request for a day not
  // yet fetched.
  void render() override {
    const QDateTime day = ref().watch(bookingsSelectedDateProvider);
    const AsyncValue<QList<BookingOut>> bookings = ref().watch(bookingsForDateProvider(day));
    const QList<CourtOut> courts = ref().watch(activeCourtsSortedProvider);
    const QList<BookingOut> *list = bookings.valueOrNull();
    // The figures show only while there is a list, so a test that waits for them to be visible is
    // also waiting for the day's bookings.
    kpi_->setVisible(list != nullptr);
    if (list) {
      // Only bookings with the status "booked" go on to the figures; cancelled ones are dropped
      // here already.
      QList<BookingOut> booked;
      std::copy_if(list->begin(), list->end(), std::back_inserter(booked),
                   [](const BookingOut &b) { return b.status == u"booked"; });
      kpi_->update(booked, courts);
    }
  }

private:
  BookingsHeaderToolbar *toolbar_;
  BookingsKpiSummary *kpi_;
};

// One open hub with everything it needs to live. Tests click by object name and then read the
// outcome from either the widgets or the container.
struct Window {
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<ProviderScope> scope;
  std::unique_ptr<HubStandIn> hub;

  // The order matters: the scope is built on the container, the club is selected before the hub
  // exists so that its first request is for that club, and the hub comes last because showing it
  // makes it read the providers.
  Window(const QString &baseUrl, const QString &token, int width = 1280,
         std::vector<ProviderOverride> overrides = {}) {
    container = containerOverService(baseUrl, token, std::move(overrides));
    scope = std::make_unique<ProviderScope>(*container);
    selectClub(*container, QStringLiteral("club-demo"));
    hub = std::make_unique<HubStandIn>();
    hub->resize(width, 400);
    hub->show();
  }
  // Taken down in reverse, so the widgets go first while the scope and the container they read
  // from are still there.
  ~Window() {
    hub.reset();
    scope.reset();
    container.reset();
  }

  BookingsHeaderToolbar *toolbar() const { return hub->toolbar(); }
  // Gives null when the hub has no child of that type and name.
  template <class W> W *find(const QString &name) const { return hub->findChild<W *>(name); }
  // A missing button fails the test with its name. The check returns from this method only, so the
  // calling test runs on until its own next check.
  void click(const QString &name) const {
    QAbstractButton *button = find<QAbstractButton>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
  }
  QString label() const { return toolbar()->navigator()->labelText(); }
  bool todayShown() const { return find<QPushButton>(QStringLiteral("todayButton"))->isVisible(); }
  // Read from the container and not from a label, so it shows what the toolbar really stored.
  QDateTime chosenDay() const { return container->read(bookingsSelectedDateProvider); }
};

} // namespace

class TestBookingsToolbar : public QObject {
  Q_OBJECT

  std::unique_ptr<StandinProcess> standin_;
  // Filled once by initTestCase and handed to each window's container.
  QString token_;

  // The "from_date" of every GET of the club's bookings, in order.
  QStringList dayRequests() {
    QStringList days;
    for (const QJsonValue &request : standin_->requests()) {
      if (request[QStringLiteral("method")].toString() == u"GET" &&
          request[QStringLiteral("path")].toString() == bookingsPath) {
        // Decoded in full, because colons may travel as %3A and the tests compare with plain text
        // such as "2026-03-05T03:00:00.000Z".
        days << QUrlQuery(request[QStringLiteral("query")].toString())
                    .queryItemValue(QStringLiteral("from_date"), QUrl::FullyDecoded);
      }
    }
    return days;
  }

  // The window lives as long as the returned pointer; when a test ends, its destructor takes
  // everything down in order. The overrides replace providers in this one container only.
  std::unique_ptr<Window> open(int width = 1280, std::vector<ProviderOverride> overrides = {}) {
    return std::make_unique<Window>(standin_->apiBaseUrl(), token_, width, std::move(overrides));
  }

private slots:
  // The theme is applied before any widget is made. The token is checked before it is read, since
  // signing in gives an empty optional when it fails.
  void initTestCase() {
    applyAppTheme(*qApp);
    standin_ = std::make_unique<StandinProcess>();
    QVERIFY2(standin_->start(), qPrintable(standin_->errorString()));
    const std::optional<QJsonObject> token = standin_->signIn(adminEmail);
    QVERIFY(token);
    token_ = token->value(QStringLiteral("access_token")).toString();
  }
  void cleanupTestCase() { standin_.reset(); }
  // Runs before every test and every data row, so the counts of dayRequests start from zero
  // although the process is shared.
  void init() { QVERIFY(standin_->clearRequests()); }

  // The days next to today have names and the others show weekday, day and month. In "mar 3 mar"
  // the first "mar" is martes and the second marzo. The today button shows on every day but today.
  void theLabelNamesTheDayAroundToday_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("todayShown");
    QTest::addColumn<QDate>("day");
    QTest::newRow("today") << QStringList{} << "Hoy" << false << QDate(2026, 3, 5);
    QTest::newRow("the day before")
        << QStringList{"previousDayButton"} << "Ayer" << true << QDate(2026, 3, 4);
    QTest::newRow("the day after")
        << QStringList{"nextDayButton"} << "Mañana" << true << QDate(2026, 3, 6);
    QTest::newRow("two days before") << QStringList{"previousDayButton", "previousDayButton"}
                                     << "mar 3 mar" << true << QDate(2026, 3, 3);
    QTest::newRow("back to today")
        << QStringList{"previousDayButton", "todayButton"} << "Hoy" << false << QDate(2026, 3, 5);
    QTest::newRow("two days after") << QStringList{"nextDayButton", "nextDayButton"} << "sáb 7 mar"
                                    << true << QDate(2026, 3, 7);
  }
  void theLabelNamesTheDayAroundToday() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, label);
    QFETCH(bool, todayShown);
    QFETCH(QDate, day);
    // 18:00 on 5 March 2026, a Thursday, is "today" for each row, whatever the real date.
    PinnedClock clock(QDateTime(QDate(2026, 3, 5), QTime(18, 0)));
    auto window = open();
    // Waits for the first label before clicking, so the clicks start from a toolbar that has
    // rendered.
    QTRY_COMPARE(window->label(), QStringLiteral("Hoy"));
    for (const QString &name : clicks) {
      window->click(name);
    }
    QTRY_COMPARE(window->label(), label);
    QCOMPARE(window->todayShown(), todayShown);
    // The label could be right while the key is off; the stored day must be the exact first
    // moment, as the bookings are keyed by it.
    QCOMPARE(window->chosenDay(), day.startOfDay());
  }

  // The picker ends at 1 January 2030, but two steps from 31 December 2029 reach 2 January: its
  // limit does not bind the arrows. The label carries no year.
  void theArrowsGoPastThePickersRange() {
    PinnedClock clock(QDateTime(QDate(2029, 12, 31), QTime(18, 0)));
    auto window = open();
    window->click(QStringLiteral("nextDayButton"));
    window->click(QStringLiteral("nextDayButton"));
    QTRY_COMPARE(window->chosenDay(), QDate(2030, 1, 2).startOfDay());
    QTRY_COMPARE(window->label(), QStringLiteral("mié 2 ene"));
  }

  void anotherDayShowsTheAgendaInPlaceOfNow() {
    PinnedClock clock(QDateTime(QDate(2026, 3, 5), QTime(18, 0)));
    auto window = open();
    BookingsHeaderToolbar *toolbar = window->toolbar();
    QTRY_VERIFY(toolbar->tab(BookingsView::now)->isSelected());
    QVERIFY(toolbar->tab(BookingsView::now)->isVisible());
    QVERIFY(!toolbar->tab(BookingsView::agenda)->isSelected());

    // Leaving today hides the "now" tab and shows the agenda as selected, though nobody picked the
    // agenda.
    window->click(QStringLiteral("nextDayButton"));
    QTRY_VERIFY(!toolbar->tab(BookingsView::now)->isVisible());
    QVERIFY(toolbar->tab(BookingsView::agenda)->isSelected());
    // The choice stays "now": it comes back with today.
    QCOMPARE(window->container->read(bookingsSelectedViewProvider), BookingsView::now);

    window->click(QStringLiteral("todayButton"));
    QTRY_VERIFY(toolbar->tab(BookingsView::now)->isVisible());
    QVERIFY(toolbar->tab(BookingsView::now)->isSelected());
    QVERIFY(!toolbar->tab(BookingsView::agenda)->isSelected());

    // A click on a tab, unlike a change of day, does change the stored view.
    window->click(QStringLiteral("listViewChip"));
    QTRY_COMPARE(window->container->read(bookingsSelectedViewProvider), BookingsView::list);
    QTRY_VERIFY(toolbar->tab(BookingsView::list)->isSelected());
    QVERIFY(!toolbar->tab(BookingsView::now)->isSelected());
  }

  // A screen reader switches the view through each tab's own actions, as a click does.
  void theViewTabsAnswerTheirAccessibleActions() {
    PinnedClock clock(QDateTime(QDate(2026, 3, 5), QTime(18, 0)));
    auto window = open();
    BookingsHeaderToolbar *toolbar = window->toolbar();
    QTRY_VERIFY(toolbar->tab(BookingsView::now)->isSelected());
    // Toggle and press are both tried. "now" is selected at the start and comes last, so every
    // action has to switch to a tab that isn't selected yet and none can pass by doing nothing.
    const QList<std::pair<BookingsView, QString>> tabs{
        {BookingsView::agenda, QAccessibleActionInterface::toggleAction()},
        {BookingsView::list, QAccessibleActionInterface::pressAction()},
        {BookingsView::occupancy, QAccessibleActionInterface::toggleAction()},
        {BookingsView::now, QAccessibleActionInterface::pressAction()}};
    for (const auto &[view, action] : tabs) {
      // Asks for the same interface that assistive technology gets, instead of calling the chip
      // directly.
      QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(toolbar->tab(view));
      QVERIFY(iface && iface->actionInterface());
      QVERIFY(iface->actionInterface()->actionNames().contains(action));
      iface->actionInterface()->doAction(action);
      QTRY_COMPARE(window->container->read(bookingsSelectedViewProvider), view);
      QTRY_VERIFY(toolbar->tab(view)->isSelected());
      // The selection must also reach the accessible state; otherwise a screen reader would not
      // announce which view is active.
      QVERIFY(iface->state().checked);
    }
  }

  // 600 wide counts as a phone and hides the icons; 800 and 1280 show them.
  void theTabsShowTheirIconsBeyondPhones_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("icons");
    QTest::newRow("phone") << 600 << false;
    QTest::newRow("tablet") << 800 << true;
    QTest::newRow("desktop") << 1280 << true;
  }
  void theTabsShowTheirIconsBeyondPhones() {
    QFETCH(int, width);
    QFETCH(bool, icons);
    auto window = open(width);
    QTRY_COMPARE(window->toolbar()->tab(BookingsView::agenda)->showsIcon(), icons);
    QCOMPARE(window->toolbar()->tab(BookingsView::list)->showsIcon(), icons);
  }

  // A day is asked for once; a day shown again comes from what was fetched.
  void eachNewDayIsAskedForOnce() {
    PinnedClock clock(QDateTime(QDate(2026, 3, 5), QTime(18, 0)));
    auto window = open();
    // The first window already asks for today. Its midnight is 03:00Z, so the texts in this test
    // hold when the process runs at UTC-3.
    QTRY_COMPARE(dayRequests(), QStringList{"2026-03-05T03:00:00.000Z"});

    window->click(QStringLiteral("previousDayButton"));
    QTRY_COMPARE(dayRequests().size(), 2);
    window->click(QStringLiteral("nextDayButton"));
    // Going back to a fetched day sends nothing to wait for, so the label is what tells that the
    // step has been rendered.
    QTRY_COMPARE(window->label(), QStringLiteral("Hoy"));
    window->click(QStringLiteral("nextDayButton"));
    QTRY_COMPARE(dayRequests().size(), 3);
    window->click(QStringLiteral("previousDayButton"));
    window->click(QStringLiteral("previousDayButton"));
    QTRY_COMPARE(window->label(), QStringLiteral("Ayer"));
    // A new day after the days shown again: had they been asked for, they would come first.
    window->click(QStringLiteral("previousDayButton"));
    QTRY_COMPARE(dayRequests().size(), 4);
    // The days shown were 5, 4, 5, 6, 5, 4 and 3 March: seven showings but four requests, each in
    // the order its day first appeared.
    QCOMPARE(dayRequests(), QStringList({"2026-03-05T03:00:00.000Z", "2026-03-04T03:00:00.000Z",
                                         "2026-03-06T03:00:00.000Z", "2026-03-03T03:00:00.000Z"}));
  }

  // Over the change to summer time every step lands on the next calendar day's midnight, and
  // each day is asked for from its own first moment.
  void theDaysStayConsecutiveOverSummerTime() {
    // The zone is pinned before the clock, whose noon is a local time and would otherwise be read
    // in another zone.
    const PinnedTimeZone madrid("Europe/Madrid");
    PinnedClock clock(QDateTime(QDate(2025, 3, 31), QTime(12, 0)));
    auto window = open();
    QTRY_COMPARE(dayRequests().size(), 1);
    // Two steps back and three forward cross 30 March, the day of 23 hours, in both directions.
    const QList<QDate> expected{QDate(2025, 3, 30), QDate(2025, 3, 29), QDate(2025, 3, 30),
                                QDate(2025, 3, 31), QDate(2025, 4, 1)};
    const QStringList steps{"previousDayButton", "previousDayButton", "nextDayButton",
                            "nextDayButton", "nextDayButton"};
    for (qsizetype i = 0; i < steps.size(); ++i) {
      window->click(steps.at(i));
      // The expected label comes from the same function and clock the app uses; what is tested
      // here is which day it names.
      QTRY_COMPARE(window->label(), bookingsDayLabel(expected.at(i), Clock::now()));
      QCOMPARE(window->chosenDay(), expected.at(i).startOfDay());
      // A step of 24 hours would show up here: back from the 31st it would land on 23:00 of the
      // 29th.
      QCOMPARE(window->chosenDay().time(), QTime(0, 0));
    }
    // Six showings give four requests, since the 30th and the 31st are shown twice. On failure the
    // message lists the days that were asked for.
    QTRY_VERIFY2(dayRequests().size() == 4, qPrintable(dayRequests().join(", ")));
    // In order: the 31st, the 30th, the 29th and 1 April. The 31st and 1 April start at UTC+2, so
    // at 22:00Z of the day before; the 30th and the 29th start at UTC+1, at 23:00Z.
    QCOMPARE(dayRequests(), QStringList({"2025-03-30T22:00:00.000Z", "2025-03-29T23:00:00.000Z",
                                         "2025-03-28T23:00:00.000Z", "2025-03-31T22:00:00.000Z"}));
  }

  // Both rows select the 20th in the calendar and differ only in the button pressed, so the second
  // shows that selecting without accepting changes nothing.
  void thePickerSetsTheChosenDay_data() {
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QDate>("day");
    QTest::newRow("a day picked") << true << QDate(2026, 3, 20);
    QTest::newRow("cancelled") << false << QDate(2026, 3, 5);
  }
  void thePickerSetsTheChosenDay() {
    QFETCH(bool, accept);
    QFETCH(QDate, day);
    PinnedClock clock(QDateTime(QDate(2026, 3, 5), QTime(18, 0)));
    auto window = open();
    window->click(QStringLiteral("dateLabelButton"));
    QCalendarWidget *calendar = nullptr;
    // The picker opens as a child of the hub's window some time after the click, so the search is
    // repeated until it finds the calendar; the assignment inside the check keeps the pointer.
    QTRY_VERIFY((calendar = window->hub->window()->findChild<QCalendarWidget *>(
                     QStringLiteral("datePickerCalendar"))));
    // It opens on the chosen day and limits the choice to 2020 up to the first day of 2030.
    QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 5));
    QCOMPARE(calendar->minimumDate(), QDate(2020, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2030, 1, 1));
    calendar->setSelectedDate(QDate(2026, 3, 20));
    auto *answer = window->hub->window()->findChild<QPushButton *>(
        accept ? QStringLiteral("acceptButton") : QStringLiteral("cancelButton"));
    QVERIFY(answer);
    QTest::mouseClick(answer, Qt::LeftButton);
    // Waits until the calendar is gone from the window, not merely hidden, so a second opening
    // could not find the old one.
    QTRY_VERIFY(
        !window->hub->window()->findChild<QCalendarWidget *>(QStringLiteral("datePickerCalendar")));
    QTRY_COMPARE(window->chosenDay(), day.startOfDay());
  }

  // The values stand in the order of the cards: bookings, in play, free courts, next start. A dash
  // means that nothing is next.
  void theFigures_data() {
    QTest::addColumn<QList<BookingOut>>("bookings");
    QTest::addColumn<QList<CourtOut>>("courts");
    QTest::addColumn<QStringList>("values");
    const QDateTime now(QDate(2026, 3, 5), QTime(18, 0));
    // Offsets count from 18:00, so minutes(59) is 18:59 and minutes(-30) is 17:30.
    const auto minutes = [now](int m) { return now.addSecs(m * 60); };
    const QList<CourtOut> two{court("k1", "Cancha 1"), court("k2", "Cancha 2")};
    QTest::newRow("nothing booked")
        << QList<BookingOut>{} << two << QStringList{"0", "0", "2", "—"};
    QTest::newRow("59 minutes ahead is next")
        << QList<BookingOut>{booking("b1", "k1", minutes(59), minutes(149))} << two
        << QStringList{"1", "0", "2", "18:59"};
    // The hour ahead is exclusive: a start at 18:59 is next, one at 19:00 is not.
    QTest::newRow("60 minutes ahead is not")
        << QList<BookingOut>{booking("b1", "k1", minutes(60), minutes(150))} << two
        << QStringList{"1", "0", "2", "—"};
    // A booking that starts at this very moment counts in the total only: for both figures the
    // comparison with now is strict.
    QTest::newRow("starting now is neither in play nor next")
        << QList<BookingOut>{booking("b1", "k1", now, minutes(90))} << two
        << QStringList{"1", "0", "2", "—"};
    // 18:10 would be sooner, but the first match in the list gives the figure, so the order of the
    // list decides what is shown.
    QTest::newRow("the first due in list order")
        << QList<BookingOut>{booking("b1", "k1", minutes(40), minutes(130)),
                             booking("b2", "k2", minutes(10), minutes(100))}
        << two << QStringList{"2", "0", "2", "18:40"};
    // The two figures count different things: two bookings are in play, but they occupy one court,
    // so one of the two is free.
    QTest::newRow("a court in play twice counts once")
        << QList<BookingOut>{booking("b1", "k1", minutes(-30), minutes(60)),
                             booking("b2", "k1", minutes(-10), minutes(20))}
        << two << QStringList{"2", "2", "1", "—"};
    // Here the cancelled ones reach the calculation itself, which leaves them out without help
    // from the screen's filter. The court of the one under way stays free.
    QTest::newRow("cancelled bookings do not count")
        << QList<BookingOut>{booking("b1", "k1", minutes(-30), minutes(60), "cancelled"),
                             booking("b2", "k2", minutes(30), minutes(120), "cancelled")}
        << two << QStringList{"0", "0", "2", "—"};
    // Only active courts can be free, so one inactive court gives 0 and not 1.
    QTest::newRow("no active courts")
        << QList<BookingOut>{} << QList<CourtOut>{court("k1", "Cancha 1", false)}
        << QStringList{"0", "0", "0", "—"};
    // It runs from 17:30 to 19:00 on the 6th. By time of day alone it would be in play at 18:00;
    // whole dates are compared, so it is not.
    QTest::newRow("another day") << QList<BookingOut>{booking("b1", "k1", minutes(24 * 60 - 30),
                                                              minutes(24 * 60 + 60))}
                                 << two << QStringList{"1", "0", "2", "—"};
  }
  void theFigures() {
    QFETCH(QList<BookingOut>, bookings);
    QFETCH(QList<CourtOut>, courts);
    QFETCH(QStringList, values);
    // The moment is passed in, so neither a pinned clock nor a window is needed.
    const QList<BookingsKpiItem> items =
        bookingsKpiItems(bookings, courts, QDateTime(QDate(2026, 3, 5), QTime(18, 0)));
    QStringList shown;
    QStringList labels;
    for (const BookingsKpiItem &item : items) {
      shown << item.value;
      labels << item.label;
    }
    QCOMPARE(shown, values);
    QCOMPARE(labels, QStringList({"Reservas hoy", "En juego", "Canchas libres", "Próxima"}));
  }

  void theFiguresAreCompactCardsOnAPhone_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compact");
    QTest::newRow("phone") << 600 << true;
    QTest::newRow("desktop") << 1280 << false;
  }
  void theFiguresAreCompactCardsOnAPhone() {
    QFETCH(int, width);
    QFETCH(bool, compact);
    PinnedClock clock(QDateTime(QDate(2026, 3, 5), QTime(18, 0)));
    auto window = open(width);
    BookingsKpiSummary *kpi = window->hub->kpi();
    // The cards stay hidden until the day's bookings arrive, so their sizes are only worth reading
    // after this.
    QTRY_VERIFY(kpi->isVisible());
    QTRY_COMPARE(kpi->cards().first()->isCompact(), compact);
    for (BookingsKpiCard *card : kpi->cards()) {
      // On a phone every card has a fixed width of 130. On a desktop they share the row evenly,
      // and each comes out wider than that.
      if (compact) {
        QCOMPARE(card->width(), 130);
      } else {
        QCOMPARE(card->width(), kpi->cards().first()->width());
        QVERIFY(card->width() > 130);
      }
      // A card is read out as one phrase, such as "En juego: 2", instead of as two loose texts.
      QCOMPARE(card->accessibleName(), card->item().label + ": " + card->item().value);
    }
  }

  // The selector only reports: the tap on "day", already selected, is passed on too, and the
  // selection moves when the owner calls setSelected, which also clears the previous pill.
  void theRangePillsReportEveryTap() {
    QList<BookingsRange> taps;
    BookingsRangeSelector selector([&taps](BookingsRange range) { taps << range; });
    selector.show();
    QVERIFY(selector.pill(BookingsRange::day)->isSelected());
    QTest::mouseClick(selector.pill(BookingsRange::day), Qt::LeftButton);
    QTest::mouseClick(selector.pill(BookingsRange::month), Qt::LeftButton);
    QCOMPARE(taps, QList<BookingsRange>({BookingsRange::day, BookingsRange::month}));
    // The owner chooses: a tap alone selects nothing.
    QVERIFY(!selector.pill(BookingsRange::month)->isSelected());
    selector.setSelected(BookingsRange::week);
    QVERIFY(selector.pill(BookingsRange::week)->isSelected());
    QVERIFY(!selector.pill(BookingsRange::day)->isSelected());
  }

  // Unlike the toolbar's label, the header spells out the weekday, and the count follows a middle
  // dot.
  void theDayHeaderNamesTheDayAndItsCount() {
    BookingsDayHeader header;
    header.update(QDate(2026, 3, 5), 3);
    QCOMPARE(header.dayText(), QStringLiteral("Jueves 5 mar"));
    QCOMPARE(header.countText(), QStringLiteral("· 3"));
  }

  void theErrorStateCutsItsTextAndRetries() {
    int retries = 0;
    const std::unique_ptr<AsyncContent> shown(bookingsContent(new QWidget(), bookingsFaces()));
    AsyncContent &state = *shown;
    state.setOnRetry([&retries] { ++retries; });
    state.resize(320, 400);
    state.show();
    // 33 characters twenty times over make 660, more than the error state shows at a width of 320.
    const QString longText = QString("La conexión es lenta o se cortó. ").repeated(20);
    state.showFace(AsyncContent::Phase::error, longText);
    // The cut text ends in a single ellipsis character, and the whole reason stays available as
    // the tooltip.
    QVERIFY(state.errorReasonLabel()->text().endsWith(QChar(0x2026)));
    QVERIFY(state.errorReasonLabel()->text().size() < longText.size());
    QCOMPARE(state.errorReasonLabel()->toolTip(), longText);
    // The second reason replaces the long one and, being short, must appear whole, with no
    // ellipsis.
    state.showFace(AsyncContent::Phase::error, QStringLiteral("Sin conexión."));
    QCOMPARE(state.errorReasonLabel()->text(), QStringLiteral("Sin conexión."));
    // A minimum size that keeps the button easy to hit with a finger.
    QVERIFY(state.retryButton()->width() >= 140 && state.retryButton()->height() >= 40);
    QTest::mouseClick(state.retryButton(), Qt::LeftButton);
    QCOMPARE(retries, 1);
  }

  void theEmptyStateShowsItsMessageOnlyWhenGiven() {
    const EmptyStateCard plain(QStringLiteral("sports_tennis"),
                               QStringLiteral("No hay canchas activas"), QString());
    QCOMPARE(plain.titleLabel()->text(), QStringLiteral("No hay canchas activas"));
    // isHidden tells whether the label itself was hidden. The card is never shown in this test, so
    // isVisible would be false with or without a message.
    QVERIFY(plain.messageLabel()->isHidden());
    const EmptyStateCard full(QStringLiteral("view_timeline"),
                              QStringLiteral("Sin reservas para este día"),
                              QStringLiteral("Seleccioná otra fecha o creá una reserva."));
    QCOMPARE(full.messageLabel()->text(),
             QStringLiteral("Seleccioná otra fecha o creá una reserva."));
  }

  // The band and the figures as a person sees them, for a look after a change: a day of four
  // courts with two in play and one due soon.
  void picture() {
    const QDateTime now(QDate(2026, 3, 5), QTime(18, 20));
    PinnedClock clock(now);
    const auto minutes = [now](int m) { return now.addSecs(m * 60); };
    // At 18:20 b1 (17:30 to 19:00) and b2 (18:00 to 19:30) are in play, b3 starts at 18:45, 25
    // minutes ahead, and b4 waits until 20:00.
    const QList<BookingOut> day{booking("b1", "k1", minutes(-50), minutes(40)),
                                booking("b2", "k2", minutes(-20), minutes(70)),
                                booking("b3", "k3", minutes(25), minutes(115)),
                                booking("b4", "k1", minutes(100), minutes(190))};
    const QList<CourtOut> courts{court("k1", "Cancha 1"), court("k2", "Cancha 2"),
                                 court("k3", "Cancha 3"), court("k4", "Cancha 4")};
    // Both lists are overridden, so the picture does not depend on what the demo club holds. The
    // override ignores its key and gives the same bookings for any day.
    auto window = open(
        1280,
        {bookingsForDateProvider.overrideWith(
             [day](Ref &, const QDateTime &) -> QCoro::Task<QList<BookingOut>> { co_return day; }),
         courtsListProvider.overrideWithValue(courts)});
    BookingsKpiSummary *kpi = window->hub->kpi();
    QTRY_VERIFY(kpi->isVisible());
    // The last figure is awaited because the courts and the bookings can arrive in separate
    // renders. Then k1 and k2 are busy, which leaves two of four courts free.
    QTRY_COMPARE(kpi->cards().at(3)->item().value, QStringLiteral("18:45"));
    QCOMPARE(kpi->cards().at(1)->item().value, QStringLiteral("2"));
    QCOMPARE(kpi->cards().at(2)->item().value, QStringLiteral("2"));
    // The pictures go under the directory the test is run from, with fixed names, so a new run
    // replaces the old ones.
    const QString folder = QDir::current().filePath(QStringLiteral("bookings_hub_shots"));
    QVERIFY(QDir().mkpath(folder));
    BookingsTabChip *nowTab = window->toolbar()->tab(BookingsView::now);
    // The selection is animated; a picture taken before it reaches 1.0 would catch the tab
    // halfway.
    QTRY_COMPARE(nowTab->selectionProgress(), 1.0);
    QVERIFY(window->hub->grab().save(folder + QStringLiteral("/toolbar_and_figures.png")));
    window->click(QStringLiteral("nextDayButton"));
    QTRY_VERIFY(!nowTab->isVisible());
    // The second picture needs the same wait, now for the agenda, which has just taken the place
    // of "now".
    QTRY_COMPARE(window->toolbar()->tab(BookingsView::agenda)->selectionProgress(), 1.0);
    QVERIFY(window->hub->grab().save(folder + QStringLiteral("/toolbar_another_day.png")));
  }
};

// Real widgets need a full QApplication, which this main creates before the tests run.
QTEST_MAIN(TestBookingsToolbar)
#include "test_bookings_toolbar.moc"

// The agenda's views as real widgets on the offscreen platform: which face a window of each
// width shows, the per-court phone list, the court chips, and the week and month list read from
// the fake service with its loading, failure and retry.
#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "core/theme/booking_colors.h"
#include "core/theme/theme_tokens.h"
#include "hub_samples.h"
#include "screens/bookings/views/agenda_court_filter_bar.h"
#include "screens/bookings/views/agenda_day_timeline.h"
#include "screens/bookings/views/agenda_list_row.h"
#include "screens/bookings/views/agenda_phone_list.h"
#include "screens/bookings/views/agenda_week_list.h"
#include "screens/bookings/views/bookings_agenda_view.h"
#include "screens/bookings/widgets/bookings_day_header.h"
#include "screens/bookings/widgets/bookings_tab_chip.h"
#include "support/fake_service.h"
#include "support/find_child.h"
#include "support/service_container.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/empty_state_card.h"
#include "widgets/material_button.h"

#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace {

// The club in this path has to match the one Agenda selects, or the replies registered here would
// not meet the view's requests.
const QString bookingsPath = QStringLiteral("/clubs/c1/bookings");
// A Thursday.
const QDate hubDay(2026, 3, 5);

// Local wall-clock time. The offset counts days from hubDay, so 4 is Monday the 9th and -1 the day
// before.
QDateTime at(int hour, int minute, int dayOffset = 0) {
  return QDateTime(hubDay.addDays(dayOffset), QTime(hour, minute));
}

// The service's JSON carries UTC moments. Reading one back in the same zone returns the local time
// it came from, so the expected row texts hold in any zone.
QString iso(const QDateTime &local) {
  return local.toUTC().toString(Qt::ISODateWithMs);
}

// Ids and names share their number, and each court's place in the list is one less: k3 is "Cancha
// 3" at place 2, which picks its colour.
QList<CourtOut> courtsNamed(int count) {
  QList<CourtOut> courts;
  for (int i = 1; i <= count; ++i) {
    courts << court(QStringLiteral("k%1").arg(i), QStringLiteral("Cancha %1").arg(i));
  }
  return courts;
}

// The tournament fields are added to the JSON and go through fromJson, the way a service reply
// would bring them.
BookingOut tournamentBooking(const QString &id, const QString &courtId, const QDateTime &start,
                             const QDateTime &end) {
  QJsonObject json = bookingJson(id, courtId, iso(start), iso(end));
  json.insert("tournament_id", "t1");
  json.insert("tournament_name", "Copa Otoño");
  json.insert("tournament_round_label", "Semifinal");
  return BookingOut::fromJson(json);
}

// A window of the given width with the agenda over the fake service's club "c1".
struct Agenda {
  // The container needs the fake service's address, so `fake` has to exist before it. Margins are
  // set to 0 so that the view gets the window's full width, on which its choice of face depends.
  // The callbacks capture `this` and only record what was tapped, for the tests to read.
  explicit Agenda(int width) : container(containerOverService(fake.baseUrl())) {
    selectClub(*container, QStringLiteral("c1"));
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    view = new BookingsAgendaView(*container, &page);
    column->addWidget(view);
    view->setOnOpen([this](const BookingOut &b) { opened << b.id; });
    view->setOnFreeSlotTap([this](const QString &courtId, const QTime &time) {
      freeSlots << courtId + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm"));
    });
    page.resize(width, 800);
    page.show();
  }
  // The view gets the active courts as its list but a map of all of them. Flushing at the end
  // renders at once, so a test can read the widgets as soon as this returns.
  void show(const QList<CourtOut> &courts, const QList<BookingOut> &bookings,
            const std::optional<BookingPreview> &preview = std::nullopt) {
    const QList<CourtOut> all = courts;
    view->setInput({.bookings = bookings,
                    .courts = activeCourtsByName(all),
                    .courtsById = CourtMap(all),
                    .date = localMidnight(hubDay),
                    .preview = preview});
    view->flushRender();
  }
  // The chip for all courts is kept apart from the court chips, hence the special case. An unknown
  // name gives null, which tap() would dereference, so callers must use names of courts on show.
  BookingsTabChip *chipNamed(const QString &name) const {
    if (name == QLatin1String("Todas")) {
      return view->courtFilterBar()->allChip();
    }
    for (BookingsTabChip *chip : view->courtFilterBar()->courtChips()) {
      if (chip->text() == name) {
        return chip;
      }
    }
    return nullptr;
  }
  void tap(const QString &chip) {
    // A chip may lie outside a narrow window's strip until it is scrolled to.
    chipNamed(chip)->click();
    // The click only changes the filter's state; flushing makes the new face readable on the next
    // line of a test.
    view->flushRender();
  }

  // Members are built in this order and destroyed in reverse. The page, which owns the view, goes
  // first, then the container the view refers to, and last the service the container talks to.
  FakeService fake;
  std::unique_ptr<ProviderContainer> container;
  QWidget page;
  BookingsAgendaView *view;
  QStringList opened;
  QStringList freeSlots;
};

// Joins a heading's two texts with a space, giving for example "Lunes 9 mar · 2", so that day,
// order and count are checked together.
QStringList headings(AgendaWeekList *list) {
  QStringList texts;
  for (BookingsDayHeader *header : list->dayHeaders()) {
    texts << header->dayText() + QLatin1Char(' ') + header->countText();
  }
  return texts;
}

} // namespace

// Apart from one test that builds a bare AgendaWeekList, each test opens an Agenda at some width,
// hands it courts and bookings, and checks which widget content() returns. Tests whose result
// depends on the current moment pin the clock first. Faces fed by the fake service arrive later
// and are awaited with QTRY_COMPARE.
class TestAgendaViews : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs this once before the other slots, so the theme is in place before any widget is
  // built.
  void initTestCase() { applyAppTheme(*qApp); }

  // The only court is inactive, so the list of active courts is empty although the view was given
  // one. The page is already shown, so isVisible() reports what the view itself hid.
  void noActiveCourtShowsOnlyItsState() {
    Agenda agenda(1280);
    agenda.show({court("k1", "Cancha 1", false)}, {});
    QCOMPARE(agenda.view->content(), agenda.view->noCourtsState());
    QCOMPARE(agenda.view->noCourtsState()->titleLabel()->text(), "No hay canchas activas");
    QVERIFY(!agenda.view->rangeSelector()->isVisible());
    QVERIFY(!agenda.view->courtFilterBar()->isVisible());
  }

  // On a phone the number of courts after filtering decides: three give the list, two or fewer the
  // grid. A phone grid with neither bookings nor a pending one gives way to the empty card, while
  // the desktop grid stays even with nothing on it.
  void faceByWidthAndCourts_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("courts");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("withBookings");
    QTest::addColumn<bool>("withPreview");
    QTest::addColumn<QString>("face");
    QTest::newRow("phone, three courts") << 400 << 3 << "" << true << false << "list";
    QTest::newRow("phone, three courts, one chosen")
        << 400 << 3 << "Cancha 1" << true << false << "phone grid";
    QTest::newRow("phone, three courts, one without bookings chosen")
        << 400 << 3 << "Cancha 2" << true << false << "empty";
    QTest::newRow("phone, two courts") << 400 << 2 << "" << true << false << "phone grid";
    QTest::newRow("phone grid without bookings") << 400 << 2 << "" << false << false << "empty";
    QTest::newRow("phone grid with only a pending booking")
        << 400 << 1 << "" << false << true << "phone grid";
    QTest::newRow("tablet, three courts") << 1000 << 3 << "" << true << false << "desktop grid";
    QTest::newRow("desktop without bookings")
        << 1280 << 3 << "" << false << false << "desktop grid";
  }
  void faceByWidthAndCourts() {
    QFETCH(int, width);
    QFETCH(int, courts);
    QFETCH(QString, filter);
    QFETCH(bool, withBookings);
    QFETCH(bool, withPreview);
    QFETCH(QString, face);
    // Pinned to the day before, so the hub day lies wholly ahead and the run's real time plays no
    // part. Declared before the agenda, the clock outlives it.
    const PinnedClock clock(at(7, 0, -1));
    Agenda agenda(width);
    QVERIFY(QTest::qWaitForWindowExposed(&agenda.page));
    QList<BookingOut> bookings;
    if (withBookings) {
      // The one booking is on k1. That is why choosing "Cancha 2" on a phone ends in the empty
      // card and choosing "Cancha 1" in the grid.
      bookings << booking("b1", "k1", at(10, 0), at(11, 30));
    }
    std::optional<BookingPreview> preview;
    if (withPreview) {
      preview = BookingPreview{.courtId = "k1", .start = QTime(12, 0), .durationMinutes = 60};
    }
    agenda.show(courtsNamed(courts), bookings, preview);
    if (!filter.isEmpty()) {
      agenda.tap(filter);
    }
    // Looked up after the taps, when the final face is up. A name missing from the map gives null,
    // so a misspelt row fails the comparison below instead of passing.
    const QMap<QString, QWidget *> faces{
        {"list", agenda.view->phoneList()},
        {"phone grid", agenda.view->phoneTimeline()},
        {"desktop grid", agenda.view->desktopTimeline()},
        {"empty", agenda.view->findChild<EmptyStateCard *>("agendaPhoneEmptyState")}};
    QCOMPARE(agenda.view->content(), faces.value(face));
    if (face == QLatin1String("phone grid") && withPreview) {
      // With no bookings at all, the pending one is what keeps the grid on screen, so its ghost
      // must be drawn there.
      QVERIFY(agenda.view->phoneTimeline()->grid()->ghostRect());
    }
    if (face == QLatin1String("empty")) {
      // The cast relies on the comparison above, which has just shown that the content is the very
      // card found by name.
      const auto *empty = static_cast<EmptyStateCard *>(agenda.view->content());
      QCOMPARE(empty->titleLabel()->text(), "Sin reservas para este día");
      QCOMPARE(empty->messageLabel()->text(), "Seleccioná otra fecha o creá una reserva.");
    }
  }

  // Every court has its section; a court without bookings says so and can still be booked.
  void phoneListSections() {
    // Two days after the day shown, at a minute that is no multiple of ten. The tap further down
    // must give 10:07, neither rounded nor tied to the day on screen.
    const PinnedClock clock(at(10, 7, 2));
    Agenda agenda(400);
    QVERIFY(QTest::qWaitForWindowExposed(&agenda.page));
    // b1 is handed over before b3 although it starts later, so the rows must be sorted by start.
    // b4 is cancelled and must not count, which leaves k2 with "(0)".
    agenda.show(courtsNamed(3),
                {booking("b1", "k1", at(10, 0), at(11, 30)),
                 booking("b2", "k3", at(9, 0), at(10, 0)), booking("b3", "k1", at(8, 0), at(9, 0)),
                 booking("b4", "k2", at(8, 0), at(9, 0), "cancelled")});
    AgendaPhoneList *list = agenda.view->phoneList();
    QCOMPARE(agenda.view->content(), list);
    QCOMPARE(list->reserveButtons().size(), 3);
    QStringList counts;
    for (QLabel *count : list->findChildren<QLabel *>("agendaCourtCount")) {
      counts << count->text();
    }
    QCOMPARE(counts, (QStringList{"(2)", "(0)", "(1)"}));
    const QList<QLabel *> none = list->findChildren<QLabel *>("agendaNoBookingsLabel");
    QCOMPARE(none.size(), 1);
    QCOMPARE(none.first()->text(), "Sin reservas");
    // rows() is indexed by court first and then by row within the court, so at(2).at(0) is the
    // only booking of k3.
    QCOMPARE(list->rows().at(0).size(), 2);
    QCOMPARE(list->rows().at(0).at(0)->content().time, "08:00 – 09:00");
    QCOMPARE(list->rows().at(1).size(), 0);
    QCOMPARE(list->rows().at(0).at(0)->content().bar,
             QColor::fromRgba(theme::bookings::courtPalette[0]));
    QCOMPARE(list->rows().at(2).at(0)->content().bar,
             QColor::fromRgba(theme::bookings::courtPalette[2]));

    // Now's time on the court, whatever day is shown.
    QTest::mouseClick(list->reserveButtons().at(1), Qt::LeftButton);
    QCOMPARE(agenda.freeSlots, QStringList{"k2 10:07"});
    QTest::mouseClick(list->rows().at(2).at(0), Qt::LeftButton);
    QCOMPARE(agenda.opened, QStringList{"b2"});
  }

  // With three courts and no filter the list stays the phone's face and shows its own empty state,
  // not the separate card that replaces the phone grid. The one booking is cancelled, so it counts
  // as none.
  void phoneListWithoutAnyBooking() {
    const PinnedClock clock(at(7, 0, -1));
    Agenda agenda(400);
    agenda.show(courtsNamed(3), {booking("b4", "k2", at(8, 0), at(9, 0), "cancelled")});
    QCOMPARE(agenda.view->content(), agenda.view->phoneList());
    QVERIFY(agenda.view->phoneList()->showsEmptyState());
    QCOMPARE(agenda.view->phoneList()->emptyState()->titleLabel()->text(),
             "Sin reservas para este día");
  }

  // 10:30 falls inside b1 and before b2 on the same court, so one row takes the in-play tint and
  // the other the ordinary fill.
  void phoneRowInPlay() {
    const PinnedClock clock(at(10, 30));
    Agenda agenda(400);
    agenda.show(courtsNamed(3), {booking("b1", "k1", at(10, 0), at(11, 30)),
                                 booking("b2", "k1", at(12, 0), at(13, 0))});
    const QList<AgendaListRow *> rows = agenda.view->phoneList()->rows().at(0);
    QVERIFY(rows.at(0)->content().inPlay);
    QCOMPARE(rows.at(0)->content().fill, theme::withAlpha(theme::bookings::inPlay, 0.08));
    QVERIFY(!rows.at(1)->content().inPlay);
    QCOMPARE(rows.at(1)->content().fill, QColor::fromRgba(theme::bookings::blockFill));
  }

  // Each row gives the chips tapped in turn, the court id then chosen (empty for none) and the
  // grid columns left. Tapping the chosen court again clears the filter, and tapping another
  // replaces it.
  void courtFilter_data() {
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("a court") << QStringList{"Cancha 1"} << "k1" << QStringList{"Cancha 1"};
    QTest::newRow("the same court again") << QStringList{"Cancha 1", "Cancha 1"} << ""
                                          << QStringList{"Cancha 1", "Cancha 2", "Cancha 3"};
    QTest::newRow("another court")
        << QStringList{"Cancha 1", "Cancha 3"} << "k3" << QStringList{"Cancha 3"};
    QTest::newRow("Todas after a court") << QStringList{"Cancha 1", "Todas"} << ""
                                         << QStringList{"Cancha 1", "Cancha 2", "Cancha 3"};
    QTest::newRow("Todas with none chosen")
        << QStringList{"Todas"} << "" << QStringList{"Cancha 1", "Cancha 2", "Cancha 3"};
  }
  void courtFilter() {
    QFETCH(QStringList, taps);
    QFETCH(QString, chosen);
    QFETCH(QStringList, columns);
    const PinnedClock clock(at(7, 0, -1));
    Agenda agenda(1280);
    agenda.show(courtsNamed(3), {booking("b1", "k1", at(10, 0), at(11, 30)),
                                 booking("b3", "k3", at(10, 0), at(11, 30))});
    for (const QString &chip : taps) {
      agenda.tap(chip);
    }
    // An unset filter becomes an empty string here, which equals the empty id in the table.
    QCOMPARE(agenda.view->courtFilter().value_or(QString()), chosen);
    QStringList shown;
    for (const CourtOut &c : agenda.view->desktopTimeline()->grid()->input().courts) {
      shown << c.name;
    }
    QCOMPARE(shown, columns);
    QCOMPARE(agenda.chipNamed("Todas")->isSelected(), chosen.isEmpty());
    // A court chip is lit only when the grid is down to that one court. With three columns the
    // right side is false for each chip, and only "Todas" is lit.
    for (BookingsTabChip *chip : agenda.view->courtFilterBar()->courtChips()) {
      QCOMPARE(chip->isSelected(), columns.size() == 1 && chip->text() == columns.first());
    }
    // The filter has to narrow the bookings as well as the columns, or those of hidden courts
    // would still reach the grid.
    for (const BookingOut &b : agenda.view->desktopTimeline()->grid()->input().bookings) {
      QVERIFY(chosen.isEmpty() || b.courtId == chosen);
    }
  }

  // Alone on the grid, a court's pill takes the first colour and its blocks the colour of its
  // place among the active courts.
  void oneCourtKeepsItsColour() {
    const PinnedClock clock(at(7, 0, -1));
    Agenda agenda(1280);
    // k2 is inactive, so k3 is second among the active courts and its position is 1. Counting all
    // courts would give 2, and counting only the filtered ones 0.
    agenda.show({court("k1", "Cancha 1"), court("k2", "Cancha 2", false), court("k3", "Cancha 3")},
                {});
    agenda.tap("Cancha 3");
    QCOMPARE(agenda.view->desktopTimeline()->grid()->input().colorPositions, QList<int>{1});
  }

  // The range starts at the shown day's local midnight and includes that day. A week from 5 March
  // ends with the 11th and a month with 3 April, each a millisecond before the next midnight,
  // which is 03:00 UTC in this zone.
  void weekList_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("to");
    // The last local millisecond of the sixth and of the twenty-ninth day after.
    QTest::newRow("week") << int(BookingsRange::week) << "2026-03-12T02:59:59.999Z";
    QTest::newRow("month") << int(BookingsRange::month) << "2026-04-04T02:59:59.999Z";
  }
  // Booked bookings on Monday and Wednesday only: two headings with their counts.
  void weekList() {
    QFETCH(int, range);
    QFETCH(QString, to);
    // The query texts are compared literally, so the zone must be fixed before any local time is
    // made. At three hours behind UTC, midnight on the 5th is 03:00Z.
    const PinnedTimeZone zone("America/Argentina/Buenos_Aires");
    const PinnedClock clock(at(7, 0, -1));
    Agenda agenda(1280);
    // The reply is out of order on purpose: the Wednesday booking comes first and the Monday
    // evening one before the Monday morning one. It also holds a cancelled booking on Tuesday and
    // one for a court that is not in the list.
    agenda.fake.on("GET", bookingsPath)
        .reply(200, QJsonArray{
                        bookingJson("w1", "k1", iso(at(18, 0, 6)), iso(at(19, 30, 6))),
                        bookingJson("m2", "k2", iso(at(20, 0, 4)), iso(at(21, 0, 4))),
                        bookingJson("m1", "gone", iso(at(9, 0, 4)), iso(at(10, 0, 4))),
                        bookingJson("x1", "k1", iso(at(9, 0, 5)), iso(at(10, 0, 5)), "cancelled")});
    agenda.show(courtsNamed(2), {});
    QTest::mouseClick(agenda.view->rangeSelector()->pill(BookingsRange(range)), Qt::LeftButton);
    // The reply comes over the event loop, so the list is awaited. The request and the rows are
    // only read once it is up.
    QTRY_COMPARE(agenda.view->content(), agenda.view->weekList());
    QCOMPARE(agenda.fake.lastRequest().queryValue("from_date"), "2026-03-05T03:00:00.000Z");
    QCOMPARE(agenda.fake.lastRequest().queryValue("to_date"), to);
    AgendaWeekList *list = agenda.view->weekList();
    // Four and six days after Thursday the 5th are Monday the 9th and Wednesday the 11th. Tuesday
    // gets no heading, as its only booking is cancelled.
    QCOMPARE(headings(list), (QStringList{"Lunes 9 mar · 2", "Miércoles 11 mar · 1"}));
    QStringList rows;
    for (AgendaListRow *row : list->rows()) {
      rows << row->content().time + QLatin1Char(' ') + row->content().caption;
    }
    QCOMPARE(rows, (QStringList{"09:00 – 10:00 Cancha", "20:00 – 21:00 Cancha 2",
                                "18:00 – 19:30 Cancha 1"}));
    // A court no longer active: "Cancha" in the first colour.
    QCOMPARE(list->rows().at(0)->content().bar, QColor::fromRgba(0xff1b7a3d));
    QCOMPARE(list->rows().at(1)->content().bar, QColor::fromRgba(theme::bookings::courtPalette[1]));
    // Rows are indexed across all days in time order, so index 2 is the Wednesday booking, first
    // in the reply but last on screen.
    QTest::mouseClick(list->rows().at(2), Qt::LeftButton);
    QCOMPARE(agenda.opened, QStringList{"w1"});
  }

  // Two styles meet in one row: being in play decides the fill, while the tournament keeps the
  // bar, the border, the icon and the title.
  void tournamentRowInPlay() {
    const PinnedClock clock(at(10, 30));
    AgendaWeekList list;
    list.setBookings({tournamentBooking("t1", "k1", at(10, 0), at(11, 30))}, courtsNamed(1));
    const AgendaListRowContent row = list.rows().at(0)->content();
    QCOMPARE(row.bar, QColor::fromRgba(theme::bookings::tournamentAccent));
    QCOMPARE(row.captionIcon, "emoji_events");
    QCOMPARE(row.title, "Copa Otoño · Semifinal");
    QVERIFY(row.inPlay);
    QCOMPARE(row.fill, theme::withAlpha(theme::bookings::inPlay, 0.08));
    QCOMPARE(row.border, theme::withAlpha(theme::bookings::tournamentAccent, 0.4));
  }

  // The chip is chosen on the day grid before the range is switched, so the filter has to carry
  // over. The service returns only a booking of k1, and nothing is left for "Cancha 2".
  void monthWithAFilterAndNoBookingOfThatCourt() {
    const PinnedClock clock(at(7, 0, -1));
    Agenda agenda(1280);
    agenda.fake.on("GET", bookingsPath)
        .reply(200, QJsonArray{bookingJson("m1", "k1", iso(at(9, 0, 4)), iso(at(10, 0, 4)))});
    agenda.show(courtsNamed(2), {});
    agenda.tap("Cancha 2");
    QTest::mouseClick(agenda.view->rangeSelector()->pill(BookingsRange::month), Qt::LeftButton);
    FIND_CHILD(EmptyStateCard, empty, agenda.view, "agendaRangeEmptyState");
    QTRY_COMPARE(agenda.view->content(), empty);
    QCOMPARE(empty->titleLabel()->text(), "Sin reservas en este rango");
    QCOMPARE(empty->messageLabel()->text(), "Probá con otro rango o cancha.");
    // The chips stay usable: all courts again shows the booking.
    agenda.tap("Todas");
    // Compared without waiting: the bookings were loaded already, and clearing the filter must
    // bring them back at once, with no new reply needed.
    QCOMPARE(agenda.view->content(), agenda.view->weekList());
  }

  // Loading, then the failure with its retry, which asks for the same span again.
  void rangeLoadsFailsAndRetries() {
    const PinnedClock clock(at(7, 0, -1));
    Agenda agenda(1280);
    // Two replies on one route are served in turn: first the failure, held back until release(),
    // then the success. Holding it keeps the loading phase on screen long enough to be checked.
    agenda.fake.on("GET", bookingsPath).reply(500, QJsonObject{{"detail", "Falla"}}).hold();
    agenda.fake.on("GET", bookingsPath)
        .reply(200, QJsonArray{bookingJson("w1", "k1", iso(at(18, 0, 1)), iso(at(19, 30, 1)))});
    agenda.show(courtsNamed(2), {});
    QTest::mouseClick(agenda.view->rangeSelector()->pill(BookingsRange::week), Qt::LeftButton);
    // Once the count is 1 the request has reached the service and waits there, so the view is
    // certain to be loading.
    QTRY_COMPARE(agenda.fake.heldCount(), 1);
    agenda.view->flushRender();
    QCOMPARE(agenda.view->content(), agenda.view->rangeFaces()->face(AsyncContent::Phase::loading));
    agenda.fake.release();
    QTRY_COMPARE(agenda.view->content(),
                 agenda.view->rangeFaces()->face(AsyncContent::Phase::error));
    QVERIFY(agenda.view->rangeFaces()->errorReasonLabel()->text().contains("Falla"));
    // The whole target, query included, is kept from the failed request. An equal target after the
    // retry shows that the same dates were asked for.
    const QString firstTarget = agenda.fake.lastRequest().target;
    QTest::mouseClick(agenda.view->rangeFaces()->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(agenda.view->content(), agenda.view->weekList());
    // Exactly two requests: the failed one and a single retry.
    QCOMPARE(agenda.fake.requestsTo("GET", bookingsPath).size(), 2);
    QCOMPARE(agenda.fake.lastRequest().target, firstTarget);
    QCOMPARE(agenda.view->weekList()->rows().size(), 1);
  }

  // A phone's list of three courts and a week on a desktop, for a person to look at.
  void screenshots() {
    // At 10:30 the booking b1 is under way, so the pictures include a row in play.
    const PinnedClock clock(at(10, 30));
    // The pictures go beside the test binary, so they do not depend on the directory the test is
    // started from.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/agenda_shots");
    QDir().mkpath(dir);
    const QList<BookingOut> day{booking("b1", "k1", at(10, 0), at(11, 30)),
                                booking("b2", "k1", at(18, 0), at(19, 30)),
                                tournamentBooking("t1", "k3", at(9, 0), at(10, 30))};
    {
      // The inner block closes the phone window and its fake service before the desktop ones are
      // created. Only the saving of the picture is checked, not its look.
      Agenda agenda(400);
      QVERIFY(QTest::qWaitForWindowExposed(&agenda.page));
      agenda.show(courtsNamed(3), day);
      QVERIFY(agenda.page.grab().save(dir + QStringLiteral("/phone_list.png")));
    }
    Agenda agenda(1280);
    QVERIFY(QTest::qWaitForWindowExposed(&agenda.page));
    // The week is read from the service and not from the bookings passed to show(), so it needs
    // its own reply. One booking names a court not in the list, to get that row into the picture
    // too.
    agenda.fake.on("GET", bookingsPath)
        .reply(200, QJsonArray{bookingJson("w1", "k1", iso(at(10, 0)), iso(at(11, 30))),
                               bookingJson("w2", "k2", iso(at(9, 0, 4)), iso(at(10, 0, 4))),
                               bookingJson("w3", "gone", iso(at(20, 0, 6)), iso(at(21, 0, 6)))});
    agenda.show(courtsNamed(3), day);
    QTest::mouseClick(agenda.view->rangeSelector()->pill(BookingsRange::week), Qt::LeftButton);
    QTRY_COMPARE(agenda.view->content(), agenda.view->weekList());
    QVERIFY(agenda.page.grab().save(dir + QStringLiteral("/week.png")));
  }
};

// Real widgets need a QApplication, which this main creates and initTestCase uses through qApp.
QTEST_MAIN(TestAgendaViews)
#include "test_agenda_views.moc"

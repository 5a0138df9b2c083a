// The list view as a real widget: a day as a sortable table on wide windows and as tiles on
// narrow ones, the search and status chips, the empty faces, and a week or a month fetched
// from the fake service, grouped by day, with its failure and retry.
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/bookings_list_colors.h"
#include "list_samples.h"
#include "providers/bookings_state_providers.h"
#include "screens/bookings/views/bookings_list_controls.h"
#include "screens/bookings/views/bookings_list_table.h"
#include "screens/bookings/views/bookings_list_view.h"
#include "screens/bookings/views/bookings_status_chip.h"
#include "screens/bookings/views/bookings_tile_list.h"
#include "screens/bookings/widgets/booking_compact_tile.h"
#include "screens/bookings/widgets/bookings_day_header.h"
#include "screens/bookings/widgets/bookings_range_selector.h"
#include "screens/bookings/widgets/bookings_tab_chip.h"
#include "support/test_waits.h"
#include "views_over_fake.h"
#include "widgets/async_content.h"
#include "widgets/kit_list_model.h"
#include "widgets/material_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QWidgetAction>

#include <memory>

namespace {

// Shared by the replies set on the fake and by requestsTo(), so a test counts the same requests it
// answers.
const QString bookingsPath = QStringLiteral("/clubs/c1/bookings");
// A Tuesday, which the day headings spell out as "Martes 10 mar". It is the day handed to the
// view, so weeks and months start here and not on a Monday or the first of the month.
const QDate march10(2026, 3, 10);

// Builds a local time, because the view groups and prints bookings by local day. The request
// bounds expected further down put local midnight at 03:00Z, three hours behind UTC.
QDateTime at(QDate day, int hour, int minute = 0) {
  return QDateTime(day, QTime(hour, minute));
}

// Holds no court "gone", which sampleDay() uses on purpose to get a booking whose court cannot be
// found.
CourtMap sampleCourts() {
  return CourtMap({court("k1", "Cancha 1"), court("k2", "Cancha 2"), court("k3", "Central")});
}

// Listed out of time order, so a correct order on screen can only come from the view's sort: by
// start it is caro 08:00, ana 10:00, dani 12:00, beto 18:00. Two are booked, one is cancelled and
// one completed, and no two share a court. Several tests count on these exact numbers.
QList<BookingOut> sampleDay() {
  return {namedBooking("ana", "Ana López", "k2", at(march10, 10)),
          namedBooking("beto", "Beto Gómez", "k1", at(march10, 18), 60),
          namedBooking("caro", "Caro Paz", "k3", at(march10, 8), 90, "cancelled"),
          namedBooking("dani", "Dani Sosa", "gone", at(march10, 12), 90, "completed")};
}

// Reads the ids in the order of the table's rows, so one comparison checks both the filter and the
// sort.
QStringList rowIds(BookingsListTable *table) {
  QStringList ids;
  for (BookingsListTableRow *row : table->rows()) {
    ids << row->values().booking.id;
  }
  return ids;
}

// The shown tiles' booking ids and the day headings as "day:count".
QStringList tileEntries(BookingsTileList *list) {
  QStringList entries;
  for (const KitListRow &row : list->rows()->rows()) {
    if (row.kind == KitListRow::Kind::item) {
      entries << row.value.value<BookingsListTileValues>().booking.id;
    } else {
      // The detail already carries its dot, so a heading of two bookings reads "Martes 10 mar:·
      // 2".
      const auto header = row.value.value<KitListHeader>();
      entries << header.title + QStringLiteral(":") + header.detail;
    }
  }
  return entries;
}

// The values of the tile shown at a position.
std::optional<BookingsListTileValues> tileAt(BookingsTileList *list, int row) {
  // The position counts day headings as well as tiles. A single day has no headings, so there
  // position 2 is the third booking.
  const KitListRow &shown = list->rows()->rowAt(row);
  // A heading holds another value type; giving nothing back lets the caller fail on a check
  // instead of reading an empty tile.
  if (shown.kind != KitListRow::Kind::item) {
    return std::nullopt;
  }
  return shown.value.value<BookingsListTileValues>();
}

} // namespace

// Lets aDayWithoutResultsSaysSo carry whole booking lists in a data column. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<BookingOut>)

class TestBookingsListView : public QObject {
  Q_OBJECT

  std::unique_ptr<ViewsOverFake> services_;
  // Points into services_, which owns the fake. init() sets it again for each run, so it must not
  // be kept across tests.
  FakeService *fake_ = nullptr;
  std::unique_ptr<BookingsListView> view_;
  // The ids passed to the view's two callbacks, in call order. A test compares the whole list, so
  // an extra or repeated call fails too.
  QStringList opened_;
  QStringList cancelled_;

  // Builds the view over the given day and records what it asks to open or cancel. The width picks
  // the body for a day: 1280 gives the table, 600 and 900 give tiles. view_ keeps ownership, so
  // the returned pointer lasts until cleanup() or the next open().
  BookingsListView *open(QList<BookingOut> bookings = sampleDay(), int width = 1280) {
    view_ = std::make_unique<BookingsListView>(
        std::move(bookings), sampleCourts(), march10.startOfDay(),
        [this](const BookingOut &booking) { opened_ << booking.id; },
        [this](const BookingOut &booking) { cancelled_ << booking.id; });
    // The size is set before show(), so the first layout already has the width under test.
    view_->resize(width, 700);
    view_->show();
    return view_.get();
  }

  // The first and last instant a request asked for, as the UTC texts that were sent.
  static QPair<QString, QString> boundsOf(const RecordedRequest &request) {
    return ViewsOverFake::boundsOf(request);
  }

  // Finds a row by booking id, so a test need not know the sort order. It gives null when the
  // booking has no row, which is why callers wait for the data phase first.
  BookingsListTableRow *rowOf(const QString &id) const {
    for (BookingsListTableRow *row : view_->table()->rows()) {
      if (row->values().booking.id == id) {
        return row;
      }
    }
    return nullptr;
  }

private slots:
  void initTestCase() { applyAppTheme(*qApp); }
  // Runs before each test and before each data row, so replies, recorded requests and callback
  // lists never leak from one row to the next.
  void init() {
    services_ = std::make_unique<ViewsOverFake>();
    fake_ = services_->fake.get();
    opened_.clear();
    cancelled_.clear();
  }
  // The view goes first, while the services it fetches through still exist.
  void cleanup() {
    view_.reset();
    services_.reset();
  }

  // The table sorts by time upwards first; "Hora" again turns it down, "Cancha" sorts by court
  // upwards with the arrow on "Cancha" only.
  void theHeadingsSortTheTable() {
    auto *view = open();
    // The view settles through the event loop, so the tests wait for the phase before they touch
    // the rows.
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    BookingsListTable *table = view->table();
    QCOMPARE(view->shownBody(), table);
    // Upwards by start: 08:00, 10:00, 12:00, 18:00.
    QCOMPARE(rowIds(table), QStringList({"caro", "ana", "dani", "beto"}));
    QCOMPARE(table->header(BookingsListSortField::time)->arrowName(),
             QStringLiteral("arrow_upward"));

    // Time is already the sorted column, so this click turns the direction instead of choosing a
    // column.
    QTest::mouseClick(table->header(BookingsListSortField::time), Qt::LeftButton);
    QTRY_COMPARE(rowIds(table), QStringList({"beto", "dani", "ana", "caro"}));
    QCOMPARE(table->header(BookingsListSortField::time)->arrowName(),
             QStringLiteral("arrow_downward"));

    // The sort was downward, yet a newly chosen column starts upwards again.
    QTest::mouseClick(table->header(BookingsListSortField::court), Qt::LeftButton);
    // A missing court sorts as an empty name, first.
    QTRY_COMPARE(rowIds(table), QStringList({"dani", "beto", "ana", "caro"}));
    QCOMPARE(table->header(BookingsListSortField::court)->arrowName(),
             QStringLiteral("arrow_upward"));
    // A heading that does not sort has an empty arrow name, so the arrow has moved and not been
    // doubled.
    QVERIFY(table->header(BookingsListSortField::time)->arrowName().isEmpty());
    QVERIFY(table->header(BookingsListSortField::player)->arrowName().isEmpty());
    QCOMPARE(table->header(BookingsListSortField::court)->textColor(),
             QColor::fromRgba(theme::bookings::list::headerSorted));
    QCOMPARE(table->header(BookingsListSortField::time)->textColor(),
             QColor::fromRgba(theme::bookings::list::headerIdle));
  }

  // Separates three rules: a cancel button belongs to booked rows, grey text to cancelled rows,
  // and a dash to a court that is not in the map. The completed booking shows that having no
  // cancel button does not make a row grey.
  void aRowShowsItsBookingsState_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("cancellable");
    QTest::addColumn<bool>("grey");
    QTest::addColumn<QString>("court");
    QTest::newRow("booked") << "ana" << true << false << "Cancha 2";
    QTest::newRow("cancelled") << "caro" << false << true << "Central";
    QTest::newRow("completed, court gone") << "dani" << false << false << "—";
  }
  void aRowShowsItsBookingsState() {
    QFETCH(QString, id);
    QFETCH(bool, cancellable);
    QFETCH(bool, grey);
    QFETCH(QString, court);
    auto *view = open();
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    BookingsListTableRow *row = rowOf(id);
    QVERIFY(row);
    namespace colors = theme::bookings::list;
    // A cancelled row uses one grey for name and time; other rows give the name a colour of its
    // own.
    QCOMPARE(row->nameButton()->color(),
             QColor::fromRgba(grey ? colors::rowCancelledText : colors::rowName));
    QCOMPARE(row->timeText()->color(),
             QColor::fromRgba(grey ? colors::rowCancelledText : colors::rowText));
    QCOMPARE(row->courtText()->text(), court);
    // The button is missing altogether when the booking cannot be cancelled, not merely disabled.
    QCOMPARE(row->cancelButton() != nullptr, cancellable);

    QTest::mouseClick(row->nameButton(), Qt::LeftButton);
    // Compared without waiting, since the callback runs inside the click.
    QCOMPARE(opened_, QStringList{id});
    if (cancellable) {
      QCOMPARE(row->cancelButton()->toolTip(), QStringLiteral("Cancelar"));
      QTest::mouseClick(row->cancelButton(), Qt::LeftButton);
      QCOMPARE(cancelled_, QStringList{id});
    }
    // The rest of the row does not open the booking.
    QTest::mouseClick(row->timeText(), Qt::LeftButton);
    // Still one entry after the click on the time, and after the click on the cancel button where
    // there is one, so neither of them opens the booking.
    QCOMPARE(opened_.size(), 1);
  }

  void theTableShowsTimesWithAnEnDash() {
    auto *view = open();
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    // The end is worked out from the length: 18:00 plus beto's 60 minutes.
    QCOMPARE(rowOf("beto")->timeText()->text(), QStringLiteral("18:00–19:00"));
  }

  // The search and the chips filter at once; "Todas" shows every status again.
  void theSearchAndTheChipsFilter() {
    auto *view = open();
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    // The tests reach the chips by position: 0 is "Todas", 1 filters by booked and 2 by cancelled.
    const QList<BookingsStatusChip *> chips = view->controls()->chips();
    QCOMPARE(chips.at(0)->text(), QStringLiteral("Todas"));
    QVERIFY(chips.at(0)->isSelected());
    QTest::mouseClick(chips.at(1), Qt::LeftButton);
    // The filter keeps the sort: ana at 10:00 comes before beto at 18:00.
    QTRY_COMPARE(rowIds(view->table()), QStringList({"ana", "beto"}));
    QVERIFY(chips.at(1)->isSelected());
    QVERIFY(!chips.at(0)->isSelected());
    // The chosen chip again keeps the filter.
    QTest::mouseClick(chips.at(1), Qt::LeftButton);
    QTRY_VERIFY(chips.at(1)->isSelected());
    QCOMPARE(view->filter().status, std::optional<QString>("booked"));
    QTest::mouseClick(chips.at(2), Qt::LeftButton);
    QTRY_COMPARE(rowIds(view->table()), QStringList{"caro"});
    QTest::mouseClick(chips.at(0), Qt::LeftButton);
    QTRY_COMPARE(rowIds(view->table()).size(), 4);

    // The search ignores case and looks at court names: "CANCHA" finds Cancha 2 and Cancha 1, but
    // not Central, nor dani, whose court is missing.
    QTest::keyClicks(view->controls()->searchField(), QStringLiteral("CANCHA"));
    QTRY_COMPARE(rowIds(view->table()), QStringList({"ana", "beto"}));
    // The keys are added to the text already there, so the search is now "CANCHA 2".
    QTest::keyClicks(view->controls()->searchField(), QStringLiteral(" 2"));
    QTRY_COMPARE(rowIds(view->table()), QStringList{"ana"});
  }

  // An empty day and a search without a match end in the same empty face and the same words, with
  // or without a search text.
  void aDayWithoutResultsSaysSo_data() {
    QTest::addColumn<QList<BookingOut>>("bookings");
    QTest::addColumn<QString>("search");
    QTest::newRow("no bookings") << QList<BookingOut>() << "";
    QTest::newRow("nothing matches") << sampleDay() << "zzz";
    QTest::newRow("no bookings, a search") << QList<BookingOut>() << "ana";
  }
  void aDayWithoutResultsSaysSo() {
    QFETCH(QList<BookingOut>, bookings);
    QFETCH(QString, search);
    auto *view = open(bookings);
    // Set in one go, unlike typed keys, so the filter sees the whole word at once.
    view->controls()->searchField()->setText(search);
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::empty);
    QCOMPARE(view->states()->emptyTitleLabel()->text(), QStringLiteral("Sin resultados"));
    QCOMPARE(view->states()->emptyMessageLabel()->text(),
             QStringLiteral("Probá ajustar los filtros o la búsqueda."));
    // A day is shown from the bookings given to the constructor, so it never asks the service.
    QVERIFY(fake_->requestsTo("GET", bookingsPath).isEmpty());
  }

  // Two widths, because both a phone and a tablet show tiles; the table needs more than 900.
  void narrowWindowsShowADayAsTiles_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("phone") << 600;
    QTest::newRow("tablet") << 900;
  }
  void narrowWindowsShowADayAsTiles() {
    QFETCH(int, width);
    auto *view = open(sampleDay(), width);
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    QCOMPARE(view->shownBody(), view->tileList());
    QCOMPARE(tileEntries(view->tileList()), QStringList({"caro", "ana", "dani", "beto"}));
    // Position 2 is dani, whose court is missing. The tile calls it "Cancha", where the table
    // shows a dash.
    const std::optional<BookingsListTileValues> tile = tileAt(view->tileList(), 2);
    QVERIFY(tile);
    QCOMPARE(tile->courtName, QStringLiteral("Cancha"));
    QCOMPARE(tile->accent, QColor::fromRgba(0xff1b7a3d));
    const std::optional<BookingsListTileValues> ana = tileAt(view->tileList(), 1);
    QVERIFY(ana);
    // Cancha 1, Cancha 2, Central by name: the second colour of the palette.
    QCOMPARE(ana->accent, QColor::fromRgba(0xff2563eb));
    // Assistive technology hears a tile as the compact tile tells it.
    const QModelIndex anaRow = view->tileList()->rows()->index(1);
    QCOMPARE(anaRow.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Ana López"));
    QCOMPARE(anaRow.data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("10:00–11:30, Cancha 2"));
    // The rectangle is in viewport coordinates. It has to lie inside the viewport, or the click on
    // its centre would miss the tile.
    const QRect anaTile = view->tileList()->visualRect(view->tileList()->rows()->index(1));
    QVERIFY(view->tileList()->viewport()->rect().contains(anaTile));
    QTest::mouseClick(view->tileList()->viewport(), Qt::LeftButton, {}, anaTile.center());
    QCOMPARE(opened_, QStringList{"ana"});
  }

  // A tile's menu, asked for by a secondary click, offers "Ver detalle" and, only while the
  // booking is booked, "Cancelar"; Enter opens the tile that has the focus.
  void aTilesMenuAndKeysAct_data() {
    // The expected lists include the Enter key pressed before the menu opens. So "detail" expects
    // ana twice, once from Enter and once from the menu, while the other rows expect one opening.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("cancelled");
    QTest::newRow("detail") << "ana"
                            << "openDetailMenuItem" << true << QStringList{"ana", "ana"}
                            << QStringList();
    QTest::newRow("cancel") << "ana"
                            << "cancelMenuItem" << true << QStringList{"ana"} << QStringList{"ana"};
    QTest::newRow("cancelled: no cancel")
        << "caro"
        << "cancelMenuItem" << false << QStringList{"caro"} << QStringList();
  }
  void aTilesMenuAndKeysAct() {
    QFETCH(QString, id);
    QFETCH(QString, item);
    QFETCH(bool, offered);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, cancelled);
    auto *view = open(sampleDay(), 600);
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    BookingsTileList *list = view->tileList();
    // Looked up by key, because the row number depends on the sort.
    const QModelIndex index = list->rows()->indexOf(BookingsTileList::bookingKey(id));
    // The key press acts on the current tile, so both the focus and the current index are set
    // first.
    list->setFocus();
    list->setCurrentIndex(index);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(opened_, QStringList{id});

    const QPoint at = list->visualRect(index).center();
    // The secondary click is sent as the context menu event itself. It needs the point twice:
    // within the viewport to find the tile, and on the screen to place the menu.
    QContextMenuEvent secondary(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &secondary);
    QTRY_VERIFY(list->menu() && list->menu()->isVisible());
    QAbstractButton *button = nullptr;
    for (QAction *action : list->menu()->actions()) {
      // The menu's entries are widgets inside widget actions, so the wanted one is found by its
      // widget's object name. Other actions fail the cast and are passed over.
      if (auto *holder = qobject_cast<QWidgetAction *>(action);
          holder && holder->defaultWidget()->objectName() == item) {
        button = qobject_cast<QAbstractButton *>(holder->defaultWidget());
      }
    }
    // For the cancelled booking the entry must be absent, so finding no button is the expected
    // result and the click is skipped.
    QCOMPARE(button != nullptr, offered);
    if (button) {
      QTest::mouseClick(button, Qt::LeftButton);
      QTRY_VERIFY(!list->menu()->isVisible());
    }
    QCOMPARE(opened_, opened);
    QCOMPARE(cancelled_, cancelled);
  }

  // The end is the last millisecond of the last local day, in UTC. A week from 10 March ends with
  // 16 March, so at 02:59:59.999Z on the 17th. A month is 30 days, not a calendar month: it ends
  // with 8 April.
  void aSpanIsFetchedAndGroupedByDay_data() {
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("to");
    QTest::newRow("week") << "weekRangeChip"
                          << "2026-03-17T02:59:59.999Z";
    QTest::newRow("month") << "monthRangeChip"
                           << "2026-04-09T02:59:59.999Z";
  }
  void aSpanIsFetchedAndGroupedByDay() {
    QFETCH(QString, chip);
    QFETCH(QString, to);
    // Answered out of order to show that the view sorts. "late" starts on 12 March at 23:30 local,
    // which is already the 13th in UTC, and ends after midnight; it must still stand under
    // Thursday the 12th.
    fake_->on("GET", bookingsPath)
        .reply(200, QJsonArray{
                        namedBookingJson("late", "Luis", "k1", at(march10.addDays(2), 23, 30), 60),
                        namedBookingJson("b", "Bea", "k2", at(march10, 18)),
                        namedBookingJson("c", "Cami", "k1", at(march10.addDays(5), 9)),
                        namedBookingJson("a", "Abi", "k3", at(march10, 10))});
    auto *view = open();
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    // Found by object name, so that one test body serves both the week and the month.
    auto *spanChip = view->rangeSelector()->findChild<BookingsTabChip *>(chip);
    QVERIFY(spanChip);
    QTest::mouseClick(spanChip, Qt::LeftButton);
    // The day has already reached the data phase, so the change of body is awaited first; the
    // phase alone could still be the day's.
    QTRY_COMPARE(view->shownBody(), view->tileList());
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    // A desktop window still shows a span as tiles, grouped in ascending days.
    QCOMPARE(tileEntries(view->tileList()),
             QStringList({"Martes 10 mar:· 2", "a", "b", "Jueves 12 mar:· 1", "late",
                          "Domingo 15 mar:· 1", "c"}));
    const QList<RecordedRequest> requests = fake_->requestsTo("GET", bookingsPath);
    QCOMPARE(requests.size(), 1);
    // The span starts at local midnight of the view's day, 03:00Z.
    QCOMPARE(boundsOf(requests.at(0)), qMakePair(QStringLiteral("2026-03-10T03:00:00.000Z"), to));

    // A downward sort changes the order inside each day, not the order of the days.
    QTest::mouseClick(view->rangeSelector()->pill(BookingsRange::day), Qt::LeftButton);
    QTRY_COMPARE(view->shownBody(), view->table());
    QTest::mouseClick(view->table()->header(BookingsListSortField::time), Qt::LeftButton);
    spanChip = view->rangeSelector()->findChild<BookingsTabChip *>(chip);
    QVERIFY(spanChip);
    QTest::mouseClick(spanChip, Qt::LeftButton);
    // Only 10 March has two bookings, so only there does the order turn: b at 18:00 now comes
    // before a at 10:00.
    QTRY_COMPARE(tileEntries(view->tileList()),
                 QStringList({"Martes 10 mar:· 2", "b", "a", "Jueves 12 mar:· 1", "late",
                              "Domingo 15 mar:· 1", "c"}));
    // Sorting and coming back to the span use the bookings already fetched; no second request is
    // sent.
    QCOMPARE(fake_->requestsTo("GET", bookingsPath).size(), 1);
  }

  // A reload of the span that brings a new booking keeps the chosen tile chosen and the list
  // where it was.
  void aReloadedSpanKeepsTheChosenTile() {
    QJsonArray week;
    // Spreads 40 bookings over the seven days, five or six on each, enough to make the list
    // scroll. w30 falls on day 30 % 7 = 2 at 8 + 30 / 7 = 12 o'clock, so 12 March at 12:00.
    for (int i = 0; i < 40; ++i) {
      week.append(namedBookingJson(QStringLiteral("w%1").arg(i), QStringLiteral("Socio %1").arg(i),
                                   "k1", at(march10.addDays(i % 7), 8 + i / 7)));
    }
    fake_->on("GET", bookingsPath).reply(200, week);
    QJsonArray more = week;
    // Starts at 07:00 on the first day, ahead of all the others, so it is inserted above the
    // chosen tile: w30 moves from row 19 to row 20, headings counted.
    more.append(namedBookingJson("new", "Nueva", "k2", at(march10, 7)));
    // The replies are given in the order they are set: the plain week first, then the longer one
    // for the reload.
    fake_->on("GET", bookingsPath).reply(200, more);
    auto *view = open(sampleDay(), 600);
    QTest::mouseClick(view->rangeSelector()->pill(BookingsRange::week), Qt::LeftButton);
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    BookingsTileList *list = view->tileList();
    // The list has to be laid out before scrollTo() can move it, and a scroll range shows that it
    // is.
    QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
    const QModelIndex chosen = list->rows()->indexOf(BookingsTileList::bookingKey("w30"));
    list->scrollTo(chosen, QAbstractItemView::PositionAtCenter);
    // A click both opens the booking and makes its tile the current one.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(chosen).center());
    QCOMPARE(opened_, QStringList{"w30"});
    const int scrolled = list->verticalScrollBar()->value();
    // Guards the comparison below, which would prove nothing if the list still stood at the top.
    QVERIFY(scrolled > 0);

    // The span has to be built just as the view builds it, from the same day and range. Another
    // span would name another provider, and the view would not reload.
    ProviderContainer::current().invalidate(
        bookingsForRangeProvider(bookingsListSpan(march10.startOfDay(), BookingsRange::week)));
    // The new tile is the sign that the second reply has reached the list.
    QTRY_VERIFY(list->tileOf("new") != nullptr);
    // Compared by key, since the row number has changed with the insertion.
    QCOMPARE(list->currentIndex().data(KitListModel::keyRole).toString(),
             BookingsTileList::bookingKey("w30"));
    QVERIFY(list->selectionModel()->isSelected(list->currentIndex()));
    QCOMPARE(list->verticalScrollBar()->value(), scrolled);
    QCOMPARE(fake_->requestsTo("GET", bookingsPath).size(), 2);
  }

  // The search is typed while the day is shown and has to survive the change to the week. The
  // empty words differ from those of a day, and clearing the search brings back the fetched
  // booking.
  void aSpanWithoutResultsSaysSo() {
    fake_->on("GET", bookingsPath)
        .reply(200, QJsonArray{namedBookingJson("b", "Bea", "k2", at(march10, 18))});
    auto *view = open();
    view->controls()->searchField()->setText(QStringLiteral("nadie"));
    QTest::mouseClick(view->rangeSelector()->pill(BookingsRange::week), Qt::LeftButton);
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::empty);
    QCOMPARE(view->states()->emptyMessageLabel()->text(),
             QStringLiteral("No hay reservas en este rango con esos filtros."));
    view->controls()->searchField()->clear();
    QTRY_COMPARE(tileEntries(view->tileList()), QStringList({"Martes 10 mar:· 1", "b"}));
  }

  // A failed span keeps the controls working; the retry asks for the same span again.
  void aFailedSpanIsRetried() {
    // The first request fails and the second succeeds, so the data can only come from a second
    // request.
    fake_->on("GET", bookingsPath).reply(500, QJsonObject{{"detail", "Servicio caído"}});
    fake_->on("GET", bookingsPath)
        .reply(200,
               QJsonArray{namedBookingJson("x", "Xime", "k1", at(march10, 9), 90, "cancelled")});
    auto *view = open();
    QTest::mouseClick(view->rangeSelector()->pill(BookingsRange::week), Qt::LeftButton);
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::error);
    // The reason shown has to contain the service's own "detail" text.
    QTRY_VERIFY(view->states()->errorReasonLabel()->text().contains("Servicio caído"));
    // The booking of the second reply is cancelled, so it stays visible under the filter chosen
    // here while the error is showing.
    QTest::mouseClick(view->controls()->chips().at(2), Qt::LeftButton);
    QTRY_COMPARE(view->filter().status, std::optional<QString>("cancelled"));

    QTest::mouseClick(view->states()->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    QCOMPARE(tileEntries(view->tileList()), QStringList({"Martes 10 mar:· 1", "x"}));
    const QList<RecordedRequest> requests = fake_->requestsTo("GET", bookingsPath);
    // Two requests in all: the failed one and the retry. Choosing a chip did not send another.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(boundsOf(requests.at(1)), boundsOf(requests.at(0)));
  }

  // Not a check: pictures of the table and the grouped tiles, for a person to look at.
  void pictures() {
    fake_->on("GET", bookingsPath)
        .reply(200,
               QJsonArray{namedBookingJson("b", "Bea Torres", "k2", at(march10, 18)),
                          namedBookingJson("c", "Cami Ríos", "k1", at(march10.addDays(1), 9))});
    auto *view = open();
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    // Relative to the working directory of the run. A picture that cannot be saved still fails the
    // test.
    QDir().mkpath(QStringLiteral("shots"));
    QVERIFY(view->grab().save(QStringLiteral("shots/list_table.png")));
    QTest::mouseClick(view->rangeSelector()->pill(BookingsRange::week), Qt::LeftButton);
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    // The pill's selection is animated; waiting for 1.0 keeps a half-drawn pill out of the
    // picture.
    QTRY_COMPARE(view->rangeSelector()->pill(BookingsRange::week)->selectionProgress(), 1.0);
    QVERIFY(view->grab().save(QStringLiteral("shots/list_week.png")));
  }
};

QTEST_MAIN(TestBookingsListView)
#include "test_bookings_list_view.moc"

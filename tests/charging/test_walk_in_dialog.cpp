// The walk-in dialog as a real widget against the fake service: the player search waits for
// typing to stop and keeps only the answer to the text in the field, and a typed name opens a
// new tab.
#include "charging_fixture.h"
#include "core/platform/clock.h"
#include "core/ui/debouncer.h"
#include "screens/tabs/product_row.h"
#include "screens/today/walk_in_dialog.h"
#include "support/fake_service.h"
#include "support/test_waits.h"
#include "widgets/material_button.h"
#include "widgets/modal_overlay.h"
#include "widgets/text_field.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>

namespace {

// The club part matches the id "c1" that the desk is built with; a desk for another club would ask
// a path that has no answer set up.
const QString searchPath = QStringLiteral("/clubs/c1/players/search");

// Each id is made from the name, "Ana" gives "u-Ana", so two players of one answer share an id
// only when they share a name.
QJsonArray players(const QStringList &names) {
  QJsonArray list;
  for (const QString &name : names) {
    list.append(QJsonObject{{"user_id", "u-" + name}, {"display_name", name}});
  }
  return list;
}

// Reads the results the dialog holds, not its widgets, so a stale answer shows up here even before
// anything is drawn from it.
QStringList shownPlayers(WalkInDialog *dialog) {
  QStringList names;
  for (const PlayerSearchResult &player : dialog->searchResults()) {
    names << player.displayName;
  }
  return names;
}

// "title|amount" of each line of the dialog, in its order; the amount is empty when the line
// has none.
QStringList choiceLines(WalkInDialog *dialog) {
  QStringList lines;
  for (QWidget *line : dialog->findChildren<QWidget *>("walkInChoiceButton")) {
    auto *title = line->findChild<QLabel *>("walkInChoiceTitle");
    auto *amount = line->findChild<QLabel *>("walkInChoiceAmount");
    // A line without its title label yields "no title" instead of a null dereference, so the
    // comparison fails with a readable text.
    lines << (title ? title->text() : QStringLiteral("no title")) + u'|' +
                 (amount ? amount->text() : QString());
  }
  return lines;
}

// Builds a tab with no owner. The caller inserts "user_id" for a registered player, or
// "customer_name" and "booking_id" for a walk-in. What is owed is totalCents less paidCents, both
// in cents.
QJsonObject openTab(const QString &id, const QString &name, qint64 totalCents, qint64 paidCents) {
  return QJsonObject{{"id", id},
                     {"display_name", name},
                     {"currency", "ARS"},
                     {"total_cents", totalCents},
                     {"paid_cents", paidCents},
                     {"item_count", 2},
                     {"opened_at", "2026-03-10T17:00:00"}};
}

} // namespace

class WalkInDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;
  // Declared after fake_, so that even without cleanup() the desk is destroyed before the service
  // whose address it uses.
  std::unique_ptr<ChargingDesk> desk_;
  // A child of the desk's anchor, not owned here. A test that replaces the desk has to delete and
  // create the dialog as well, or this pointer dangles.
  WalkInDialog *dialog_ = nullptr;

  QLineEdit *edit() const { return dialog_->nameField()->lineEdit(); }

private slots:
  void init() {
    fake_ = std::make_unique<FakeService>();
    desk_ = std::make_unique<ChargingDesk>(fake_->baseUrl(), "tok", "c1");
    dialog_ = new WalkInDialog(desk_->anchor);
    desk_->anchor->layout()->addWidget(dialog_);
    dialog_->show();
  }
  // The desk goes first, so that nothing of it is still talking to the service when the service is
  // destroyed.
  void cleanup() {
    desk_.reset();
    fake_.reset();
  }

  // One character asks nothing; the second asks once, when the search's delay runs out.
  void theSearchWaitsForTypingToStop() {
    fake_->on("GET", searchPath).reply(200, players({"Ana", "Anabel"}));
    // Pins the delay itself. The test does not sit through the 350 ms: flush() below runs the
    // pending search at once.
    QCOMPARE(dialog_->searchDebouncer()->intervalMs(), 350);
    QTest::keyClicks(edit(), "a");
    QVERIFY(!dialog_->searchDebouncer()->isPending());
    QTest::keyClicks(edit(), "n");
    QVERIFY(dialog_->searchDebouncer()->isPending());
    QVERIFY(fake_->requestsTo("GET", searchPath).isEmpty());
    dialog_->searchDebouncer()->flush();
    QTRY_COMPARE(shownPlayers(dialog_), QStringList({"Ana", "Anabel"}));
    // Two keystrokes but one request, and it carries the whole text "an", not the last letter
    // typed.
    QCOMPARE(fake_->requestsTo("GET", searchPath).size(), 1);
    QCOMPARE(fake_->requestsTo("GET", searchPath).first().queryValue("q"), QStringLiteral("an"));
    QVERIFY(!dialog_->isSearching());
    // Back to one character: the players go, and nothing is asked.
    QTest::keyClick(edit(), Qt::Key_Backspace);
    // These two checks do not wait: dropping the players and the pending search has to happen
    // within the key press, not when some later answer comes.
    QVERIFY(!dialog_->searchDebouncer()->isPending());
    QCOMPARE(shownPlayers(dialog_), QStringList());
  }

  // An answer for an older text arrives last and is dropped.
  void aStaleAnswerIsDropped() {
    // The two rules serve the two requests in turn: the one for "an" is held with "Viejo", the one
    // for "ana" is answered at once with "Anabel".
    fake_->on("GET", searchPath).hold().reply(200, players({"Viejo"}));
    fake_->on("GET", searchPath).reply(200, players({"Anabel"}));
    QTest::keyClicks(edit(), "an");
    dialog_->searchDebouncer()->flush();
    // The first request must have reached the service and be on hold before more is typed.
    // Otherwise the second could take the held answer, and the order under test would be lost.
    QTRY_COMPARE(fake_->heldCount(), 1);
    QVERIFY(dialog_->isSearching());
    QTest::keyClicks(edit(), "a");
    dialog_->searchDebouncer()->flush();
    QTRY_COMPARE(shownPlayers(dialog_), QStringList({"Anabel"}));
    fake_->release();
    QTRY_VERIFY(!dialog_->isSearching());
    QCOMPARE(shownPlayers(dialog_), QStringList({"Anabel"}));
    // Both texts were really asked, so "Viejo" is missing because its answer was dropped, not
    // because the first search was never sent.
    QCOMPARE(fake_->requestsTo("GET", searchPath).size(), 2);
  }

  // Spaces alone are no name, and Return has to refuse them as the disabled button does, since the
  // key reaches the field and not the button. Around a real name they are cut: " Mesa 4 " is
  // chosen as "Mesa 4".
  void aTypedNameOpensANewTab() {
    QSignalSpy chosen(dialog_, &WalkInDialog::chosen);
    auto *newTab = dialog_->findChild<MaterialButton *>("newTabButton");
    QTest::keyClicks(edit(), "   ");
    QTRY_VERIFY(!newTab->isEnabled());
    QTest::keyClick(edit(), Qt::Key_Return);
    QCOMPARE(chosen.size(), 0);
    // Without this the three spaces would still stand in front of the name.
    edit()->clear();
    QTest::keyClicks(edit(), " Mesa 4 ");
    QTRY_VERIFY(newTab->isEnabled());
    QTest::keyClick(edit(), Qt::Key_Return);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().value<ConsumoTarget>(),
             (ConsumoTarget{.customerName = QString("Mesa 4"), .label = "Mesa 4"}));
  }

  // Ana, a registered player, and Beto, a walk-in, play now; both have a tab with something
  // paid: each line shows what is still owed.
  void peopleAtTheClubShowWhatTheirTabsStillOwe() {
    const QDate day(2026, 3, 10);
    // 18:30 falls inside the booking below, 18:00 to 19:30, which is what makes its players
    // present now. The clock is pinned before the second desk is built.
    PinnedClock clock(QDateTime(day, QTime(18, 30)));
    fake_->on("GET", "/clubs/c1/courts")
        .reply(200, QJsonArray{QJsonObject{{"id", "k1"},
                                           {"club_id", "c1"},
                                           {"name", "Cancha 1"},
                                           {"created_at", "2026-01-01T10:00:00Z"}}});
    // The times are local ones converted to UTC, so the booking covers 18:30 in whatever time zone
    // the test runs. Two names but a single user id: Ana has an account and Beto is known by name
    // only.
    fake_->on("GET", "/clubs/c1/bookings")
        .reply(200, QJsonArray{QJsonObject{
                        {"id", "b1"},
                        {"club_id", "c1"},
                        {"court_id", "k1"},
                        {"starts_at", QDateTime(day, QTime(18, 0)).toUTC().toString(Qt::ISODate)},
                        {"ends_at", QDateTime(day, QTime(19, 30)).toUTC().toString(Qt::ISODate)},
                        {"status", "booked"},
                        {"created_at", "2026-03-01T10:00:00Z"},
                        {"created_by_user_id", "u0"},
                        {"participant_user_ids", QJsonArray{"u-ana"}},
                        {"participant_display_names", QJsonArray{"Ana Paredes", "Beto Ruiz"}}}});
    fake_->on("GET", "/clubs/c1/tournaments").reply(200, QJsonArray{});
    QJsonObject ana = openTab("t-ana", "Ana Paredes", 500000, 200000);
    ana.insert("user_id", "u-ana");
    // Beto's tab has no user id. It has to be found through the booking and the customer name,
    // although "beto ruiz " differs from "Beto Ruiz" in its capitals and its last space.
    QJsonObject beto = openTab("t-beto", "Beto Ruiz", 120000, 20000);
    beto.insert("booking_id", "b1");
    beto.insert("customer_name", "beto ruiz ");
    fake_->on("GET", "/clubs/c1/tabs").reply(200, QJsonArray{ana, beto});
    // A desk and a dialog that read the day under the pinned clock.
    delete dialog_;
    desk_.reset();
    desk_ = std::make_unique<ChargingDesk>(fake_->baseUrl(), "tok", "c1");
    dialog_ = new WalkInDialog(desk_->anchor);
    desk_->anchor->layout()->addWidget(dialog_);
    dialog_->show();

    // 500000 less 200000 leaves 300000 cents, shown as $3.000; 120000 less 20000 leaves 100000,
    // shown as $1.000. The totals alone would read $5.000 and $1.200.
    QTRY_COMPARE(choiceLines(dialog_), (QStringList{"Ana Paredes|$3.000", "Beto Ruiz|$1.000"}));
    auto *caption = dialog_->findChild<QLabel *>("presentCaptionLabel");
    QVERIFY(caption);
    QVERIFY(caption->isVisible());
    QCOMPARE(caption->text(), QStringLiteral("En el club ahora"));
  }

  // Pictures of the dialog and of the sheet for a person to look at, only when asked for.
  void pictures() {
    const QString dir = qEnvironmentVariable("CHARGING_SHOTS_DIR");
    if (dir.isEmpty()) {
      QSKIP("CHARGING_SHOTS_DIR names where to write the pictures");
    }
    // With the dialog from init() gone, the search of the window below can find only the one that
    // askWalkInTarget() opens.
    delete dialog_;
    fake_->on("GET", "/clubs/c1/tabs")
        .reply(200, QJsonArray{QJsonObject{{"id", "t-1"},
                                           {"display_name", "Ana Paredes"},
                                           {"currency", "ARS"},
                                           {"total_cents", 1250000},
                                           {"paid_cents", 0},
                                           {"opened_at", "2026-03-10T17:00:00"}}});
    fake_->on("GET", searchPath).reply(200, players({"Anabel Ríos", "Juana Sosa"}));
    // The last number differs from product to product, 12, 0, left out and 4, so that one picture
    // holds a row for each case.
    fake_->on("GET", "/clubs/c1/store-products/manage")
        .reply(200, QJsonArray{productJson("p-1", "Agua mineral", 150000, 12),
                               productJson("p-2", "Gatorade", 250000, 0),
                               productJson("p-3", "Café", 90000),
                               productJson("p-4", "Tostado", 450000, 4)});
    askWalkInTarget(desk_->anchor);
    WalkInDialog *shown = nullptr;
    QTRY_VERIFY((shown = desk_->window->findChild<WalkInDialog *>()) != nullptr);
    QTest::keyClicks(shown->nameField()->lineEdit(), "an");
    shown->searchDebouncer()->flush();
    // Waits for both players, so that the picture is not taken halfway through the search.
    QTRY_COMPARE(shown->searchResults().size(), 2);
    // The panel itself, wherever its entrance has got to.
    ModalOverlay *overlay = ModalOverlay::openOverlays(desk_->window.get()).last();
    QVERIFY(overlay->panel()->grab().save(dir + "/walk_in_dialog.png"));
    overlay->dismiss();
    AddConsumoSheet *sheet =
        desk_->openSheet(ConsumoTarget{.tabId = "t-1", .label = "Ana Paredes"});
    QTRY_VERIFY(sheet->findChild<ProductRow *>() != nullptr);
    // last() is the overlay opened most recently, here the sheet's. save() returns false when the
    // directory is missing or cannot be written, and that fails the test.
    QVERIFY(ModalOverlay::openOverlays(desk_->window.get())
                .last()
                ->panel()
                ->grab()
                .save(dir + "/add_consumo_sheet.png"));
  }
};

QTEST_MAIN(WalkInDialogTest)
#include "test_walk_in_dialog.moc"

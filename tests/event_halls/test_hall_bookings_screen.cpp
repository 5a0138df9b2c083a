// The hall bookings on the real panel against the stand-in's demo club: its tabs, collecting a
// balance, cancelling a booking and a load that failed.
#include "core/format/money_format.h"
#include "screens/event_halls/event_hall_bookings_screen.h"
#include "screens/event_halls/event_halls_routes.h"
#include "screens/event_halls/hall_bookings_list.h"
#include "support/demo_standin.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/overlay_waits.h"
#include "support/quick_clicks.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"
#include "widgets/confirm_destructive.h"
#include "widgets/dialog_shell.h"
#include "widgets/kit_list_model.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>

namespace {

const QString bookingsPath = QStringLiteral("/api/clubs/club-demo/event-hall-bookings");
// Two to come: the first owes $ 75.000,00, the second is paid in full.
const QString owing = QStringLiteral("club-demo-hall-booking-1");
const QString paidInFull = QStringLiteral("club-demo-hall-booking-2");
// Appears only under the cancelled tab and offers no action.
const QString cancelled = QStringLiteral("club-demo-hall-booking-3");
// Already over but not cancelled, so it is the past tab's one booking and its balance can still be
// collected.
const QString held = QStringLiteral("club-demo-hall-booking-4");

// Gives the path of one booking's action, for example the bookings path followed by
// /club-demo-hall-booking-1/balance. The same text serves to set up faults and to count requests,
// so both always mean the same endpoint.
QString bookingPath(const QString &id, const char *action) {
  return bookingsPath + QLatin1Char('/') + id + QLatin1Char('/') + QLatin1String(action);
}

// Reads the ids from the list's model in row order, so a comparison covers the order and does not
// depend on which rows are scrolled into view.
QStringList shownIds(HallBookingsList *list) {
  QStringList ids;
  for (const KitListRow &row : list->rows()->rows())
    ids << row.value.value<HallBookingCard>().booking.id;
  return ids;
}

// The card's buttons are areas of the list's viewport, not child widgets, so they are found by
// rectangle and clicked in viewport coordinates. A null rectangle means the card does not have
// that button now. The check then fails and returns from this helper only, and the calling test
// goes on to its next line.
void clickButton(HallBookingsList *list, const QString &bookingId, HallBookingAction action) {
  const QRect button = list->buttonRect(bookingId, action);
  QVERIFY2(!button.isNull(), qPrintable(bookingId));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
}

// Asks to collect the booking's balance as a person does; the question once it is centred, or
// null when it never came.
DialogShell *askToCollect(QWidget *window, HallBookingsList *list, const QString &bookingId) {
  clickButton(list, bookingId, HallBookingAction::collect);
  DialogShell *dialog = nullptr;
  // The dialog opens only after the service has answered with the balance, hence the long wait.
  if (!waitUntil([&] { return (dialog = window->findChild<DialogShell *>()) != nullptr; }, 10000)) {
    return nullptr;
  }
  // Callers click the dialog's buttons next, so it has to have reached its final place first.
  waitCentred(dialog);
  return dialog;
}

} // namespace

class TestHallBookingsScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // Returns the screen once its first load shows data, or null when another screen was opened. A
  // wait that runs out is not reported here; the caller's own checks on the rows fail instead.
  static EventHallBookingsScreen *loaded(OpenedScreen &opened) {
    auto *screen = opened.screenAs<EventHallBookingsScreen>();
    if (screen) {
      (void)waitUntil([&] { return screen->content()->phase() == AsyncContent::Phase::data; },
                      5000);
    }
    return screen;
  }

private slots:
  void init() {
    QVERIFY(standin_.start());
    confirm_destructive_seam::reset();
  }
  void cleanup() {
    standin_.stop();
    confirm_destructive_seam::reset();
  }

  void eachTabShowsItsBookings() {
    OpenedScreen opened = openScreen(*standin_, routes::eventHallBookings());
    QVERIFY(opened);
    EventHallBookingsScreen *screen = loaded(opened);
    QVERIFY(screen);
    HallBookingsList *list = screen->list();
    // No chip has been clicked yet, so this also checks that the screen opens on the upcoming tab.
    QCOMPARE(shownIds(list), (QStringList{owing, paidInFull}));
    // A booking to come offers both actions; one already held only the collection.
    QVERIFY(list->cardOf(owing)->canCancel && list->cardOf(owing)->canCollect);

    FIND_CHILD(Chip, past, screen, "pastChip");
    QTest::mouseClick(past, Qt::LeftButton);
    QTRY_COMPARE(shownIds(list), QStringList{held});
    QVERIFY(!list->cardOf(held)->canCancel && list->cardOf(held)->canCollect);
    FIND_CHILD(Chip, cancelledChip, screen, "cancelledChip");
    QTest::mouseClick(cancelledChip, Qt::LeftButton);
    QTRY_COMPARE(shownIds(list), QStringList{cancelled});
    QVERIFY(!list->cardOf(cancelled)->canCancel && !list->cardOf(cancelled)->canCollect);

    // Nothing held any more: the past tab says so in its own words.
    QCOMPARE(standin_.send("POST", bookingPath(held, "cancel")).status, 200);
    // The booking was cancelled directly at the service, so the screen still holds the old list.
    // Switching tabs is followed by F5 to read it again, and the tab then turns empty.
    QTest::mouseClick(past, Qt::LeftButton);
    QTest::keyClick(screen, Qt::Key_F5);
    QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::empty);
    QCOMPARE(screen->content()->emptyTitleLabel()->text(),
             QStringLiteral("No hay reservas pasadas"));
  }

  // The two headings exclude each other: at 850 pixels the app bar is shown, at 1280 the page
  // header.
  void theHeadingFollowsTheWindow_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("topBar");
    QTest::newRow("compact") << 850 << true;
    QTest::newRow("desktop") << 1280 << false;
  }
  void theHeadingFollowsTheWindow() {
    QFETCH(int, width);
    QFETCH(bool, topBar);
    OpenedScreen opened =
        openScreen(*standin_, routes::eventHallBookings(), DemoUser::admin, width, 720);
    QVERIFY(opened);
    EventHallBookingsScreen *screen = loaded(opened);
    QVERIFY(screen);
    FIND_CHILD(QWidget, bar, screen, "hallBookingsAppBar");
    FIND_CHILD(QWidget, header, screen, "hallBookingsHeader");
    // Only the first check waits for the layout to settle; the header is then compared at once, as
    // the opposite of the bar.
    QTRY_COMPARE(bar->isVisible(), topBar);
    QCOMPARE(header->isVisible(), !topBar);
    FIND_CHILD(QWidget, barBack, screen, "backButton");
    FIND_CHILD(QWidget, headerBack, screen, "headerBackButton");
    // Both back buttons exist at either width under different object names, so the test picks the
    // one that is showing. Each must lead to the halls page.
    QTest::mouseClick(topBar ? barBack : headerBack, Qt::LeftButton);
    QVERIFY(opened.waitAt(routes::eventHalls()));
  }

  // The lists are compared in order: cancelling comes before collecting, and an action the card
  // does not offer is missing from the menu.
  void theMenuOffersWhatTheCardOffers_data() {
    QTest::addColumn<QString>("bookingId");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("to come") << owing
                             << QStringList{QStringLiteral("Cancelar reserva"),
                                            QStringLiteral("Cobrar saldo")};
    QTest::newRow("held") << held << QStringList{QStringLiteral("Cobrar saldo")};
  }
  void theMenuOffersWhatTheCardOffers() {
    QFETCH(QString, bookingId);
    QFETCH(QStringList, entries);
    OpenedScreen opened = openScreen(*standin_, routes::eventHallBookings());
    QVERIFY(opened);
    EventHallBookingsScreen *screen = loaded(opened);
    QVERIFY(screen);
    HallBookingsList *list = screen->list();
    // This booking is not in the tab the screen opens on, so its card must be brought up before it
    // can be located.
    if (bookingId == held) {
      FIND_CHILD(Chip, past, screen, "pastChip");
      QTest::mouseClick(past, Qt::LeftButton);
      QTRY_COMPARE(shownIds(list), QStringList{held});
    }
    // A click on the card itself opens nothing.
    const QRect card = list->visualRect(list->rows()->indexOf(HallBookingsList::keyOf(bookingId)));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, card.topLeft() + QPoint(60, 20));
    QVERIFY(list->menu() == nullptr);
    QContextMenuEvent asked(QContextMenuEvent::Keyboard, card.center(),
                            list->viewport()->mapToGlobal(card.center()));
    // A menu asked for from the keyboard carries no click to tell which card is meant, so the card
    // is made the current one before the event is sent.
    list->setCurrentIndex(list->rows()->indexOf(HallBookingsList::keyOf(bookingId)));
    QApplication::sendEvent(list, &asked);
    QVERIFY(list->menu());
    QStringList shown;
    for (QAction *action : list->menu()->actions())
      shown << action->text();
    QCOMPARE(shown, entries);
    list->menu()->close();
  }

  // The collect button is offered even when nothing is owed, since the balance is only asked for
  // on the click. The answer then leads to a message instead of the question, and nothing is
  // posted.
  void aBalanceAlreadyPaidOpensNoDialog() {
    OpenedScreen opened = openScreen(*standin_, routes::eventHallBookings());
    QVERIFY(opened);
    EventHallBookingsScreen *screen = loaded(opened);
    QVERIFY(screen);
    // Forgets the requests made while opening, so the count below covers only what the click
    // caused.
    QVERIFY(standin_->clearRequests());
    clickButton(screen->list(), paidInFull, HallBookingAction::collect);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("El evento ya está cobrado por completo."));
    // Checked after the message has appeared, when the balance has been answered and a dialog
    // would have had its chance to open.
    QVERIFY(opened.window()->findChild<DialogShell *>() == nullptr);
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), bookingPath(paidInFull, "collect-balance")),
             0);
  }

  void aDoubleClickCollectsOnceInCash() {
    OpenedScreen opened = openScreen(*standin_, routes::eventHallBookings());
    QVERIFY(opened);
    EventHallBookingsScreen *screen = loaded(opened);
    QVERIFY(screen);
    HallBookingsList *list = screen->list();
    QVERIFY(standin_->clearRequests());
    // The balance's answer is held while the person clicks again.
    QVERIFY(standin_->delay(bookingPath(owing, "balance"), 1500, QStringLiteral("GET"), 1));
    clickButton(list, owing, HallBookingAction::collect);
    // The second click must fall while the first one's balance is still on its way, so the test
    // waits for the busy mark, well inside the 1500 ms delay.
    QTRY_VERIFY(list->isBusy(owing));
    clickButton(list, owing, HallBookingAction::collect);

    DialogShell *dialog = nullptr;
    QVERIFY(waitUntil(
        [&] { return (dialog = opened.window()->findChild<DialogShell *>()) != nullptr; }, 10000));
    waitCentred(dialog);
    // Two dialogs here would mean the second click had started a collection of its own.
    QCOMPARE(opened.window()->findChildren<DialogShell *>().size(), 1);
    bool owedShown = false;
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
      // Amounts are in cents: 7500000 is 75,000 pesos. Every label is searched because only the
      // text matters, not its place in the dialog.
      owedShown =
          owedShown || label->text() == QStringLiteral("Saldo a cobrar: ") + formatArs(7500000);
    }
    QVERIFY(owedShown);
    // While the question is open the booking's buttons still wait.
    QVERIFY(list->isBusy(owing));
    FIND_CHILD(MaterialButton, cash, dialog, "cashButton");
    QTest::mouseClick(cash, Qt::LeftButton);

    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Cobro de ") + formatArs(7500000) + QStringLiteral(" registrado"));
    const QList<QJsonObject> posts =
        bodiesOf(*standin_, QStringLiteral("POST"), bookingPath(owing, "collect-balance"));
    // Exactly one collection with the cash method: a second post would charge the same balance
    // twice.
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first(),
             (QJsonObject{{QStringLiteral("payment_method"), QStringLiteral("cash")}}));
    // One balance request shows that the click on the busy booking was ignored, not merely that
    // its dialog was suppressed.
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), bookingPath(owing, "balance")), 1);
    // The list is asked for again, and the buttons come back.
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("GET"), bookingsPath).size(), 1);
    QTRY_VERIFY(!list->isBusy(owing));
  }

  // The balance answers before the second click of a double click on "Cobrar saldo": that click
  // lands on the question's scrim, which stays.
  void aQuickSecondClickLeavesTheCollectionDialogOpen() {
    OpenedScreen opened = openScreen(*standin_, routes::eventHallBookings());
    QVERIFY(opened);
    EventHallBookingsScreen *screen = loaded(opened);
    QVERIFY(screen);
    HallBookingsList *list = screen->list();
    const QRect button = list->buttonRect(owing, HallBookingAction::collect);
    QVERIFY(!button.isNull());
    QWidget *window = opened.window();
    // The point is kept in window coordinates because both clicks go to the window: the first
    // meets the list there, the second whatever has been laid over it.
    const QPoint at = list->viewport()->mapTo(window, button.center());
    DialogShell *dialog = nullptr;
    {
      // The helper lives only for the pair of quick clicks; the block ends before the ordinary
      // click on the cash button.
      QuickClicks clicks;
      clicks.clickAt(window, at);
      QVERIFY(waitUntil([&] { return (dialog = window->findChild<DialogShell *>()) != nullptr; },
                        10000));
      waitCentred(dialog);
      // Guards the test itself: if the panel covered this point, the second click would land on
      // the panel and say nothing about the scrim.
      QVERIFY(!dialog->panel()->geometry().contains(at));
      clicks.clickAt(window, at);
    }
    QVERIFY(!dialog->isFinished());
    QVERIFY(dialog->isVisible());
    FIND_CHILD(MaterialButton, cash, dialog, "cashButton");
    // The dialog must still work, not just be visible, so the collection is carried through to its
    // message.
    QTest::mouseClick(cash, Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(window)->currentText(),
                 QStringLiteral("Cobro de ") + formatArs(7500000) + QStringLiteral(" registrado"));
  }

  // Pairs each button of the question with the value the service must receive as payment_method.
  void eachMethodReachesTheService_data() {
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("method");
    QTest::newRow("en efectivo") << QStringLiteral("cashButton") << QStringLiteral("cash");
    QTest::newRow("por transferencia")
        << QStringLiteral("transferButton") << QStringLiteral("transfer");
  }
  void eachMethodReachesTheService() {
    QFETCH(QString, buttonName);
    QFETCH(QString, method);
    OpenedScreen opened = openScreen(*standin_, routes::eventHallBookings());
    QVERIFY(opened);
    EventHallBookingsScreen *screen = loaded(opened);
    QVERIFY(screen);
    QVERIFY(standin_->clearRequests());
    DialogShell *dialog = askToCollect(opened.window(), screen->list(), owing);
    QVERIFY(dialog);
    // The object name comes from the row, so the variant that takes a name at run time is used.
    FIND_CHILD_NAMED(MaterialButton, button, dialog, buttonName);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Cobro de ") + formatArs(7500000) + QStringLiteral(" registrado"));
    // Read only after the success message, by which time the post has been answered.
    const QList<QJsonObject> posts =
        bodiesOf(*standin_, QStringLiteral("POST"), bookingPath(owing, "collect-balance"));
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first(), (QJsonObject{{QStringLiteral("payment_method"), method}}));
  }

  // Leaving the question must free the booking again. The end of the busy state is the sign that
  // the flow is over, and only then does a count of zero posts mean that none will follow.
  void goingBackCollectsNothing() {
    OpenedScreen opened = openScreen(*standin_, routes::eventHallBookings());
    QVERIFY(opened);
    EventHallBookingsScreen *screen = loaded(opened);
    QVERIFY(screen);
    QVERIFY(standin_->clearRequests());
    DialogShell *dialog = askToCollect(opened.window(), screen->list(), owing);
    QVERIFY(dialog);
    FIND_CHILD(MaterialButton, back, dialog, "backButton");
    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_VERIFY(!screen->list()->isBusy(owing));
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), bookingPath(owing, "collect-balance")), 0);
  }

  void cancellingAsksFirst_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("cancels");
    QTest::newRow("confirmed") << true << 1;
    QTest::newRow("not confirmed") << false << 0;
  }
  void cancellingAsksFirst() {
    QFETCH(bool, confirmed);
    QFETCH(int, cancels);
    OpenedScreen opened = openScreen(*standin_, routes::eventHallBookings());
    QVERIFY(opened);
    EventHallBookingsScreen *screen = loaded(opened);
    QVERIFY(screen);
    QVERIFY(standin_->clearRequests());
    // Set before the click, because the seam gives this answer in place of a person as soon as the
    // screen asks for confirmation.
    confirm_destructive_seam::setNextAnswer(confirmed);
    clickButton(screen->list(), owing, HallBookingAction::cancel);
    QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
    // A copy of what the screen asked, so title, label and message can be checked without a dialog
    // on screen.
    const auto asked = *confirm_destructive_seam::lastRequest();
    QCOMPARE(asked.title, QStringLiteral("Cancelar reserva"));
    QCOMPARE(asked.confirmLabel, QStringLiteral("Cancelar reserva"));
    QCOMPARE(asked.message,
             QStringLiteral("¿Cancelar la reserva de Martín Ruiz en Quincho?\n\nLa seña ya está "
                            "pagada: la devolución la gestionás vos con el cliente."));
    if (confirmed) {
      QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                   QStringLiteral("Reserva cancelada"));
      // The cancelled booking leaves the upcoming tab, so only the other one remains in it.
      QTRY_COMPARE(shownIds(screen->list()), QStringList{paidInFull});
    } else {
      // Refusing shows no message to wait for, so the end of the busy state marks the moment when
      // the count below is final.
      QTRY_VERIFY(!screen->list()->isBusy(owing));
    }
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), bookingPath(owing, "cancel")), cancels);
  }

  void aFailedLoadOffersRetry() {
    // Registered before the screen opens because its first load starts on its own. The fault
    // applies to one GET only, so the retry gets a real answer.
    QVERIFY(standin_->fail(bookingsPath, 500, QJsonValue::Undefined, QStringLiteral("GET"), 1));
    OpenedScreen opened = openScreen(*standin_, routes::eventHallBookings());
    QVERIFY(opened);
    // The loaded helper is not used here: it waits for data, which this first load never brings.
    auto *screen = opened.screenAs<EventHallBookingsScreen>();
    QVERIFY(screen);
    QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::error);
    FIND_CHILD(QWidget, chips, screen, "hallBookingFilterChips");
    // With no list there is nothing to filter, so the chips stay hidden until the retry succeeds.
    QVERIFY(!chips->isVisible());
    QVERIFY(screen->content()->retryButton()->isVisible());
    QTest::mouseClick(screen->content()->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::data);
    QVERIFY(chips->isVisible());
    QCOMPARE(shownIds(screen->list()), (QStringList{owing, paidInFull}));
  }

  // The service took the collection but its answer was lost: the booking stays busy until the
  // list was read again, the desk is told it may have been registered (not "Sin conexión"),
  // and collecting again finds nothing owed.
  void aCollectionWhoseAnswerWasLostIsMadeOnce() {
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    proxy.cutAnswers("POST", bookingPath(owing, "collect-balance"));
    OpenedScreen opened = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                            routes::eventHallBookings());
    QVERIFY(opened);
    EventHallBookingsScreen *screen = loaded(opened);
    QVERIFY(screen);
    HallBookingsList *list = screen->list();
    DialogShell *dialog = askToCollect(opened.window(), list, owing);
    QVERIFY(dialog);
    // Held only from here on, since the first load had to get through. The next read of the list
    // is then stuck, which gives the test time to see the booking still busy.
    proxy.holdRequests("GET", bookingsPath);
    FIND_CHILD(MaterialButton, cash, dialog, "cashButton");
    QTest::mouseClick(cash, Qt::LeftButton);
    // One cut answer means the post went through to the service; the held read after it shows that
    // the screen asks for the list again by itself.
    QTRY_COMPARE(proxy.cutCount(), 1);
    QTRY_VERIFY(proxy.heldCount() >= 1);
    QVERIFY(list->isBusy(owing));
    proxy.release();

    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Puede que se haya registrado: revisá la reserva antes de volver "
                                "a intentarlo."));
    QTRY_VERIFY(!list->isBusy(owing));
    // The second attempt asks for the balance anew and finds it settled, so it ends in the message
    // and the service has still received a single post.
    clickButton(list, owing, HallBookingAction::collect);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("El evento ya está cobrado por completo."));
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), bookingPath(owing, "collect-balance")), 1);
  }

  void aFailedCollectionSaysSoAndLeavesTheList() {
    OpenedScreen opened = openScreen(*standin_, routes::eventHallBookings());
    QVERIFY(opened);
    EventHallBookingsScreen *screen = loaded(opened);
    QVERIFY(screen);
    // The service's own detail text must reach the person unchanged.
    const QJsonObject refusal{{QStringLiteral("detail"), QStringLiteral("Caja cerrada")}};
    // The refusal hits the balance request, the first step of a collection, so the question never
    // opens.
    QVERIFY(standin_->fail(bookingPath(owing, "balance"), 409, refusal, QStringLiteral("GET"), 1));
    QVERIFY(standin_->clearRequests());
    clickButton(screen->list(), owing, HallBookingAction::collect);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(), QStringLiteral("Caja cerrada"));
    QVERIFY(opened.window()->findChild<DialogShell *>() == nullptr);
    // A refusal changed nothing at the service, so the list is not read again, unlike after a lost
    // answer. The count starts at zero because the requests were cleared after the first load.
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("GET"), bookingsPath).size(), 0);
  }
};

QTEST_MAIN(TestHallBookingsScreen)
#include "test_hall_bookings_screen.moc"

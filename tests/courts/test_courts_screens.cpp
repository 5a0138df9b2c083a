// The courts page and the court form on the real panel against the stand-in's demo club.
#include "core/router/router.h"
#include "providers/court_providers.h"
#include "screens/courts/court_card.h"
#include "screens/courts/court_form_screen.h"
#include "screens/courts/courts_grid.h"
#include "screens/courts/courts_routes.h"
#include "screens/courts/courts_screen.h"
#include "support/demo_standin.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/floating_action_button.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/page_header.h"
#include "widgets/side_navigation.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString courtsPath = QStringLiteral("/api/clubs/club-demo/courts");

// The arg() call applies to the second literal only, before the two are joined: courtPath(1) is
// "/api/clubs/club-demo/courts/club-demo-court-1". The demo club has courts 1 to 4.
QString courtPath(int number) {
  return courtsPath + QStringLiteral("/club-demo-court-%1").arg(number);
}

} // namespace

class TestCourtsScreens : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // Changes a demo court on the stand-in as another device of the club would.
  void changeCourt(int number, const QJsonObject &values) {
    // Reads the court first and lays the new values over it, so the PUT carries the whole court
    // and the fields a test doesn't name keep their stored values.
    QJsonObject court = standin_.send("GET", courtPath(number)).object();
    for (auto it = values.begin(); it != values.end(); ++it) {
      court.insert(it.key(), it.value());
    }
    const StandinReply answer = standin_.send("PUT", courtPath(number), court);
    QVERIFY2(answer.status == 200, answer.body.constData());
  }
  void deleteCourt(int number) {
    const StandinReply answer = standin_.send("DELETE", courtPath(number));
    // Integer division accepts the whole 2xx range: 200 and 204 both give 2.
    QVERIFY2(answer.status / 100 == 2, answer.body.constData());
  }

  // Waits for the form to be loaded, not just shown, because an edit form has to be filled before
  // a test reads or types. Callers check the result for null.
  static CourtFormScreen *openForm(StandinPanel &panel) {
    return waitForLoadedPage<CourtFormScreen>(panel);
  }

  // Doesn't wait for an answer. Some callers expect the form to refuse on the spot, others wait
  // for the route or the snack bar.
  static void clickSave(CourtFormScreen *form) {
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    QTest::mouseClick(save, Qt::LeftButton);
  }

private slots:
  void init() {
    // A fresh demo club for every test: the tests change its courts.
    QVERIFY(standin_.start());
    // The prepared answer and the last request live outside this object and outlast a test. A
    // request left over from an earlier one would satisfy the wait in aDeleteIsAskedFirst() before
    // its dialog was asked for.
    confirm_destructive_seam::reset();
  }
  void cleanup() {
    standin_.stop();
    confirm_destructive_seam::reset();
  }

  void theGridFollowsTheWindowWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("compact");
    QTest::newRow("phone") << 699 << 1 << true;
    QTest::newRow("tablet") << 1099 << 2 << true;
    // 1099 and 1100 sit on either side of the step from two columns to three, where the app bar
    // and the floating button also give way to the page header.
    QTest::newRow("desktop") << 1100 << 3 << false;
  }
  void theGridFollowsTheWindowWidth() {
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(bool, compact);
    auto panel = openScreen(*standin_, routes::courts(), DemoUser::admin, width);
    QVERIFY(panel);
    auto *screen = waitForPage<CourtsScreen>(*panel);
    QVERIFY(screen);
    FIND_CHILD(CourtsGrid, grid, screen);
    FIND_CHILD(AppBar, appBar, screen);
    FIND_CHILD(FloatingActionButton, fab, screen);
    FIND_CHILD(PageHeader, header, screen);
    // The columns and positions below need the loaded cards, so the four demo courts are waited
    // for first.
    QTRY_COMPARE(grid->cards().size(), 4);
    QCOMPARE(grid->columns(), columns);
    // Until the layout has run the cards have no real geometry, and equal positions would prove
    // nothing.
    QTRY_VERIFY(grid->cards().at(0)->width() > 0);
    // Cards of one row share it; the next row starts under the first card.
    if (columns > 1) {
      QCOMPARE(grid->cards().at(1)->y(), grid->cards().at(0)->y());
    }
    // With three columns this is card 3, the last of the four, so the demo club is just big enough
    // for a second row at every width tested.
    QCOMPARE(grid->cards().at(columns)->x(), grid->cards().at(0)->x());
    QCOMPARE(grid->cards().at(0)->height(), 120);
    QCOMPARE(appBar->isVisible(), compact);
    QCOMPARE(fab->isVisible(), compact);
    QCOMPARE(header->isVisible(), !compact);
  }

  void theHeaderAndCardsSayWhatTheClubHas_data() {
    QTest::addColumn<QList<int>>("deleted");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("four") << QList<int>{} << QStringLiteral("4 canchas cargadas");
    // One court needs the singular wording. Court 1 is the one left because the test changes it
    // and looks up its card.
    QTest::newRow("one") << QList<int>{2, 3, 4} << QStringLiteral("1 cancha cargada");
  }
  void theHeaderAndCardsSayWhatTheClubHas() {
    QFETCH(QList<int>, deleted);
    QFETCH(QString, subtitle);
    for (const int number : deleted) {
      deleteCourt(number);
    }
    // Each value differs from what a new court gets, so each shows in the card's text. 550070
    // centavos are 5.500,70 pesos, and the card rounds to whole pesos: $5.501. The form shows the
    // same price with its centavos.
    changeCourt(1, {{QStringLiteral("surface_type"), QStringLiteral("clay")},
                    {QStringLiteral("is_covered"), true},
                    {QStringLiteral("is_active"), false},
                    {QStringLiteral("price_per_slot_cents"), 550070}});
    auto panel = openScreen(*standin_, routes::courts());
    QVERIFY(panel);
    auto *screen = waitForPage<CourtsScreen>(*panel);
    QVERIFY(screen);
    FIND_CHILD(PageHeader, header, screen);
    FIND_CHILD(CourtsGrid, grid, screen);
    // Waiting for the subtitle also waits for the list, so the card lookup below can be a plain
    // one.
    QTRY_COMPARE(header->subtitleLabel()->text(), subtitle);
    // Found by its id, so the check doesn't depend on the order of the grid.
    CourtCard *card = grid->cardFor(QStringLiteral("club-demo-court-1"));
    QVERIFY(card);
    QCOMPARE(card->subtitleLabel()->text(),
             QStringLiteral("Polvo de ladrillo · Techada · Inactiva"));
    QCOMPARE(card->priceLabel()->text(), QStringLiteral("$5.501"));
  }

  void anEmptyClubOffersItsFirstCourt() {
    // Takes away all four demo courts, since the first-court text and its button belong to an
    // empty list.
    for (const int number : {1, 2, 3, 4}) {
      deleteCourt(number);
    }
    auto panel = openScreen(*standin_, routes::courts());
    QVERIFY(panel);
    auto *screen = waitForPage<CourtsScreen>(*panel);
    QVERIFY(screen);
    FIND_CHILD(PageHeader, header, screen);
    QTRY_COMPARE(header->subtitleLabel()->text(),
                 QStringLiteral("Configurá tus canchas para empezar a recibir reservas"));
    FIND_CHILD(MaterialButton, add, screen, "addCourtButton");
    QTRY_VERIFY(add->isVisible());
    QTest::mouseClick(add, Qt::LeftButton);
    QTRY_COMPARE(panel->router().location(), routes::newCourt());
  }

  void aFailedLoadIsRetried() {
    // Fails only the first GET of the list, so the retry gets the real answer. It has to be set
    // before the panel opens, because opening the page sends that GET.
    QVERIFY(
        standin_->fail(courtsPath, 503,
                       QJsonObject{{QStringLiteral("detail"), QStringLiteral("Servicio en pausa")}},
                       QStringLiteral("GET"), 1));
    auto panel = openScreen(*standin_, routes::courts());
    QVERIFY(panel);
    auto *screen = waitForPage<CourtsScreen>(*panel);
    QVERIFY(screen);
    FIND_CHILD(AsyncContent, content, screen);
    FIND_CHILD(CourtsGrid, grid, screen);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::error);
    QCOMPARE(content->errorText(), QStringLiteral("Servicio en pausa"));
    // Looked up inside the content, as the retry belongs to the error state and not to the page
    // around it.
    FIND_CHILD(MaterialButton, retry, content, "retryButton");
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(grid->cards().size(), 4);
  }

  void aNewCourtWithANameOnlySendsTheDefaults() {
    auto panel = openScreen(*standin_, routes::newCourt());
    QVERIFY(panel);
    CourtFormScreen *form = openForm(*panel);
    QVERIFY(form);
    // Blanks only: nothing is sent, nothing is said.
    FIND_CHILD(TextField, name, form, "courtNameTextField");
    QTest::keyClicks(name->lineEdit(), QStringLiteral("   "));
    clickSave(form);
    // The three blanks are still in the field, so it now holds "   Cancha 5 ". The expected body
    // has "Cancha 5": the name is trimmed at both ends.
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Cancha 5 "));
    clickSave(form);
    QTRY_COMPARE(panel->router().location(), routes::courts());
    const QList<QJsonObject> posts = bodiesOf(*standin_, QStringLiteral("POST"), courtsPath);
    // A single POST also proves that the save with blanks sent nothing.
    QCOMPARE(posts.size(), 1);
    // The whole body is compared, so a missing or extra field fails too. An untouched price goes
    // out as null, which is not the same as a price of 0. The outer parentheses keep the commas in
    // the braces from splitting the macro's arguments.
    QCOMPARE(posts.first(),
             (QJsonObject{{QStringLiteral("name"), QStringLiteral("Cancha 5")},
                          {QStringLiteral("is_covered"), true},
                          {QStringLiteral("has_synthetic_grass"), true},
                          {QStringLiteral("has_blindex"), true},
                          {QStringLiteral("surface_type"), QStringLiteral("synthetic_grass")},
                          {QStringLiteral("price_per_slot_cents"), QJsonValue::Null},
                          {QStringLiteral("is_active"), true},
                          {QStringLiteral("first_slot_time"), QStringLiteral("08:00")},
                          {QStringLiteral("slot_duration_minutes"), 90},
                          {QStringLiteral("last_slot_end_time"), QStringLiteral("23:00")}}));
    // The list was invalidated: the courts page shows the new court.
    auto *screen = waitForPage<CourtsScreen>(*panel);
    QVERIFY(screen);
    FIND_CHILD(CourtsGrid, grid, screen);
    // The demo club's four courts and the new one.
    QTRY_COMPARE(grid->cards().size(), 5);
  }

  // Saved with Enter, the form closes and the focus stays on the page below it, not on the side
  // navigation, where it would look like a second chosen entry.
  void afterASaveTheFocusStaysOnThePageShown() {
    auto panel = openScreen(*standin_, routes::newCourt());
    QVERIFY(panel);
    CourtFormScreen *form = openForm(*panel);
    QVERIFY(form);
    FIND_CHILD(TextField, name, form, "courtNameTextField");
    // Enter works only on the focused widget, and the case depends on the focus starting inside
    // the form that is about to close.
    name->lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Cancha 5"));
    QTest::keyClick(name->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE(panel->router().location(), routes::courts());
    auto *screen = waitForPage<CourtsScreen>(*panel);
    QVERIFY(screen);
    // The last page of the stack is the one on top, here the courts page the router has returned
    // to.
    QWidget *page = panel->router().stackPages().back();
    // Focus can be nowhere for a moment while the form goes away, so the test waits for a widget
    // before judging which one it is.
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    QWidget *focus = QApplication::focusWidget();
    // The object name is the failure message, so a failure tells where the focus went.
    QVERIFY2(!qobject_cast<SideNavigationEntry *>(focus), qPrintable(focus->objectName()));
    QVERIFY(page == focus || page->isAncestorOf(focus));
  }

  // The form is left while the service creates the court: once the service answered, the
  // courts page shows the new court without a reload by hand.
  void aCourtSavedAfterItsFormWasLeftReachesTheList() {
    // Only a proxy that can hold the POST makes it certain that the form is left before the
    // service answers.
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    auto panel =
        openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"), routes::courts());
    QVERIFY(panel);
    // The list is loaded before the court is created, so the page already has four courts in hand
    // and a fifth can only come from reading the list again.
    auto *screen = waitForLoadedPage<CourtsScreen>(*panel);
    QVERIFY(screen);
    FIND_CHILD(CourtsGrid, grid, screen);
    QTRY_COMPARE(grid->cards().size(), 4);
    QVERIFY(panel.go(routes::newCourt()));
    CourtFormScreen *form = openForm(*panel);
    QVERIFY(form);
    FIND_CHILD(TextField, name, form, "courtNameTextField");
    FIND_CHILD(QWidget, back, form, "backButton");
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Cancha 5"));
    // Has to be set before the click, or the POST could pass through before there was anything to
    // hold it.
    proxy.holdRequests("POST", courtsPath);
    clickSave(form);
    // Makes sure the save is under way. Going back earlier could leave the form before it had sent
    // anything.
    QTRY_VERIFY(proxy.heldCount() >= 1);
    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_COMPARE(panel->router().location(), routes::courts());
    // Let go only after the courts page is back, so the answer arrives with the form already left.
    proxy.release();

    QTRY_COMPARE(countOf(*standin_, QStringLiteral("POST"), courtsPath), 1);
    auto *courts = waitForPage<CourtsScreen>(*panel);
    QVERIFY(courts);
    // The grid is looked up again on the page now shown, without assuming that it is the same
    // object as before.
    FIND_CHILD(CourtsGrid, shown, courts);
    QTRY_COMPARE(shown->cards().size(), 5);
  }

  void aPricePastTheCeilingIsRefused_data() {
    QTest::addColumn<QString>("typed");
    // The highest whole amount accepted is 999999999, so this is the first whole peso refused.
    QTest::newRow("a peso past it") << QStringLiteral("1000000000");
    // Times 100 this is 92233720368547758100, too big for 64 bits. Five times 2^64 is
    // 92233720368547758080, so the wrapped result would be 20 centavos, a price that passes any
    // ceiling. The amount has to be checked before it can wrap.
    QTest::newRow("one that wrapped to twenty centavos") << QStringLiteral("922337203685477581");
  }
  void aPricePastTheCeilingIsRefused() {
    QFETCH(QString, typed);
    auto panel = openScreen(*standin_, routes::newCourt());
    QVERIFY(panel);
    CourtFormScreen *form = openForm(*panel);
    QVERIFY(form);
    FIND_CHILD(TextField, name, form, "courtNameTextField");
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Cancha 5"));
    FIND_CHILD(MoneyField, price, form, "priceMoneyField");
    QTest::keyClicks(price->lineEdit(), typed);
    clickSave(form);
    // No waiting here: the refusal comes from the form itself, within the click.
    QCOMPARE(price->errorText(), QStringLiteral("El monto máximo es $ 999.999.999,99"));
    QCOMPARE(panel->topPage(), form);
    // Back at the ceiling the save goes, once: the refused one sent nothing.
    price->lineEdit()->clear();
    QTest::keyClicks(price->lineEdit(), QStringLiteral("999999999"));
    // The error goes away with the typing, before the next save.
    QCOMPARE(price->errorText(), QString());
    clickSave(form);
    QTRY_COMPARE(panel->router().location(), routes::courts());
    const QList<QJsonObject> posts = bodiesOf(*standin_, QStringLiteral("POST"), courtsPath);
    QCOMPARE(posts.size(), 1);
    // 999999999 pesos are 99999999900 centavos, more than 32 bits hold, so the value is read and
    // compared as a 64-bit integer.
    QCOMPARE(posts.first().value(QStringLiteral("price_per_slot_cents")).toInteger(),
             qint64(99999999900));
  }

  void anEditSendsBackWhatIsStored_data() {
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<QString>("typedPrice");
    QTest::addColumn<QString>("shownPrice");
    QTest::addColumn<QString>("shownFirstSlot");
    QTest::addColumn<QJsonObject>("sent");
    // Saved without touching the price, the 70 centavos must come back unchanged: 550070 is shown
    // as 5.500,70 and sent as 550070.
    QTest::newRow("centavos kept")
        << QJsonObject{{QStringLiteral("price_per_slot_cents"), 550070}} << QString()
        << QStringLiteral("5.500,70") << QStringLiteral("08:00")
        << QJsonObject{{QStringLiteral("price_per_slot_cents"), 550070}};
    // The typed 1 goes after the shown 5.500, which makes 55.001 pesos, or 5500100 centavos.
    QTest::newRow("price edited") << QJsonObject{{QStringLiteral("price_per_slot_cents"), 550000}}
                                  << QStringLiteral("1") << QStringLiteral("5.500")
                                  << QStringLiteral("08:00")
                                  << QJsonObject{{QStringLiteral("price_per_slot_cents"), 5500100}};
    // Seconds are dropped, on screen and in what is sent. The 24.000 in this and the following
    // rows is the demo court's own price.
    QTest::newRow("with seconds")
        << QJsonObject{{QStringLiteral("first_slot_time"), QStringLiteral("07:30:00")}} << QString()
        << QStringLiteral("24.000") << QStringLiteral("07:30")
        << QJsonObject{{QStringLiteral("first_slot_time"), QStringLiteral("07:30")}};
    // Single digits are readable and get their zeros: 7:5 is five past seven.
    QTest::newRow("short digits")
        << QJsonObject{{QStringLiteral("first_slot_time"), QStringLiteral("7:5")}} << QString()
        << QStringLiteral("24.000") << QStringLiteral("07:05")
        << QJsonObject{{QStringLiteral("first_slot_time"), QStringLiteral("07:05")}};
    // A time that can't be read turns into the default 08:00, and the save writes that default
    // back.
    QTest::newRow("unreadable")
        << QJsonObject{{QStringLiteral("first_slot_time"), QStringLiteral("temprano")}} << QString()
        << QStringLiteral("24.000") << QStringLiteral("08:00")
        << QJsonObject{{QStringLiteral("first_slot_time"), QStringLiteral("08:00")}};
    // Values the form doesn't know must survive an edit: they go back as stored and are not
    // replaced by one of its own choices.
    QTest::newRow("unknown surface")
        << QJsonObject{{QStringLiteral("surface_type"), QStringLiteral("acrylic")},
                       {QStringLiteral("slot_duration_minutes"), 75}}
        << QString() << QStringLiteral("24.000") << QStringLiteral("08:00")
        << QJsonObject{{QStringLiteral("surface_type"), QStringLiteral("acrylic")},
                       {QStringLiteral("slot_duration_minutes"), 75}};
    // 00:00 is accepted as a closing time although it is lower than the 08:00 first slot, and it's
    // sent back in the same form.
    QTest::newRow("open until midnight")
        << QJsonObject{{QStringLiteral("last_slot_end_time"), QStringLiteral("00:00")}} << QString()
        << QStringLiteral("24.000") << QStringLiteral("08:00")
        << QJsonObject{{QStringLiteral("last_slot_end_time"), QStringLiteral("00:00")}};
  }
  void anEditSendsBackWhatIsStored() {
    QFETCH(QJsonObject, stored);
    QFETCH(QString, typedPrice);
    QFETCH(QString, shownPrice);
    QFETCH(QString, shownFirstSlot);
    QFETCH(QJsonObject, sent);
    changeCourt(1, stored);
    auto panel = openScreen(*standin_, routes::courtEdit(QStringLiteral("club-demo-court-1")));
    QVERIFY(panel);
    CourtFormScreen *form = openForm(*panel);
    QVERIFY(form);
    FIND_CHILD(TextField, name, form, "courtNameTextField");
    FIND_CHILD(MoneyField, price, form, "priceMoneyField");
    FIND_CHILD(QLabel, firstSlot, form, "firstSlotButtonValue");
    QCOMPARE(name->text(), QStringLiteral("Cancha 1"));
    QCOMPARE(price->text(), shownPrice);
    QCOMPARE(firstSlot->text(), shownFirstSlot);
    if (!typedPrice.isEmpty()) {
      // Moves the cursor to the end without selecting, so the typed digit is appended and doesn't
      // replace the price.
      price->lineEdit()->end(false);
      QTest::keyClicks(price->lineEdit(), typedPrice);
    }
    // A reload of the list does not fill the form again: what was typed stays.
    QTest::keyClicks(name->lineEdit(), QStringLiteral(" A"));
    // Makes the list be read again while the form has unsaved text. The wait for a second GET
    // makes sure the reload was really requested before the name is compared.
    ProviderContainer::current().invalidate(courtsListProvider);
    QTRY_VERIFY(bodiesOf(*standin_, QStringLiteral("GET"), courtsPath).size() >= 2);
    QCOMPARE(name->text(), QStringLiteral("Cancha 1 A"));
    clickSave(form);
    QTRY_COMPARE(panel->router().location(), routes::courts());
    const QList<QJsonObject> puts = bodiesOf(*standin_, QStringLiteral("PUT"), courtPath(1));
    QCOMPARE(puts.size(), 2); // the change above, then the form's
    // An edit sends the full set of ten fields, as many as a new court has, and not just the
    // changed ones.
    QCOMPARE(puts.last().size(), 10);
    QCOMPARE(puts.last().value(QStringLiteral("name")).toString(), QStringLiteral("Cancha 1 A"));
    // Compares only the keys the data row names; the count above covers the presence of the rest.
    for (auto it = sent.begin(); it != sent.end(); ++it) {
      QCOMPARE(puts.last().value(it.key()), it.value());
    }
  }

  void aSaveIsRefusedBeforeItIsSent_data() {
    QTest::addColumn<QString>("firstSlot");
    QTest::addColumn<QString>("closing");
    QTest::newRow("equal") << QStringLiteral("08:00") << QStringLiteral("08:00");
    // Only 00:00 stands for the end of the day. Half past midnight is read as 00:30 of the same
    // day, which is before 08:00, so it's refused.
    QTest::newRow("after midnight") << QStringLiteral("08:00") << QStringLiteral("00:30");
  }
  void aSaveIsRefusedBeforeItIsSent() {
    QFETCH(QString, firstSlot);
    QFETCH(QString, closing);
    // The times are stored on the court first, so the form opens with them and no time has to be
    // picked.
    changeCourt(1, {{QStringLiteral("first_slot_time"), firstSlot},
                    {QStringLiteral("last_slot_end_time"), closing}});
    auto panel = openScreen(*standin_, routes::courtEdit(QStringLiteral("club-demo-court-1")));
    QVERIFY(panel);
    CourtFormScreen *form = openForm(*panel);
    QVERIFY(form);
    clickSave(form);
    QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(),
                 QStringLiteral("El cierre debe ser posterior al primer turno"));
    // The one PUT is the change made above; the form added none.
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("PUT"), courtPath(1)).size(), 1);
    QCOMPARE(panel->topPage(), form);
  }

  void aFailedSaveKeepsTheForm() {
    // Only the first PUT on this court fails. The "detail" text is what the snack bar must show.
    QVERIFY(standin_->fail(
        courtPath(1), 409,
        QJsonObject{{QStringLiteral("detail"), QStringLiteral("Ya hay una cancha con ese nombre")}},
        QStringLiteral("PUT"), 1));
    auto panel = openScreen(*standin_, routes::courtEdit(QStringLiteral("club-demo-court-1")));
    QVERIFY(panel);
    CourtFormScreen *form = openForm(*panel);
    QVERIFY(form);
    // Nothing was edited, yet the form still sends the court, which is how it meets the prepared
    // failure.
    clickSave(form);
    QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(),
                 QStringLiteral("Ya hay una cancha con ese nombre"));
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    // The form has to be usable again after the failure, not stuck waiting.
    QTRY_VERIFY(!save->isBusy());
    QCOMPARE(panel->topPage(), form);
    FIND_CHILD(TextField, name, form, "courtNameTextField");
    QCOMPARE(name->text(), QStringLiteral("Cancha 1"));
  }

  void aDeleteIsAskedFirst_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("deletes");
    QTest::addColumn<int>("courtsLeft");
    QTest::newRow("cancelled") << false << 0 << 4;
    QTest::newRow("confirmed") << true << 1 << 3;
  }
  void aDeleteIsAskedFirst() {
    QFETCH(bool, confirmed);
    QFETCH(int, deletes);
    QFETCH(int, courtsLeft);
    auto panel = openScreen(*standin_, routes::courtEdit(QStringLiteral("club-demo-court-2")));
    QVERIFY(panel);
    CourtFormScreen *form = openForm(*panel);
    QVERIFY(form);
    // The answer has to be ready before the click, because the test never presses a button in the
    // dialog itself.
    confirm_destructive_seam::setNextAnswer(confirmed);
    FIND_CHILD(QWidget, remove, form, "deleteCourtButton");
    // The button isn't ready at once on an opened form, and a click on a disabled one would do
    // nothing.
    QTRY_VERIFY(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
    const auto asked = *confirm_destructive_seam::lastRequest();
    QCOMPARE(asked.title, QStringLiteral("Eliminar cancha"));
    QCOMPARE(asked.confirmLabel, QStringLiteral("Eliminar"));
    // Only the beginning is compared, so the rest of the warning can change without breaking the
    // test.
    QVERIFY(asked.message.startsWith(QStringLiteral("¿Eliminar esta cancha?\n\nVas a perder")));
    if (confirmed) {
      QTRY_COMPARE(panel->router().location(), routes::courts());
      auto *screen = waitForPage<CourtsScreen>(*panel);
      QVERIFY(screen);
      FIND_CHILD(CourtsGrid, grid, screen);
      QTRY_COMPARE(grid->cards().size(), courtsLeft);
    } else {
      // Nothing was sent: the list below the form is still the club's four courts.
      QTRY_VERIFY(remove->isEnabled());
      QCOMPARE(panel->topPage(), form);
    }
    // Checked in both cases: one request after a yes, none after a no. By then the confirmed case
    // has the shorter list on screen and the cancelled one has its button enabled again.
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("DELETE"), courtPath(2)).size(), deletes);
  }

  void screenshots() {
    const QString shotDir = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR");
    if (shotDir.isEmpty()) {
      // Without a directory there is nothing to do, so the test is reported as skipped, not
      // passed.
      QSKIP("QUORVANE_SCREENSHOT_DIR not set");
    }
    auto panel = openScreen(*standin_, routes::courts());
    QVERIFY(panel);
    auto *screen = waitForPage<CourtsScreen>(*panel);
    QVERIFY(screen);
    FIND_CHILD(CourtsGrid, grid, screen);
    QTRY_COMPARE(grid->cards().size(), 4);
    // The window has to be exposed before it's grabbed, so that the picture shows a window really
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(panel->window()));
    // save() returns false when the file can't be written, so a directory that doesn't exist fails
    // the test.
    QVERIFY(panel->window()->grab().save(shotDir + QStringLiteral("/courts_1280x720.png")));
    panel->router().go(routes::courtEdit(QStringLiteral("club-demo-court-1")));
    QVERIFY(openForm(*panel));
    QVERIFY(panel->window()->grab().save(shotDir + QStringLiteral("/court_form_1280x720.png")));
  }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCourtsScreens)
#include "test_courts_screens.moc"

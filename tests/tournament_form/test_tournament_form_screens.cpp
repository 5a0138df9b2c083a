// The tournament form and its kind picker on the real panel against the stand-in's demo club.
#include "core/platform/clock.h"
#include "core/router/router.h"
#include "screens/tournaments/available_players_card.h"
#include "screens/tournaments/group_windows_editor.h"
#include "screens/tournaments/kind_settings_editor.h"
#include "screens/tournaments/tournament_form_screen.h"
#include "screens/tournaments/tournament_type_picker_screen.h"
#include "screens/tournaments/tournaments_routes.h"
#include "screens/tournaments/tournaments_screen.h"
#include "support/demo_standin.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/page_leaving.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/collapsible_section.h"
#include "widgets/confirm_destructive.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/list_tile_card.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_scale.h"
#include "widgets/text_field.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QSet>

namespace {

const QString tournamentsPath = QStringLiteral("/api/clubs/club-demo/tournaments");

// A set drops the order of the keys, so comparing two of them fails on a missing key and on an
// extra one alike.
QSet<QString> keysOf(const QJsonObject &body) {
  const QStringList keys = body.keys();
  return QSet<QString>(keys.begin(), keys.end());
}

} // namespace

class TestTournamentFormScreens : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // The demo tournament of that name, as the stand-in keeps it.
  QJsonObject demoTournament(const QString &name) {
    const QJsonArray list = standin_.send("GET", tournamentsPath).json().toArray();
    for (const QJsonValue item : list) {
      if (item.toObject().value("name").toString() == name) {
        return item.toObject();
      }
    }
    // With no match, reading "id" from the result gives an empty string. The test of the late save
    // relies on that to poll until the tournament exists.
    return {};
  }
  // Takes away the club's tournaments of a kind, as another device of the club would.
  void deleteKind(const QString &kind) {
    const QJsonArray list = standin_.send("GET", tournamentsPath).json().toArray();
    for (const QJsonValue item : list) {
      // Matches on the kind and not the name, so no tournament of that kind is left for a new form
      // to copy.
      if (item.toObject().value("kind").toString() == kind) {
        const StandinReply answer = standin_.send(
            "DELETE", tournamentsPath + QLatin1Char('/') + item.toObject().value("id").toString());
        // Whole-number division accepts every 2xx answer: 204 / 100 is 2, 404 / 100 is 4. A
        // failure here returns from this helper only; the test is marked as failed, but its body
        // runs on.
        QVERIFY2(answer.status / 100 == 2, answer.body.constData());
      }
    }
  }

  // Only for forms that get as far as showing their data. Tests that look at the loading or empty
  // phase use waitForPage instead. Callers check the pointer before using it.
  static TournamentFormScreen *openedForm(OpenedScreen &opened) {
    return waitForLoadedPage<TournamentFormScreen>(*opened);
  }
  static void clickSave(QWidget *form) {
    FIND_CHILD(MaterialButton, saveButton, form, "saveButton");
    QTest::mouseClick(saveButton, Qt::LeftButton);
  }
  // The end falls one day after the start, so the form's check on the order of the dates passes.
  // From 5 March the days would be 15 and 16 March.
  static void giveDates(TournamentFormScreen *form) {
    form->pickDay(QStringLiteral("start"), Clock::today().addDays(10));
    form->pickDay(QStringLiteral("end"), Clock::today().addDays(11));
  }

  // Gives the form its days and presses "Crear torneo", once it can be pressed; the body the
  // stand-in got, or an empty one.
  QJsonObject createdWithDates(TournamentFormScreen *form) {
    // The dates come first because the button of a new form stays disabled without them, and the
    // wait below would run out.
    giveDates(form);
    auto *save = form->findChild<MaterialButton *>(QStringLiteral("saveButton"));
    // The record is cleared before the press, so the single POST awaited below can only come from
    // this save.
    if (!standin_->clearRequests() || !waitUntil([save] { return save->isEnabled(); })) {
      return {};
    }
    clickSave(form);
    // Filled afresh on each poll. The wait's own result is dropped because the size check after it
    // tells success from a timeout, which callers see as an empty body.
    QList<QJsonObject> posts;
    (void)waitUntil([&] {
      posts = bodiesOf(*standin_, QStringLiteral("POST"), tournamentsPath);
      return posts.size() == 1;
    });
    return posts.size() == 1 ? posts.first() : QJsonObject();
  }

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void aNewLeagueStartsFromTheDefaultsAndTheDay() {
    // With a league left in the club the form would copy it, and the values checked below would be
    // that league's and not the form's own defaults.
    deleteKind(QStringLiteral("league"));
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    // Pinned before the form opens, since the suggested name is built from the current day: 5
    // March 2026 gives "Liga 5 de marzo".
    const PinnedClock clock(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    QVERIFY(opened.go(routes::newTournamentOfKind(QStringLiteral("league"))));
    TournamentFormScreen *form = openedForm(opened);
    QVERIFY(form);
    FIND_CHILD(TextField, name, form, "tournamentNameTextField");
    FIND_CHILD(QLabel, banner, form, "kindBannerLabel");
    QCOMPARE(name->text(), QStringLiteral("Liga 5 de marzo"));
    QCOMPARE(banner->text(), QStringLiteral("Liga"));
    FIND_CHILD(AppBar, appBar, form);
    QCOMPARE(appBar->title(), QStringLiteral("Nuevo torneo"));
    // None of these values come from a tournament, as the club has no league left. They are what
    // the form starts with by itself.
    const TournamentFormState &state = form->state();
    QCOMPARE(state.categoryMode, QStringLiteral("single"));
    QCOMPARE(state.categoryMin, 5);
    QCOMPARE(state.matchDurationMinutes, 90);
    QVERIFY(state.allowSolo);
    QCOMPARE(state.currency, QStringLiteral("ARS"));
    // Nothing to save yet: no dates, no capacity, no price.
    FIND_CHILD(MaterialButton, saveButton, form, "saveButton");
    QVERIFY(!saveButton->isEnabled());
  }

  void aNewEliminationShowsTheCapacityOfItsDraw() {
    // Without an elimination to copy, the capacity rests on the default draw alone.
    deleteKind(QStringLiteral("single_elimination"));
    OpenedScreen opened =
        openScreen(*standin_, routes::newTournamentOfKind(QStringLiteral("single_elimination")));
    QVERIFY(opened);
    TournamentFormScreen *form = openedForm(opened);
    QVERIFY(form);
    FIND_CHILD(QLabel, cupo, form, "cupoLabel");
    QTRY_COMPARE(cupo->text(), QStringLiteral("Cupo: 16 parejas"));
    FIND_CHILD(TextField, maxPairsTextField, form, "maxPairsTextField");
    // The capacity of an elimination follows from its draw, so the field for typing it is hidden
    // and only the label shows the number.
    QVERIFY(!maxPairsTextField->isVisible());
  }

  // "Copa Primavera", the elimination a new one copies, keeps no "draw_size": the form shows the
  // draw its editor shows, and saves that capacity.
  void aCopiedEliminationWithoutADrawTakesTheDrawItShows() {
    // Guards the premise: if the demo tournament gained a "draw_size", the rest would pass without
    // testing the case of a missing one.
    QVERIFY(!demoTournament(QStringLiteral("Copa Primavera"))
                 .value("settings")
                 .toObject()
                 .contains("draw_size"));
    OpenedScreen opened =
        openScreen(*standin_, routes::newTournamentOfKind(QStringLiteral("single_elimination")));
    QVERIFY(opened);
    TournamentFormScreen *form = openedForm(opened);
    QVERIFY(form);
    // Waits until the copied settings are in the state. Tests that have a tournament to copy do
    // this before they change or save anything.
    QTRY_COMPARE(form->state().settingsVersion, 1);
    FIND_CHILD(QLabel, cupo, form, "cupoLabel");
    QTRY_COMPARE(cupo->text(), QStringLiteral("Cupo: 16 parejas"));
    const QJsonObject body = createdWithDates(form);
    QVERIFY(!body.isEmpty());
    // The number sent is the one the label showed, although the copied settings hold no draw to
    // take it from.
    QCOMPARE(body.value("max_pairs").toInt(), 16);
  }

  void aCreateCopiesTheFirstOfItsKindAndSendsTheWholeBody() {
    const QJsonObject source = demoTournament(QStringLiteral("Torneo Apertura de Otoño"));
    // The source must have windows, or their absence from the copy, checked below, would prove
    // nothing.
    QVERIFY(source.value("settings").toObject().contains("group_windows"));
    OpenedScreen opened =
        openScreen(*standin_, routes::newTournamentOfKind(QStringLiteral("groups_playoff")));
    QVERIFY(opened);
    TournamentFormScreen *form = openedForm(opened);
    QVERIFY(form);
    QTRY_COMPARE(form->state().settingsVersion, 1);
    QVERIFY(!form->state().settings.contains("group_windows"));
    QCOMPARE(form->state().settings.value("group_size").toInt(), 4);
    QCOMPARE(form->state().prizes.size(), 2);
    // The price is kept as typed text with a dot for the thousands. "30.000" is 30000 units, sent
    // further down as 3000000 cents.
    QCOMPARE(form->state().pairPriceText, QStringLiteral("30.000"));
    // The dates of the source are not copied, which is why the test has to give the form its days
    // before it can save.
    QVERIFY(!form->state().startsAt);
    // The copy left its groups count out: the form's own settings give the capacity.
    QVERIFY(form->kindSettings());
    // Emits the editor's signal directly, in place of clicks in its widgets. Four groups of four
    // give the 16 pairs the label must show; the qualifiers, 2 x 4 = 8, don't set the capacity.
    emit form->kindSettings()->changed(
        QJsonObject{{"group_size", 4}, {"groups_count", 4}, {"qualifiers_per_group", 2}});
    FIND_CHILD(QLabel, cupo, form, "cupoLabel");
    QTRY_COMPARE(cupo->text(), QStringLiteral("Cupo: 16 parejas"));
    const QJsonObject body = createdWithDates(form);
    QVERIFY(!body.isEmpty());
    // The whole set is compared, so a field added to or dropped from the create body has to be
    // changed here too. Keys sent with a null value count as present.
    const QSet<QString> expected{"name",
                                 "kind",
                                 "settings",
                                 "category_mode",
                                 "min_category_level",
                                 "max_category_level",
                                 "category_sum",
                                 "gender_type",
                                 "starts_at",
                                 "ends_at",
                                 "inscription_deadline",
                                 "max_pairs",
                                 "allow_solo_registration",
                                 "match_duration_minutes",
                                 "scheduling_mode",
                                 "price_per_pair_cents",
                                 "price_per_player_cents",
                                 "currency",
                                 "prizes",
                                 "waitlist_enabled",
                                 "waitlist_offer_ttl_minutes",
                                 "checkin_opens_minutes_before",
                                 "checkin_closes_minutes_before"};
    QCOMPARE(keysOf(body), expected);
    QCOMPARE(body.value("waitlist_enabled").toBool(), true);
    QCOMPARE(body.value("waitlist_offer_ttl_minutes").toInt(), 120);
    QCOMPARE(body.value("checkin_opens_minutes_before").toInt(), 120);
    QCOMPARE(body.value("checkin_closes_minutes_before").toInt(), 0);
    QCOMPARE(body.value("max_pairs").toInt(), 16);
    QCOMPARE(body.value("price_per_pair_cents").toInteger(), 3000000);
    // isNull() is false for a key that isn't there, so this asks for an explicit null and not just
    // a missing sum.
    QVERIFY(body.value("category_sum").isNull());
    QVERIFY(!body.value("settings").toObject().contains("group_windows"));
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Torneo creado. Subí una imagen para promocionarlo."));
    QTRY_VERIFY(opened.router().location().startsWith(QStringLiteral("/tournaments/club-demo-")));
    QVERIFY(!opened.router().location().endsWith(QStringLiteral("/edit")));
  }

  void anEditSendsNoStatusNorFormatAndGoesToTheList() {
    const QJsonObject league = demoTournament(QStringLiteral("Liga de los Jueves"));
    const QString id = league.value("id").toString();
    OpenedScreen opened = openScreen(*standin_, routes::tournamentEdit(id));
    QVERIFY(opened);
    TournamentFormScreen *form = openedForm(opened);
    QVERIFY(form);
    FIND_CHILD(TextField, name, form, "tournamentNameTextField");
    QCOMPARE(name->text(), QStringLiteral("Liga de los Jueves"));
    FIND_CHILD(AppBar, appBar, form);
    QCOMPARE(appBar->title(), QStringLiteral("Editar torneo"));
    FIND_CHILD(MaterialButton, saveButton, form, "saveButton");
    // Unlike a new form, this one needs no dates from the test: the loaded tournament already
    // fills what a save requires.
    QTRY_VERIFY(saveButton->isEnabled());
    QVERIFY(standin_->clearRequests());
    // Moves the cursor to the end without selecting, so the typed " 2" is appended to the name and
    // doesn't replace it.
    name->lineEdit()->end(false);
    QTest::keyClicks(name->lineEdit(), QStringLiteral(" 2"));
    clickSave(form);
    const QString path = tournamentsPath + QLatin1Char('/') + id;
    // An edit goes to the tournament's own path, not to the list's path that a create posts to.
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("PUT"), path).size(), 1);
    const QJsonObject body = bodiesOf(*standin_, QStringLiteral("PUT"), path).first();
    QCOMPARE(body.value("name").toString(), QStringLiteral("Liga de los Jueves 2"));
    // The key must be there and hold null. Both halves are checked because an absent key and a
    // null one are different bodies.
    QVERIFY(body.contains("status") && body.value("status").isNull());
    QVERIFY(!body.contains("format"));
    // The waitlist switch belongs to the create body only; the test above expects it there.
    QVERIFY(!body.contains("waitlist_enabled"));
    QCOMPARE(body.value("price_per_pair_cents").toInteger(), 3000000);
    QCOMPARE(body.value("price_per_player_cents").toInteger(), 1500000);
    QTRY_COMPARE(opened.router().location(), routes::tournaments());
    // An edit returns to the list without a message, where a create announces itself in the snack
    // bar.
    QCOMPARE(SnackBarHost::of(opened.window())->currentText(), QString());
  }

  void anEditOfATournamentTheListLacksSavesNothing() {
    OpenedScreen opened =
        openScreen(*standin_, routes::tournamentEdit(QStringLiteral("club-demo-nope")));
    QVERIFY(opened);
    // Waits for the page only, not for its data: with an unknown id the form ends in the empty
    // phase and never has a tournament to show.
    auto *form = waitForPage<TournamentFormScreen>(*opened);
    QVERIFY(form);
    FIND_CHILD(AsyncContent, content, form, "tournamentFormContent");
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::empty);
    QCOMPARE(content->emptyTitleLabel()->text(), QStringLiteral("No se encontró el torneo"));
    QVERIFY(!form->canSave());
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), tournamentsPath), 0);
  }

  // A new form waits for the club's tournaments, which it copies: until then nothing of it
  // can be saved, however the person presses.
  void aNewFormSavesNothingBeforeTheListIsThere() {
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    // The hold is set before the screen opens. Set later, the list could already have passed and
    // the loading phase would be missed.
    proxy.holdRequests("GET", tournamentsPath);
    OpenedScreen opened =
        openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                          routes::newTournamentOfKind(QStringLiteral("groups_playoff")));
    QVERIFY(opened);
    auto *form = waitForPage<TournamentFormScreen>(*opened);
    QVERIFY(form);
    // At least one, since the test only needs the list to be held and not how often it was asked
    // for.
    QTRY_VERIFY(proxy.heldCount() >= 1);
    FIND_CHILD(AsyncContent, content, form, "tournamentFormContent");
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::loading);
    FIND_CHILD(MaterialButton, saveButton, form, "saveButton");
    QVERIFY(!saveButton->isEnabled());
    // Checked apart from the button, so that the form itself refuses a save and not only its
    // disabled button.
    QVERIFY(!form->canSave());
    proxy.release();
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
  }

  void leavingAChangedEditAsksFirst_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("changed");
    // Empty when no question is expected, false when the person stays and true when they drop the
    // change. Two ways of leaving with three rows each make six runs.
    QTest::addColumn<std::optional<bool>>("answer");
    QTest::addColumn<bool>("leaves");
    for (const char *way : {"back", "side navigation"}) {
      QTest::addRow("%s, unchanged", way) << way << false << std::optional<bool>() << true;
      QTest::addRow("%s, kept", way) << way << true << std::optional<bool>(false) << false;
      QTest::addRow("%s, dropped", way) << way << true << std::optional<bool>(true) << true;
    }
  }
  void leavingAChangedEditAsksFirst() {
    QFETCH(QString, way);
    QFETCH(bool, changed);
    QFETCH(std::optional<bool>, answer);
    QFETCH(bool, leaves);
    // The seam's answer and last request are shared by all rows. Without a reset, a question asked
    // in one row would look like one asked in the next.
    confirm_destructive_seam::reset();
    const QString id = demoTournament(QStringLiteral("Liga de los Jueves")).value("id").toString();
    OpenedScreen opened = openScreen(*standin_, routes::tournamentEdit(id));
    QVERIFY(opened);
    // Leaving deletes the page. A QPointer turns null then, which is what the wait below looks
    // for; a plain pointer would dangle.
    QPointer<TournamentFormScreen> form = openedForm(opened);
    QVERIFY(form);
    FIND_CHILD(TextField, name, form, "tournamentNameTextField");
    QTRY_COMPARE(name->text(), QStringLiteral("Liga de los Jueves"));
    if (changed) {
      name->lineEdit()->end(false);
      QTest::keyClicks(name->lineEdit(), QStringLiteral(" 2"));
    }
    // The answer has to be in place before the page is left, since the question comes up during
    // the leaving.
    confirm_destructive_seam::setNextAnswer(answer);
    QVERIFY(leavePageBy(form, opened.window(), way, QStringLiteral("tournaments")));
    if (leaves) {
      QTRY_VERIFY(form.isNull());
    } else {
      // Waits for the question first: the route and the text are unchanged before it too, so
      // checking them alone could pass too early.
      QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
      QCOMPARE(opened.router().location(), routes::tournamentEdit(id));
      QCOMPARE(name->text(), QStringLiteral("Liga de los Jueves 2"));
    }
    // Holds for every row: a changed form asks, and an unchanged one leaves without a question.
    QCOMPARE(confirm_destructive_seam::lastRequest().has_value(), changed);
    confirm_destructive_seam::reset();
  }

  void aCheckThatFailsShowsItsMessageAndSendsNothing() {
    OpenedScreen opened =
        openScreen(*standin_, routes::newTournamentOfKind(QStringLiteral("league")));
    QVERIFY(opened);
    TournamentFormScreen *form = openedForm(opened);
    QVERIFY(form);
    QTRY_COMPARE(form->state().settingsVersion, 1);
    form->pickDay(QStringLiteral("start"), Clock::today().addDays(10));
    // Two days before the start. The button is still enabled, as both dates are given; their order
    // is checked only on the press.
    form->pickDay(QStringLiteral("end"), Clock::today().addDays(8));
    FIND_CHILD(MaterialButton, saveButton, form, "saveButton");
    QTRY_VERIFY(saveButton->isEnabled());
    QVERIFY(standin_->clearRequests());
    clickSave(form);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("La fecha de fin no puede ser anterior al inicio"));
    // Checked after the message has appeared, when the press has been dealt with, so a count of
    // zero means the form stopped the save itself.
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), tournamentsPath), 0);
  }

  void aRefusedSaveSaysWhyAndKeepsTheForm() {
    // Limited to POST because the form reads the list from the same path. Failing the GET as well
    // would keep the form from loading.
    QVERIFY(standin_->fail(tournamentsPath, 422,
                           QJsonObject{{"detail", "Ya hay un torneo con ese nombre"}},
                           QStringLiteral("POST"), 1));
    OpenedScreen opened =
        openScreen(*standin_, routes::newTournamentOfKind(QStringLiteral("league")));
    QVERIFY(opened);
    TournamentFormScreen *form = openedForm(opened);
    QVERIFY(form);
    QTRY_COMPARE(form->state().settingsVersion, 1);
    giveDates(form);
    FIND_CHILD(MaterialButton, saveButton, form, "saveButton");
    QTRY_VERIFY(saveButton->isEnabled());
    clickSave(form);
    // The text is the "detail" of the refusal, shown as the service sent it.
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Ya hay un torneo con ese nombre"));
    // The button has to stop being busy after a refusal, so that the person can correct the form
    // and press again.
    QTRY_VERIFY(!saveButton->isBusy());
    QCOMPARE(opened.router().location(), routes::newTournamentOfKind(QStringLiteral("league")));
  }

  // The form closed with its own back button while the service still held the save: the list
  // shows the new tournament once the answer comes.
  void aTournamentSavedAfterItsFormClosedShowsInTheList() {
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    OpenedScreen opened = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                            routes::tournaments());
    QVERIFY(opened);
    QVERIFY(waitForLoadedPage<TournamentsScreen>(*opened));
    QVERIFY(opened.go(routes::newTournamentOfKind(QStringLiteral("league"))));
    // The list stays at the bottom of the stack under the form. It is this page that must take in
    // the new tournament later.
    QCOMPARE(opened.router().stackLocations().first(), routes::tournaments());
    TournamentFormScreen *form = openedForm(opened);
    QVERIFY(form);
    QTRY_COMPARE(form->state().settingsVersion, 1);
    FIND_CHILD(TextField, name, form, "tournamentNameTextField");
    const QString saved = QStringLiteral("Copa de la Tarde");
    // Selecting all first makes the typed name replace the suggested one, so the tournament can be
    // found by exactly this name.
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), saved);
    QTRY_COMPARE(form->state().name, saved);
    giveDates(form);
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    QTRY_VERIFY(save->isEnabled());
    // Held only now, and only for POST, so that the list and the form could load through the same
    // proxy.
    proxy.holdRequests("POST", tournamentsPath);
    clickSave(form);
    // The save must have reached the proxy before the form is closed, or the test would cover
    // leaving a form that sent nothing.
    QTRY_COMPARE(proxy.heldCount(), 1);

    FIND_CHILD(QWidget, back, form, "backButton");
    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_COMPARE(opened.router().location(), routes::tournaments());
    auto *list = waitForPage<TournamentsScreen>(*opened);
    QVERIFY(list);
    // Counted while the POST is still held, so the new tournament can't be among these rows yet.
    const int before = list->list()->rows()->rowCount();
    proxy.release();
    QString id;
    QTRY_VERIFY(!(id = demoTournament(saved).value("id").toString()).isEmpty());
    QTRY_VERIFY(list->list()->rows()->indexOf(id).isValid());
    // Exactly one more row: the late answer must not add the tournament twice.
    QCOMPARE(list->list()->rows()->rowCount(), before + 1);
  }

  void groupWindowsSurviveTheEditorsChangesAndAreSaved() {
    const QJsonObject groups = demoTournament(QStringLiteral("Torneo Apertura de Otoño"));
    const QString id = groups.value("id").toString();
    OpenedScreen opened = openScreen(*standin_, routes::tournamentEdit(id));
    QVERIFY(opened);
    TournamentFormScreen *form = openedForm(opened);
    QVERIFY(form);
    GroupWindowsEditor *windows = form->groupWindowsEditor();
    QTRY_COMPARE(windows->windowCards().size(), 2);
    // The settings editor sends an empty "group_windows" with its change. The form must take the
    // new group size but keep the two windows of its own editor.
    emit form->kindSettings()->changed(
        QJsonObject{{"group_size", 5}, {"groups_count", 4}, {"group_windows", QJsonArray{}}});
    QTRY_COMPARE(form->state().settings.value("group_size").toInt(), 5);
    QCOMPARE(form->state().settings.value("group_windows").toArray().size(), 2);
    QTRY_VERIFY(!windows->suggestionChips().isEmpty());
    QTest::mouseClick(windows->suggestionChips().first(), Qt::LeftButton);
    QTRY_COMPARE(windows->windowCards().size(), 3);
    // Three windows: no more suggestions.
    QTRY_VERIFY(windows->suggestionChips().isEmpty());
    QVERIFY(standin_->clearRequests());
    clickSave(form);
    const QString path = tournamentsPath + QLatin1Char('/') + id;
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("PUT"), path).size(), 1);
    const QJsonObject settings =
        bodiesOf(*standin_, QStringLiteral("PUT"), path).first().value("settings").toObject();
    // Two windows loaded and one added from a suggestion make three, saved together with the group
    // size changed in the other editor.
    QCOMPARE(settings.value("group_windows").toArray().size(), 3);
    QCOMPARE(settings.value("group_size").toInt(), 5);
  }

  void theAvailablePlayersCardCountsAndHandsBackASuggestion() {
    OpenedScreen opened =
        openScreen(*standin_, routes::newTournamentOfKind(QStringLiteral("league")));
    QVERIFY(opened);
    TournamentFormScreen *form = openedForm(opened);
    QVERIFY(form);
    QTRY_COMPARE(form->state().settingsVersion, 1);
    AvailablePlayersCard *card = form->availablePlayersCard();
    FIND_CHILD(CollapsibleSection, section, form, "availablePlayersSection");
    QTest::mouseClick(section->headerButton(), Qt::LeftButton);
    // Without dates there is nothing to ask the service, so the opened card shows its empty phase.
    QCOMPARE(card->content()->phase(), AsyncContent::Phase::empty);
    FIND_CHILD(TextField, capacity, form, "maxPairsTextField");
    capacity->lineEdit()->selectAll();
    // A pair is two players, so 500 pairs lead to the 1000 players the card recommends below.
    QTest::keyClicks(capacity->lineEdit(), QStringLiteral("500"));
    giveDates(form);
    QTRY_VERIFY(card->activeQuery().has_value());
    QTRY_COMPARE(card->content()->phase(), AsyncContent::Phase::data);
    QVERIFY(card->countLabel()->text().endsWith(QStringLiteral(" jugadores disponibles")));
    QCOMPARE(card->genderChips().size(), 2);
    // The stand-in's club never has a thousand players: the card suggests.
    QCOMPARE(card->verdictLabel()->text(), QStringLiteral("Recomendado: al menos 1000"));
    const QList<MaterialButton *> applies =
        card->findChildren<MaterialButton *>(QStringLiteral("applySuggestionButton"));
    QVERIFY(!applies.isEmpty());
    // Copied by value, because applying the suggestion changes the end in the state. For an end at
    // 23:59 three hours behind UTC, the UTC day is already the next one, and the new end falls
    // eight local days later.
    const QDateTime endBefore = *form->state().endsAt;
    QTest::mouseClick(applies.last(), Qt::LeftButton);
    // The stand-in extends the end's day as sent, in UTC, by a week; the form ends that day.
    QTRY_COMPARE(*form->state().endsAt,
                 QDateTime(endBefore.toUTC().date().addDays(7), QTime(23, 59)));
  }

  void thePickerShowsTheFiveKindsAndOpensTheForm() {
    OpenedScreen opened = openScreen(*standin_, routes::newTournament());
    QVERIFY(opened);
    auto *picker = waitForPage<TournamentTypePickerScreen>(*opened);
    QVERIFY(picker);
    QCOMPARE(picker->kindCards().size(), 5);
    QCOMPARE(picker->kindCards().first()->accessibleName(), QStringLiteral("Eliminación directa"));
    QCOMPARE(picker->kindCards().last()->accessibleName(), QStringLiteral("Super N"));
    // The third card, counting from zero, is the one whose route and banner are checked below.
    picker->kindCards().at(2)->activate();
    auto *form = waitForPage<TournamentFormScreen>(*opened);
    QVERIFY(form);
    QCOMPARE(opened.router().location(), routes::newTournamentOfKind(QStringLiteral("americano")));
    FIND_CHILD(AppBar, appBar, form);
    QCOMPARE(appBar->title(), QStringLiteral("Nuevo torneo"));
    FIND_CHILD(QLabel, kindBannerLabel, form, "kindBannerLabel");
    QTRY_COMPARE(kindBannerLabel->text(), QStringLiteral("Americano"));
    opened.router().pop();
    // Compares pointers, so going back must show the same picker again and not a new one. The cast
    // gives both sides the same type for QCOMPARE.
    QTRY_COMPARE(opened.topPage(), static_cast<QWidget *>(picker));
  }
};

// Makes the main function with its application object. The .moc include after it is needed because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestTournamentFormScreens)
#include "test_tournament_form_screens.moc"

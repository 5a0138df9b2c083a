// The registrations and the available players on the tournament page, on the real panel
// against the stand-in's demo club: the list with its count and groups, a cancellation, a
// registration made at the desk, and a suggestion saved on the tournament.
#include "core/json/iso_time.h"
#include "core/ui/debouncer.h"
#include "screens/tournaments/available_players_card.h"
#include "screens/tournaments/detail/bracket_section.h"
#include "screens/tournaments/detail/collapsible_group.h"
#include "screens/tournaments/detail/tournament_detail_screen.h"
#include "screens/tournaments/registrations/admin_register_sheet.h"
#include "screens/tournaments/registrations/candidates_section.h"
#include "screens/tournaments/registrations/pair_number_grid.h"
#include "screens/tournaments/registrations/registration_tile.h"
#include "screens/tournaments/registrations/registrations_section.h"
#include "screens/tournaments/registrations/windows_summary.h"
#include "screens/tournaments/tournaments_routes.h"
#include "support/demo_standin.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "support/window_messages.h"
#include "widgets/async_content.h"
#include "widgets/bottom_sheet.h"
#include "widgets/confirm_destructive.h"
#include "widgets/elided_label.h"
#include "widgets/material_button.h"
#include "widgets/pill.h"
#include "widgets/segmented_button.h"
#include "widgets/snack_bar.h"
#include "widgets/status_badge.h"
#include "widgets/text_field.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace {

const QString clubPath = QStringLiteral("/api/clubs/club-demo");

// Without a part there is no trailing slash, which gives the address of the tournament itself, as
// used for a PUT. With one, tournamentPath("x", "bracket") ends in "/tournaments/x/bracket".
// Faults, delays and request counts are matched on these strings, so they must equal what the
// panel asks for.
QString tournamentPath(const QString &id, const QString &part = {}) {
  return clubPath + QStringLiteral("/tournaments/") + id +
         (part.isEmpty() ? QString() : QLatin1Char('/') + part);
}

// Local time. It is turned into UTC when sent, so the expected dates below are also built from
// this value and hold in whatever time zone the test runs.
const QDateTime start(QDate(2027, 4, 10), QTime(9, 0));

// Uses the full text of the name and not what is drawn, since the label may shorten it with an
// ellipsis when the window is narrow.
QStringList texts(const QList<RegistrationTile *> &tiles) {
  QStringList shown;
  for (RegistrationTile *tile : tiles) {
    shown << tile->nameLabel()->fullText() + QStringLiteral(" · ") + tile->badge()->label();
  }
  return shown;
}

// A picture of the window for a person to look at: build/…/tests/tournament_registrations/
// registration_shots.
bool savePicture(QWidget *window, const QString &name) {
  const QString shots =
      QCoreApplication::applicationDirPath() + QStringLiteral("/registration_shots");
  // mkpath also succeeds when the folder is already there, so a second run overwrites its
  // pictures. The result is false if either the folder or the file cannot be written.
  return QDir().mkpath(shots) && window->grab().save(shots + QLatin1Char('/') + name);
}

} // namespace

class TestRegistrationsPage : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  // Used where a candidates section is built by itself, without a tournament page around it.
  ActionBusy busy_;

  // A tournament made on the service as another device of the club would.
  QString createTournament(const QJsonObject &extra) {
    // An open league with both dates, levels 4 to 5 and room for single players. extra replaces
    // these values key by key; an explicit null for ends_at makes a tournament without an end. The
    // returned id is empty if the answer carried none.
    QJsonObject body{{"name", "Copa de Invierno"},
                     {"kind", "league"},
                     {"settings", QJsonObject{}},
                     {"status", "open"},
                     {"category_mode", "range"},
                     {"min_category_level", 4},
                     {"max_category_level", 5},
                     {"gender_type", "masculino"},
                     {"starts_at", toUtcIsoString(start)},
                     {"ends_at", toUtcIsoString(start.addDays(1))},
                     {"allow_solo_registration", true}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
      body.insert(it.key(), it.value());
    }
    return standin_.send("POST", clubPath + QStringLiteral("/tournaments"), body)
        .object()
        .value("id")
        .toString();
  }

  // The number goes into both names, so "Ana 3 y Bruno 3" can be traced to the third call. An
  // empty partner name in extra registers a player who is looking for a partner. The returned id
  // is the one cancel() needs.
  QString registerPair(const QString &id, int n, const QJsonObject &extra = {}) {
    QJsonObject body{{"payment_method", "skip"},
                     {"holder_external_name", QStringLiteral("Ana %1").arg(n)},
                     {"partner_external_name", QStringLiteral("Bruno %1").arg(n)}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
      body.insert(it.key(), it.value());
    }
    return standin_.send("POST", tournamentPath(id, "admin-register"), body)
        .object()
        .value("id")
        .toString();
  }

  void cancel(const QString &id, const QString &registrationId) {
    standin_.send("POST", tournamentPath(id, "registrations/" + registrationId + "/cancel"),
                  QJsonObject{});
  }

  // The page of the tournament with its registrations shown.
  RegistrationsSection *openSection(OpenedScreen &opened, const QString &id) {
    // opened belongs to the caller because it holds the window; the returned section is a part of
    // that window and must not be used after it. The result is null when the screen did not open
    // or the list did not load within ten seconds. An error also ends in null, so a test of a
    // failed list has to open the screen itself.
    opened = openScreen(*standin_, routes::tournamentDetail(id));
    if (!opened) {
      return nullptr;
    }
    auto *page = opened.screenAs<TournamentDetailScreen>();
    RegistrationsSection *section = page ? page->registrationsSection() : nullptr;
    const bool loaded = section && waitUntil(
                                       [&] {
                                         const auto phase = section->content()->phase();
                                         return phase == AsyncContent::Phase::data ||
                                                phase == AsyncContent::Phase::empty;
                                       },
                                       10000);
    return loaded ? section : nullptr;
  }

  BottomSheet *openSheet(OpenedScreen &opened, RegistrationsSection *section) {
    section->registerButton()->click();
    BottomSheet *sheet = nullptr;
    (void)waitUntil(
        [&] {
          // The assignment inside the condition is meant: each try stores what it found, and the
          // wait ends at the first sheet that exists. A timeout leaves sheet null, which is why
          // the result of the wait can be dropped and callers check the pointer.
          return (sheet = opened.window()->findChild<BottomSheet *>(
                      QStringLiteral("adminRegisterBottomSheet"))) != nullptr;
        },
        10000);
    return sheet;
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

  void theHeaderCountsWhoIsStillIn_data() {
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("cancelled");
    QTest::addColumn<bool>("activeOpen");
    // 8 is the largest group that starts open and 9 the first that starts folded. In the last row
    // nobody is left, yet the list is not empty: the cancelled ones still have to be shown, so the
    // phase is data and the count is 0.
    QTest::newRow("8 in, 2 cancelled") << 8 << 2 << true;
    QTest::newRow("9 in") << 9 << 0 << false;
    QTest::newRow("every one cancelled") << 0 << 2 << false;
  }
  void theHeaderCountsWhoIsStillIn() {
    QFETCH(int, active);
    QFETCH(int, cancelled);
    QFETCH(bool, activeOpen);
    const QString id = createTournament({});
    QStringList expected;
    // The first ones stay and the rest are cancelled, so with 8 and 2 the ninth and tenth are out.
    // The expected texts are gathered in the order of registration, and the list must keep that
    // order.
    for (int n = 1; n <= active + cancelled; ++n) {
      const QString registration = registerPair(id, n);
      if (n > active) {
        cancel(id, registration);
      } else {
        expected << QStringLiteral("Ana %1 y Bruno %1 · Inscripto").arg(n);
      }
    }
    OpenedScreen opened;
    RegistrationsSection *section = openSection(opened, id);
    QVERIFY(section);
    QCOMPARE(section->countLabel()->text(), QString::number(active));
    QCOMPARE(section->content()->phase(), AsyncContent::Phase::data);
    // A tournament without group windows shows no summary and no windows lines.
    QVERIFY(!section->summary()->isVisible());
    if (active > 0) {
      QVERIFY(section->activeGroup()->isVisible());
      QCOMPARE(section->activeGroup()->countLabel(), QString::number(active));
      QCOMPARE(section->activeGroup()->isExpanded(), activeOpen);
      QCOMPARE(texts(section->activeTiles()), expected);
      for (RegistrationTile *tile : section->activeTiles()) {
        QVERIFY(tile->item().windowsLine.isEmpty());
      }
    } else {
      // With nobody active the group may either not exist or be hidden; both count as not shown.
      QVERIFY(!section->activeGroup() || !section->activeGroup()->isVisible());
    }
    QCOMPARE(section->cancelledGroup() != nullptr && section->cancelledGroup()->isVisible(),
             cancelled > 0);
    if (cancelled > 0) {
      QCOMPARE(section->cancelledGroup()->countLabel(), QString::number(cancelled));
      QVERIFY(!section->cancelledGroup()->isExpanded());
      for (RegistrationTile *tile : section->cancelledTiles()) {
        QCOMPARE(tile->badge()->label(), QStringLiteral("Cancelado"));
        // The cancelled group is folded, so isVisible() would be false for anything inside it and
        // prove nothing. isVisibleTo(tile) asks whether the button would show if the tile did.
        QVERIFY(!tile->cancelButton()->isVisibleTo(tile));
      }
    }
  }

  void aTournamentWithoutRegistrationsSaysSo() {
    OpenedScreen opened;
    RegistrationsSection *section = openSection(opened, createTournament({}));
    QVERIFY(section);
    QCOMPARE(section->content()->phase(), AsyncContent::Phase::empty);
    QCOMPARE(section->countLabel()->text(), QStringLiteral("0"));
    QVERIFY(section->content()->face(AsyncContent::Phase::empty)->findChild<QLabel *>());
    bool said = false;
    for (QLabel *label :
         section->content()->face(AsyncContent::Phase::empty)->findChildren<QLabel *>()) {
      // The text is searched among all labels of the empty face, so the test does not depend on
      // which of them holds it or on what else is drawn there.
      said = said || label->text() == u"Sin inscripciones aún";
    }
    QVERIFY(said);
  }

  void aFailedListShowsNoCountAndRetries() {
    const QString id = createTournament({});
    registerPair(id, 1);
    // The 1 limits the fault to the first read of the list, so the retry further down gets the
    // real answer.
    QVERIFY(standin_->fail(tournamentPath(id, "registrations"), 500,
                           QJsonObject{{"detail", "Servicio caído"}}, "GET", 1));
    OpenedScreen opened = openScreen(*standin_, routes::tournamentDetail(id));
    QVERIFY(opened);
    auto *page = opened.screenAs<TournamentDetailScreen>();
    QVERIFY(page);
    RegistrationsSection *section = page->registrationsSection();
    QTRY_COMPARE(section->content()->phase(), AsyncContent::Phase::error);
    // A failed read must hide the count. A visible 0 would claim that nobody is registered, while
    // the tournament has one pair.
    QVERIFY(!section->countLabel()->isVisible());
    // The rest of the page stays usable.
    QVERIFY(section->registerButton()->isEnabled());
    section->content()->retryButton()->click();
    QTRY_COMPARE(section->content()->phase(), AsyncContent::Phase::data);
    QCOMPARE(section->countLabel()->text(), QStringLiteral("1"));
    QVERIFY(section->countLabel()->isVisible());
  }

  void aRefusedSuggestionLeavesTheTournament() {
    const QString id = createTournament({});
    OpenedScreen opened;
    QVERIFY(openSection(opened, id));
    auto *page = opened.screenAs<TournamentDetailScreen>();
    // Refuses a single PUT on the tournament. The patch is still sent, and the reason the service
    // gives has to reach the person word for word.
    QVERIFY(standin_->fail(tournamentPath(id), 403,
                           QJsonObject{{"detail", "Solo el dueño cambia el torneo"}}, "PUT", 1));
    page->candidatesSection()->applyCandidatePatch(QJsonObject{{"category_min", 2}});
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Solo el dueño cambia el torneo"));
    // A refusal must release the page too; if it stayed busy, no later change could start.
    QTRY_VERIFY(!page->isBusy());
    const QJsonObject stored =
        standin_.send("GET", clubPath + "/tournaments").json().toArray().last().toObject();
    // Read back from the service and not from the page. The tournament made by this test is the
    // last in the list, and its minimum must still be 4, not the 2 that was asked for.
    QCOMPARE(stored.value("min_category_level").toInt(), 4);
  }

  // The demo's groups tournament: sixteen pairs spread over its two windows, and a player
  // looking for a partner, counted among those who declared nothing.
  void theSummaryCountsThePairsOfEachWindow() {
    const QJsonArray list = standin_.send("GET", clubPath + "/tournaments").json().toArray();
    QString id;
    for (const QJsonValue tournament : list) {
      if (tournament.toObject().value("kind").toString() == u"groups_playoff") {
        id = tournament.toObject().value("id").toString();
      }
    }
    QVERIFY(!id.isEmpty());
    // The limit is raised before the extra player is added to the sixteen pairs, so the number of
    // places plays no part in this test.
    standin_.send("PUT", tournamentPath(id), QJsonObject{{"max_pairs", 40}});
    registerPair(id, 90, {{"holder_external_name", "Sola"}, {"partner_external_name", ""}});
    OpenedScreen opened;
    RegistrationsSection *section = openSection(opened, id);
    QVERIFY(section);
    QTRY_VERIFY(section->summary()->isVisible());
    QStringList chips;
    for (Pill *chip : section->summary()->chips()) {
      // A chip reads "window — number". Cutting at the dash keeps the number, so the counts can be
      // compared without repeating the window names.
      chips << chip->text().section(QStringLiteral(" — "), 1);
    }
    // 8 and 8 are the pairs of the two windows and 1 is the player added above, who comes last
    // under "Sin declarar". Together they make the 17 of the header, as here each pair chose one
    // window.
    QCOMPARE(chips, (QStringList{"8", "8", "1"}));
    QVERIFY(section->summary()->chips().last()->text().startsWith(u"Sin declarar — "));
    QCOMPARE(section->countLabel()->text(), QStringLiteral("17"));
    // 17 active registrations: "Activas" starts folded.
    QVERIFY(!section->activeGroup()->isExpanded());
    QVERIFY(section->activeTiles().first()->windowsLabel()->fullText().contains(u"09:00–13:00"));
    QCOMPARE(section->activeTiles().last()->badge()->label(), QStringLiteral("Busca pareja"));
    FIND_CHILD(QScrollArea, scroll, opened.screen(), "tournamentScroll");
    // The summary appears with its content, and its height settles only when the layout has run.
    // Scrolling before that would aim at an old position and the picture could miss it.
    QTRY_VERIFY(section->summary()->height() >= section->summary()->sizeHint().height());
    scroll->ensureWidgetVisible(section, 0, 0);
    QTRY_VERIFY(!section->summary()->visibleRegion().isEmpty());
    QVERIFY(savePicture(opened.window(), QStringLiteral("registrations.png")));
  }

  // While a cancellation runs no other one can start, nor the desk registration; once done
  // the registration is under "Canceladas".
  void aCancellationAsksThenMovesTheRegistration() {
    const QString id = createTournament({});
    registerPair(id, 1);
    registerPair(id, 2);
    OpenedScreen opened;
    RegistrationsSection *section = openSection(opened, id);
    QVERIFY(section);
    QCOMPARE(section->activeTiles().size(), 2);

    // First the person says no. The dialog must have been asked with the right texts, the buttons
    // must work again, and no cancellation may have been sent.
    confirm_destructive_seam::setNextAnswer(false);
    section->activeTiles().first()->cancelButton()->click();
    QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
    QCOMPARE(confirm_destructive_seam::lastRequest()->title,
             QStringLiteral("Cancelar inscripción"));
    QCOMPARE(confirm_destructive_seam::lastRequest()->confirmLabel,
             QStringLiteral("Cancelar inscripción"));
    QTRY_VERIFY(section->registerButton()->isEnabled());
    // The trailing slash keeps the count to addresses below the registrations, such as the one
    // that cancels.
    QCOMPARE(countOf(*standin_, "POST", tournamentPath(id, "registrations/")), 0);

    // The answer is held back for a second and a half so that the state in between can be seen:
    // the desk button and the other tile's button are disabled while the request is under way.
    QVERIFY(standin_->delay(tournamentPath(id, "registrations/*"), 1500, "POST", 1));
    confirm_destructive_seam::setNextAnswer(true);
    section->activeTiles().first()->cancelButton()->click();
    QTRY_VERIFY(!section->registerButton()->isEnabled());
    QVERIFY(!section->activeTiles().last()->cancelButton()->isEnabled());
    // The count falling to 1 shows that the list was read again. After that the buttons must come
    // back, and the first pair, whose button was pressed, must be in the cancelled group.
    QTRY_COMPARE(section->countLabel()->text(), QStringLiteral("1"));
    QTRY_VERIFY(section->registerButton()->isEnabled());
    QVERIFY(section->activeTiles().last()->cancelButton()->isEnabled());
    QCOMPARE(texts(section->cancelledTiles()), QStringList{"Ana 1 y Bruno 1 · Cancelado"});
    QCOMPARE(countOf(*standin_, "POST", tournamentPath(id, "registrations/")), 1);
  }

  void aRefusedCancellationSaysWhyAndKeepsTheRegistration() {
    const QString id = createTournament({});
    registerPair(id, 1);
    OpenedScreen opened;
    RegistrationsSection *section = openSection(opened, id);
    QVERIFY(section);
    // The star covers the registration id and what follows it. The cancellation is refused once,
    // so the pair has to stay in the list, the count stays 1, and its button becomes usable again.
    QVERIFY(standin_->fail(tournamentPath(id, "registrations/*"), 409,
                           QJsonObject{{"detail", "La inscripción ya estaba dada de baja"}}, "POST",
                           1));
    confirm_destructive_seam::setNextAnswer(true);
    section->activeTiles().first()->cancelButton()->click();
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("La inscripción ya estaba dada de baja"));
    QCOMPARE(section->countLabel()->text(), QStringLiteral("1"));
    QTRY_VERIFY(section->activeTiles().first()->cancelButton()->isEnabled());
  }

  void aClosedTournamentTakesNoMoreRegistrations() {
    const QString id = createTournament({{"status", "finished"}});
    registerPair(id, 1);
    OpenedScreen opened;
    RegistrationsSection *section = openSection(opened, id);
    QVERIFY(section);
    QVERIFY(!section->registerButton()->isVisible());
    // Closing a tournament stops new entries but not cancellations: the button on the tile stays,
    // while the desk button and the section of available players go.
    QVERIFY(section->activeTiles().first()->cancelButton()->isVisible());
    auto *page = opened.screenAs<TournamentDetailScreen>();
    QVERIFY(!page->shownSections().contains(TournamentSection::availablePlayers));
  }

  // Registered at the desk: the page says so and lists the new pair. The draw's numbers and
  // those of active registrations are taken; a cancelled registration's number is free.
  void aDeskRegistrationIsListed() {
    // The draw is made while numbers 1 to 5 are registered. Number 6 is then taken and cancelled,
    // and 7 is registered after the draw, so it is known from the registrations alone. This order
    // is what makes 1 to 5 and 7 taken, and 6 and 8 free. The price of one cent is enough to bring
    // up the payment choice.
    const QString id = createTournament(
        {{"kind", "single_elimination"}, {"price_per_pair_cents", 1}, {"max_pairs", 8}});
    for (int n = 1; n <= 5; ++n) {
      registerPair(id, n, {{"pair_number", n}});
    }
    QCOMPARE(standin_.send("POST", tournamentPath(id, "schedule")).status, 200);
    cancel(id, registerPair(id, 6, {{"pair_number", 6}}));
    registerPair(id, 7, {{"pair_number", 7}});
    OpenedScreen opened;
    RegistrationsSection *section = openSection(opened, id);
    QVERIFY(section);
    auto *page = opened.screenAs<TournamentDetailScreen>();
    QTRY_VERIFY(page->bracketSection()->isVisible());
    // The first load of the page has already asked for the draw and the matches. Clearing the
    // record means that the counts at the end can come just from what happened after the
    // registration.
    QVERIFY(standin_->clearRequests());

    BottomSheet *sheet = openSheet(opened, section);
    QVERIFY(sheet);
    FIND_CHILD(AdminRegisterSheet, content, sheet, "adminRegisterSheet");
    QVERIFY(content->paymentControl());
    PairNumberGrid *grid = content->pairNumberGrid();
    QVERIFY(grid);
    QStringList struck;
    for (PairNumberChip *chip : grid->chips()) {
      if (chip->isTaken()) {
        struck << chip->text();
      }
    }
    // The grid has one chip for each place of the draw, free or taken, so a taken number is struck
    // through and not left out.
    QCOMPARE(grid->chips().size(), 8);
    QCOMPARE(struck, (QStringList{"1", "2", "3", "4", "5", "7"}));
    // Once the sheet has risen whole.
    QTRY_VERIFY(sheet->panel()->geometry().bottom() <= sheet->rect().bottom());
    QVERIFY(savePicture(opened.window(), QStringLiteral("desk_sheet.png")));
    // Segment 1 of the first control switches to a typed name, and segment 2 of the mode control
    // registers the player without a partner.
    content->holderSourceControl()->segment(1)->click();
    QTest::keyClicks(content->holderNameField()->lineEdit(), "Carla Ruiz");
    content->modeControl()->segment(2)->click();
    QTest::mouseClick(content->submitButton(), Qt::LeftButton);
    // The first press is stopped by the check and sends nothing, which the single request counted
    // below confirms.
    QCOMPARE(content->errorText(), QStringLiteral("Elegí un número de pareja"));
    // Positions start at zero, so index 5 is the chip with number 6, the one freed by the
    // cancellation.
    QTest::mouseClick(grid->chips().at(5), Qt::LeftButton);
    QTest::mouseClick(content->submitButton(), Qt::LeftButton);

    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Inscripción creada"));
    const QList<QJsonObject> sent =
        bodiesOf(*standin_, "POST", tournamentPath(id, "admin-register"));
    QCOMPARE(sent.size(), 1);
    // The payment choice was left untouched, and what goes out then is "skip". No partner key may
    // be present, since the whole body is compared.
    QCOMPARE(sent.first(), (QJsonObject{{"payment_method", "skip"},
                                        {"holder_external_name", "Carla Ruiz"},
                                        {"pair_number", 6}}));
    // Six were active before, numbers 1 to 5 and 7; the new player makes seven. The cancelled one
    // is not counted.
    QTRY_COMPARE(section->countLabel()->text(), QStringLiteral("7"));
    QCOMPARE(section->activeTiles().last()->nameLabel()->fullText(), QStringLiteral("Carla Ruiz"));
    QCOMPARE(section->activeTiles().last()->badge()->label(), QStringLiteral("Busca pareja"));
    // The draw and the matches are read again too.
    QTRY_VERIFY(countOf(*standin_, "GET", tournamentPath(id, "bracket")) >= 1);
    QTRY_VERIFY(countOf(*standin_, "GET", tournamentPath(id, "matches")) >= 1);
  }

  // The connection drops after the stand-in registered the player: the sheet goes once the
  // registrations were read again, with the warning, over a page that shows the player; a
  // person who presses again finds nothing that registers them twice.
  void aDeskRegistrationWhoseAnswerWasLostIsMadeOnce() {
    const QString id = createTournament({});
    registerPair(id, 1);
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    proxy.cutAnswers("POST", tournamentPath(id, "admin-register"));
    OpenedScreen opened = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                            routes::tournamentDetail(id));
    QVERIFY(opened);
    auto *page = opened.screenAs<TournamentDetailScreen>();
    QVERIFY(page);
    RegistrationsSection *section = page->registrationsSection();
    QTRY_COMPARE(section->countLabel()->text(), QStringLiteral("1"));

    BottomSheet *sheet = openSheet(opened, section);
    QVERIFY(sheet);
    // The sheet can be destroyed while the test still waits for it. A QPointer turns null at that
    // moment, where a plain pointer would be left dangling.
    QPointer<AdminRegisterSheet> content =
        sheet->findChild<AdminRegisterSheet *>(QStringLiteral("adminRegisterSheet"));
    QVERIFY(content);
    content->holderSourceControl()->segment(1)->click();
    QTest::keyClicks(content->holderNameField()->lineEdit(), "Carla Ruiz");
    content->modeControl()->segment(2)->click();
    QTest::mouseClick(content->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(proxy.cutCount(), 1);
    // The person presses "Inscribir" again as soon as it can be pressed, in the sheet or on the
    // page.
    QTRY_VERIFY(!content || !content->isSubmitting());
    if (content) {
      QTest::mouseClick(content->submitButton(), Qt::LeftButton);
    }
    QTRY_VERIFY(content.isNull());
    const QJsonArray stored =
        standin_.send("GET", tournamentPath(id, "registrations")).json().toArray();
    QCOMPARE(stored.size(), 2);
    QTRY_VERIFY(snackShows(opened.window(),
                           QStringLiteral("Puede que se haya registrado: revisá el torneo antes de "
                                          "volver a intentarlo.")));
    QTRY_COMPARE(section->countLabel()->text(), QStringLiteral("2"));
  }

  // A tournament without an end has nothing to count.
  void theAvailablePlayersNeedBothDates() {
    OpenedScreen opened;
    // The null replaces the default end. The registrations do not depend on the dates, so that
    // section must still be on the page.
    const QString undated = createTournament({{"ends_at", QJsonValue::Null}});
    QVERIFY(openSection(opened, undated));
    auto *page = opened.screenAs<TournamentDetailScreen>();
    QVERIFY(!page->shownSections().contains(TournamentSection::availablePlayers));
    QVERIFY(page->shownSections().contains(TournamentSection::registrations));
  }

  // A burst of changes asks once, and the same query again asks nothing.
  void quickChangesAskForThePlayersOnce() {
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    CandidatesSection *section = nullptr;
    QVERIFY(opened.push([&] {
      // The section is pushed by itself, with no page around it, so the test alone decides when it
      // is updated and every request for candidates comes from this section.
      section = new CandidatesSection(busy_, [] {});
      return section;
    }));
    const QString candidatesPath = clubPath + QStringLiteral("/tournaments/candidates");
    const auto asked = [&] { return bodiesOf(*standin_, "POST", candidatesPath).size(); };
    // Builds the same tournament with another lower level. That level is part of the query, so
    // each new value is a change that has to be asked for.
    const auto withMinimum = [](int minimum) {
      return TournamentOut::fromJson(QJsonObject{{"id", "t1"},
                                                 {"name", "Copa"},
                                                 {"kind", "league"},
                                                 {"format", "league"},
                                                 {"status", "open"},
                                                 {"min_category_level", minimum},
                                                 {"max_category_level", 5},
                                                 {"starts_at", toUtcIsoString(start)},
                                                 {"ends_at", toUtcIsoString(start.addDays(1))},
                                                 {"created_at", "2027-01-01T10:00:00"},
                                                 {"club_id", "club-demo"},
                                                 {"created_by_user_id", "u1"}});
    };
    section->update(withMinimum(4));
    QTRY_COMPARE(section->card()->content()->phase(), AsyncContent::Phase::data);
    QCOMPARE(asked(), 1);
    // Three changes arrive without a pause, so the debouncer is restarted before it fires and just
    // the last one is sent. The total goes from 1 to 2, not to 4, and the minimum in the last
    // request is 1.
    section->update(withMinimum(3));
    section->update(withMinimum(2));
    section->update(withMinimum(1));
    QTRY_COMPARE(section->card()->activeQuery()->categoryMin, 1);
    // The card keeps the last players shown while it asks again: the ask is what is waited for.
    QTRY_COMPARE(asked(), 2);
    QTRY_COMPARE(section->card()->content()->phase(), AsyncContent::Phase::data);
    QCOMPARE(bodiesOf(*standin_, "POST", candidatesPath).last().value("category_min").toInt(), 1);
    TournamentOut renamed = withMinimum(1);
    // The name is not part of the query, so this update must leave things as they are. Looking at
    // the debouncer is needed too: a request that was merely waiting would not be in the count
    // yet.
    renamed.name = QStringLiteral("Otro nombre");
    section->update(renamed);
    QVERIFY(!section->card()->debouncer()->isPending());
    QCOMPARE(asked(), 2);
  }

  // {"category_min": 2} on a tournament of 4 to 5 saves the range 2 to 5; the card's
  // suggestion of a later end saves that day at 23:59 local time.
  void aSuggestionIsSavedOnTheTournament() {
    const QString id = createTournament({});
    OpenedScreen opened;
    QVERIFY(openSection(opened, id));
    auto *page = opened.screenAs<TournamentDetailScreen>();
    QTRY_VERIFY(page->shownSections().contains(TournamentSection::availablePlayers));
    CandidatesSection *section = page->candidatesSection();
    QVERIFY(standin_->clearRequests());

    // A second patch while the first is on its way is dropped.
    QVERIFY(standin_->delay(tournamentPath(id), 1000, "PUT", 1));
    section->applyCandidatePatch(QJsonObject{{"category_min", 2}});
    QVERIFY(page->isBusy());
    section->applyCandidatePatch(QJsonObject{{"category_min", 1}});
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Torneo actualizado"));
    QList<QJsonObject> puts = bodiesOf(*standin_, "PUT", tournamentPath(id));
    // One request with a minimum of 2 shows that the patch with 1 was dropped and not kept for
    // later. The maximum, the mode and the gender are sent along with their current values.
    QCOMPARE(puts.size(), 1);
    QCOMPARE(puts.first().value("min_category_level").toInt(), 2);
    QCOMPARE(puts.first().value("max_category_level").toInt(), 5);
    QCOMPARE(puts.first().value("category_mode").toString(), QStringLiteral("range"));
    QCOMPARE(puts.first().value("gender_type").toString(), QStringLiteral("masculino"));
    // isNull() is false for a key that is absent, so these two checks require the keys to be in
    // the body with an explicit null.
    QVERIFY(puts.first().value("category_sum").isNull());
    QVERIFY(puts.first().value("status").isNull());
    // After saving, the card must ask with the new range, which shows that the section was given
    // the updated tournament.
    QTRY_COMPARE(section->card()->activeQuery()->categoryMin, 2);

    // The card's own "Extender una semana".
    QPushButton *extend = nullptr;
    // Suggestions appear when the players have been read, and the tiles may be made again
    // meanwhile, so each try searches from the start. The buttons share one object name; the right
    // one is told by the label beside it in the same tile.
    QTRY_VERIFY([&] {
      for (QPushButton *apply :
           section->findChildren<QPushButton *>(QStringLiteral("applySuggestionButton"))) {
        auto *tile = apply->parentWidget();
        for (QLabel *label : tile->findChildren<QLabel *>()) {
          if (label->text() == u"Extender una semana" && apply->isVisible()) {
            extend = apply;
          }
        }
      }
      return extend != nullptr;
    }());
    // A suggestion pressed while the page is still busy would be dropped, as shown above, and the
    // second PUT would never come.
    QTRY_VERIFY(!page->isBusy());
    extend->click();
    QTRY_COMPARE(bodiesOf(*standin_, "PUT", tournamentPath(id)).size(), 2);
    puts = bodiesOf(*standin_, "PUT", tournamentPath(id));
    // The tournament ends on 11 April 2027, so a week later is 18 April, at 23:59 local time and
    // sent as UTC.
    const QDate later = start.addDays(1).date().addDays(7);
    QCOMPARE(puts.last().value("ends_at").toString(),
             toUtcIsoString(QDateTime(later, QTime(23, 59))));
    // The second change starts from the tournament as saved by the first. A section still holding
    // the old record would send 4 here and undo the earlier suggestion.
    QCOMPARE(puts.last().value("min_category_level").toInt(), 2);
  }
};

QTEST_MAIN(TestRegistrationsPage)
#include "test_registrations_page.moc"

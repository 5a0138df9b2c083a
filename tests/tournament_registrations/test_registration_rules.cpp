// What the registrations section, the desk registration and the candidates section make of the
// records they are given: statuses, labels, window lines and counts, the checks and the request
// of a desk registration, and the tournament a suggestion's patch saves.
#include "core/json/iso_time.h"
#include "screens/tournaments/registrations/candidate_patch.h"
#include "screens/tournaments/registrations/desk_registration_rules.h"
#include "screens/tournaments/registrations/registration_rules.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Starts from the smallest record that these tests need and lays extra over it. Because insert
// replaces the value of a key already there, extra can add a key such as pair_id and can also
// override a default. The result goes through fromJson, so the rules are tried on records read the
// way a service answer would be, not on hand-filled fields.
TournamentRegistrationOut registration(const QString &id, const QString &status,
                                       const QJsonObject &extra = {}) {
  QJsonObject json{{"id", id},
                   {"status", status},
                   {"tournament_id", "t1"},
                   {"club_id", "c1"},
                   {"registered_at", "2026-03-01T10:00:00Z"}};
  for (auto it = extra.begin(); it != extra.end(); ++it) {
    json.insert(it.key(), it.value());
  }
  return TournamentRegistrationOut::fromJson(json);
}

// Builds the nested shape the window rules read. windows is a list of window ids, and excluded
// maps a window id to the hours the pair cannot play in it, as in {"w1": [12, 9]}. The return
// value can be passed as the extra of registration() as it stands, or through with() when the pair
// needs an id.
QJsonObject prefs(const QJsonArray &windows, const QJsonObject &excluded = {}) {
  return {{"group_window_prefs", QJsonObject{{"windows", windows}, {"excluded", excluded}}}};
}

// The day is stored as local midnight and the hours stay as text. The label of a window therefore
// takes its weekday and day number from date, and its hours from start and end.
GroupWindow window(const QString &id, const QDate &day, const QString &start, const QString &end) {
  GroupWindow made;
  made.id = id;
  made.date = QDateTime(day, QTime(0, 0));
  made.start = start;
  made.end = end;
  return made;
}

// Saturday 14 and Sunday 15 March 2026.
const QDate saturday(2026, 3, 14);
// Both dates must keep these weekdays, since the windows line test expects the texts "sáb 14" and
// "dom 15".
const QDate sunday(2026, 3, 15);

// A complete, open tournament for levels 4 to 5 with both dates set. A test that wants a field
// absent passes QJsonValue::Null for it, which overwrites the default here; leaving the key out of
// extra would keep the default instead.
TournamentOut tournament(const QJsonObject &extra = {}) {
  QJsonObject json{{"id", "t1"},
                   {"name", "Apertura"},
                   {"kind", "single_elimination"},
                   {"format", "single_elimination"},
                   {"status", "open"},
                   {"min_category_level", 4},
                   {"max_category_level", 5},
                   {"gender_type", "masculino"},
                   {"starts_at", "2026-03-10T12:00:00Z"},
                   {"ends_at", "2026-03-12T21:00:00Z"},
                   {"created_at", "2026-03-01T10:00:00"},
                   {"club_id", "c1"},
                   {"created_by_user_id", "u1"}};
  for (auto it = extra.begin(); it != extra.end(); ++it) {
    json.insert(it.key(), it.value());
  }
  return TournamentOut::fromJson(json);
}

// rounds is a list of rounds, each itself a list of matches. An empty drawSize leaves the
// draw_size key out altogether rather than sending 0, which is how a draw that does not state its
// size is made.
BracketOut bracket(bool published, std::optional<int> drawSize, const QJsonArray &rounds = {}) {
  QJsonObject json{{"kind", "single_elimination"},
                   {"total_rounds", 3},
                   {"tournament_id", "t1"},
                   {"published", published},
                   {"rounds", rounds}};
  if (drawSize) {
    json.insert("draw_size", *drawSize);
  }
  return BracketOut::fromJson(json);
}

// The ids matter here: the expected requests further down carry "player-1" as user_id and
// "player-2" as partner_user_id, so changing them means changing those bodies too.
const PlayerSearchResult ana{.userId = "player-1", .displayName = "Ana", .email = std::nullopt};
const PlayerSearchResult bruno{.userId = "player-2", .displayName = "Bruno", .email = std::nullopt};

} // namespace

// addColumn and QFETCH carry their values by meta type, so the two enums have to be known to it
// before they can be columns of a data table.
Q_DECLARE_METATYPE(HolderSource)
Q_DECLARE_METATYPE(AdminRegisterMode)

class TestRegistrationRules : public QObject {
  Q_OBJECT

private slots:
  void statusesShowAndCount_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("americano");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QRgb>("color");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("cancellable");
    QTest::addColumn<bool>("playsInWindows");
    // The colours are written as alpha, red, green, blue, so the leading FF means opaque. The
    // comparison goes through rgba(), which includes that alpha: a translucent colour with the
    // same hue would fail.
    QTest::newRow("registered") << "registered" << false << "Inscripto" << QRgb(0xFF16A34A) << true
                                << true << true;
    QTest::newRow("looking") << "looking_for_partner" << false << "Busca pareja" << QRgb(0xFFF59E0B)
                             << true << true << true;
    // The same status as the row above with americano switched on. Just the label differs, because
    // an americano player registers alone and has no partner to look for; the colour and the three
    // flags must stay as they were.
    QTest::newRow("looking, americano")
        << "looking_for_partner" << true << "Pendiente" << QRgb(0xFFF59E0B) << true << true << true;
    // A status without a label of its own shows its raw text in the neutral colour. This one
    // differs from the unknown status at the end in a single flag: the pair does play in the
    // windows, so windowCounts must include it.
    QTest::newRow("pending payment") << "pending_payment" << false << "pending_payment"
                                     << QRgb(0xFF4A6654) << true << false << true;
    QTest::newRow("cancelled") << "cancelled" << false << "Cancelado" << QRgb(0xFFDC2626) << false
                               << false << false;
    // Active and playing are separate questions. An excluded pair is still counted in the header,
    // yet it does not play in any window and cannot be cancelled.
    QTest::newRow("excluded") << "excluded" << false << "Excluido" << QRgb(0xFF8FA69B) << true
                              << false << false;
    QTest::newRow("unknown") << "waitlisted" << false << "waitlisted" << QRgb(0xFF4A6654) << true
                             << false << false;
  }
  void statusesShowAndCount() {
    QFETCH(QString, status);
    QFETCH(bool, americano);
    QFETCH(QString, label);
    QFETCH(QRgb, color);
    QFETCH(bool, active);
    QFETCH(bool, cancellable);
    QFETCH(bool, playsInWindows);
    const RegistrationStatusLook look = registrationStatusLook(status, americano);
    QCOMPARE(look.label, label);
    QCOMPARE(look.color.rgba(), color);
    QCOMPARE(look.active, active);
    QCOMPARE(look.cancellable, cancellable);
    QCOMPARE(look.playsInWindows, playsInWindows);
  }

  void labelsNameThePairOrThePlayer_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonObject>("labels");
    QTest::addColumn<QString>("shown");
    // The spaces around " Ana " must be trimmed before the two names are joined, or the result
    // would read " Ana  y Bruno".
    QTest::newRow("pair") << "league"
                          << QJsonObject{{"holder_label", " Ana "}, {"partner_label", "Bruno"}}
                          << "Ana y Bruno";
    QTest::newRow("holder alone") << "league" << QJsonObject{{"holder_label", "Ana"}} << "Ana";
    // A label made of blanks counts as no label. Without trimming before the emptiness check this
    // row would give a pair with one invisible name.
    QTest::newRow("partner alone")
        << "league" << QJsonObject{{"holder_label", "  "}, {"partner_label", "Bruno"}} << "Bruno";
    QTest::newRow("no names") << "league" << QJsonObject{} << "Pareja sin nombre";
    // In an americano the entry is one player, so the partner's label is ignored even when it is
    // there. The next row shows that it is not used as a fallback either: with no holder the text
    // says the player has no name.
    QTest::newRow("americano player")
        << "americano" << QJsonObject{{"holder_label", "Ana"}, {"partner_label", "Bruno"}} << "Ana";
    QTest::newRow("americano without name")
        << "americano" << QJsonObject{{"partner_label", "Bruno"}} << "Jugador sin nombre";
  }
  void labelsNameThePairOrThePlayer() {
    QFETCH(QString, kind);
    QFETCH(QJsonObject, labels);
    QFETCH(QString, shown);
    QCOMPARE(registrationLabel(registration("r1", "registered", labels), kind), shown);
  }

  void theNinthRegistrationTakesTheFirstColour() {
    // Positions count from zero, so the ninth registration is index 8 and must wrap round to index
    // 0 instead of reading past the last colour. The check on index 1 rules out a function that
    // gives the same colour to everyone.
    QCOMPARE(registrationColor(8), registrationColor(0));
    QVERIFY(registrationColor(1) != registrationColor(0));
    QCOMPARE(registrationColor(0).rgba(), QRgb(0xFF15803D));
  }

  void activeGroupOpensUpToEight() {
    // The limit is inclusive: 8 still opens and 9 is the first size that starts folded. The page
    // test on the header uses the same two sizes.
    QVERIFY(activeGroupStartsOpen(8));
    QVERIFY(!activeGroupStartsOpen(9));
  }

  void windowsLineListsTheChosenWindowsWithTheirExcludedHours() {
    // The map is keyed by window id, which is what a pair's preferences hold. An id without an
    // entry here stands for a window that was removed from the tournament.
    const QHash<QString, GroupWindow> windows{{"w1", window("w1", saturday, "09:00", "13:00")},
                                              {"w2", window("w2", sunday, "14:00", "19:00")},
                                              {"w3", window("w3", sunday, "19:00", "23:00")}};
    // Hours of a window the pair did not choose, and a window the tournament no longer has,
    // are left out.
    const TournamentRegistrationOut pair = registration(
        "r1", "registered",
        prefs({"w1", "gone", "w2"},
              {{"w1", QJsonArray{12, 9}}, {"w3", QJsonArray{20}}, {"gone", QJsonArray{10}}}));
    // The excluded hours arrive as 12, 9 and are shown in ascending order as 9, 12. The 20 belongs
    // to w3, which the pair did not choose, and the 10 to a window that is gone, so neither
    // appears. The second window has no excluded hours and so gets no brackets.
    QCOMPARE(registrationWindowsLine(pair, windows),
             QStringLiteral("sáb 14 · 09:00–13:00 (sin 9hs, 12hs)  ·  dom 15 · 14:00–19:00"));
    // When nothing chosen still exists the line is an empty string, the same as for a pair that
    // declared nothing. The tile can then treat both cases alike and show no line.
    QCOMPARE(registrationWindowsLine(registration("r2", "registered", prefs({"gone"})), windows),
             QString());
    QCOMPARE(registrationWindowsLine(registration("r3", "registered"), windows), QString());
  }

  void headerCountsEveryRegistrationButTheCancelled() {
    // Four records, one of them cancelled, give 3. The excluded one and the one waiting for
    // payment both stay in the count, in line with the active flag of their statuses.
    const QList<TournamentRegistrationOut> list{
        registration("r1", "registered"), registration("r2", "cancelled"),
        registration("r3", "excluded"), registration("r4", "pending_payment")};
    QCOMPARE(activeRegistrationCount(list), 3);
  }

  void windowsCountEachPairOnce() {
    const QList<GroupWindow> windows{window("w1", saturday, "09:00", "13:00"),
                                     window("w2", sunday, "14:00", "19:00")};
    const QList<TournamentRegistrationOut> list{
        // Both players of one pair registered: the pair counts once.
        registration("r1", "registered", with(prefs({"w1", "w2"}), "p1")),
        registration("r2", "looking_for_partner", with(prefs({"w1"}), "p1")),
        registration("r3", "pending_payment", with(prefs({"w2"}), "p3")),
        // Neither cancelled nor excluded pairs play.
        registration("r4", "cancelled", with(prefs({"w1"}), "p4")),
        registration("r5", "excluded", with(prefs({"w1"}), "p5")),
        // A pair that declared nothing, one without a pair id, one that chose only windows the
        // tournament does not have.
        registration("r6", "registered", QJsonObject{{"pair_id", "p6"}}),
        registration("r7", "registered"),
        registration("r8", "registered", with(prefs({"gone"}), "p8"))};
    // For w1, r1 and r2 share p1 and count once, while r4 and r5 do not play, so the result is 1.
    // For w2, p1 and p3 give 2. None of r6, r7 and r8 adds to a window, and together they add 2 to
    // undeclared. Counting records instead of pair ids would give 2 for w1.
    const WindowCounts counts = windowCounts(windows, list);
    QCOMPARE(counts.byWindow.value("w1"), 1);
    QCOMPARE(counts.byWindow.value("w2"), 2);
    QCOMPARE(counts.undeclared, 2);
  }

  void takenNumbersComeFromTheDrawAndTheActiveRegistrations() {
    const QJsonArray rounds{
        QJsonArray{QJsonObject{{"round", 1},
                               {"match_order", 0},
                               {"pair_a_id", "p1"},
                               {"pair_a_number", 3},
                               {"pair_b_id", "p2"},
                               {"pair_b_number", 6}},
                   // A number without its pair is no pair placed.
                   QJsonObject{{"round", 1}, {"match_order", 1}, {"pair_a_number", 7}}}};
    // One active registration with a number, one cancelled with a number and one active without:
    // each takes a different way through the rule.
    const QList<TournamentRegistrationOut> list{
        registration("r1", "registered", {{"pair_number", 1}}),
        registration("r2", "cancelled", {{"pair_number", 2}}),
        registration("r3", "looking_for_partner")};
    // The draw gives 3 and 6, and r1 adds 1. The 7 has no pair beside it, and the 2 belongs to a
    // cancelled registration, so both stay free. Without a draw, as in the next check, r1's number
    // is all that is left.
    QCOMPARE(takenPairNumbers(bracket(true, 8, rounds), list), (QSet<int>{1, 3, 6}));
    QCOMPARE(takenPairNumbers(std::nullopt, list), (QSet<int>{1}));
  }

  void aPriceOfOneCentAsksHowTheFeeIsPaid() {
    // A price that is absent and a price of 0 both mean free. Either of the two prices is enough
    // by itself, from one cent up.
    QVERIFY(!tournamentHasPrice(tournament()));
    QVERIFY(!tournamentHasPrice(
        tournament({{"price_per_pair_cents", 0}, {"price_per_player_cents", 0}})));
    QVERIFY(tournamentHasPrice(tournament({{"price_per_pair_cents", 1}})));
    QVERIFY(tournamentHasPrice(tournament({{"price_per_player_cents", 1}})));
  }

  void theChecksAskInOrder_data() {
    QTest::addColumn<HolderSource>("source");
    QTest::addColumn<QString>("holderName");
    QTest::addColumn<bool>("holderChosen");
    QTest::addColumn<AdminRegisterMode>("mode");
    QTest::addColumn<bool>("partnerChosen");
    QTest::addColumn<QString>("partnerName");
    QTest::addColumn<QString>("error");
    using M = AdminRegisterMode;
    // Here the holder, the partner and the number are all missing, and the message must be the one
    // about the holder. The rows then fill in one answer after another, so each shows which check
    // comes next.
    QTest::newRow("no holder chosen")
        << HolderSource::app << "" << false << M::withAppPartner << false << ""
        << "Buscá y elegí al jugador";
    QTest::newRow("blank holder name")
        << HolderSource::external << "   " << false << M::withAppPartner << false << ""
        << "Ingresá el nombre del jugador";
    // The typed name "Bruno" does not help: in this mode the partner has to be picked from the
    // search, so a name left over from another mode must not satisfy the check.
    QTest::newRow("no partner chosen")
        << HolderSource::app << "" << true << M::withAppPartner << false << "Bruno"
        << "Buscá y elegí a la pareja";
    // The opposite of the row before: a partner was picked, but the mode asks for a typed name,
    // and a blank one is refused. The holder passes by name alone, since the source is external.
    QTest::newRow("blank partner name")
        << HolderSource::external << "Ana" << false << M::withExternalPartner << true << " "
        << "Ingresá el nombre de la pareja";
    QTest::newRow("no number in a published draw")
        << HolderSource::app << "" << true << M::solo << false << ""
        << "Elegí un número de pareja";
  }
  void theChecksAskInOrder() {
    QFETCH(HolderSource, source);
    QFETCH(QString, holderName);
    QFETCH(bool, holderChosen);
    QFETCH(AdminRegisterMode, mode);
    QFETCH(bool, partnerChosen);
    QFETCH(QString, partnerName);
    QFETCH(QString, error);
    DeskRegistrationDraft draft;
    draft.source = source;
    draft.holderName = holderName;
    // The draft holds an optional, so "not chosen" is an empty value and not a player with an
    // empty id.
    draft.holder = holderChosen ? std::optional(ana) : std::nullopt;
    draft.mode = mode;
    draft.partner = partnerChosen ? std::optional(bruno) : std::nullopt;
    draft.partnerName = partnerName;
    // The draw is published and has a size, so a number is required in every row. It is missing in
    // the first four as well, which shows that the holder and partner checks run before it.
    const DeskRegistrationContext published{.kind = "single_elimination",
                                            .bracket = bracket(true, 8),
                                            .takenNumbers = {},
                                            .hasPrice = false};
    QCOMPARE(deskRegistrationError(draft, published), error);
    draft.pairNumber = 4;
    // Number 4 completes just the draft whose one gap was the number. In the other rows something
    // earlier is still missing, so there is nothing to check for them.
    if (error == u"Elegí un número de pareja") {
      QCOMPARE(deskRegistrationError(draft, published), QString());
    }
  }

  // A published draw that does not say its size shows no numbers, so it cannot ask for one.
  void aPublishedDrawWithoutSizeAsksForNoNumber_data() {
    QTest::addColumn<std::optional<BracketOut>>("shown");
    QTest::addColumn<bool>("numbers");
    // Two conditions have to hold for the numbers to show: the draw is published and its size is
    // known. Each of the other rows breaks one of them or has no draw at all.
    QTest::newRow("published, size 8") << std::optional(bracket(true, 8)) << true;
    QTest::newRow("published, no size") << std::optional(bracket(true, std::nullopt)) << false;
    QTest::newRow("not published") << std::optional(bracket(false, 8)) << false;
    QTest::newRow("no draw") << std::optional<BracketOut>() << false;
  }
  void aPublishedDrawWithoutSizeAsksForNoNumber() {
    QFETCH(std::optional<BracketOut>, shown);
    QFETCH(bool, numbers);
    const DeskRegistrationContext context{
        .kind = "single_elimination", .bracket = shown, .takenNumbers = {}, .hasPrice = false};
    QCOMPARE(context.showsPairNumbers(), numbers);
    DeskRegistrationDraft draft;
    draft.holder = ana;
    draft.mode = AdminRegisterMode::solo;
    // The draft lacks nothing but the number, so it is accepted exactly when no numbers are shown.
    // If the two rules disagreed, a person would be asked for a number with no grid to pick it
    // from.
    QCOMPARE(deskRegistrationError(draft, context).isEmpty(), !numbers);
  }

  void theRequestCarriesOnlyWhatTheModeGives_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<HolderSource>("source");
    QTest::addColumn<AdminRegisterMode>("mode");
    QTest::addColumn<bool>("hasPrice");
    QTest::addColumn<QJsonObject>("body");
    using M = AdminRegisterMode;
    // With a price the chosen payment method goes out as it is. In the next two rows there is no
    // price, and the same "cash" in the draft must become "skip".
    QTest::newRow("app holder, app partner")
        << "single_elimination" << HolderSource::app << M::withAppPartner << true
        << QJsonObject{{"payment_method", "cash"},
                       {"user_id", "player-1"},
                       {"partner_user_id", "player-2"},
                       {"pair_number", 4}};
    QTest::newRow("typed holder, typed partner")
        << "single_elimination" << HolderSource::external << M::withExternalPartner << false
        << QJsonObject{{"payment_method", "skip"},
                       {"holder_external_name", "Ana Paz"},
                       {"partner_external_name", "Bruno Sol"},
                       {"pair_number", 4}};
    QTest::newRow("looking for a partner")
        << "single_elimination" << HolderSource::app << M::solo << false
        << QJsonObject{{"payment_method", "skip"}, {"user_id", "player-1"}, {"pair_number", 4}};
    // Whatever was entered for a partner, an americano player registers alone and unnumbered.
    QTest::newRow("americano") << "americano" << HolderSource::app << M::withAppPartner << true
                               << QJsonObject{{"payment_method", "cash"}, {"user_id", "player-1"}};
  }
  void theRequestCarriesOnlyWhatTheModeGives() {
    QFETCH(QString, kind);
    QFETCH(HolderSource, source);
    QFETCH(AdminRegisterMode, mode);
    QFETCH(bool, hasPrice);
    QFETCH(QJsonObject, body);
    // Every field is filled at once, with both a picked and a typed person on each side. What is
    // absent from the request was therefore left out by the mode, the source or the kind, not
    // because it was empty. The spaces in " Ana Paz " and "Bruno Sol " must be gone from the
    // request.
    DeskRegistrationDraft draft{.source = source,
                                .mode = mode,
                                .holder = ana,
                                .holderName = " Ana Paz ",
                                .partner = bruno,
                                .partnerName = "Bruno Sol ",
                                .pairNumber = 4,
                                .paymentMethod = "cash"};
    const DeskRegistrationContext context{
        .kind = kind, .bracket = bracket(true, 8), .takenNumbers = {}, .hasPrice = hasPrice};
    // The draft has to pass the checks first, since the request is meant to be built from a draft
    // that they accept.
    QCOMPARE(deskRegistrationError(draft, context), QString());
    const AdminRegisterInput input = adminRegisterInput(draft, context);
    // Each optional that is set becomes a key, and the whole object is compared. A field that
    // should have stayed empty thus fails the test just as a missing one does.
    QJsonObject sent{{"payment_method", input.paymentMethod}};
    if (input.userId) {
      sent.insert("user_id", *input.userId);
    }
    if (input.holderExternalName) {
      sent.insert("holder_external_name", *input.holderExternalName);
    }
    if (input.partnerUserId) {
      sent.insert("partner_user_id", *input.partnerUserId);
    }
    if (input.partnerExternalName) {
      sent.insert("partner_external_name", *input.partnerExternalName);
    }
    if (input.pairNumber) {
      sent.insert("pair_number", *input.pairNumber);
    }
    QCOMPARE(sent, body);
  }

  void anAmericanoStartsAlone() {
    // The partner step makes no sense for an americano, so its form begins in the solo mode; other
    // kinds such as a league begin with a partner from the app.
    QCOMPARE(initialRegisterMode("americano"), AdminRegisterMode::solo);
    QCOMPARE(initialRegisterMode("league"), AdminRegisterMode::withAppPartner);
  }

  void theCandidatesQueryFollowsTheTournament() {
    // The query needs both dates, so the lack of either one means no query at all. A missing
    // gender is different: the query is still made, with its gender left empty, as the last check
    // shows.
    QVERIFY(!candidatesQueryFor(tournament({{"ends_at", QJsonValue::Null}})));
    QVERIFY(!candidatesQueryFor(tournament({{"starts_at", QJsonValue::Null}})));
    const std::optional<CandidatesQuery> query = candidatesQueryFor(tournament());
    QVERIFY(query);
    QCOMPARE(query->categoryMin, 4);
    QCOMPARE(query->categoryMax, 5);
    QCOMPARE(query->gender, std::optional<QString>("masculino"));
    QVERIFY(!candidatesQueryFor(tournament({{"gender_type", QJsonValue::Null}}))->gender);
  }

  void theTargetCountsPlayers_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonValue>("maxPairs");
    QTest::addColumn<int>("target");
    // The size of an americano already counts players, so 12 stays 12. In a league it counts
    // pairs, so 12 becomes 24. Without a size, 8 is assumed and the same rule gives 8 and 16.
    QTest::newRow("americano of 12") << "americano" << QJsonValue(12) << 12;
    QTest::newRow("league of 12") << "league" << QJsonValue(12) << 24;
    QTest::newRow("americano, no size") << "americano" << QJsonValue() << 8;
    QTest::newRow("league, no size") << "league" << QJsonValue() << 16;
  }
  void theTargetCountsPlayers() {
    QFETCH(QString, kind);
    QFETCH(QJsonValue, maxPairs);
    QFETCH(int, target);
    QCOMPARE(candidatesTarget(tournament({{"kind", kind}, {"max_pairs", maxPairs}})), target);
  }

  void aPatchChangesOnlyWhatItNames_data() {
    QTest::addColumn<QJsonObject>("patch");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<std::optional<QString>>("gender");
    QTest::addColumn<QDateTime>("end");
    const QDateTime end = tournament().endsAt.value();
    const std::optional<QString> male = "masculino";
    // Equal levels switch the mode to "single"; the mode is worked out from the levels after the
    // patch, not copied from the tournament. The next row lowers the minimum alone, keeps 5 as the
    // maximum and so stays a "range".
    QTest::newRow("one category") << QJsonObject{{"category_min", 3}, {"category_max", 3}}
                                  << "single" << 3 << 3 << male << end;
    QTest::newRow("a lower minimum")
        << QJsonObject{{"category_min", 2}} << "range" << 2 << 5 << male << end;
    // Null means different things by key. For a level it means no change, so 4 stays; for
    // gender_type in the next row it is a real value that opens the tournament to all.
    QTest::newRow("null levels keep")
        << QJsonObject{{"category_min", QJsonValue::Null}} << "range" << 4 << 5 << male << end;
    QTest::newRow("open to all") << QJsonObject{{"gender_type", QJsonValue::Null}} << "range" << 4
                                 << 5 << std::optional<QString>() << end;
    QTest::newRow("another gender") << QJsonObject{{"gender_type", "femenino"}} << "range" << 4 << 5
                                    << std::optional<QString>("femenino") << end;
    // The patch carries a day without a time, and the tournament must last through it, so the end
    // becomes 23:59 local time. Midnight at its start would leave that whole day out.
    QTest::newRow("a later end") << QJsonObject{{"end_date", "2026-03-15"}} << "range" << 4 << 5
                                 << male << QDateTime(QDate(2026, 3, 15), QTime(23, 59));
    // A date that cannot be read leaves the old end in place, so a bad suggestion never clears it.
    QTest::newRow("an unreadable end")
        << QJsonObject{{"end_date", "pronto"}} << "range" << 4 << 5 << male << end;
    // Keys outside the levels, the gender and the end are ignored. The checks below still expect
    // the name "Apertura" and 16 pairs, not the values given here.
    QTest::newRow("other keys") << QJsonObject{{"name", "Otro"}, {"max_pairs", 99}} << "range" << 4
                                << 5 << male << end;
  }
  void aPatchChangesOnlyWhatItNames() {
    QFETCH(QJsonObject, patch);
    QFETCH(QString, mode);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(std::optional<QString>, gender);
    QFETCH(QDateTime, end);
    // The sum, the size and the price are set so that the checks can tell a field that is carried
    // over from one that is dropped or left unset.
    const TournamentOut before =
        tournament({{"category_sum", 9}, {"max_pairs", 16}, {"price_per_pair_cents", 1000}});
    const TournamentUpdateInput change = candidatePatchChange(before, patch);
    QCOMPARE(change.categoryMode, std::optional(mode));
    QCOMPARE(change.minCategoryLevel, std::optional(minimum));
    QCOMPARE(change.maxCategoryLevel, std::optional(maximum));
    QCOMPARE(change.genderType, gender);
    QCOMPARE(change.endsAt, std::optional(end));
    // The sum of 9 must not survive beside a mode of "single" or "range". The name, the size and
    // the start are sent again with their old values, while the status, the settings, the price
    // and the prizes stay unset, even though this tournament has a price of 1000.
    QVERIFY(!change.categorySum);
    QCOMPARE(change.name, std::optional<QString>("Apertura"));
    QCOMPARE(change.maxPairs, std::optional(16));
    QCOMPARE(change.startsAt, before.startsAt);
    QVERIFY(!change.status && !change.settings && !change.pricePerPairCents && !change.prizes);
  }

private:
  // Takes the object by value, so the caller's preferences are not changed and a temporary from
  // prefs() can be passed straight in.
  static QJsonObject with(QJsonObject json, const QString &pairId) {
    json.insert("pair_id", pairId);
    return json;
  }
};

// The test class with its Q_OBJECT lives in this source file, so the generated moc code has to be
// included after it or the program does not link.
QTEST_MAIN(TestRegistrationRules)
#include "test_registration_rules.moc"

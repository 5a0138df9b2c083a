// The courts in play and the tournaments being played on the day view: their rules as tables,
// and their sections as real widgets.
#include "screens/today/today_court_card.h"
#include "screens/today/today_live_courts_rules.h"
#include "screens/today/today_live_courts_section.h"
#include "screens/today/today_live_tournament_card.h"
#include "screens/today/today_live_tournaments_rules.h"
#include "screens/today/today_live_tournaments_section.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "widgets/circular_progress.h"
#include "widgets/pill.h"
#include "widgets/status_badge.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QDate day(2025, 3, 10);

QDateTime at(int hour, int minute, int second = 0) {
  return QDateTime(day, QTime(hour, minute, second));
}

CourtOut court(const QString &id, const QString &name) {
  CourtOut c;
  c.id = id;
  c.name = name;
  return c;
}

// Ana and Beto on the court from 18:00 to 19:30.
BookingOut booking(const QString &id, const QString &courtId,
                   const QStringList &names = {QStringLiteral("Ana"), QStringLiteral("Beto")}) {
  BookingOut b;
  b.id = id;
  b.courtId = courtId;
  b.status = QStringLiteral("booked");
  b.startsAt = at(18, 0);
  b.endsAt = at(19, 30);
  b.participantDisplayNames = names;
  return b;
}

TournamentMatchOut match(const QString &id, std::optional<QString> courtName,
                         std::optional<QDateTime> startsAt, std::optional<QDateTime> endsAt,
                         std::optional<QString> status = std::nullopt) {
  TournamentMatchOut m;
  m.id = id;
  m.courtName = courtName;
  m.startsAt = startsAt;
  m.endsAt = endsAt;
  m.status = status;
  return m;
}

TournamentOut liveTournament(const QString &id, const QString &name) {
  TournamentOut t;
  t.id = id;
  t.name = name;
  t.status = QStringLiteral("in_progress");
  return t;
}

void tap(QWidget *widget) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

using Names = QStringList;
Q_DECLARE_METATYPE(BookingOut)
Q_DECLARE_METATYPE(std::optional<int>)

class TestTodayLive : public QObject {
  Q_OBJECT
private slots:
  void namesReadAsPeopleDo_data() {
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("before");
    QTest::newRow("2 before 10") << "Cancha 2"
                                 << "Cancha 10" << true;
    QTest::newRow("10 after 2") << "Cancha 10"
                                << "Cancha 2" << false;
    QTest::newRow("bare numbers") << "9"
                                  << "10" << true;
    QTest::newRow("leading zero") << "Cancha 02"
                                  << "Cancha 3" << true;
    QTest::newRow("words first") << "Central"
                                 << "Cancha 1" << false;
    QTest::newRow("prefix") << "Cancha"
                            << "Cancha 1" << true;
    QTest::newRow("same") << "Cancha 1"
                          << "Cancha 1" << false;
    QTest::newRow("empty first") << ""
                                 << "Cancha 1" << true;
  }
  void namesReadAsPeopleDo() {
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, before);
    QCOMPARE(today::namesInOrder(left, right), before);
  }

  void minutesLeft_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("inPlay");
    QTest::addColumn<std::optional<int>>("left");
    QTest::newRow("18:00 not yet") << at(18, 0) << false << std::optional<int>(90);
    QTest::newRow("18:01") << at(18, 1) << true << std::optional<int>(89);
    QTest::newRow("19:29:30") << at(19, 29, 30) << true << std::optional<int>(0);
    QTest::newRow("19:30 over") << at(19, 30) << false << std::optional<int>(0);
    QTest::newRow("19:31 over") << at(19, 31) << false << std::optional<int>();
  }
  void minutesLeft() {
    QFETCH(QDateTime, now);
    QFETCH(bool, inPlay);
    QFETCH(std::optional<int>, left);
    const BookingOut b = booking(QStringLiteral("b1"), QStringLiteral("c1"));
    QCOMPARE(b.isInProgress(now), inPlay);
    QCOMPARE(today::minutesLeft(b, now), left);
    if (left)
      QCOMPARE(today::minutesLeftText(*left), QStringLiteral("quedan %1′").arg(*left));
  }

  void bookingPlayers_data() {
    QTest::addColumn<BookingOut>("booking");
    QTest::addColumn<Names>("players");
    BookingOut participants = booking(QStringLiteral("b"), QStringLiteral("c"));
    BookingOut walkIn = booking(QStringLiteral("b"), QStringLiteral("c"), {});
    walkIn.externalCustomerName = QStringLiteral("Carla");
    BookingOut nobody = booking(QStringLiteral("b"), QStringLiteral("c"), {});
    BookingOut emptyName = nobody;
    emptyName.externalCustomerName = QString();
    BookingOut tournament = participants;
    tournament.tournamentId = QStringLiteral("t1");
    QTest::newRow("participants") << participants << Names{"Ana", "Beto"};
    QTest::newRow("walk-in") << walkIn << Names{"Carla"};
    QTest::newRow("nobody") << nobody << Names{};
    QTest::newRow("empty customer name") << emptyName << Names{};
    QTest::newRow("tournament") << tournament << Names{};
  }
  void bookingPlayers() {
    QFETCH(BookingOut, booking);
    QFETCH(Names, players);
    QCOMPARE(today::bookingPlayers(booking), players);
  }

  void courtColumns_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("699") << 699.0 << 1;
    QTest::newRow("700") << 700.0 << 2;
    QTest::newRow("1280") << 1280.0 << 2;
  }
  void courtColumns() {
    QFETCH(double, width);
    QFETCH(int, columns);
    QCOMPARE(today::courtColumns(width), columns);
  }

  // A booking on a court that is no longer active still counts as a court in use, but has no
  // card; of two in play on one court the later in the list shows.
  void courtsSectionCountsAndOrders() {
    TodayLiveCourtsSection section;
    BookingOut first = booking(QStringLiteral("b1"), QStringLiteral("c2"));
    BookingOut later = booking(QStringLiteral("b2"), QStringLiteral("c2"), {"Dani"});
    BookingOut inactive = booking(QStringLiteral("b3"), QStringLiteral("old"));
    BookingOut cancelled = booking(QStringLiteral("b4"), QStringLiteral("c10"));
    cancelled.status = QStringLiteral("cancelled");
    const QList<CourtOut> active{court(QStringLiteral("c10"), QStringLiteral("Cancha 10")),
                                 court(QStringLiteral("c2"), QStringLiteral("Cancha 2")),
                                 court(QStringLiteral("c3"), QStringLiteral("Cancha 3"))};
    section.update(active, {first, later, inactive, cancelled}, at(18, 1), 2);
    QCOMPARE(section.inUseLabel()->text(), QStringLiteral("2/3 en uso"));
    QStringList names;
    for (TodayCourtCard *card : section.cards())
      names << card->court().name;
    QCOMPARE(names, (QStringList{"Cancha 2", "Cancha 3", "Cancha 10"}));
    TodayCourtCard *playing = section.cards().first();
    QCOMPARE(playing->statusPill()->label(), QStringLiteral("En juego"));
    QCOMPARE(playing->playerChips(), QStringList{"Dani"});
    QCOMPARE(section.cards().at(2)->statusPill()->label(), QStringLiteral("Libre"));

    section.update({}, {first}, at(18, 1), 2);
    QVERIFY(section.cards().isEmpty());
    FIND_CHILD(QWidget, noCourts, &section, "todayNoCourts");
    QVERIFY(noCourts->isVisibleTo(&section));
    QVERIFY(!section.inUseLabel()->isVisibleTo(&section));
  }

  void courtCardAsTimePasses_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("minutes");
    QTest::newRow("18:00") << at(18, 0) << "Libre"
                           << "";
    QTest::newRow("18:01") << at(18, 1) << "En juego"
                           << "quedan 89′";
    QTest::newRow("19:29:30") << at(19, 29, 30) << "En juego"
                              << "quedan 0′";
    QTest::newRow("19:30") << at(19, 30) << "Libre"
                           << "";
  }
  void courtCardAsTimePasses() {
    QFETCH(QDateTime, now);
    QFETCH(QString, status);
    QFETCH(QString, minutes);
    TodayLiveCourtsSection section;
    section.update({court(QStringLiteral("c1"), QStringLiteral("Cancha 1"))},
                   {booking(QStringLiteral("b1"), QStringLiteral("c1"))}, now, 2);
    TodayCourtCard *card = section.cards().first();
    QCOMPARE(card->statusPill()->label(), status);
    if (status == QStringLiteral("En juego")) {
      QCOMPARE(card->timesLabel()->text(), QStringLiteral("18:00–19:30"));
      QCOMPARE(card->minutesLabel()->text(), minutes);
      QCOMPARE(card->playerChips(), (QStringList{"Ana", "Beto"}));
    } else {
      FIND_CHILD(QLabel, available, card, "todayCourtAvailable");
      QVERIFY(available->isVisibleTo(card));
      QVERIFY(!card->timesLabel()->isVisibleTo(card));
    }
  }

  void whoPlaysOnTheCard_data() {
    QTest::addColumn<BookingOut>("booking");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<Names>("chips");
    QTest::addColumn<QString>("plain");
    BookingOut tournament = booking(QStringLiteral("b"), QStringLiteral("c1"), {});
    tournament.tournamentId = QStringLiteral("t1");
    tournament.tournamentName = QStringLiteral("Copa Otoño");
    BookingOut unnamedTournament = tournament;
    unnamedTournament.tournamentName.reset();
    unnamedTournament.participantDisplayNames = {QStringLiteral("Ana")};
    BookingOut walkIn = booking(QStringLiteral("b"), QStringLiteral("c1"), {});
    walkIn.externalCustomerName = QStringLiteral("Carla");
    BookingOut app = booking(QStringLiteral("b"), QStringLiteral("c1"), {});
    app.participantUserIds = {QStringLiteral("u1")};
    QTest::newRow("tournament") << tournament << "Copa Otoño" << Names{} << "";
    QTest::newRow("tournament without name") << unnamedTournament << "Torneo" << Names{} << "";
    QTest::newRow("walk-in") << walkIn << "" << Names{"Carla"} << "";
    QTest::newRow("app booking without names") << app << "" << Names{} << "Reserva app";
  }
  void whoPlaysOnTheCard() {
    QFETCH(BookingOut, booking);
    QFETCH(QString, tag);
    QFETCH(Names, chips);
    QFETCH(QString, plain);
    TodayCourtCard card;
    card.update(court(QStringLiteral("c1"), QStringLiteral("Cancha 1")), booking, at(18, 30));
    QCOMPARE(card.tournamentTag()->isVisibleTo(&card), !tag.isEmpty());
    if (!tag.isEmpty())
      QCOMPARE(card.tournamentTag()->text(), tag);
    QCOMPARE(card.playerChips(), chips);
    QCOMPARE(card.plainNameLabel()->isVisibleTo(&card), !plain.isEmpty());
    if (!plain.isEmpty())
      QCOMPARE(card.plainNameLabel()->text(), plain);
  }

  // Cards stack one per row on a phone-wide window and sit two to a row from 700.
  void cardsPerRowFollowTheWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("sideBySide");
    QTest::newRow("699") << 699 << false;
    QTest::newRow("700") << 700 << true;
  }
  void cardsPerRowFollowTheWidth() {
    QFETCH(int, width);
    QFETCH(bool, sideBySide);
    QWidget window;
    auto *section = new TodayLiveCourtsSection(&window);
    (new QVBoxLayout(&window))->addWidget(section);
    window.resize(width, 600);
    section->update({court(QStringLiteral("c1"), QStringLiteral("Cancha 1")),
                     court(QStringLiteral("c2"), QStringLiteral("Cancha 2"))},
                    {}, at(12, 0), today::courtColumns(window.width()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<TodayCourtCard *> cards = section->cards();
    QTRY_VERIFY(cards[0]->width() > 0 && cards[1]->width() > 0);
    QCOMPARE(cards[0]->y() == cards[1]->y(), sideBySide);
    QCOMPARE(cards[1]->x() > cards[0]->x(), sideBySide);
  }

  // Only a court in play opens its session; the hook hands the booking and its court.
  void tappingACourt() {
    TodayLiveCourtsSection section;
    section.update({court(QStringLiteral("c1"), QStringLiteral("Cancha 1")),
                    court(QStringLiteral("c2"), QStringLiteral("Cancha 2"))},
                   {booking(QStringLiteral("b1"), QStringLiteral("c1"))}, at(18, 30), 2);
    section.resize(700, 400);
    section.show();
    QVERIFY(QTest::qWaitForWindowExposed(&section));
    QList<QPair<QString, QString>> opened;
    connect(&section, &TodayLiveCourtsSection::courtOpened, this,
            [&opened](const BookingOut &b, const CourtOut &c) {
              opened.append({b.id, c.id});
            });
    tap(section.cards().at(1));
    QVERIFY(opened.isEmpty());
    tap(section.cards().at(0));
    QCOMPARE(opened, (QList<QPair<QString, QString>>{{"b1", "c1"}}));
  }

  void matchesInPlayAndStillToPlay() {
    const QDateTime now = at(18, 0);
    const QList<TournamentMatchOut> matches{
        match(QStringLiteral("m1"), QStringLiteral("Cancha 10"), at(17, 30), at(19, 0)),
        match(QStringLiteral("m2"), QStringLiteral("Cancha 2"), std::nullopt, std::nullopt,
              QStringLiteral("in_progress")),
        match(QStringLiteral("m3"), std::nullopt, at(17, 0), at(18, 30)),
        match(QStringLiteral("m4"), QStringLiteral("Cancha 1"), at(20, 0), at(21, 0)),
        match(QStringLiteral("m5"), QStringLiteral("Cancha 1"), std::nullopt, std::nullopt),
        match(QStringLiteral("m6"), QStringLiteral("Cancha 1"), at(10, 0).addDays(1),
              at(11, 0).addDays(1)),
        match(QStringLiteral("m7"), QStringLiteral("Cancha 1"), at(21, 0), at(22, 0),
              QStringLiteral("cancelled"))};
    QStringList order;
    for (const TournamentMatchOut &m : today::matchesInPlay(matches, now))
      order << m.id;
    QCOMPARE(order, (QStringList{"m3", "m2", "m1"}));
    QCOMPARE(today::matchesStillToPlayToday(matches, now), 2);
  }

  void stillToPlayText_data() {
    QTest::addColumn<int>("inPlay");
    QTest::addColumn<int>("stillToPlay");
    QTest::addColumn<QString>("text");
    QTest::newRow("in play, more to come") << 2 << 3 << "+ 3 por jugar";
    QTest::newRow("in play, none to come") << 1 << 0 << "";
    QTest::newRow("none in play, none to come") << 0 << 0 << "Sin partidos en curso ahora.";
    QTest::newRow("none in play, some to come") << 0 << 4 << "Sin partidos en curso. 4 por jugar.";
  }
  void stillToPlayText() {
    QFETCH(int, inPlay);
    QFETCH(int, stillToPlay);
    QFETCH(QString, text);
    QCOMPARE(today::stillToPlayText(inPlay, stillToPlay), text);
  }

  // A match's caption is its round in words, else its group (an empty cell is none).
  void aMatchIsCaptionedInWords_data() {
    QTest::addColumn<QString>("round");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("caption");
    QTest::newRow("group match") << "GA-F1-P1"
                                 << "" << u"Grupo A · Fecha 1 · P1"_qs;
    QTest::newRow("semifinal") << "PO-Semi-1"
                               << ""
                               << "Semifinal 1";
    QTest::newRow("third place") << "3P"
                                 << ""
                                 << "3er puesto";
    QTest::newRow("group only") << ""
                                << "Zona B"
                                << "Zona B";
  }
  void aMatchIsCaptionedInWords() {
    QFETCH(QString, round);
    QFETCH(QString, group);
    QFETCH(QString, caption);
    const auto given = [](const QString &text) {
      return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    };
    TournamentMatchOut played =
        match(QStringLiteral("m"), std::nullopt, std::nullopt, std::nullopt);
    played.roundLabel = given(round);
    played.group = given(group);
    QCOMPARE(today::matchCaption(played), caption);
  }

  void matchRowTexts() {
    TodayMatchRow row;
    TournamentMatchOut bare = match(QStringLiteral("m"), std::nullopt, std::nullopt, std::nullopt);
    row.update(bare);
    QCOMPARE(row.courtText(), QStringLiteral("Cancha"));
    QCOMPARE(row.pairsLabel()->text(), QStringLiteral("Pareja A  vs  Pareja B"));
    QVERIFY(!row.captionLabel()->isVisibleTo(&row));
    QVERIFY(!row.startLabel()->isVisibleTo(&row));
    TournamentMatchOut full =
        match(QStringLiteral("m"), QStringLiteral("Cancha 3"), at(18, 5), at(19, 35));
    full.pairALabel = QStringLiteral("Ana / Beto");
    full.pairBLabel = QStringLiteral("Caro / Dani");
    full.group = QStringLiteral("Grupo A");
    row.update(full);
    QCOMPARE(row.courtText(), QStringLiteral("Cancha 3"));
    QCOMPARE(row.pairsLabel()->text(), QStringLiteral("Ana / Beto  vs  Caro / Dani"));
    QCOMPARE(row.captionLabel()->text(), QStringLiteral("Grupo A"));
    QCOMPARE(row.startLabel()->text(), QStringLiteral("18:05"));
    full.roundLabel = QStringLiteral("Semifinal");
    row.update(full);
    QCOMPARE(row.captionLabel()->text(), QStringLiteral("Semifinal"));
  }

  // Only tournaments being played get a card; none leaves no room at all.
  void liveTournamentsSection() {
    TodayLiveTournamentsSection section;
    TournamentOut finished = liveTournament(QStringLiteral("t0"), QStringLiteral("Pasado"));
    finished.status = QStringLiteral("finished");
    const QList<TournamentOut> live =
        today::liveTournaments({finished, liveTournament(QStringLiteral("t1"), "Copa Otoño"),
                                liveTournament(QStringLiteral("t2"), "Liga Jueves")},
                               at(18, 0));
    QCOMPARE(live.size(), 2);
    const QList<TournamentMatchOut> tomorrowOnly{match(QStringLiteral("m1"),
                                                       QStringLiteral("Cancha 1"),
                                                       at(10, 0).addDays(1), at(11, 0).addDays(1))};
    const QList<TournamentMatchOut> playing{
        match(QStringLiteral("m1"), QStringLiteral("Cancha 10"), at(17, 30), at(19, 0)),
        match(QStringLiteral("m2"), QStringLiteral("Cancha 2"), at(17, 30), at(19, 0)),
        match(QStringLiteral("m3"), QStringLiteral("Cancha 2"), at(20, 0), at(21, 0))};
    section.update({{live[0], tomorrowOnly, false}, {live[1], playing, false}}, at(18, 0));
    QVERIFY(!section.isHidden());
    const QList<TodayLiveTournamentCard *> cards = section.cards();
    QCOMPARE(cards.size(), 2);
    QCOMPARE(cards[0]->summaryLabel()->text(), QStringLiteral("Sin partidos en curso ahora."));
    QVERIFY(cards[0]->matchRows().isEmpty());
    QStringList courts;
    for (TodayMatchRow *row : cards[1]->matchRows())
      courts << row->courtText();
    QCOMPARE(courts, (QStringList{"Cancha 2", "Cancha 10"}));
    QCOMPARE(cards[1]->summaryLabel()->text(), QStringLiteral("+ 1 por jugar"));

    QStringList opened;
    connect(&section, &TodayLiveTournamentsSection::tournamentOpened, this,
            [&opened](const QString &id) { opened << id; });
    FIND_CHILD(QPushButton, view, cards[1], "todayLiveTournamentViewButton");
    view->click();
    QCOMPARE(opened, QStringList{"t2"});

    section.update({{live[0], {}, true}}, at(18, 0));
    QCOMPARE(section.cards().size(), 1);
    QVERIFY(section.cards()[0]->progress()->isVisibleTo(section.cards()[0]));
    QVERIFY(!section.cards()[0]->summaryLabel()->isVisibleTo(section.cards()[0]));

    section.update({}, at(18, 0));
    QVERIFY(section.isHidden());
  }
};

QTEST_MAIN(TestTodayLive)
#include "test_today_live.moc"

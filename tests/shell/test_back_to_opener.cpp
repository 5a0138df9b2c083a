// Every page that another page opens, left by its own back control on the real panel against
// the stand-in: the page it was opened from is on top again, the same widget, in the same
// section, with what the person had done on it.
#include "core/router/router.h"
#include "rankings/ranking_samples.h"
#include "screens/bookings/bookings_routes.h"
#include "screens/classes/classes_routes.h"
#include "screens/classes/classes_screen.h"
#include "screens/classes/upcoming_sessions_list.h"
#include "screens/fiscal/fiscal_routes.h"
#include "screens/rankings/club_ranking_screen.h"
#include "screens/rankings/ranking_filters.h"
#include "screens/rankings/ranking_row_delegate.h"
#include "screens/rankings/rankings_routes.h"
#include "screens/settings/fiscal_config_screen.h"
#include "screens/shell/main_shell.h"
#include "screens/shop/inventory_list.h"
#include "screens/shop/inventory_screen.h"
#include "screens/shop/shop_routes.h"
#include "screens/today/today_live_tournament_card.h"
#include "screens/today/today_live_tournaments_section.h"
#include "screens/today/today_screen.h"
#include "screens/today/today_transfer_row.h"
#include "screens/today/today_transfers_section.h"
#include "screens/tournaments/tournaments_routes.h"
#include "support/demo_standin.h"
#include "support/find_child.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "support/tournament_page_opening.h"
#include "support/typing.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/material_button.h"
#include "widgets/side_navigation.h"
#include "widgets/text_field.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <functional>
#include <vector>

namespace {

const QString api = QStringLiteral("/api/clubs/club-demo");

// A transfer whose proof came in and waits to be checked in the inbox.
QJsonArray transferWithProof() {
  // A pending transfer with its proof in, made ten minutes before the run: the state that should
  // make its row lead to the inbox, which the trip checks on opensInbox before it clicks.
  return QJsonArray{QJsonObject{
      {"id", "pay-proof-1"},
      {"purpose", "booking_balance"},
      {"purpose_label", "Saldo de reserva"},
      {"amount_cents", 1200000},
      {"currency", "ARS"},
      {"status", "pending"},
      {"created_at", QDateTime::currentDateTimeUtc().addSecs(-600).toString(Qt::ISODate)},
      {"payer_name", "Ana Pérez"},
      {"has_proof", true}}};
}

// The demo club's tournaments as the service lists them, with the first one being played now.
QJsonArray tournamentsWithOneLive(DemoStandin &standin) {
  QJsonArray list = standin.send("GET", api + QStringLiteral("/tournaments")).json().toArray();
  if (!list.isEmpty()) {
    QJsonObject live = list.first().toObject();
    live.insert(QStringLiteral("status"), QStringLiteral("in_progress"));
    live.remove(QStringLiteral("starts_at"));
    live.remove(QStringLiteral("ends_at"));
    // toObject() gave a copy, so the changed tournament has to be put back into the list.
    list.replace(0, live);
  }
  return list;
}

// The inventory once it shows its products, filtered to the second chip by the person.
void filterTheInventory(QWidget *opener) {
  auto *screen = qobject_cast<InventoryScreen *>(opener);
  QVERIFY(screen);
  QTRY_VERIFY(!screen->list()->productIds().isEmpty());
  Chip *chip = screen->filterChips().at(1);
  QTest::mouseClick(chip, Qt::LeftButton);
  QTRY_VERIFY(chip->isChecked());
}

void inventoryStillFiltered(QWidget *opener) {
  auto *screen = qobject_cast<InventoryScreen *>(opener);
  QVERIFY(screen->filterChips().at(1)->isChecked());
}

// The back control the page shows now: the header's "Volver" on wide windows, the top bar's
// arrow on narrow ones.
QAbstractButton *shownBackControl(QWidget *page) {
  // A page can hold such a control and keep it hidden, so the name alone is not enough.
  // isVisible() also asks that the parents be shown; nullptr means no way back is on display,
  // which is what one test expects of some pages.
  for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
    const QString name = button->objectName();
    if ((name == u"headerBackButton" || name == u"backButton" || name == u"agendaBackButton") &&
        button->isVisible()) {
      return button;
    }
  }
  return nullptr;
}

// One way a page is opened: where from, what the person does there first, the control that
// opens the page, and what must still be as they left it when they come back.
struct Trip {
  // A trip runs as plant, opening the start page, arrange, open, the back click and kept, in that
  // order. plant and kept default to doing nothing; arrange and open have no default and must be
  // given, since calling an empty std::function throws.
  const char *name;
  QString from;
  // Where the trip starts when the address needs the stand-in's ids.
  std::function<QString(DemoStandin &)> fromOf = nullptr;
  // The class name as text, compared through QObject::inherits(), so the opened page's header is
  // not needed here; a subclass would match too.
  const char *openedClass;
  std::function<void(DemoStandin &)> plant = [](DemoStandin &) {};
  std::function<void(QWidget *opener)> arrange;
  std::function<void(QWidget *opener)> open;
  std::function<void(QWidget *opener)> kept = [](QWidget *) {};
};

// Each of these lambdas checks with QVERIFY; the caller stops when one failed.
struct RankingMarks {
  // -1 is no real scroll position or row count, so a mark that was not taken cannot pass for a
  // match.
  int scroll = -1;
  int rows = -1;
};
// What arrange or open notes for kept lives at file level, because the trips' lambdas capture
// nothing and trips() builds its list anew for each row. A trip that reads one of these marks
// writes it earlier in the same run.
RankingMarks rankingMarks;
QString typedName;

int openerScroll = -1;

// The opener scrolled by the person until `control` is in sight; where it was left.
void bringIntoSight(QWidget *opener, QWidget *control) {
  // The first scroll area found may not be the one holding the control, so this is checked before
  // scrolling it.
  auto *scroll = opener->findChild<QScrollArea *>();
  QVERIFY(scroll && scroll->isAncestorOf(control));
  scroll->ensureWidgetVisible(control);
  // Read after the scrolling and before the click, so it is the position the person leaves behind.
  // It may be 0 when the control was already in sight.
  openerScroll = scroll->verticalScrollBar()->value();
  QTRY_VERIFY(control->isVisible());
}

void stillScrolledWhereLeft(QWidget *opener) {
  FIND_CHILD(QScrollArea, scrollArea, opener);
  QCOMPARE(scrollArea->verticalScrollBar()->value(), openerScroll);
}

// A chip of the page chosen by the person, found by its name.
void chooseChip(QWidget *opener, const QString &name) {
  auto *chip = opener->findChild<QAbstractButton *>(name);
  QVERIFY2(chip, qPrintable(name));
  QTRY_VERIFY(chip->isVisible());
  QTest::mouseClick(chip, Qt::LeftButton);
  QTRY_VERIFY(chip->isChecked());
}

void chipStillChosen(QWidget *opener, const QString &name) {
  auto *chip = opener->findChild<QAbstractButton *>(name);
  QVERIFY2(chip, qPrintable(name));
  QVERIFY(chip->isChecked());
}

const QString demoTournament = QStringLiteral("Torneo Apertura de Otoño");

std::vector<Trip> trips() {
  std::vector<Trip> all;
  all.push_back(Trip{.name = "the stock receipt from the inventory",
                     .from = routes::inventory(),
                     .openedClass = "StockReceiptScreen",
                     .arrange = filterTheInventory,
                     .open =
                         [](QWidget *opener) {
                           FIND_CHILD(MaterialButton, receive, opener, "receiveStockButton");
                           QTRY_VERIFY(receive->isVisible());
                           QTest::mouseClick(receive, Qt::LeftButton);
                         },
                     .kept = inventoryStillFiltered});
  all.push_back(Trip{.name = "a product from the inventory",
                     .from = routes::inventory(),
                     .openedClass = "ProductFormScreen",
                     .arrange = filterTheInventory,
                     .open =
                         [](QWidget *opener) {
                           InventoryList *list = qobject_cast<InventoryScreen *>(opener)->list();
                           QTRY_VERIFY(!list->productIds().isEmpty());
                           // The click goes to the viewport, in whose coordinates the row's
                           // rectangle is used, at a point 30 pixels right of and below its
                           // corner: a row at (0, 80) is clicked at (30, 110).
                           const QRect row = list->rowRectOf(list->productIds().first());
                           QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                             row.topLeft() + QPoint(30, 30));
                         },
                     .kept = inventoryStillFiltered});
  all.push_back(Trip{.name = "a tournament from the day view",
                     .from = QStringLiteral("/today"),
                     .openedClass = "TournamentDetailScreen",
                     .plant =
                         [](DemoStandin &standin) {
                           const QJsonArray tournaments = tournamentsWithOneLive(standin);
                           QVERIFY(!tournaments.isEmpty());
                           // Despite its name, fail() with status 200 plants a good answer with
                           // another body, so the day view reads the altered list as if the
                           // service had sent it.
                           QVERIFY(standin->fail(api + QStringLiteral("/tournaments"), 200,
                                                 tournaments, QStringLiteral("GET")));
                         },
                     .arrange = [](QWidget *) {},
                     .open =
                         [](QWidget *opener) {
                           FIND_CHILD(TodayLiveTournamentsSection, live, opener);
                           QTRY_VERIFY(live->isVisible() && !live->cards().isEmpty());
                           // The button is looked up inside the first card, as other cards may
                           // carry one of the same name.
                           FIND_CHILD(QAbstractButton, view, live->cards().first(),
                                      "todayLiveTournamentViewButton");
                           bringIntoSight(opener, view);
                           // A QVERIFY that fails in a helper returns from that helper alone, so
                           // without this check the click would go ahead on a control that was not
                           // brought into sight.
                           if (QTest::currentTestFailed()) {
                             return;
                           }
                           QTest::mouseClick(view, Qt::LeftButton);
                         },
                     .kept = stillScrolledWhereLeft});
  all.push_back(Trip{.name = "the conversations from the day view",
                     .from = QStringLiteral("/today"),
                     .openedClass = "WhatsappConversationsScreen",
                     .arrange = [](QWidget *) {},
                     .open =
                         [](QWidget *opener) {
                           FIND_CHILD(QAbstractButton, whatsapp, opener, "todayWhatsappButton");
                           QTRY_VERIFY(whatsapp->isVisible());
                           FIND_CHILD(QScrollArea, scrollArea, opener);
                           // The button is used where it stands, so the position is noted and not
                           // changed. This gives kept a value of this trip to compare with, not
                           // one left by another.
                           openerScroll = scrollArea->verticalScrollBar()->value();
                           QTest::mouseClick(whatsapp, Qt::LeftButton);
                         },
                     .kept = stillScrolledWhereLeft});
  all.push_back(Trip{.name = "the inbox from the day view's transfers",
                     .from = QStringLiteral("/today"),
                     .openedClass = "WhatsappInboxScreen",
                     .plant =
                         [](DemoStandin &standin) {
                           QVERIFY(standin->fail(api + QStringLiteral("/transfer-activity"), 200,
                                                 transferWithProof(), QStringLiteral("GET")));
                         },
                     .arrange = [](QWidget *) {},
                     .open =
                         [](QWidget *opener) {
                           FIND_CHILD(TodayTransfersSection, transfers, opener);
                           QTRY_VERIFY(transfers->isVisible() && transfers->isExpanded() &&
                                       !transfers->rows().isEmpty());
                           TodayTransferRow *row = transfers->rows().first();
                           // Stops here if the planted transfer does not qualify, which tells a
                           // wrong fixture apart from a click that fails to open the inbox.
                           QVERIFY(row->line().opensInbox);
                           bringIntoSight(opener, row);
                           if (QTest::currentTestFailed()) {
                             return;
                           }
                           QTest::mouseClick(row, Qt::LeftButton);
                         },
                     .kept = stillScrolledWhereLeft});
  all.push_back(Trip{.name = "the documents from the fiscal page",
                     .from = routes::fiscalConfig(),
                     .openedClass = "FiscalDocumentsScreen",
                     .arrange =
                         [](QWidget *opener) {
                           auto *screen = qobject_cast<FiscalConfigScreen *>(opener);
                           QVERIFY(screen);
                           // The form is left alone until it has loaded and is idle, so that the
                           // typed name does not race with the loaded one.
                           QTRY_VERIFY(screen->isLoaded() && !screen->isWorking());
                           FIND_CHILD(TextField, razon, screen, "razonSocialTextField");
                           typedName = QStringLiteral("Pádel del Sur SRL");
                           // Selecting first makes the typing replace the loaded name; otherwise
                           // it would be added to it.
                           razon->lineEdit()->selectAll();
                           type(razon->lineEdit(), typedName);
                           QCOMPARE(razon->text(), typedName);
                         },
                     .open =
                         [](QWidget *opener) {
                           FIND_CHILD(MaterialButton, documents, opener, "documentsButton");
                           FIND_CHILD(QScrollArea, scrollArea, opener);
                           scrollArea->ensureWidgetVisible(documents);
                           QTRY_VERIFY(documents->isVisible());
                           QTest::mouseClick(documents, Qt::LeftButton);
                         },
                     .kept =
                         [](QWidget *opener) {
                           FIND_CHILD(TextField, razon, opener, "razonSocialTextField");
                           // The trip does not save the name, so finding it here shows that the
                           // form itself survived.
                           QCOMPARE(razon->text(), typedName);
                         }});
  all.push_back(Trip{
      .name = "a player from the club ranking",
      .from = routes::ranking(),
      .openedClass = "PlayerDetailScreen",
      .plant =
          [](DemoStandin &standin) {
            // Fifty players make the list long enough to scroll and, as the row count below shows,
            // leave a row asking for more at its end.
            QVERIFY(standin->fail(api + QStringLiteral("/rankings/players"), 200,
                                  rankingEntries(50), QStringLiteral("GET")));
          },
      .arrange =
          [](QWidget *opener) {
            auto *screen = qobject_cast<ClubRankingScreen *>(opener);
            QVERIFY(screen);
            QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::data);
            Chip *women = screen->filters()->genderChips().at(2);
            QTest::mouseClick(women, Qt::LeftButton);
            QTRY_COMPARE(screen->key().gender, std::optional<QString>("femenino"));
            KitListView *list = screen->list();
            QTRY_COMPARE(list->rows()->rowCount(), 51); // the fifty and the row asking for more
            QScrollBar *bar = list->verticalScrollBar();
            // A third of the way down leaves two thirds below. With a maximum above 3 x
            // loadAheadPx that is more than 2 x loadAheadPx, so the position stays clear of the
            // end, where more rows would be asked for, and the row count holds still.
            QTRY_VERIFY(bar->maximum() > 3 * ClubRankingScreen::loadAheadPx);
            bar->setValue(bar->maximum() / 3);
            // The bar's own value is kept and not the computed one, because the view may settle on
            // another position.
            rankingMarks = {bar->value(), list->rows()->rowCount()};
          },
      .open =
          [](QWidget *opener) {
            KitListView *list = qobject_cast<ClubRankingScreen *>(opener)->list();
            // A row in the middle lies well in sight, so clicking it should not make the list
            // scroll and spoil the recorded position.
            const QPoint middle = list->viewport()->rect().center();
            const QModelIndex under = list->indexAt(middle);
            QVERIFY(under.isValid());
            // The row that asks for more has its own key and stands for no player.
            QVERIFY(under.data(KitListModel::keyRole).toString() !=
                    RankingRowDelegate::loadingKey());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(under).center());
          },
      .kept =
          [](QWidget *opener) {
            auto *screen = qobject_cast<ClubRankingScreen *>(opener);
            QVERIFY(screen->filters()->genderChips().at(2)->isChecked());
            QCOMPARE(screen->key().gender, std::optional<QString>("femenino"));
            // A list that had loaded more or begun afresh while covered would differ in its row
            // count or its position.
            QCOMPARE(screen->list()->rows()->rowCount(), rankingMarks.rows);
            QCOMPARE(screen->list()->verticalScrollBar()->value(), rankingMarks.scroll);
          }});
  all.push_back(
      Trip{.name = "a session from the classes page",
           .from = routes::classes(),
           .openedClass = "ClassSessionDetailScreen",
           .arrange = [](QWidget *) {},
           .open =
               [](QWidget *opener) {
                 FIND_CHILD(UpcomingSessionsList, sessions, opener, "upcomingSessionsList");
                 // Without a first row its index would be invalid and the rectangle empty, so the
                 // click has to wait for one.
                 QTRY_VERIFY(sessions->rows()->rowCount() > 0 && sessions->isVisible());
                 const QRect card = sessions->visualRect(sessions->rows()->index(0, 0));
                 QTest::mouseClick(sessions->viewport(), Qt::LeftButton, {}, card.center());
               },
           .kept =
               [](QWidget *opener) {
                 auto *screen = qobject_cast<ClassesScreen *>(opener);
                 QVERIFY(screen);
                 QCOMPARE(screen->tabs()->currentIndex(), 0);
               }});
  all.push_back(Trip{.name = "a booking from the bookings hub",
                     .from = routes::bookingsHub(),
                     .openedClass = "ManualBookingFormScreen",
                     .arrange = [](QWidget *opener) { chooseChip(opener, "listViewChip"); },
                     .open =
                         [](QWidget *opener) {
                           FIND_CHILD(MaterialButton, create, opener, "newBookingButton");
                           QTRY_VERIFY(create->isVisible());
                           QTest::mouseClick(create, Qt::LeftButton);
                         },
                     .kept = [](QWidget *opener) { chipStillChosen(opener, "listViewChip"); }});
  all.push_back(Trip{.name = "a tournament from the tournaments list",
                     .from = routes::tournaments(),
                     .openedClass = "TournamentDetailScreen",
                     // The upcoming ones, where the demo's tournaments are.
                     .arrange = [](QWidget *opener) { chooseChip(opener, "viewChip2"); },
                     .open =
                         [](QWidget *opener) {
                           FIND_CHILD(KitListView, list, opener, "tournamentsList");
                           QTRY_VERIFY(list->rows()->rowCount() > 0 && list->isVisible());
                           const QRect card = list->visualRect(list->rows()->index(0, 0));
                           QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, card.center());
                         },
                     .kept = [](QWidget *opener) { chipStillChosen(opener, "viewChip2"); }});
  all.push_back(Trip{.name = "the agenda from the tournament page",
                     .from = QString(),
                     .fromOf =
                         [](DemoStandin &standin) {
                           return routes::tournamentDetail(
                               demoTournamentId(standin, demoTournament));
                         },
                     .openedClass = "TournamentAgendaScreen",
                     .arrange = [](QWidget *) {},
                     .open =
                         [](QWidget *opener) {
                           FIND_CHILD(QAbstractButton, agenda, opener, "scheduleMatchesButton");
                           bringIntoSight(opener, agenda);
                           if (QTest::currentTestFailed()) {
                             return;
                           }
                           QTest::mouseClick(agenda, Qt::LeftButton);
                         },
                     .kept = stillScrolledWhereLeft});
  return all;
}

} // namespace

class TestBackToOpener : public QObject {
  Q_OBJECT

  DemoStandin standin_;

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void backFindsThePageItWasOpenedFrom_data() {
    QTest::addColumn<int>("trip");
    const std::vector<Trip> all = trips();
    for (std::size_t at = 0; at < all.size(); ++at) {
      // The row carries an index, not the trip itself: an int is already known to Qt's meta-types,
      // while a struct of functions would have to be declared.
      QTest::newRow(all[at].name) << int(at);
    }
  }
  void backFindsThePageItWasOpenedFrom() {
    QFETCH(int, trip);
    const Trip way = trips().at(std::size_t(trip));
    // Planting comes before the panel opens, so the first read already gets the prepared answer.
    way.plant(standin_);
    if (QTest::currentTestFailed()) {
      return;
    }
    OpenedScreen opened = openScreen(*standin_, way.fromOf ? way.fromOf(standin_) : way.from);
    QVERIFY(opened);
    // A QPointer turns null if the page is destroyed while it is covered, so the comparison after
    // going back fails instead of using a dangling pointer.
    QPointer<QWidget> opener = opened.screen();
    QVERIFY(opener);
    // The section and the stack are noted before the person does something, to be compared with
    // what the return brings back.
    const int section = opened.router().currentBranch();
    const QStringList below = opened.router().stackLocations();
    way.arrange(opener);
    if (QTest::currentTestFailed()) {
      return;
    }

    way.open(opener);
    if (QTest::currentTestFailed()) {
      return;
    }
    QTRY_VERIFY(opened.topPage() && opened.topPage()->inherits(way.openedClass));
    QWidget *page = opened.topPage();
    QAbstractButton *back = nullptr;
    QTRY_VERIFY((back = shownBackControl(page)) != nullptr);
    QTest::mouseClick(back, Qt::LeftButton);

    // Comparing pointers asks for the very same widget: a new page of the same class at the same
    // address would fail.
    QTRY_COMPARE(opened.topPage(), opener.data());
    QCOMPARE(opened.router().currentBranch(), section);
    QCOMPARE(opened.router().stackLocations(), below);
    QVERIFY(opener->isVisible());
    // Comes last, once the page is known to be the same one, since kept casts it and reads its
    // controls.
    way.kept(opener);
  }

  // A page the side navigation opens has nothing below it and no address above: a "Volver"
  // there would lead nowhere, so none is shown; one level down, back is offered again.
  void aPageOfTheSideNavigationOffersNoBack_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("backLeads");
    QTest::newRow("Torneos") << "tournaments" << false;
    QTest::newRow("Jugadores") << "players" << false;
    QTest::newRow("Ranking") << "ranking" << false;
    QTest::newRow("Configuración") << "settings" << false;
    QTest::newRow("Tienda, within the settings") << "shop" << true;
    QTest::newRow("Partidos, under the day's address") << "matches" << true;
  }
  void aPageOfTheSideNavigationOffersNoBack() {
    QFETCH(QString, entry);
    QFETCH(bool, backLeads);
    // The window is wide, since on a narrow one the header with "Volver" gives way to the top
    // bar's arrow.
    OpenedScreen opened = startSignedIn(*standin_, DemoUser::admin, 1366, 768);
    QVERIFY(opened);
    // Kept so that the page opened by the click can be told from the one that was there before.
    QWidget *today = opened.topPage();
    auto *shell = opened.window()->findChild<MainShell *>();
    QVERIFY(shell);
    SideNavigationEntry *shown = shell->sideNavigation()->entry(entry);
    QVERIFY(shown);
    QTRY_VERIFY(shown->isVisible());
    QTest::mouseClick(shown, Qt::LeftButton);
    QTRY_VERIFY(opened.topPage() && opened.topPage() != today);
    QWidget *page = opened.topPage();
    // The button has to exist in the page even where it is not offered; what changes is whether it
    // is shown.
    FIND_CHILD(QAbstractButton, headerBack, page, "headerBackButton");
    // The header of a wide window, where the page's "Volver" would be.
    QTRY_VERIFY(headerBack->parentWidget()->isVisible());
    // The header itself has been seen by now, so a hidden button means the page withholds it and
    // not that the header has yet to appear.
    QCOMPARE(headerBack->isVisible(), backLeads);
    // Looks for the other two controls as well, so a page cannot offer its way back under another
    // of these names.
    QCOMPARE(shownBackControl(page) != nullptr, backLeads);
  }
};

QTEST_MAIN(TestBackToOpener)
#include "test_back_to_opener.moc"

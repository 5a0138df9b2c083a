// The tournament page's announcements card and TV link on the real panel against the
// stand-in's demo club: publishing trimmed text, ignoring an empty one, deleting only after
// asking, the card's faces, and the TV link sheet opened from the page.
#include "screens/tournaments/detail/tournament_detail_screen.h"
#include "screens/tournaments/detail/tournament_hero.h"
#include "screens/tournaments/sharing/announcement_tile.h"
#include "screens/tournaments/sharing/announcements_manager_card.h"
#include "screens/tournaments/sharing/tournament_share_tv_sheet.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/overlay_waits.h"
#include "support/test_waits.h"
#include "support/tournament_page_opening.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/bottom_sheet.h"
#include "widgets/confirm_destructive.h"
#include "widgets/material_button.h"
#include "widgets/multi_line_field.h"
#include "widgets/snack_bar.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>

namespace {

const QString clubPath = QStringLiteral("/api/clubs/club-demo");
const QString published = QStringLiteral("Anuncio publicado. Avisamos a los inscriptos.");

// Joins the part with one slash, so a part is given without a leading one: id "t1" and part
// "announcements" give /api/clubs/club-demo/tournaments/t1/announcements. An empty part adds
// nothing, not even a trailing slash.
QString tournamentPath(const QString &id, const QString &part = {}) {
  return clubPath + QStringLiteral("/tournaments/") + id +
         (part.isEmpty() ? QString() : QLatin1Char('/') + part);
}

// Reads the labels in tile order, not the announcements behind them, so comparing the result
// checks both the text on screen and the order of the tiles.
QStringList bodiesShown(const AnnouncementsManagerCard *card) {
  QStringList bodies;
  for (const AnnouncementTile *tile : card->tiles()) {
    bodies << tile->bodyLabel()->text();
  }
  return bodies;
}

} // namespace

class TestTournamentSharing : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  QString tournamentNamed(const QString &name) { return demoTournamentId(standin_, name); }

  TournamentDetailScreen *openPage(OpenedScreen &opened, const QString &id) {
    return openTournamentPage(opened, standin_, id, 900);
  }

  // The card of the demo's groups tournament once its two announcements are listed.
  AnnouncementsManagerCard *openCard(OpenedScreen &opened, QString *id = nullptr) {
    const QString found = tournamentNamed(QStringLiteral("Torneo Apertura de Otoño"));
    // Filled in before the page opens, so the caller has the id even when null is returned.
    if (id) {
      *id = found;
    }
    TournamentDetailScreen *page = openPage(opened, found);
    // QVERIFY returns without a value and so can't be used in a function that returns a pointer.
    // Failures leave as null instead, and each test has to check the card before using it.
    if (!page) {
      return nullptr;
    }
    AnnouncementsManagerCard *card = page->announcementsCard();
    // The list arrives after the page, hence the wait. It needs exactly two tiles: one or three
    // would run into the timeout and give null like a page that never opened.
    const bool listed = waitUntil([&] { return card->tiles().size() == 2; }, 10000);
    return listed ? card : nullptr;
  }

private slots:
  void init() {
    // If this fails, Qt Test skips the test function of that row, so no test runs without its
    // service.
    QVERIFY(standin_.start());
    // The delete test waits until lastRequest() has a value. A question left over from an earlier
    // row would end that wait before the click had asked anything.
    confirm_destructive_seam::reset();
  }
  void cleanup() {
    standin_.stop();
    confirm_destructive_seam::reset();
  }

  // The card stands below the registrations, newest first as the service lists them.
  void theCardListsWhatWasPosted() {
    OpenedScreen opened;
    AnnouncementsManagerCard *card = openCard(opened);
    QVERIFY(card);
    QVERIFY(card->isVisible());
    QCOMPARE(bodiesShown(card), (QStringList{QStringLiteral("Traé tu DNI para la acreditación."),
                                             QStringLiteral("Las zonas se sortean el jueves a "
                                                            "las 20 en el club.")}));
    QCOMPARE(card->tiles().first()->deleteButton()->toolTip(), QStringLiteral("Borrar"));
    // Just that a date is there. Its exact form is compared in aTimeWithoutZoneIsUtc, where the
    // time is fixed by the test.
    QVERIFY(!card->tiles().first()->dateLabel()->text().isEmpty());
    QCOMPARE(card->textField()->metrics().maxLength, 1000);
    QVERIFY(card->textField()->counter()->isVisible());
    // Pictures are saved just when the variable names a folder. Without it the test writes
    // nothing, and the checks above are the same either way.
    if (const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR"); !shots.isEmpty()) {
      auto *scroll = opened.screen()->findChild<QScrollArea *>(QStringLiteral("tournamentScroll"));
      QVERIFY(scroll);
      // The grab takes the window as it stands, so the card has to be scrolled into view first.
      scroll->ensureWidgetVisible(card, 0, 0);
      QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/announcements_card.png")));
    }
  }

  // What is sent is trimmed; a refusal keeps the text to send again and says why.
  void publishingSendsTheTrimmedText_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("published") << 201 << published;
    QTest::newRow("refused") << 422 << "El torneo no admite anuncios";
  }
  void publishingSendsTheTrimmedText() {
    QFETCH(int, status);
    QFETCH(QString, message);
    OpenedScreen opened;
    QString id;
    AnnouncementsManagerCard *card = openCard(opened, &id);
    QVERIFY(card);
    const QString path = tournamentPath(id, QStringLiteral("announcements"));
    if (status != 201) {
      // Listing and publishing share this path, so the refusal names POST and leaves the list's
      // GET alone. The detail text in the answer is what the card has to pass on to the user.
      QVERIFY(standin_->fail(path, status, QJsonObject{{QStringLiteral("detail"), message}},
                             QStringLiteral("POST"), 1));
    }
    // Drops the requests made while the page opened, the list's first GET among them. The counts
    // below then cover just what the click caused.
    QVERIFY(standin_->clearRequests());
    const QString typed = QStringLiteral("  \n Mañana se juega desde las 9: lleguen 15' antes  \n");
    // Focus is given on purpose: after a successful publish the test checks that the field has let
    // go of it.
    card->textField()->edit()->setFocus();
    card->textField()->edit()->setPlainText(typed);

    QTest::mouseClick(card->publishButton(), Qt::LeftButton);
    // Busy at once, the field still editable.
    QVERIFY(card->isPublishing());
    // isPublishing() is read before the flush and the button after it, because the card's state
    // changes first and its widgets are drawn from it in a later step.
    card->flushRender();
    QVERIFY(!card->publishButton()->isEnabled());
    QVERIFY(card->publishButton()->isBusy());
    QVERIFY(!card->textField()->edit()->isReadOnly());
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(), message);
    QVERIFY(!card->isPublishing());
    // Waited for rather than read at once, since the button follows the state with the next
    // render.
    QTRY_VERIFY(card->publishButton()->isEnabled());

    const QList<QJsonObject> posts = bodiesOf(*standin_, QStringLiteral("POST"), path);
    QCOMPARE(posts.size(), 1);
    // The whole object is compared, so an extra field in the request would fail here as well as an
    // untrimmed body.
    QCOMPARE(posts.first(),
             (QJsonObject{{QStringLiteral("body"),
                           QStringLiteral("Mañana se juega desde las 9: lleguen 15' antes")}}));
    if (status == 201) {
      QCOMPARE(card->textField()->text(), QString());
      QVERIFY(!card->textField()->edit()->hasFocus());
      QTRY_COMPARE(card->tiles().size(), 3);
      QCOMPARE(card->tiles().first()->bodyLabel()->text(),
               QStringLiteral("Mañana se juega desde las 9: lleguen 15' antes"));
      // Three tiles after a single GET: the card lists again once after publishing and the new
      // announcement comes first.
      QCOMPARE(countOf(*standin_, QStringLiteral("GET"), path), 1);
    } else {
      // The text as typed, outer blanks and line breaks included; trimming applies to what is
      // sent, not to the field.
      QCOMPARE(card->textField()->text(), typed);
      QCOMPARE(card->tiles().size(), 2);
    }
  }

  // Only what was sent leaves the field: words typed while it was on its way stay.
  void wordsTypedWhilePublishingStay() {
    OpenedScreen opened;
    QString id;
    AnnouncementsManagerCard *card = openCard(opened, &id);
    QVERIFY(card);
    card->textField()->edit()->setPlainText(QStringLiteral("Cambio de cancha"));
    QTest::mouseClick(card->publishButton(), Qt::LeftButton);
    QVERIFY(card->isPublishing());
    // Replaced after the click and before the answer is handled. The new text begins with the one
    // sent, so a card that cut off the sent part would leave ": la 3", and one that cleared the
    // field would leave nothing.
    card->textField()->edit()->setPlainText(QStringLiteral("Cambio de cancha: la 3"));
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(), published);
    QCOMPARE(card->textField()->text(), QStringLiteral("Cambio de cancha: la 3"));
    QTRY_COMPARE(card->tiles().size(), 3);
  }

  void anEmptyTextSendsNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << QString();
    // Not empty as typed, but nothing is left after trimming, so it must be treated like the empty
    // row.
    QTest::newRow("blanks only") << QStringLiteral("   \n\t  ");
  }
  void anEmptyTextSendsNothing() {
    QFETCH(QString, typed);
    OpenedScreen opened;
    QString id;
    AnnouncementsManagerCard *card = openCard(opened, &id);
    QVERIFY(card);
    QVERIFY(standin_->clearRequests());
    card->textField()->edit()->setPlainText(typed);
    QTest::mouseClick(card->publishButton(), Qt::LeftButton);
    // Nothing started: a publish is busy from the click until its answer.
    QVERIFY(!card->isPublishing());
    card->flushRender();
    QVERIFY(card->publishButton()->isEnabled());
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"),
                     tournamentPath(id, QStringLiteral("announcements"))),
             0);
    // No message either, and the next check shows that the blanks stay in the field as they were.
    QCOMPARE(SnackBarHost::of(opened.window())->currentText(), QString());
    QCOMPARE(card->textField()->text(), typed);
  }

  // Asked first; only a confirmed question deletes, and a refused delete keeps it listed.
  void deletingAsksFirst_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("status");
    // The number of tiles expected at the end, out of the two listed at the start. An empty
    // message stands for a row that expects no snack bar.
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("message");
    QTest::newRow("Borrar") << true << 204 << 1 << QString();
    // No delete is sent in this row; its 204 just keeps the test from planting a refusal.
    QTest::newRow("Volver") << false << 204 << 2 << QString();
    QTest::newRow("refused") << true << 403 << 2 << "No tenés permiso para hacer esto";
  }
  void deletingAsksFirst() {
    QFETCH(bool, confirmed);
    QFETCH(int, status);
    QFETCH(int, left);
    QFETCH(QString, message);
    OpenedScreen opened;
    QString id;
    AnnouncementsManagerCard *card = openCard(opened, &id);
    QVERIFY(card);
    AnnouncementTile *tile = card->tiles().first();
    // Built before the click, while the tile is there to give its id. The tile is not used after
    // the click, since a successful delete takes it off the card; later checks ask the card for
    // its tiles again.
    const QString deletePath =
        tournamentPath(id, QStringLiteral("announcements/") + tile->announcement().id);
    if (status != 204) {
      // Unlike the refused publish, this answer carries no detail, so the text expected for 403 is
      // the panel's own.
      QVERIFY(standin_->fail(deletePath, status, QJsonObject(), QStringLiteral("DELETE"), 1));
    }
    QVERIFY(standin_->clearRequests());
    // Has to be set before the click, because the question takes its answer as soon as it is
    // asked.
    confirm_destructive_seam::setNextAnswer(confirmed);
    // The tiles may be listed before the page around them has shown its content.
    QTRY_VERIFY(tile->deleteButton()->isVisible() && tile->deleteButton()->isEnabled());
    QTest::mouseClick(tile->deleteButton(), Qt::LeftButton);
    QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
    QCOMPARE(confirm_destructive_seam::lastRequest()->title, QStringLiteral("¿Borrar anuncio?"));
    QCOMPARE(confirm_destructive_seam::lastRequest()->message,
             QStringLiteral("Se quita del torneo. La notificación que ya recibieron los "
                            "inscriptos no se borra."));
    QCOMPARE(confirm_destructive_seam::lastRequest()->confirmLabel, QStringLiteral("Borrar"));
    if (!confirmed) {
      // The answer was given at once: a request would have started with it.
      QCOMPARE(countOf(*standin_, QStringLiteral("DELETE"), deletePath), 0);
      QCOMPARE(card->tiles().size(), left);
      return;
    }
    QTRY_COMPARE(countOf(*standin_, QStringLiteral("DELETE"), deletePath), 1);
    // After a successful delete the older announcement is the one left, and the shorter list is
    // the whole feedback: no snack bar appears.
    if (message.isEmpty()) {
      QTRY_COMPARE(card->tiles().size(), left);
      QCOMPARE(bodiesShown(card),
               QStringList{QStringLiteral("Las zonas se sortean el jueves a las 20 en el club.")});
      QCOMPARE(SnackBarHost::of(opened.window())->currentText(), QString());
    } else {
      QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(), message);
      QCOMPARE(card->tiles().size(), left);
    }
  }

  // A tournament without announcements says so; a list that fails to load says that, and
  // publishing still works.
  void theListsFaces_data() {
    QTest::addColumn<bool>("failing");
    QTest::addColumn<QString>("face");
    QTest::newRow("none posted") << false << "Todavía no publicaste anuncios.";
    QTest::newRow("failed to load") << true << "No se pudieron cargar los anuncios";
  }
  void theListsFaces() {
    QFETCH(bool, failing);
    QFETCH(QString, face);
    const QString id = tournamentNamed(QStringLiteral("Liga de los Jueves"));
    const QString path = tournamentPath(id, QStringLiteral("announcements"));
    if (failing) {
      // Planted before the page opens, since opening it loads the list. It covers one GET, so the
      // list loaded after publishing gets a real answer and the card can leave its error face.
      QVERIFY(standin_->fail(path, 500, QJsonValue::Undefined, QStringLiteral("GET"), 1));
    }
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, id);
    QVERIFY(page);
    AnnouncementsManagerCard *card = page->announcementsCard();
    QTRY_COMPARE(card->content()->phase(),
                 failing ? AsyncContent::Phase::error : AsyncContent::Phase::empty);
    QCOMPARE(failing ? card->content()->errorReasonLabel()->text()
                     : card->content()->emptyTitleLabel()->text(),
             face);

    card->textField()->edit()->setPlainText(QStringLiteral("Se suspende la fecha por lluvia"));
    QTest::mouseClick(card->publishButton(), Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(), published);
    // From either face the card ends with this one tile, which also shows that the tournament had
    // no announcements of its own.
    QTRY_COMPARE(bodiesShown(card), QStringList{QStringLiteral("Se suspende la fecha por lluvia")});
    QCOMPARE(card->content()->phase(), AsyncContent::Phase::data);
  }

  // A time without a zone is the service's UTC, shown in the club's local time.
  void aTimeWithoutZoneIsUtc() {
    const QString id = tournamentNamed(QStringLiteral("Liga de los Jueves"));
    const QJsonArray answer{
        QJsonObject{{QStringLiteral("id"), QStringLiteral("a1")},
                    {QStringLiteral("tournament_id"), id},
                    {QStringLiteral("body"), QStringLiteral("Hola")},
                    {QStringLiteral("created_at"), QStringLiteral("2026-03-10T23:30:00")}}};
    // A planted answer with status 200 is no failure: it replaces the list with the one above, so
    // the test knows the exact time.
    QVERIFY(standin_->fail(tournamentPath(id, QStringLiteral("announcements")), 200, answer,
                           QStringLiteral("GET")));
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, id);
    QVERIFY(page);
    AnnouncementsManagerCard *card = page->announcementsCard();
    QTRY_COMPARE(card->tiles().size(), 1);
    // 23:30 UTC is 20:30 at the club, three hours behind. Read as local time, the same value would
    // show as 23:30.
    QCOMPARE(card->tiles().first()->dateLabel()->text(), QStringLiteral("10 mar · 20:30"));
  }

  // The top bar's TV action and the banner's button open the sheet for this club and
  // tournament, one sheet at a time.
  void theTvLinkOpensFromThePage_data() {
    QTest::addColumn<bool>("fromBanner");
    QTest::newRow("top bar") << false;
    QTest::newRow("banner") << true;
  }
  void theTvLinkOpensFromThePage() {
    QFETCH(bool, fromBanner);
    const QString id = tournamentNamed(QStringLiteral("Copa Primavera"));
    OpenedScreen opened;
    TournamentDetailScreen *page = openPage(opened, id);
    QVERIFY(page);
    QToolButton *action =
        page->appBar()->findChild<QToolButton *>(QStringLiteral("showOnTvButton"));
    QVERIFY(action);
    QCOMPARE(action->toolTip(), QStringLiteral("Mostrar en TV"));
    MaterialButton *banner = page->hero()->showOnTvButton();
    QCOMPARE(banner->text(), QStringLiteral("Mostrar en TV"));
    if (const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR"); !shots.isEmpty()) {
      QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/tournament_banner.png")));
    }
    if (fromBanner) {
      QTest::mouseClick(banner, Qt::LeftButton);
    } else {
      action->click();
    }
    // Looked up again on each turn of the wait, because the sheet may not exist right after the
    // click. The last one found is used below.
    BottomSheet *sheet = nullptr;
    QVERIFY(waitUntil(
        [&] {
          sheet = opened.window()->findChild<BottomSheet *>(
              QStringLiteral("tournamentShareTvBottomSheet"));
          return sheet && sheet->isVisible();
        },
        10000));
    waitRisen(sheet);
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Mostrar en TV"));
    auto *content = sheet->findChild<TournamentShareTvSheet *>();
    QVERIFY(content);
    QCOMPARE(content->nameLabel()->text(), QStringLiteral("Copa Primavera"));
    // Compares the end of the link and leaves the host out. The id is added unescaped, which holds
    // while the demo ids have no characters that need percent-encoding; test_tv_link covers one
    // that does.
    QVERIFY(content->url().endsWith(QStringLiteral("/tv?club=club-demo&tournament=") + id));
    if (const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR"); !shots.isEmpty()) {
      QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/tv_link_sheet.png")));
    }
    // A second click while it is open opens no other.
    QTest::mouseClick(banner, Qt::LeftButton);
    // click() triggers the button without a mouse position, so a sheet lying over the page would
    // not stop it. The page itself has to refuse a second sheet.
    action->click();
    // findChildren also returns hidden widgets, so a second sheet would count even if it never
    // showed.
    QCOMPARE(opened.window()
                 ->findChildren<BottomSheet *>(QStringLiteral("tournamentShareTvBottomSheet"))
                 .size(),
             1);
  }
};

// Builds the QApplication the widgets need. The moc file is included below because the Q_OBJECT
// class is declared in this source file, not in a header.
QTEST_MAIN(TestTournamentSharing)
#include "test_tournament_sharing.moc"

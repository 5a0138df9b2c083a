// What the club writes on the player's page, on the real panel against the stand-in: its
// opinion of the player's category and the staff's notes.
#include "screens/players/player_category_card.h"
#include "screens/players/player_detail_screen.h"
#include "screens/players/player_notes_card.h"
#include "screens/players/players_routes.h"
#include "support/demo_standin.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/overlay_waits.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/bottom_sheet.h"
#include "widgets/chip.h"
#include "widgets/confirm_destructive.h"
#include "widgets/material_button.h"
#include "widgets/multi_line_field.h"
#include "widgets/snack_bar.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// The other paths are built from this one, so it must stay defined before them. `player-1` has to
// be the player whose route the tests open, or the request counts would look at the wrong player.
const QString playerPath = QStringLiteral("/api/clubs/club-demo/players/player-1");
const QString detailPath = playerPath + QStringLiteral("/detail");
const QString categoryPath = playerPath + QStringLiteral("/club-category");
const QString notesPath = playerPath + QStringLiteral("/notes");

// Finds the chip by the number written on it, and returns null when the sheet has no such level.
Chip *chipOf(BottomSheet *sheet, int level) {
  for (Chip *chip : sheet->findChildren<Chip *>(QStringLiteral("categoryChip"))) {
    if (chip->text() == QString::number(level)) {
      return chip;
    }
  }
  return nullptr;
}

// Answers the chosen level, 0 when no chip is checked and -1 when more than one is, so comparing
// with a level also proves the choice is exclusive.
int checkedLevel(BottomSheet *sheet) {
  int checked = 0;
  for (Chip *chip : sheet->findChildren<Chip *>(QStringLiteral("categoryChip"))) {
    if (chip->isChecked()) {
      // With 3 and 5 both checked, the first sets 3 and the second turns it into -1; a third would
      // leave -1, as the value is no longer 0.
      checked = checked == 0 ? chip->text().toInt() : -1;
    }
  }
  return checked;
}

// Waits for the sheet to exist and then to finish rising, so that clicks land on chips and buttons
// that no longer move. Returns null when it does not appear.
BottomSheet *openedPicker(QWidget *window) {
  BottomSheet *sheet = nullptr;
  (void)waitUntil([&] {
    sheet = window->findChild<BottomSheet *>(QStringLiteral("categoryPickerBottomSheet"));
    return sheet != nullptr;
  });
  if (sheet) {
    waitRisen(sheet);
  }
  return sheet;
}

} // namespace

class TestPlayerWrites : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // Waits for the page and then for its content to reach the data phase, as the cards can be
  // checked only with the player loaded. Null means either wait failed.
  PlayerDetailScreen *openPlayer(OpenedScreen &opened) {
    auto *screen = waitForPage<PlayerDetailScreen>(*opened);
    if (!screen) {
      return nullptr;
    }
    auto *content = screen->findChild<AsyncContent *>(QStringLiteral("playerContent"));
    const bool shown =
        waitUntil([&] { return content->phase() == AsyncContent::Phase::data; }, 5000);
    if (!shown) {
      // The caller sees only a null pointer, so the reason for the failed load is written here.
      qWarning() << "the player did not load:" << content->errorText();
    }
    return shown ? screen : nullptr;
  }

  // The player's page with its requests sent through `proxy`.
  PlayerDetailScreen *openThrough(FaultProxy &proxy, OpenedScreen &opened) {
    // The opened screen goes to the caller's variable because the returned page belongs to it and
    // must outlive this call. Callers declare the proxy before it, so the proxy is destroyed after
    // the screen that uses it.
    opened = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                               routes::playerDetail("player-1"));
    if (!opened) {
      return nullptr;
    }
    return openPlayer(opened);
  }

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() {
    // An answer or a request left in the seam would otherwise carry over into the next row.
    confirm_destructive_seam::reset();
    standin_.stop();
  }

  // Goes through the whole round twice: first with no opinion from the club, then with the one
  // just saved.
  void theClubsOpinionIsPickedSavedAndReadBack() {
    OpenedScreen opened =
        openScreen(*standin_, routes::playerDetail("player-1"), DemoUser::admin, 1280, 1400);
    QVERIFY(opened);
    PlayerDetailScreen *screen = openPlayer(opened);
    QVERIFY(screen);
    FIND_CHILD(PlayerCategoryCard, card, screen, "playerCategoryCard");
    QCOMPARE(card->selfRow()->levelLabel()->text(), QStringLiteral("Cat. 5"));
    QCOMPARE(card->clubLevelLabel()->text(), QStringLiteral("—"));
    QCOMPARE(card->assignButton()->text(), QStringLiteral("Opinar"));
    // No other club gave an opinion: the card ends with this club's row.
    QVERIFY(card->otherClubRows().isEmpty());
    // Forgets the requests of the first load, so the GET counted further down can only be the read
    // that follows the save.
    QVERIFY(standin_->clearRequests());

    QTest::mouseClick(card->assignButton(), Qt::LeftButton);
    BottomSheet *sheet = openedPicker(opened.window());
    QVERIFY(sheet);
    // With no opinion from the club, the picker starts on the level the player declared, 5.
    QCOMPARE(checkedLevel(sheet), 5);
    QCOMPARE(sheet->findChildren<Chip *>(QStringLiteral("categoryChip")).size(), 10);
    Chip *three = chipOf(sheet, 3);
    QVERIFY(three);
    QTest::mouseClick(three, Qt::LeftButton);
    // A tap on the chosen chip keeps it chosen.
    QTest::mouseClick(three, Qt::LeftButton);
    QCOMPARE(checkedLevel(sheet), 3);
    FIND_CHILD(MaterialButton, save, sheet, "saveButton");
    QTest::mouseClick(save, Qt::LeftButton);

    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Categoría asignada: 3"));
    // One body holding only the level shows that the two taps on the chip sent nothing by
    // themselves.
    const QList<QJsonObject> posts = bodiesOf(*standin_, QStringLiteral("POST"), categoryPath);
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first(), (QJsonObject{{"category_level", 3}}));
    // The snack bar and the label need not change together, so the label is waited for on its own.
    QTRY_COMPARE(card->clubLevelLabel()->text(), QStringLiteral("Cat. 3"));
    QCOMPARE(card->assignButton()->text(), QStringLiteral("Editar"));
    QVERIFY(countOf(*standin_, QStringLiteral("GET"), detailPath) >= 1);
    QVERIFY(card->assignButton()->isEnabled());

    // Opened again, it starts on the club's opinion; saving it unchanged sends it again.
    QTest::mouseClick(card->assignButton(), Qt::LeftButton);
    sheet = openedPicker(opened.window());
    QVERIFY(sheet);
    QCOMPARE(checkedLevel(sheet), 3);
    FIND_CHILD(MaterialButton, saveButton, sheet, "saveButton");
    QTest::mouseClick(saveButton, Qt::LeftButton);
    // The first save is still in the recorded requests, so a second one makes 2.
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("POST"), categoryPath).size(), 2);
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("POST"), categoryPath).last(),
             (QJsonObject{{"category_level", 3}}));
  }

  // Both ways out of the sheet are covered: its cancel button and the Escape key.
  void aPickerLeftWithoutSavingSendsNothing_data() {
    QTest::addColumn<bool>("byCancel");
    QTest::newRow("Cancelar") << true;
    QTest::newRow("dismissed") << false;
  }
  void aPickerLeftWithoutSavingSendsNothing() {
    QFETCH(bool, byCancel);
    OpenedScreen opened = openScreen(*standin_, routes::playerDetail("player-1"));
    QVERIFY(opened);
    PlayerDetailScreen *screen = openPlayer(opened);
    QVERIFY(screen);
    FIND_CHILD(PlayerCategoryCard, card, screen, "playerCategoryCard");
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(card->assignButton(), Qt::LeftButton);
    BottomSheet *sheet = openedPicker(opened.window());
    QVERIFY(sheet);
    // Another level is chosen first, so there is a change that could be sent by mistake.
    QTest::mouseClick(chipOf(sheet, 8), Qt::LeftButton);
    // A QPointer turns null when the sheet is deleted, so the wait below is for its end and not
    // merely for it to be hidden.
    const QPointer<BottomSheet> shown(sheet);
    if (byCancel) {
      FIND_CHILD(MaterialButton, cancelButton, sheet, "cancelButton");
      QTest::mouseClick(cancelButton, Qt::LeftButton);
    } else {
      QTest::keyClick(sheet, Qt::Key_Escape);
    }
    QTRY_VERIFY(!shown);
    // The assign button coming back marks the end of the whole step; only then does a count of
    // zero requests say something.
    QTRY_VERIFY(card->assignButton()->isEnabled());
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), categoryPath), 0);
    QCOMPARE(SnackBarHost::of(opened.window())->currentText(), QString());
  }

  void aRefusedOpinionSaysWhy() {
    // Set before the page opens but limited to POST on the category path, so the player itself
    // loads as usual.
    QVERIFY(standin_->fail(categoryPath, 422, QJsonObject{{"detail", "Categoría inválida"}},
                           QStringLiteral("POST"), 1));
    OpenedScreen opened = openScreen(*standin_, routes::playerDetail("player-1"));
    QVERIFY(opened);
    PlayerDetailScreen *screen = openPlayer(opened);
    QVERIFY(screen);
    FIND_CHILD(PlayerCategoryCard, card, screen, "playerCategoryCard");
    QTest::mouseClick(card->assignButton(), Qt::LeftButton);
    BottomSheet *sheet = openedPicker(opened.window());
    QVERIFY(sheet);
    FIND_CHILD(MaterialButton, saveButton, sheet, "saveButton");
    // No chip is tapped: the picker already has the declared level chosen, so saving sends that
    // one.
    QTest::mouseClick(saveButton, Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("No se pudo guardar: Categoría inválida"));
    QVERIFY(card->assignButton()->isEnabled());
    // A refused opinion must not show on the card: it stays as it was before the save.
    QCOMPARE(card->clubLevelLabel()->text(), QStringLiteral("—"));
  }

  // An empty `sent` means that no request is expected at all.
  void aNoteIsSentTrimmedAndABlankOneIsNot_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("surrounding spaces")
        << QStringLiteral("  Juega bien de revés \n") << QStringLiteral("Juega bien de revés");
    QTest::newRow("only spaces") << QStringLiteral("   \n  ") << QString();
  }
  // The typed text is put straight into the editor, line breaks included, and the save button is
  // clicked. A blank note ends the test early, with the field left just as typed.
  void aNoteIsSentTrimmedAndABlankOneIsNot() {
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    OpenedScreen opened =
        openScreen(*standin_, routes::playerDetail("player-1"), DemoUser::admin, 1280, 1400);
    QVERIFY(opened);
    PlayerDetailScreen *screen = openPlayer(opened);
    QVERIFY(screen);
    FIND_CHILD(PlayerNotesCard, card, screen, "playerNotesCard");
    // The count is relative to the notes the demo player already has, so the test does not depend
    // on how many there are.
    const int before = int(card->tiles().size());
    QVERIFY(before >= 1);
    QVERIFY(standin_->clearRequests());
    card->noteField()->edit()->setPlainText(typed);
    QTest::mouseClick(card->saveButton(), Qt::LeftButton);
    if (sent.isEmpty()) {
      QCOMPARE(countOf(*standin_, QStringLiteral("POST"), notesPath), 0);
      QCOMPARE(card->noteField()->text(), typed);
      return;
    }
    // The new tile is the sign that the save is over; the body, the emptied field and the button
    // are checked after it.
    QTRY_COMPARE(card->tiles().size(), before + 1);
    const QList<QJsonObject> posts = bodiesOf(*standin_, QStringLiteral("POST"), notesPath);
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first(), (QJsonObject{{"content", sent}}));
    QCOMPARE(card->noteField()->text(), QString());
    // A new note is added at the end of the list.
    QCOMPARE(card->tiles().last()->contentLabel()->text(), sent);
    QVERIFY(card->saveButton()->isEnabled());
    // Nothing said on success.
    QCOMPARE(SnackBarHost::of(opened.window())->currentText(), QString());
  }

  // The text has to survive the failure so the user can send it again without retyping it, and the
  // button must be neither disabled nor busy.
  void aFailedNoteKeepsItsText() {
    QVERIFY(standin_->fail(notesPath, 500, QJsonObject{{"detail", "Falla del servicio"}},
                           QStringLiteral("POST"), 1));
    OpenedScreen opened = openScreen(*standin_, routes::playerDetail("player-1"));
    QVERIFY(opened);
    PlayerDetailScreen *screen = openPlayer(opened);
    QVERIFY(screen);
    FIND_CHILD(PlayerNotesCard, card, screen, "playerNotesCard");
    card->noteField()->edit()->setPlainText(QStringLiteral("Llega siempre tarde"));
    QTest::mouseClick(card->saveButton(), Qt::LeftButton);
    // Only the start is compared, as the rest of the message comes from the error.
    QTRY_VERIFY(SnackBarHost::of(opened.window())
                    ->currentText()
                    .startsWith(QStringLiteral("No se pudo guardar el comentario: ")));
    QCOMPARE(card->noteField()->text(), QStringLiteral("Llega siempre tarde"));
    QVERIFY(card->saveButton()->isEnabled());
    QVERIFY(!card->saveButton()->isBusy());
  }

  // A note whose answer was lost after the service stored it: the player is read again before
  // the note can be sent again, and the note shown takes what was typed out of the field.
  void aNoteWhoseAnswerWasLostIsWrittenOnce_data() { lostAnswerRows(); }
  // The rows come from lostAnswerRows(), and `answer` is handed to the proxy as what is left of
  // the lost reply. The note is stored all the same, so sending it again blindly would write it
  // twice.
  void aNoteWhoseAnswerWasLostIsWrittenOnce() {
    QFETCH(QByteArray, answer);
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    proxy.loseAnswer("POST", notesPath, answer);
    OpenedScreen opened = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                            routes::playerDetail("player-1"));
    QVERIFY(opened);
    PlayerDetailScreen *screen = openPlayer(opened);
    QVERIFY(screen);
    FIND_CHILD(PlayerNotesCard, card, screen, "playerNotesCard");
    const int before = int(card->tiles().size());
    // Set only after the page has loaded; earlier it would hold the first read and the player
    // would never appear.
    proxy.holdRequests("GET", detailPath);
    card->noteField()->edit()->setPlainText(QStringLiteral("Llega siempre tarde"));
    QTest::mouseClick(card->saveButton(), Qt::LeftButton);
    // The cut shows that the POST went through the proxy and that its answer was lost.
    QTRY_COMPARE(proxy.cutCount(), 1);
    // Until the player has been read again the note cannot be sent again.
    QTRY_VERIFY(proxy.heldCount() >= 1);
    QVERIFY(!card->saveButton()->isEnabled());
    // A second click while the read is held must do nothing; the count of one POST at the end
    // proves it.
    QTest::mouseClick(card->saveButton(), Qt::LeftButton);
    proxy.release();

    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Puede que se haya guardado: revisá los comentarios antes de "
                                "volver a enviarlo."));
    // The field is emptied because the player read again has a note with this text, which shows
    // that it was stored.
    QCOMPARE(card->noteField()->text(), QString());
    QTRY_COMPARE(card->tiles().size(), before + 1);
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), notesPath), 1);
  }

  void aNoteIsDeletedOnlyWhenConfirmed_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("Eliminar") << true;
    QTest::newRow("not confirmed") << false;
  }
  // The seam answers the question in place of the user, so the test checks its title and message
  // and then follows either answer.
  void aNoteIsDeletedOnlyWhenConfirmed() {
    QFETCH(bool, confirmed);
    OpenedScreen opened =
        openScreen(*standin_, routes::playerDetail("player-1"), DemoUser::admin, 1280, 1400);
    QVERIFY(opened);
    PlayerDetailScreen *screen = openPlayer(opened);
    QVERIFY(screen);
    FIND_CHILD(PlayerNotesCard, card, screen, "playerNotesCard");
    QTRY_VERIFY(!card->tiles().isEmpty());
    const int before = int(card->tiles().size());
    PlayerNoteTile *tile = card->tiles().first();
    QCOMPARE(tile->authorLabel()->text(), QStringLiteral("Marina Sosa"));
    QVERIFY(!tile->dateLabel()->text().isEmpty());
    QCOMPARE(tile->deleteButton()->toolTip(), QStringLiteral("Eliminar"));
    // Copied before the click, since the tile goes away with its note.
    const QString noteId = tile->note().id;
    QVERIFY(standin_->clearRequests());
    // The answer must be in place before the click that asks the question.
    confirm_destructive_seam::setNextAnswer(confirmed);
    QTest::mouseClick(tile->deleteButton(), Qt::LeftButton);
    QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
    QCOMPARE(confirm_destructive_seam::lastRequest()->title, QStringLiteral("Eliminar comentario"));
    QCOMPARE(confirm_destructive_seam::lastRequest()->message,
             QStringLiteral("¿Seguro que querés eliminar este comentario?"));
    const QString deletePath = notesPath + QStringLiteral("/") + noteId;
    if (confirmed) {
      QTRY_COMPARE(card->tiles().size(), before - 1);
      QCOMPARE(countOf(*standin_, QStringLiteral("DELETE"), deletePath), 1);
    } else {
      // The recorded question was waited for above, so the refusal has been given by the time this
      // is counted.
      QCOMPARE(countOf(*standin_, QStringLiteral("DELETE"), deletePath), 0);
      QCOMPARE(card->tiles().size(), before);
    }
  }

  // The club's opinion stored, its answer lost: the player is read again before the opinion can
  // be given again, and the page says it may have been saved.
  void anOpinionWhoseAnswerWasLostIsReadBack() {
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    OpenedScreen opened;
    PlayerDetailScreen *screen = openThrough(proxy, opened);
    QVERIFY(screen);
    FIND_CHILD(PlayerCategoryCard, card, screen, "playerCategoryCard");
    QCOMPARE(card->clubLevelLabel()->text(), QStringLiteral("—"));
    QTest::mouseClick(card->assignButton(), Qt::LeftButton);
    BottomSheet *sheet = openedPicker(opened.window());
    QVERIFY(sheet);
    Chip *three = chipOf(sheet, 3);
    QVERIFY(three);
    QTest::mouseClick(three, Qt::LeftButton);
    // The faults are set after the page has loaded and the level is chosen, just before the save,
    // so they touch only the write and the read after it.
    proxy.loseAnswer("POST", categoryPath, QByteArray());
    proxy.holdRequests("GET", detailPath);
    FIND_CHILD(MaterialButton, save, sheet, "saveButton");
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(proxy.cutCount(), 1);
    QTRY_VERIFY(proxy.heldCount() >= 1);
    // The button stays disabled while the read is held, so no second opinion can go out before the
    // first is known to be stored or not.
    QVERIFY(!card->assignButton()->isEnabled());
    proxy.release();

    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Puede que la categoría se haya guardado: revisala antes de "
                                "volver a intentarlo."));
    // The answer to the POST never arrived, so the 3 shown here can only come from reading the
    // player again.
    QTRY_COMPARE(card->clubLevelLabel()->text(), QStringLiteral("Cat. 3"));
    QVERIFY(card->assignButton()->isEnabled());
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), categoryPath), 1);
  }

  // A note deleted, its answer lost: the player is read again, the note is gone from the page
  // and the page says it may have been deleted.
  void aNoteDeletedWithItsAnswerLostIsReadBack() {
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    OpenedScreen opened;
    PlayerDetailScreen *screen = openThrough(proxy, opened);
    QVERIFY(screen);
    FIND_CHILD(PlayerNotesCard, card, screen, "playerNotesCard");
    QTRY_VERIFY(!card->tiles().isEmpty());
    const int before = int(card->tiles().size());
    // The id is part of the path and has to be read while the tile still exists.
    const QString deletePath = notesPath + QStringLiteral("/") + card->tiles().first()->note().id;
    proxy.loseAnswer("DELETE", deletePath, QByteArray());
    proxy.holdRequests("GET", detailPath);
    confirm_destructive_seam::setNextAnswer(true);
    QTest::mouseClick(card->tiles().first()->deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(proxy.cutCount(), 1);
    QTRY_VERIFY(proxy.heldCount() >= 1);
    // Let go only after the held read has been seen; otherwise it could pass unnoticed and the
    // check above would depend on timing.
    proxy.release();

    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Puede que se haya eliminado: revisá los comentarios antes de "
                                "volver a intentarlo."));
    // The note leaves the page through the player read again, as the DELETE itself had no answer
    // to act on.
    QTRY_COMPARE(card->tiles().size(), before - 1);
    QCOMPARE(countOf(*standin_, QStringLiteral("DELETE"), deletePath), 1);
  }

  void aNoteWithoutAuthorIsTheStaffs() {
    // The note has no author field, which brings up the general staff name. The declared level 4
    // and the club's 7 differ on purpose, so the picker's starting level tells which of them was
    // used.
    const QJsonObject detail{
        {"user_id", "player-1"},
        {"display_name", "Lucía"},
        {"elo_rating", 1100},
        {"rank_meets_threshold", false},
        {"self_declared_category", 4},
        {"club_stats", QJsonObject{{"club_assigned_category_level", 7}}},
        {"other_club_categories",
         QJsonArray{QJsonObject{{"club_id", "club-norte"},
                                {"club_name", "Padel Norte"},
                                {"category_level", 2}},
                    QJsonObject{{"club_id", "club-sur"}, {"category_level", 6}}}},
        {"club_notes", QJsonArray{QJsonObject{{"id", "n1"},
                                              {"user_id", "player-1"},
                                              {"club_id", "club-demo"},
                                              {"content", "Sin autor"},
                                              {"created_at", "2027-03-05T18:30:00"}}}}};
    // With status 200 this replaces the normal answer, so the page gets exactly the player built
    // above.
    QVERIFY(standin_->fail(detailPath, 200, detail, QStringLiteral("GET")));
    OpenedScreen opened = openScreen(*standin_, routes::playerDetail("player-1"));
    QVERIFY(opened);
    PlayerDetailScreen *screen = openPlayer(opened);
    QVERIFY(screen);
    FIND_CHILD(PlayerNotesCard, notes, screen, "playerNotesCard");
    QTRY_COMPARE(notes->tiles().size(), 1);
    QCOMPARE(notes->tiles().first()->authorLabel()->text(), QStringLiteral("Staff del club"));
    // A time without a zone is the club's local time.
    QCOMPARE(notes->tiles().first()->dateLabel()->text(), QStringLiteral("5 mar 2027 · 18:30"));
    FIND_CHILD(PlayerCategoryCard, category, screen, "playerCategoryCard");
    QCOMPARE(category->clubLevelLabel()->text(), QStringLiteral("Cat. 7"));
    QCOMPARE(category->assignButton()->text(), QStringLiteral("Editar"));
    const QList<PlayerCategoryRow *> others = category->otherClubRows();
    QCOMPARE(others.size(), 2);
    QCOMPARE(others[0]->labelLabel()->text(), QStringLiteral("Padel Norte"));
    QCOMPARE(others[0]->levelLabel()->text(), QStringLiteral("Cat. 2"));
    // The second club came without a name, yet its row must still be there with its level.
    QCOMPARE(others[1]->levelLabel()->text(), QStringLiteral("Cat. 6"));

    // The picker opens on the club's opinion.
    QTest::mouseClick(category->assignButton(), Qt::LeftButton);
    BottomSheet *sheet = openedPicker(opened.window());
    QVERIFY(sheet);
    // Had the picker started on the declared level, this would be 4.
    QCOMPARE(checkedLevel(sheet), 7);
  }
};

// Supplies main() with the application object that the screens need; the include below brings in
// the moc output for the class in this source.
QTEST_MAIN(TestPlayerWrites)
#include "test_player_writes.moc"

// The settings hub on the real panel against the stand-in's demo club: its ways into every
// settings page, the club's visibility and the deletion of the club.
#include "core/router/router.h"
#include "core/state/provider_container.h"
#include "core/ui/single_shot_timer.h"
#include "demo_data.h"
#include "providers/auth_controller.h"
#include "screens/auth/auth_routes.h"
#include "screens/fiscal/fiscal_routes.h"
#include "screens/not_available/not_available_page.h"
#include "screens/settings/danger_zone_card.h"
#include "screens/settings/management_section.h"
#include "screens/settings/management_tile.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/settings_screen.h"
#include "screens/settings/visibility_card.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/task_runner.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"
#include "widgets/page_header.h"
#include "widgets/pill.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/tap_scale.h"
#include "widgets/text_field.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <memory>

namespace {

const QString clubPath = QStringLiteral("/api/clubs/club-demo");
const QString visibilityPath = clubPath + QStringLiteral("/visibility");
const QString documentsPath = clubPath + QStringLiteral("/fiscal-documents");
// Expected whole after a refused visibility change, and as the tail of a longer message after a
// refused deletion.
const QString forbidden = QStringLiteral("No tenés permiso para hacer esto en este club");

// A message counts whether it is on screen or still waiting its turn, so a check does not depend
// on which other messages came first. The window must have a host, as the pointer is used
// unchecked.
bool snackShows(QWidget *window, const QString &text) {
  const SnackBarHost *host = SnackBarHost::of(window);
  return host->currentText() == text || host->pendingTexts().contains(text);
}

// Looks the dialog up again on every try, for up to ten seconds. The result of the wait is dropped
// and the last lookup returned, so callers check for null.
DialogShell *deleteDialogOf(QWidget *window) {
  DialogShell *dialog = nullptr;
  (void)waitUntil(
      [&] {
        dialog = window->findChild<DialogShell *>(QStringLiteral("deleteAccountDialog"));
        return dialog && dialog->isVisible() && !dialog->isFinished();
      },
      10000);
  return dialog;
}

} // namespace

class TestSettingsHub : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // QVERIFY contains a bare return and cannot be used in a function with a result, so a failed
  // start or navigation is reported as null for the calling test to verify.
  SettingsScreen *openHub(OpenedScreen &panel) {
    if (!panel || !panel.go(routes::settings())) {
      return nullptr;
    }
    return waitForPage<SettingsScreen>(*panel);
  }

  // Opens the deletion question from the hub and waits for it.
  static DialogShell *askToDelete(OpenedScreen &panel, SettingsScreen *hub) {
    MaterialButton *button = hub->dangerZone()->deleteButton();
    // A click on a hidden or disabled button would not open the question, and the wait for the
    // dialog would then run its full ten seconds.
    if (!waitUntil([&] { return button->isVisible() && button->isEnabled(); })) {
      return nullptr;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return deleteDialogOf(panel.window());
  }

  // Types the club's name and confirms.
  static void confirmWithTheName(DialogShell *dialog) {
    // Typing has to come before the click, because the confirm button stays disabled until the
    // name matches. The helper returns right after the click without waiting for the deletion;
    // callers wait for the request or the message.
    auto *field = dialog->findChild<TextField *>(QStringLiteral("confirmNameTextField"));
    QTest::keyClicks(field->lineEdit(), QStringLiteral("Club Demo"));
    FIND_CHILD(MaterialButton, confirmDeleteButton, dialog, "confirmDeleteButton");
    QTest::mouseClick(confirmDeleteButton, Qt::LeftButton);
  }

  // From here on the panel speaks to the service as the demo club's coach, while it still
  // believes itself the administrator: the service alone decides what the account may do.
  void actAsCoach() {
    // Only the coach's access token is handed to the running panel, none of the coach's roles. A
    // failed check in here ends this helper alone: the calling test is marked as failed but goes
    // on.
    const std::optional<QJsonObject> token = standin_->signIn(demo::coachEmail);
    QVERIFY(token.has_value());
    const QString access = token->value(QStringLiteral("access_token")).toString();
    QVERIFY(!access.isEmpty());
    runTask(ProviderContainer::current().call(authControllerProvider,
                                              &AuthController::onTokenRefreshed, access));
  }

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void everyTileGoesToItsPage_data() {
    // The tile column is the end of an object name: "club-info" is looked up as
    // "managementTile_club-info". An empty standIn expects a built page; a filled one is the
    // screen name that a NotAvailablePage must show.
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("standIn");
    QTest::newRow("club data") << "club-info"
                               << "/settings/club-info" << QString();
    QTest::newRow("payments") << "payments"
                              << "/settings/payments" << QString();
    QTest::newRow("opening hours") << "schedule"
                                   << "/settings/schedule" << QString();
    QTest::newRow("closures") << "closures"
                              << "/settings/closures" << QString();
    QTest::newRow("pricing") << "pricing"
                             << "/settings/pricing" << QString();
    QTest::newRow("courts") << "courts"
                            << "/settings/courts" << QString();
    QTest::newRow("classes") << "classes"
                             << "/settings/classes" << QString();
    QTest::newRow("event halls") << "event-halls"
                                 << "/settings/event-halls" << QString();
    QTest::newRow("invoicing") << "fiscal-config"
                               << "/settings/fiscal-config" << QString();
    QTest::newRow("printer") << "printer"
                             << "/settings/printer" << QString();
    QTest::newRow("assistant") << "whatsapp"
                               << "/settings/whatsapp" << QString();
    // Tile key and route differ in form here: the key has an underscore where the route has a
    // further path segment.
    QTest::newRow("conversations") << "whatsapp_conversations"
                                   << "/settings/whatsapp/conversations" << QString();
  }
  void everyTileGoesToItsPage() {
    QFETCH(QString, tile);
    QFETCH(QString, route);
    QFETCH(QString, standIn);
    auto panel = startSignedIn(*standin_);
    SettingsScreen *hub = openHub(panel);
    QVERIFY(hub);
    auto *target = hub->findChild<ManagementTile *>(QStringLiteral("managementTile_") + tile);
    QVERIFY2(target, qPrintable(tile));
    // QTest clicks the centre of a widget by default, so the tile must have been laid out before
    // the click.
    QTRY_VERIFY(target->isVisible() && target->height() > 0);
    // QTest delivers the event straight to the widget it is given, so the click must go to the
    // TapScale inside the tile and not to the tile.
    FIND_CHILD(TapScale, tapScale, target);
    QTest::mouseClick(tapScale, Qt::LeftButton);
    QTRY_COMPARE(panel.router().location(), route);
    // The location alone does not prove that the page has changed. Without this wait the cast
    // below could still be looking at the hub.
    QTRY_VERIFY(panel.topPage() != nullptr && panel.topPage() != hub);
    auto *notYet = qobject_cast<NotAvailablePage *>(panel.topPage());
    if (!standIn.isEmpty()) {
      QVERIFY(notYet);
      QCOMPARE(notYet->screenName(), standIn);
      return;
    }
    // A built page, whose "Volver" (in its header, or in its top bar when it has no header)
    // brings the hub back.
    QVERIFY2(!notYet, qPrintable(route));
    QWidget *page = panel.topPage();
    QAbstractButton *back = nullptr;
    QVERIFY(waitUntil([&] {
      back = page->findChild<MaterialButton *>(QStringLiteral("headerBackButton"));
      // A header button that exists but is hidden counts as absent. The second lookup then
      // replaces the pointer, possibly with null, which is why the return tests it again.
      if (!back || !back->isVisible()) {
        back = page->findChild<QToolButton *>(QStringLiteral("backButton"));
      }
      return back && back->isVisible();
    }));
    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_COMPARE(panel.router().location(), routes::settings());
    QVERIFY(waitForPage<SettingsScreen>(*panel));
  }

  void theTilesFollowTheWindowWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    // The two rows sit on either side of the limit: 1100 is the narrowest width with three
    // columns, 1099 the widest with one.
    QTest::newRow("1100: a grid") << 1100 << 3;
    QTest::newRow("1099: a column") << 1099 << 1;
  }
  void theTilesFollowTheWindowWidth() {
    QFETCH(int, width);
    QFETCH(int, columns);
    auto panel = startSignedIn(*standin_, DemoUser::admin, width);
    SettingsScreen *hub = openHub(panel);
    QVERIFY(hub);
    ManagementSection *section = hub->managementSection();
    // Narrow windows have the bar with the sign-out; wide ones the page's header.
    QTRY_COMPARE(hub->appBar()->isVisible(), columns == 1);
    QTRY_COMPARE(hub->header()->isVisible(), columns == 3);
    QCOMPARE(section->columns(), columns);
    const QList<ManagementTile *> &tiles = section->tiles();
    QCOMPARE(tiles.size(), 12);
    // Positions mean nothing until the layout has run; a width above zero shows that it has.
    QTRY_VERIFY(tiles.at(0)->width() > 0);
    if (columns == 3) {
      // With three columns, tiles 0 to 2 share a row and tile 3 starts the next one: lower down,
      // at the same x as tile 0. Twelve tiles make four full rows.
      QTRY_COMPARE(tiles.at(1)->y(), tiles.at(0)->y());
      QCOMPARE(tiles.at(2)->y(), tiles.at(0)->y());
      QVERIFY(tiles.at(3)->y() > tiles.at(0)->y());
      QCOMPARE(tiles.at(3)->x(), tiles.at(0)->x());
      // Each tile is 3.1 times as wide as high.
      QVERIFY(qAbs(tiles.at(0)->width() - tiles.at(0)->height() * 3.1) < 4);
    } else {
      for (int i = 1; i < tiles.size(); ++i) {
        QTRY_COMPARE(tiles.at(i)->x(), tiles.at(0)->x());
        // Each tile must start at or below the bottom edge of the one before it, so gaps are
        // allowed and overlaps are not.
        QVERIFY(tiles.at(i)->y() >= tiles.at(i - 1)->y() + tiles.at(i - 1)->height());
      }
    }
  }

  void theSwitchChangesTheClubsVisibility_data() {
    QTest::addColumn<bool>("visibleBefore");
    QTest::addColumn<QString>("message");
    // The message names the state after the tap: a club visible before is hidden by it.
    QTest::newRow("hide") << true << QStringLiteral("Club oculto: no aparece para los jugadores");
    QTest::newRow("show") << false << QStringLiteral("Club visible: ya aparece para los jugadores");
  }
  void theSwitchChangesTheClubsVisibility() {
    QFETCH(bool, visibleBefore);
    QFETCH(QString, message);
    const StandinReply set = standin_.send(
        "PATCH", visibilityPath, QJsonObject{{QStringLiteral("is_visible"), visibleBefore}});
    QCOMPARE(set.status, 200);
    auto panel = startSignedIn(*standin_);
    SettingsScreen *hub = openHub(panel);
    QVERIFY(hub);
    SwitchTile *tile = hub->visibilityCard()->switchTile();
    QTRY_VERIFY(tile->isVisible() && tile->isEnabled());
    QCOMPARE(tile->isChecked(), visibleBefore);
    // Loading the hub makes requests of its own. They are cleared so that the PATCH and GET counts
    // below cover only what the tap causes.
    QVERIFY(standin_->clearRequests());

    QTest::mouseClick(tile->toggle(), Qt::LeftButton);
    // A second tap while the change is on its way starts nothing.
    QTest::mouseClick(tile->toggle(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), message));
    // Two clicks but one recorded PATCH proves that the second was ignored. The body carries the
    // new value: in the "hide" row it is false.
    const QList<QJsonObject> patches = bodiesOf(*standin_, QStringLiteral("PATCH"), visibilityPath);
    QCOMPARE(patches.size(), 1);
    QCOMPARE(patches.first().value(QStringLiteral("is_visible")).toBool(), !visibleBefore);
    // The club record is read again for everyone who shows it.
    QTRY_VERIFY(bodiesOf(*standin_, QStringLiteral("GET"), clubPath).size() >= 1);
    QTRY_VERIFY(tile->isEnabled());
    QCOMPARE(tile->isChecked(), !visibleBefore);
    QCOMPARE(hub->visibilityCard()->pill()->text(),
             visibleBefore ? QStringLiteral("Oculto") : QStringLiteral("Visible"));
  }

  void aRefusedChangeKeepsTheSwitchAndSaysWhy() {
    auto panel = startSignedIn(*standin_);
    SettingsScreen *hub = openHub(panel);
    QVERIFY(hub);
    SwitchTile *tile = hub->visibilityCard()->switchTile();
    QTRY_VERIFY(tile->isVisible() && tile->isEnabled());
    QVERIFY(tile->isChecked());
    // The switch of account waits until the hub is loaded and the tile enabled, so the
    // administrator's session loads the page and only the change itself is refused.
    actAsCoach();
    QTest::mouseClick(tile->toggle(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), forbidden));
    // The tile being enabled again marks the end of the attempt; only then does its checked state
    // tell whether the refusal left it on.
    QTRY_VERIFY(tile->isEnabled());
    QVERIFY(tile->isChecked());
  }

  void theQuestionWarnsOfTheFiscalDocuments_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("box");
    // The items list stays empty in each of these answers, so the number in the warning can come
    // only from the two counts.
    const auto counted = [](int total, int authorized) {
      return QJsonObject{{QStringLiteral("items"), QJsonArray()},
                         {QStringLiteral("total"), total},
                         {QStringLiteral("authorized_count"), authorized}};
    };
    QTest::newRow("the demo's two")
        << 0 << QJsonObject() << QStringLiteral("Este club emitió 2 comprobantes fiscales");
    // The space after "fiscal" matters: without it the plural "fiscales" would pass as well.
    QTest::newRow("one") << 200 << counted(1, 0)
                         << QStringLiteral("Este club emitió 1 comprobante fiscal ");
    QTest::newRow("the larger of the two counts")
        << 200 << counted(0, 4) << QStringLiteral("Este club emitió 4 comprobantes fiscales");
    QTest::newRow("none") << 200 << counted(0, 0) << QString();
    QTest::newRow("the count fails")
        << 500 << QJsonObject() << QStringLiteral("No pudimos verificar si el club emitió");
  }
  void theQuestionWarnsOfTheFiscalDocuments() {
    QFETCH(int, status);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, box);
    if (status != 0) {
      // Also used with status 200, where it puts the prepared counts in place of the regular
      // answer.
      QVERIFY(standin_->fail(documentsPath, status, answer, QStringLiteral("GET")));
    }
    auto panel = startSignedIn(*standin_);
    SettingsScreen *hub = openHub(panel);
    QVERIFY(hub);
    DialogShell *dialog = askToDelete(panel, hub);
    QVERIFY(dialog);
    const QList<QJsonObject> asked = bodiesOf(*standin_, QStringLiteral("GET"), documentsPath);
    QVERIFY(!asked.isEmpty());
    auto *label = dialog->findChild<QLabel *>(QStringLiteral("fiscalDocumentsLabel"));
    auto *exportFirst = dialog->findChild<MaterialButton *>(QStringLiteral("exportFirstButton"));
    // Warning and export button belong together: with nothing to warn of, neither may exist in the
    // dialog.
    if (box.isEmpty()) {
      QVERIFY(!label);
      QVERIFY(!exportFirst);
    } else {
      QVERIFY(label);
      QVERIFY2(label->text().startsWith(box), qPrintable(label->text()));
      QVERIFY(exportFirst && exportFirst->isVisible());
    }
    dialog->dismiss();
    // The hub enables its button again once the dismissed question is dealt with, so the test does
    // not end in the middle of that.
    QTRY_VERIFY(hub->dangerZone()->deleteButton()->isEnabled());
  }

  void aCountThatTakesTooLongShowsTheCaution() {
    // The count never answers within its five seconds.
    QVERIFY(standin_->delay(documentsPath, 60000, QStringLiteral("GET")));
    auto panel = startSignedIn(*standin_);
    SettingsScreen *hub = openHub(panel);
    QVERIFY(hub);
    MaterialButton *button = hub->dangerZone()->deleteButton();
    QTRY_VERIFY(button->isVisible() && button->isEnabled());
    // Created only once the hub is ready, so opening the panel does not depend on it. From here
    // the five seconds pass through advance(): 4999 ms must show no dialog, and 1 ms more must
    // bring it.
    FakeTimers timers;
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"), documentsPath) == 1);
    // While the checks run the button is busy: a second tap starts nothing.
    QVERIFY(button->isBusy());
    QTest::mouseClick(button, Qt::LeftButton);
    timers.advance(4999);
    QVERIFY(!panel.window()->findChild<DialogShell *>(QStringLiteral("deleteAccountDialog")));
    timers.advance(1);
    DialogShell *dialog = deleteDialogOf(panel.window());
    QVERIFY(dialog);
    auto *label = dialog->findChild<QLabel *>(QStringLiteral("fiscalDocumentsLabel"));
    QVERIFY(label);
    QVERIFY(label->text().startsWith(QStringLiteral("No pudimos verificar si el club emitió")));
    // Still a single request: neither the second tap nor the expired limit asked again.
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), documentsPath), 1);
    dialog->dismiss();
  }

  void theClubsNameUnlocksTheDeletion_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("unlocked");
    // Outer spaces and letter case are ignored, so this equals "Club Demo"; inner spaces must
    // match exactly, as the next row shows.
    QTest::newRow("other case and spaces around") << QStringLiteral("  club DEMO ") << true;
    QTest::newRow("a doubled inner space") << QStringLiteral("Club  Demo") << false;
    QTest::newRow("part of it") << QStringLiteral("Club") << false;
  }
  void theClubsNameUnlocksTheDeletion() {
    QFETCH(QString, typed);
    QFETCH(bool, unlocked);
    auto panel = startSignedIn(*standin_);
    SettingsScreen *hub = openHub(panel);
    QVERIFY(hub);
    DialogShell *dialog = askToDelete(panel, hub);
    QVERIFY(dialog);
    auto *confirm = dialog->findChild<MaterialButton *>(QStringLiteral("confirmDeleteButton"));
    auto *field = dialog->findChild<TextField *>(QStringLiteral("confirmNameTextField"));
    QVERIFY(confirm && field);
    QVERIFY(!confirm->isEnabled());
    // The dialog must put the focus in the field by itself; the test never clicks there.
    QTRY_VERIFY(field->lineEdit()->hasFocus());
    QTest::keyClicks(field->lineEdit(), typed);
    // Compared without a wait, so the button has to follow each key at once.
    QCOMPARE(confirm->isEnabled(), unlocked);
    dialog->dismiss();
    QTRY_VERIFY(hub->dangerZone()->deleteButton()->isEnabled());
    // Unlocking alone must send nothing, even in the row where the name matched.
    QCOMPARE(countOf(*standin_, QStringLiteral("DELETE"), clubPath), 0);
  }

  void theDeletedClubSignsOut() {
    auto panel = startSignedIn(*standin_);
    SettingsScreen *hub = openHub(panel);
    QVERIFY(hub);
    DialogShell *dialog = askToDelete(panel, hub);
    QVERIFY(dialog);
    confirmWithTheName(dialog);
    QTRY_COMPARE(countOf(*standin_, QStringLiteral("DELETE"), clubPath), 1);
    QVERIFY(panel.waitAt(routes::login(), 10000));
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Tu cuenta fue eliminada")));
    // Signing out must also remove the stored token, or the next start would find the session of a
    // deleted club.
    QVERIFY(!panel->storage->values.contains(QStringLiteral("club_auth_token")));
    QCOMPARE(standin_.send("GET", clubPath).status, 404);
  }

  void aRefusedDeletionKeepsTheHub() {
    auto panel = startSignedIn(*standin_);
    SettingsScreen *hub = openHub(panel);
    QVERIFY(hub);
    actAsCoach();
    // The question still opens for the coach's token, since the panel goes on showing the
    // administrator's hub. The refusal comes only with the DELETE.
    DialogShell *dialog = askToDelete(panel, hub);
    QVERIFY(dialog);
    confirmWithTheName(dialog);
    QTRY_VERIFY(
        snackShows(panel.window(), QStringLiteral("No se pudo eliminar la cuenta: ") + forbidden));
    QTRY_VERIFY(hub->dangerZone()->deleteButton()->isEnabled());
    QCOMPARE(panel.router().location(), routes::settings());
    QCOMPARE(standin_.send("GET", clubPath).status, 200);
  }

  void exportingFirstDeletesNothing() {
    auto panel = startSignedIn(*standin_);
    SettingsScreen *hub = openHub(panel);
    QVERIFY(hub);
    DialogShell *dialog = askToDelete(panel, hub);
    QVERIFY(dialog);
    FIND_CHILD(MaterialButton, exportFirstButton, dialog, "exportFirstButton");
    QTest::mouseClick(exportFirstButton, Qt::LeftButton);
    QTRY_COMPARE(panel.router().location(), routes::fiscalDocuments());
    panel.router().pop();
    QTRY_COMPARE(panel.router().location(), routes::settings());
    // This is the hub pointer taken before the export, so the hub must stay alive underneath the
    // documents page and not be rebuilt on return.
    QTRY_VERIFY(hub->dangerZone()->deleteButton()->isEnabled());
    QCOMPARE(countOf(*standin_, QStringLiteral("DELETE"), clubPath), 0);
  }
};

// QTEST_MAIN supplies main() and the application object that widgets need. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSettingsHub)
#include "test_settings_hub.moc"

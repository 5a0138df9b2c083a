// The classes page's types, weekly slots, coaches and plans tabs and their forms, on the real
// panel against the stand-in's demo club.
#include "screens/classes/class_list_row.h"
#include "screens/classes/class_plan_form_screen.h"
#include "screens/classes/class_template_form_screen.h"
#include "screens/classes/class_templates_tab.h"
#include "screens/classes/class_type_form_screen.h"
#include "screens/classes/class_types_tab.h"
#include "screens/classes/classes_routes.h"
#include "screens/classes/classes_screen.h"
#include "screens/classes/classes_write_effects.h"
#include "screens/classes/coach_line_row.h"
#include "screens/classes/coach_search_panel.h"
#include "screens/classes/coaches_tab.h"
#include "screens/classes/plans_tab.h"
#include "support/demo_standin.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/overlay_waits.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/bottom_sheet.h"
#include "widgets/chip.h"
#include "widgets/confirm_destructive.h"
#include "widgets/floating_action_button.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabBar>

#include <functional>
#include <vector>

namespace {

const QString demo = QStringLiteral("/api/clubs/club-demo");
const QString templatesPath = demo + QStringLiteral("/class-slot-templates");
const QString upcomingPath = demo + QStringLiteral("/class-sessions/upcoming");

// Returns the first row with exactly that title, or null. Null is a normal answer while a list is
// loading or when a record is not in it, so tests can poll on it or check that a title is absent.
ClassListRow *rowTitled(const QList<ClassListRow *> &rows, const QString &title) {
  for (ClassListRow *row : rows) {
    if (row->titleLabel()->text() == title)
      return row;
  }
  return nullptr;
}

// Reads the notice shown at this moment. Notices that follow an answer of the service come later,
// so callers poll this with QTRY_COMPARE.
QString snackOf(OpenedScreen &opened) {
  return SnackBarHost::of(opened.window())->currentText();
}

// Picks the entry with that label as a person would.
bool pick(ValueDropDown *box, const QString &label) {
  const int index = box->comboBox()->findText(label);
  // The entries may not have been loaded yet. Returning false without touching the box lets a
  // caller repeat the pick under QTRY_VERIFY until the label is there.
  if (index < 0)
    return false;
  box->comboBox()->setCurrentIndex(index);
  // QComboBox sends activated for a choice made by the user, not for setCurrentIndex, so the
  // signal is sent by hand for the code that listens to it.
  emit box->comboBox()->activated(index);
  return true;
}

// Selecting the old text first makes the first key replace it. With an empty text no key is
// pressed and the old content stays.
void typeInto(TextField *field, const QString &text) {
  field->lineEdit()->selectAll();
  QTest::keyClicks(field->lineEdit(), text);
}

// A new record made from its form on the classes page: where it is made, how a person fills
// it, where it is sent and how many the page lists.
struct NewRecord {
  // Doubles as the name of the data row.
  const char *name;
  QString route;
  QString path;
  ClassesScreen::Tab tab;
  // Gets the open form as a plain widget and looks up its own fields, so one test can drive three
  // different forms. It leaves the press on "Guardar" to the test.
  std::function<void(QWidget *form)> fill;
  // Takes the page as an argument because the count is asked twice, before the form is opened and
  // after it has closed, and the page may be another object by then.
  std::function<int(ClassesScreen *)> listed;
};

// Built anew by the data function and by the test itself. Rows refer to a record by its position,
// so the order has to be the same on both calls.
std::vector<NewRecord> newRecords() {
  return {
      NewRecord{
          .name = "a class type",
          .route = routes::newClassType(),
          .path = demo + QStringLiteral("/class-types"),
          .tab = ClassesScreen::typesIndex,
          .fill =
              [](QWidget *form) {
                FIND_CHILD(TextField, name, form, "classTypeNameTextField");
                typeInto(name, QStringLiteral("Clinica de saque"));
                FIND_CHILD(MoneyField, price, form, "priceMoneyField");
                QTest::keyClicks(price->lineEdit(), QStringLiteral("9000"));
              },
          .listed = [](ClassesScreen *page) { return int(page->typesTab()->shownRows().size()); }},
      NewRecord{
          .name = "a monthly plan",
          .route = routes::newClassPlan(),
          .path = demo + QStringLiteral("/class-membership-plans"),
          .tab = ClassesScreen::plansIndex,
          .fill =
              [](QWidget *form) {
                // The form proposes a name by itself, so the price is what is left to fill in. The
                // dot is typed as a person would write thousands.
                FIND_CHILD(MoneyField, price, form, "planPriceMoneyField");
                QTest::keyClicks(price->lineEdit(), QStringLiteral("18.000"));
              },
          .listed = [](ClassesScreen *page) { return int(page->plansTab()->shownRows().size()); }},
      NewRecord{
          .name = "a weekly slot",
          .route = routes::newClassTemplate(),
          .path = templatesPath,
          .tab = ClassesScreen::templatesIndex,
          .fill =
              [](QWidget *form) {
                auto *slot = qobject_cast<ClassTemplateFormScreen *>(form);
                QVERIFY(slot);
                // The first coach line is not there at once; taking it before it exists would read
                // from an empty list.
                QTRY_COMPARE(slot->lineRows().size(), 1);
                FIND_CHILD(ValueDropDown, type, form, "classTypeDropDown");
                // Repeated until the types have arrived; a try before that changes nothing.
                QTRY_VERIFY(pick(type, QStringLiteral("Clase grupal (hasta 4)")));
                CoachLineRow *line = slot->lineRows().first();
                QTRY_VERIFY(pick(line->coachBox(), QStringLiteral("Diego Fernández")));
                // Not repeated: once a coach could be picked, the courts are expected to be in the
                // line too.
                QVERIFY(pick(line->courtBox(), QStringLiteral("Cancha 2")));
              },
          .listed =
              [](ClassesScreen *page) { return int(page->templatesTab()->shownRows().size()); }},
  };
}

} // namespace

class TestClassSetupScreens : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // Returns null when the classes page is not reached or another screen is shown. It switches the
  // tab but does not wait for its rows, so callers poll for them.
  ClassesScreen *openTab(OpenedScreen &opened, ClassesScreen::Tab tab) {
    if (!opened.go(routes::classes()))
      return nullptr;
    auto *screen = opened.screenAs<ClassesScreen>();
    if (screen)
      screen->tabs()->setCurrentIndex(tab);
    return screen;
  }

private slots:
  void init() {
    QVERIFY(standin_.start());
    // The prepared answer and the last question live outside this object. Without a reset here and
    // in cleanup, a question from an earlier row could satisfy the wait for the next one.
    confirm_destructive_seam::reset();
  }
  void cleanup() {
    standin_.stop();
    confirm_destructive_seam::reset();
  }

  // Follows one switch through the whole page: the menu action sends a PATCH, the slots are read
  // again, the action changes its words and the upcoming sessions are asked for as well.
  void theSlotMenuSwitchesItOffAndRefreshes() {
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    ClassesScreen *screen = openTab(opened, ClassesScreen::templatesIndex);
    QVERIFY(screen);
    ClassTemplatesTab *tab = screen->templatesTab();
    QTRY_COMPARE(tab->shownRows().size(), 4);
    // The demo's Tuesday slot: a group class with its coach on court 1.
    ClassListRow *row = rowTitled(tab->shownRows(), QStringLiteral("Martes 19:00"));
    QVERIFY(row);
    QTRY_COMPARE(row->subtitleLabel()->text(),
                 QStringLiteral("Clase grupal · Diego Fernández (Cancha 1) · $12.000 p/p"));
    QCOMPARE(row->badgeText(), QStringLiteral("Mar"));
    ClassListRow *inactive = rowTitled(tab->shownRows(), QStringLiteral("Domingo 11:00"));
    QVERIFY(inactive);
    QVERIFY(inactive->subtitleLabel()->text().endsWith(QStringLiteral(" · Solo mensual")));
    // The badge's colour tells an active slot from an inactive one, and the menu offers the
    // opposite state: "Activar" on the inactive slot, "Desactivar" on the active one.
    QCOMPARE(row->badgeColor(), theme::color(theme::colors::primary));
    QCOMPARE(inactive->badgeColor(), theme::color(theme::colors::hint));
    FIND_CHILD(QAction, toggleTemplateAction, inactive, "toggleTemplateAction");
    QCOMPARE(toggleTemplateAction->text(), QStringLiteral("Activar"));

    // Opening the tab has already read the slots. Forgetting those requests makes the single GET
    // expected below the one caused by the switch.
    QVERIFY(standin_->clearRequests());
    QAction *toggle = row->findChild<QAction *>(QStringLiteral("toggleTemplateAction"));
    QCOMPARE(toggle->text(), QStringLiteral("Desactivar"));
    toggle->trigger();
    const QString slotPath = templatesPath + QStringLiteral("/club-demo-slot-1");
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), slotPath).size(), 1);
    // The body carries the changed key alone, so switching a slot cannot write back other fields
    // that the list holds.
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), slotPath).first(),
             (QJsonObject{{QStringLiteral("active"), false}}));
    // The slots and the upcoming sessions are read again.
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("GET"), templatesPath).size(), 1);
    // The action found before the switch is still used after the slots were read again, so the
    // refresh has to keep the row and update it in place.
    QTRY_COMPARE(toggle->text(), QStringLiteral("Activar"));
    // The sessions may be read right after the switch or when their tab is opened; asking for at
    // least one GET allows both.
    screen->tabs()->setCurrentIndex(ClassesScreen::upcomingIndex);
    QTRY_VERIFY(bodiesOf(*standin_, QStringLiteral("GET"), upcomingPath).size() >= 1);
  }

  void aFailedSwitchSaysSo() {
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    ClassesScreen *screen = openTab(opened, ClassesScreen::templatesIndex);
    QVERIFY(screen);
    QTRY_COMPARE(screen->templatesTab()->shownRows().size(), 4);
    const QJsonObject refusal{{QStringLiteral("detail"), QStringLiteral("Horario bloqueado")}};
    // The rule refuses one PATCH of this slot and leaves reads alone, so the list stays loaded and
    // the refusal is the one thing that differs from a normal switch.
    QVERIFY(standin_->fail(templatesPath + QStringLiteral("/club-demo-slot-1"), 409, refusal,
                           QStringLiteral("PATCH"), 1));
    ClassListRow *row =
        rowTitled(screen->templatesTab()->shownRows(), QStringLiteral("Martes 19:00"));
    FIND_CHILD(QAction, toggleTemplateAction, row, "toggleTemplateAction");
    toggleTemplateAction->trigger();
    // The service's own detail is shown word for word, not a general failure text.
    QTRY_COMPARE(snackOf(opened), QStringLiteral("Horario bloqueado"));
  }

  void deletingASlotAsksFirst_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("not confirmed") << false;
  }
  void deletingASlotAsksFirst() {
    QFETCH(bool, confirmed);
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    ClassesScreen *screen = openTab(opened, ClassesScreen::templatesIndex);
    QVERIFY(screen);
    QTRY_COMPARE(screen->templatesTab()->shownRows().size(), 4);
    QVERIFY(standin_->clearRequests());
    // The answer must be prepared before the action is triggered, since triggering is what asks
    // the question.
    confirm_destructive_seam::setNextAnswer(confirmed);
    rowTitled(screen->templatesTab()->shownRows(), QStringLiteral("Domingo 11:00"))
        ->findChild<QAction *>(QStringLiteral("deleteTemplateAction"))
        ->trigger();
    // The question is recorded in both rows; its title and message are compared before looking at
    // what the answer led to.
    QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
    QCOMPARE(confirm_destructive_seam::lastRequest()->title, QStringLiteral("Eliminar horario"));
    QCOMPARE(confirm_destructive_seam::lastRequest()->message,
             QStringLiteral("Si hay clases reservadas, no se podrá eliminar."));
    if (confirmed) {
      // Waiting for the list to shrink from 4 to 3 means that the deletion was answered and the
      // slots were refreshed before the requests are counted.
      QTRY_COMPARE(screen->templatesTab()->shownRows().size(), 3);
    }
    QCOMPARE(countOf(*standin_, QStringLiteral("DELETE"), templatesPath), confirmed ? 1 : 0);
  }

  // The limits are 0 and 168 hours, which is 7 × 24. A sent value of -1 marks a row where nothing
  // may be sent.
  void thePolicyTakesWholeHoursFromNoneToAWeek_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QString>("message");
    // Blanks around the number are dropped: " 48 " is sent as 48.
    QTest::newRow("spaces around")
        << QStringLiteral(" 48 ") << 48 << QStringLiteral("Política actualizada");
    QTest::newRow("none") << QStringLiteral("0") << 0 << QStringLiteral("Política actualizada");
    // One above the upper limit: it is refused in the form with a message that names the range.
    QTest::newRow("past a week") << QStringLiteral("169") << -1
                                 << QStringLiteral("Ingresá un valor entre 0 y 168");
  }
  void thePolicyTakesWholeHoursFromNoneToAWeek() {
    QFETCH(QString, typed);
    QFETCH(int, sent);
    QFETCH(QString, message);
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    ClassesScreen *screen = openTab(opened, ClassesScreen::plansIndex);
    QVERIFY(screen);
    PlansTab *plans = screen->plansTab();
    QTRY_COMPARE(plans->shownRows().size(), 2);
    QCOMPARE(plans->shownRows().first()->subtitleLabel()->text(),
             QStringLiteral("1x semana · mensual · $42.000"));
    QCOMPARE(plans->hoursField()->text(), QStringLiteral("24"));
    QVERIFY(standin_->clearRequests());
    typeInto(plans->hoursField(), typed);
    QTest::mouseClick(plans->savePolicyButton(), Qt::LeftButton);
    // Waiting for the message first gives the count below a fixed point: either the change was
    // confirmed or the form refused the text.
    QTRY_COMPARE(snackOf(opened), message);
    const QList<QJsonObject> patches =
        bodiesOf(*standin_, QStringLiteral("PATCH"), demo + QStringLiteral("/settings/classes"));
    if (sent < 0) {
      // A refused value must not reach the service at all, as the form checks it before sending.
      QVERIFY(patches.isEmpty());
    } else {
      QCOMPARE(patches.size(), 1);
      // The hours go out as a JSON number, not as the text that was typed.
      QCOMPARE(patches.first(), (QJsonObject{{QStringLiteral("class_cancellation_hours"), sent}}));
    }
  }

  // The list of plans and the cancellation policy share a tab but not their fate: a failed list
  // shows its error and a retry, while the policy can still be saved.
  void plansThatFailLeaveThePolicyUsable() {
    const QString plansPath = demo + QStringLiteral("/class-membership-plans");
    // Set before the app starts, so that the first read of the plans meets it. It holds for one
    // request, which is why the retry below succeeds.
    QVERIFY(standin_->fail(plansPath, 500, QJsonValue::Undefined, QStringLiteral("GET"), 1));
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    ClassesScreen *screen = openTab(opened, ClassesScreen::plansIndex);
    QVERIFY(screen);
    AsyncContent *plans = screen->plansTab()->plansContent();
    QTRY_COMPARE(plans->phase(), AsyncContent::Phase::error);
    // An answer of 500 is no connection failure, so the general title is expected.
    QCOMPARE(plans->errorReasonLabel()->text(), QStringLiteral("No se pudo cargar la información"));
    QVERIFY(plans->retryButton()->isVisible());
    QVERIFY(screen->plansTab()->savePolicyButton()->isEnabled());
    QTest::mouseClick(plans->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(plans->phase(), AsyncContent::Phase::data);
  }

  // The name follows the number of classes a week, and the price typed in pesos is sent in cents.
  void aNewPlanFollowsItsCountAndSendsCents() {
    OpenedScreen opened = openScreen(*standin_, routes::newClassPlan());
    QVERIFY(opened);
    auto *form = opened.screenAs<ClassPlanFormScreen>();
    QVERIFY(form);
    FIND_CHILD(TextField, name, form, "planNameTextField");
    FIND_CHILD(MoneyField, price, form, "planPriceMoneyField");
    QCOMPARE(name->text(), QStringLiteral("Mensual 1x semana"));
    FIND_CHILD(Chip, perWeekChip1, form, "perWeekChip1");
    QVERIFY(perWeekChip1->isChecked());
    // No price is proposed, so a person has to enter one.
    QVERIFY(price->text().isEmpty());
    typeInto(name, QStringLiteral("Mi plan"));
    FIND_CHILD(Chip, perWeekChip3, form, "perWeekChip3");
    QTest::mouseClick(perWeekChip3, Qt::LeftButton);
    // Choosing another count replaces the name even after it was edited by hand: "Mi plan" is
    // gone.
    QCOMPARE(name->text(), QStringLiteral("Mensual 3x semana"));
    QVERIFY(standin_->clearRequests());
    QTest::keyClicks(price->lineEdit(), QStringLiteral("18.000"));
    FIND_CHILD(MaterialButton, saveButton, form, "saveButton");
    QTest::mouseClick(saveButton, Qt::LeftButton);
    const QString plansPath = demo + QStringLiteral("/class-membership-plans");
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("POST"), plansPath).size(), 1);
    const QJsonObject sent = bodiesOf(*standin_, QStringLiteral("POST"), plansPath).first();
    // The dot is read as a thousands separator: "18.000" is 18000 pesos, and × 100 makes 1800000
    // cents.
    QCOMPARE(sent.value(QStringLiteral("price_cents")).toInteger(), 1800000);
    QCOMPARE(sent.value(QStringLiteral("sessions_per_week")).toInt(), 3);
    QCOMPARE(sent.value(QStringLiteral("name")).toString(), QStringLiteral("Mensual 3x semana"));
    // The form closes by itself once the service has accepted the plan.
    QVERIFY(opened.waitAt(routes::classes()));
  }

  void anEditedFormWaitsForItsRecord() {
    // The list is held: the form shows no defaults that a save could send over the stored ones.
    QVERIFY(standin_->delay(demo + QStringLiteral("/class-types"), 1500, QStringLiteral("GET"), 1));
    OpenedScreen opened =
        openScreen(*standin_, routes::classType(QStringLiteral("club-demo-class-type-2")));
    QVERIFY(opened);
    auto *form = opened.screenAs<ClassTypeFormScreen>();
    QVERIFY(form);
    FIND_CHILD(AsyncContent, content, form, "asyncContent");
    // Compared at once and without polling, so the delay has to outlast the opening of the screen
    // for the loading phase to be seen.
    QCOMPARE(content->phase(), AsyncContent::Phase::loading);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    FIND_CHILD(TextField, name, form, "classTypeNameTextField");
    QCOMPARE(name->text(), QStringLiteral("Clase individual"));
    QCOMPARE(form->capacity(), 1);
    FIND_CHILD(MoneyField, price, form, "priceMoneyField");
    // 2500000 cents are 25000 pesos; the field is parsed back to cents, so the check does not
    // depend on how it writes the amount.
    QCOMPARE(parseMoneyField(*price), std::optional<qint64>(2500000));

    // A second window asks for an id that is not in the list. The read succeeds, so the form shows
    // its empty face with a title of its own, not an error and not a blank form that could be
    // saved.
    OpenedScreen missing = openScreen(*standin_, routes::classType(QStringLiteral("gone")));
    QVERIFY(missing);
    FIND_CHILD(AsyncContent, none, missing.screen(), "asyncContent");
    QTRY_COMPARE(none->phase(), AsyncContent::Phase::empty);
    QCOMPARE(none->emptyTitleLabel()->text(), QStringLiteral("No encontramos el tipo de clase"));
  }

  // While the service holds what a form shows, the form shows the loading face and no fields a
  // save could send or a note that would mislead; once the answer comes, the fields show it.
  void aFormWaitsForWhatItShows_data() {
    // Each row names the route, the request to hold, a widget that must stay hidden meanwhile and,
    // where there is one, a field with the text it shows afterwards.
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("fieldText");
    QTest::newRow("a class type") << routes::classType(QStringLiteral("club-demo-class-type-2"))
                                  << demo + QStringLiteral("/class-types")
                                  << QStringLiteral("classTypeNameTextField")
                                  << QStringLiteral("classTypeNameTextField")
                                  << QStringLiteral("Clase individual");
    QTest::newRow("a monthly plan")
        << routes::classPlan(QStringLiteral("club-demo-plan-2"))
        << demo + QStringLiteral("/class-membership-plans") << QStringLiteral("planNameTextField")
        << QStringLiteral("planNameTextField") << QStringLiteral("2 clases por semana");
    // A new slot has no stored record to wait for, but it needs the coaches. Before they are read,
    // the note about having none would be a false alarm. No field text is compared, hence the two
    // empty names.
    QTest::newRow("a weekly slot")
        << routes::newClassTemplate() << demo + QStringLiteral("/coaches")
        << QStringLiteral("coachLines") << QString() << QString();
  }
  void aFormWaitsForWhatItShows() {
    QFETCH(QString, route);
    QFETCH(QString, held);
    QFETCH(QString, shownName);
    QFETCH(QString, fieldName);
    QFETCH(QString, fieldText);
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    // Has to be set before the screen opens, because opening it sends the request.
    proxy.holdRequests("GET", held);
    OpenedScreen opened =
        openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"), route);
    QVERIFY(opened);
    QWidget *form = opened.screen();
    QVERIFY(form);
    FIND_CHILD(AsyncContent, content, form, "asyncContent");
    auto *shown = form->findChild<QWidget *>(shownName);
    QVERIFY(shown);
    // Once the proxy has the request, the form is certain to be without its answer, and what is
    // checked next cannot be a state from before loading or after it.
    QTRY_COMPARE(proxy.heldCount(), 1);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::loading);
    // findChild also returns hidden widgets, so the fields exist already and it is their
    // visibility that counts.
    QVERIFY(!shown->isVisible());
    // Not every form has this note, so its absence is no failure.
    if (QLabel *note = form->findChild<QLabel *>(QStringLiteral("noCoachesNoteLabel"))) {
      QVERIFY(!note->isVisible());
    }

    proxy.release();
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    QTRY_VERIFY(shown->isVisible());
    if (!fieldName.isEmpty()) {
      auto *field = form->findChild<TextField *>(fieldName);
      QVERIFY(field);
      QCOMPARE(field->text(), fieldText);
    }
  }

  // Creates a type and then edits a stored one in the same window, comparing which keys each body
  // carries.
  void aTypeIsCreatedAndEditedWithItsOwnKeys() {
    OpenedScreen opened = openScreen(*standin_, routes::newClassType());
    QVERIFY(opened);
    auto *form = opened.screenAs<ClassTypeFormScreen>();
    QVERIFY(form);
    FIND_CHILD(TextField, name, form, "classTypeNameTextField");
    QCOMPARE(name->text(), QStringLiteral("Individual"));
    FIND_CHILD(Chip, modalityChip3, form, "modalityChip3");
    QTest::mouseClick(modalityChip3, Qt::LeftButton);
    // The name follows the chosen size as long as the form proposes it: "Individual" turns into
    // "Trío" for three people.
    QCOMPARE(name->text(), QStringLiteral("Trío"));
    FIND_CHILD(QLabel, note, form, "fullClassNoteLabel");
    QVERIFY(note->text().contains(QStringLiteral("(3 p), recaudás $3× el precio.")));
    QVERIFY(standin_->clearRequests());
    MaterialButton *save = form->findChild<MaterialButton *>(QStringLiteral("saveButton"));
    QTest::mouseClick(save, Qt::LeftButton);
    // An empty price is refused in the form. The requests were cleared before this press, so the
    // single POST expected below also proves that this one sent nothing.
    QTRY_COMPARE(snackOf(opened), QStringLiteral("Ingresá un precio válido"));
    FIND_CHILD(MoneyField, priceMoneyField, form, "priceMoneyField");
    // Zero is a valid price, unlike an empty field: a free class can be created and is sent as 0
    // cents.
    QTest::keyClicks(priceMoneyField->lineEdit(), QStringLiteral("0"));
    QTest::mouseClick(save, Qt::LeftButton);
    const QString typesPath = demo + QStringLiteral("/class-types");
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("POST"), typesPath).size(), 1);
    const QJsonObject created = bodiesOf(*standin_, QStringLiteral("POST"), typesPath).first();
    QCOMPARE(created.value(QStringLiteral("name")).toString(), QStringLiteral("Trío"));
    QCOMPARE(created.value(QStringLiteral("capacity")).toInt(), 3);
    // Neither the duration nor the currency was touched; both are sent from the form's defaults.
    QCOMPARE(created.value(QStringLiteral("duration_minutes")).toInt(), 90);
    QCOMPARE(created.value(QStringLiteral("price_cents")).toInteger(), 0);
    QVERIFY(created.contains(QStringLiteral("currency")));
    QVERIFY(opened.waitAt(routes::classes()));

    QVERIFY(opened.go(routes::classType(QStringLiteral("club-demo-class-type-1"))));
    auto *edit = opened.screenAs<ClassTypeFormScreen>();
    FIND_CHILD(TextField, classTypeNameTextField, edit, "classTypeNameTextField");
    // Wait for the stored name before saving, or the press could come before the form has the
    // record it is to send back.
    QTRY_COMPARE(classTypeNameTextField->text(), QStringLiteral("Clase grupal"));
    FIND_CHILD(MaterialButton, saveButton, edit, "saveButton");
    QTest::mouseClick(saveButton, Qt::LeftButton);
    const QString typePath = typesPath + QStringLiteral("/club-demo-class-type-1");
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), typePath).size(), 1);
    const QJsonObject updated = bodiesOf(*standin_, QStringLiteral("PATCH"), typePath).first();
    QCOMPARE(updated.value(QStringLiteral("price_cents")).toInteger(), 1200000);
    QCOMPARE(updated.value(QStringLiteral("capacity")).toInt(), 4);
    // An edit leaves out currency and active, so saving the form cannot change either of them on a
    // stored type.
    QVERIFY(!updated.contains(QStringLiteral("currency")));
    QVERIFY(!updated.contains(QStringLiteral("active")));
  }

  // The form is left while the service creates the type: once the service answered, the
  // classes page lists the new type without a reload by hand.
  void aTypeSavedAfterItsFormWasLeftReachesTheList() {
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    OpenedScreen opened =
        openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"), routes::classes());
    QVERIFY(opened);
    auto *classes = opened.screenAs<ClassesScreen>();
    QVERIFY(classes);
    classes->tabs()->setCurrentIndex(ClassesScreen::typesIndex);
    QTRY_VERIFY(!classes->typesTab()->shownRows().isEmpty());
    const QString saved = QStringLiteral("Clinica de saque");
    // The type must be absent at first, otherwise finding it at the end would prove nothing.
    QVERIFY(!rowTitled(classes->typesTab()->shownRows(), saved));
    QVERIFY(opened.go(routes::newClassType()));
    auto *form = opened.screenAs<ClassTypeFormScreen>();
    QVERIFY(form);
    FIND_CHILD(TextField, name, form, "classTypeNameTextField");
    typeInto(name, saved);
    FIND_CHILD(MoneyField, price, form, "priceMoneyField");
    QTest::keyClicks(price->lineEdit(), QStringLiteral("9000"));
    const QString typesPath = demo + QStringLiteral("/class-types");
    // Just the POST is held. Reads still pass, so the classes page can load while the type is
    // being created.
    proxy.holdRequests("POST", typesPath);
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    QTRY_VERIFY(save->isVisible() && save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    // The request must have left the form before the form is left, or going back could cancel the
    // save before it began.
    QTRY_VERIFY(proxy.heldCount() >= 1);
    FIND_CHILD(QWidget, back, form, "backButton");
    QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(opened.waitAt(routes::classes()));
    // Released after the page is back: a list read on the way back cannot contain the type yet, so
    // it takes a further read after the answer to show it.
    proxy.release();

    QTRY_COMPARE(countOf(*standin_, QStringLiteral("POST"), typesPath), 1);
    // The page is looked up again, as the one from the start of the test need not be the one shown
    // now.
    auto *shown = waitForPage<ClassesScreen>(*opened);
    QVERIFY(shown);
    shown->tabs()->setCurrentIndex(ClassesScreen::typesIndex);
    QTRY_VERIFY(rowTitled(shown->typesTab()->shownRows(), saved));
  }

  // The service made the record but its answer was lost: the form closes over the list read
  // again and says so, so that a second press of "Guardar" cannot make a second one.
  void aNewRecordWhoseAnswerWasLostIsMadeOnce_data() {
    // The row carries a position in newRecords(), since an int needs no metatype while the record
    // with its functions would.
    QTest::addColumn<int>("record");
    const std::vector<NewRecord> all = newRecords();
    for (std::size_t at = 0; at < all.size(); ++at) {
      QTest::newRow(all[at].name) << int(at);
    }
  }
  void aNewRecordWhoseAnswerWasLostIsMadeOnce() {
    QFETCH(int, record);
    const NewRecord made = newRecords().at(std::size_t(record));
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    OpenedScreen opened =
        openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"), routes::classes());
    QVERIFY(opened);
    auto *classes = opened.screenAs<ClassesScreen>();
    QVERIFY(classes);
    classes->tabs()->setCurrentIndex(made.tab);
    // Wait for a loaded list before counting. A count of 0 taken too early would make the final
    // before + 1 wrong.
    QTRY_VERIFY(made.listed(classes) > 0);
    const int before = made.listed(classes);
    QVERIFY(opened.go(made.route));
    // The form is expected to close during the test. A QPointer turns null when its widget is
    // deleted, where a plain pointer would dangle.
    QPointer<QWidget> form = opened.screen();
    QVERIFY(form);
    made.fill(form);
    // A failed check inside fill leaves that function but not this test, so it has to stop here
    // and not save a half-filled form.
    if (QTest::currentTestFailed()) {
      return;
    }
    proxy.loseAnswer("POST", made.path, QByteArray());
    FIND_CHILD(MaterialButton, found, form, "saveButton");
    QPointer<MaterialButton> save = found;
    QTRY_VERIFY(save->isVisible() && save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    // From here on the record exists at the service while the app has seen nothing but a broken
    // connection.
    QTRY_COMPARE(proxy.cutCount(), 1);
    QTRY_COMPARE(snackOf(opened), classWriteMayHaveBeenTaken);
    // A person who did not stop at the notice presses "Guardar" again, where it is still there.
    if (save && save->isVisible()) {
      // While busy the button is still handling the first press; the second one has to come when
      // it could really send again.
      QTRY_VERIFY(!save->isBusy());
      QTest::mouseClick(save, Qt::LeftButton);
    }
    QVERIFY(opened.waitAt(routes::classes()));
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), made.path), 1);
    auto *shown = waitForPage<ClassesScreen>(*opened);
    QVERIFY(shown);
    // Exactly one more than before: the list was read again and holds the new record once.
    QTRY_COMPARE(made.listed(shown), before + 1);
  }

  // Checks the search from the first letter to the chosen user: one letter asks nothing, two
  // letters ask, the results are cut to twenty and a choice adds a coach.
  void theCoachSearchNeedsTwoLettersAndShowsTwenty() {
    QJsonArray users;
    // 35 users are more than the panel shows, so the cut at 20 is visible.
    for (int n = 1; n <= 35; ++n) {
      users.append(
          QJsonObject{{QStringLiteral("user_id"), QStringLiteral("u%1").arg(n)},
                      {QStringLiteral("display_name"), QStringLiteral("Usuario %1").arg(n)},
                      {QStringLiteral("city"), QStringLiteral("La Plata")}});
    }
    // The rule is used here with status 200 to give a fixed answer. It has no count and so serves
    // every search until the rules are cleared.
    QVERIFY(standin_->fail(QStringLiteral("/api/players"), 200, users, QStringLiteral("GET")));
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    ClassesScreen *screen = openTab(opened, ClassesScreen::coachesIndex);
    QVERIFY(screen);
    QTRY_COMPARE(screen->coachesTab()->shownRows().size(), 2);
    ClassListRow *unrated =
        rowTitled(screen->coachesTab()->shownRows(), QStringLiteral("Juan Pérez"));
    QVERIFY(unrated);
    QCOMPARE(unrated->subtitleLabel()->text(), QStringLiteral("Sin reseñas"));
    QTest::mouseClick(screen->coachesTab()->fab(), Qt::LeftButton);
    BottomSheet *sheet = nullptr;
    // The sheet appears some time after the click, so it is looked for repeatedly for up to five
    // seconds; the pointer is set by the same condition that ends the wait.
    QVERIFY(waitUntil(
        [&] { return (sheet = opened.window()->findChild<BottomSheet *>()) != nullptr; }, 5000));
    waitRisen(sheet);
    FIND_CHILD(CoachSearchPanel, search, sheet, "coachSearchPanel");
    QVERIFY(standin_->clearRequests());
    QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("D"));
    // Asks for the search directly, so that the missing request is due to the single letter and
    // not to a search that has not started yet.
    search->search();
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), QStringLiteral("/api/players")), 0);
    // Adds to the "D" already in the field, which makes "Di", and Return starts the search.
    QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("i"));
    QTest::keyClick(search->field()->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE(search->shownRows().size(), 20);
    const QJsonArray sent = standin_->requests();
    bool asked = false;
    // Looks through all the requests for one with this text, so others sent in the meantime do not
    // disturb the check.
    for (const QJsonValue &request : sent) {
      asked =
          asked || (request[QStringLiteral("path")].toString() == u"/api/players" &&
                    request[QStringLiteral("query")].toString().contains(QStringLiteral("q=Di")));
    }
    QVERIFY(asked);
    // Choosing a user adds them as a coach.
    QVERIFY(standin_->clearRules());
    QTest::mouseClick(search->shownRows().first(), Qt::LeftButton);
    QTRY_COMPARE(
        bodiesOf(*standin_, QStringLiteral("POST"), demo + QStringLiteral("/members")).size(), 1);
    // The first row is u1, the first user of the answer, so the order was kept. The user joins as
    // a member with the role of coach.
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("POST"), demo + QStringLiteral("/members")).first(),
             (QJsonObject{{QStringLiteral("user_id"), QStringLiteral("u1")},
                          {QStringLiteral("role"), QStringLiteral("coach")}}));
  }

  void aFailedCoachSearchSaysSo() {
    // No count is given, so the search fails whether typing or the direct call sends it.
    QVERIFY(standin_->fail(QStringLiteral("/api/players"), 500, QJsonValue::Undefined,
                           QStringLiteral("GET")));
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    ClassesScreen *screen = openTab(opened, ClassesScreen::coachesIndex);
    QVERIFY(screen);
    QTest::mouseClick(screen->coachesTab()->fab(), Qt::LeftButton);
    BottomSheet *sheet = nullptr;
    QVERIFY(waitUntil(
        [&] { return (sheet = opened.window()->findChild<BottomSheet *>()) != nullptr; }, 5000));
    FIND_CHILD(CoachSearchPanel, search, sheet, "coachSearchPanel");
    QTest::keyClicks(search->field()->lineEdit(), QStringLiteral("Diego"));
    search->search();
    QTRY_VERIFY(search->failureLabel()->isVisible());
    // The beginning is fixed; the reason after it is left open.
    QVERIFY(search->failureLabel()->text().startsWith(QStringLiteral("No se pudo buscar: ")));
  }

  // Says no first and yes afterwards on the same row, so it also shows that a refused question
  // leaves the button usable.
  void removingACoachAsksFirst() {
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    ClassesScreen *screen = openTab(opened, ClassesScreen::coachesIndex);
    QVERIFY(screen);
    QTRY_COMPARE(screen->coachesTab()->shownRows().size(), 2);
    QVERIFY(standin_->clearRequests());
    confirm_destructive_seam::setNextAnswer(false);
    ClassListRow *coach =
        rowTitled(screen->coachesTab()->shownRows(), QStringLiteral("Diego Fernández"));
    // The average is written with a decimal comma, followed by the number of reviews in brackets.
    QCOMPARE(coach->subtitleLabel()->text(), QStringLiteral("★ 4,8 (23)"));
    FIND_CHILD(QWidget, removeCoachButton, coach, "removeCoachButton");
    QTest::mouseClick(removeCoachButton, Qt::LeftButton);
    QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
    QCOMPARE(confirm_destructive_seam::lastRequest()->title, QStringLiteral("Quitar profesor"));
    QCOMPARE(confirm_destructive_seam::lastRequest()->message,
             QStringLiteral("¿Sacar a Diego Fernández del plantel?"));
    QCOMPARE(confirm_destructive_seam::lastRequest()->confirmLabel, QStringLiteral("Quitar"));
    // After the refusal no membership may have been deleted.
    QCOMPARE(countOf(*standin_, QStringLiteral("DELETE"), demo + QStringLiteral("/members")), 0);
    confirm_destructive_seam::setNextAnswer(true);
    QTest::mouseClick(removeCoachButton, Qt::LeftButton);
    QTRY_COMPARE(screen->coachesTab()->shownRows().size(), 1);
    // The path names the user and the role, so it is the role of coach that is taken away.
    QCOMPARE(countOf(*standin_, QStringLiteral("DELETE"),
                     demo + QStringLiteral("/members/user-demo-coach/coach")),
             1);
  }

  void withoutCoachesNoSlotCanBeMade() {
    for (const char *coach : {"user-demo-coach", "player-4"}) {
      QCOMPARE(
          standin_.send("DELETE",
                        demo + QStringLiteral("/members/%1/coach").arg(QString::fromLatin1(coach)))
                  .status /
              100,
          2);
    }
    OpenedScreen opened = openScreen(*standin_, routes::newClassTemplate());
    QVERIFY(opened);
    auto *form = opened.screenAs<ClassTemplateFormScreen>();
    QVERIFY(form);
    FIND_CHILD(QLabel, note, form, "noCoachesNoteLabel");
    FIND_CHILD(QWidget, lines, form, "coachLines");
    MaterialButton *save = form->findChild<MaterialButton *>(QStringLiteral("saveButton"));
    // The note shows once the coaches have been read. Waiting for it makes the two checks below
    // speak of the loaded form and not of the loading one, where the lines are hidden as well.
    QTRY_VERIFY(note->isVisible());
    QVERIFY(!lines->isVisible());
    QVERIFY(!save->isEnabled());
  }

  // Adds a line, leaves one incomplete and saves with the day, time, duration and sale mode that
  // the form proposes.
  void aSlotIsCreatedFromTheFormAsOpened() {
    OpenedScreen opened = openScreen(*standin_, routes::newClassTemplate());
    QVERIFY(opened);
    auto *form = opened.screenAs<ClassTemplateFormScreen>();
    QVERIFY(form);
    QTRY_COMPARE(form->lineRows().size(), 1);
    FIND_CHILD(MaterialButton, add, form, "addLineButton");
    QTRY_VERIFY(add->isVisible());
    // A slot keeps at least one coach line, so the only one cannot be removed; the button becomes
    // usable once there are two.
    QVERIFY(!form->lineRows()
                 .first()
                 ->findChild<QWidget *>(QStringLiteral("removeLineButton"))
                 ->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    QTRY_COMPARE(form->lineRows().size(), 2);
    QTRY_VERIFY(form->lineRows()
                    .first()
                    ->findChild<QWidget *>(QStringLiteral("removeLineButton"))
                    ->isEnabled());
    // The type's price fills an empty price field.
    FIND_CHILD(ValueDropDown, type, form, "classTypeDropDown");
    QTRY_VERIFY(pick(type, QStringLiteral("Clase grupal (hasta 4)")));
    FIND_CHILD(MoneyField, price, form, "priceMoneyField");
    QCOMPARE(parseMoneyField(*price), std::optional<qint64>(1200000));
    // A first line with a coach and no court, and a complete second one.
    CoachLineRow *first = form->lineRows().at(0);
    CoachLineRow *second = form->lineRows().at(1);
    QTRY_VERIFY(pick(first->coachBox(), QStringLiteral("Juan Pérez")));
    QVERIFY(pick(second->coachBox(), QStringLiteral("Diego Fernández")));
    QVERIFY(pick(second->courtBox(), QStringLiteral("Cancha 2")));
    // Reading the types, coaches and courts is over by now; what is looked up below is what the
    // save sends.
    QVERIFY(standin_->clearRequests());
    FIND_CHILD(MaterialButton, saveButton, form, "saveButton");
    QTest::mouseClick(saveButton, Qt::LeftButton);
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("POST"), templatesPath).size(), 1);
    const QJsonObject sent = bodiesOf(*standin_, QStringLiteral("POST"), templatesPath).first();
    // Day, time, duration and sale mode were not touched, so these four values are the form's own
    // defaults.
    QCOMPARE(sent.value(QStringLiteral("day_of_week")).toInt(), 0);
    QCOMPARE(sent.value(QStringLiteral("start_time")).toString(), QStringLiteral("18:00"));
    QCOMPARE(sent.value(QStringLiteral("duration_minutes")).toInt(), 90);
    QCOMPARE(sent.value(QStringLiteral("sale_mode")).toString(), QStringLiteral("both"));
    // The price came from the chosen type, 12000 pesos, and is sent as 1200000 cents.
    QCOMPARE(sent.value(QStringLiteral("price_per_person_cents")).toInteger(), 1200000);
    // The first line has a coach but no court and is left out without stopping the save; the
    // complete second line is sent alone.
    QCOMPARE(sent.value(QStringLiteral("coach_lines")).toArray(),
             (QJsonArray{
                 QJsonObject{{QStringLiteral("coach_user_id"), QStringLiteral("user-demo-coach")},
                             {QStringLiteral("court_id"), QStringLiteral("club-demo-court-2")}}}));
    QVERIFY(opened.waitAt(routes::classes()));
  }
};

QTEST_MAIN(TestClassSetupScreens)
#include "test_class_setup_screens.moc"

// The price rules page and the price rule form on the real panel against the stand-in's demo
// club, whose weekday evenings (Monday to Friday, 18:00 to 23:00, every court) cost more; and
// the form's resumption after a failure part-way, against the fake service.
#include "core/http/build_http_client.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/theme/app_theme.h"
#include "court_setup_fixture.h"
#include "providers/court_providers.h"
#include "providers/http_client_providers.h"
#include "providers/secure_store_provider.h"
#include "providers/selected_club_provider.h"
#include "screens/pricing/pricing_form_screen.h"
#include "screens/pricing/pricing_routes.h"
#include "screens/pricing/pricing_screen.h"
#include "support/fake_service.h"
#include "support/fault_proxy.h"
#include "support/in_memory_secure_storage.h"
#include "support/task_runner.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"
#include "widgets/court_drop_down.h"
#include "widgets/dialog_shell.h"
#include "widgets/list_tile_card.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/page_header.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/value_drop_down.h"
#include "widgets/value_tile.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace court_setup;

namespace {

const QString rulesPath = clubPath + QStringLiteral("/pricing-rules");
// Key the page gives the demo group: court ("all" for every court), start minute, end minute and
// price in cents. 18:00 is 18 * 60 = 1080, 23:00 is 1380, and 3000000 cents are $30.000. A change
// in any of the four parts means another key and another card.
const QString demoKey = QStringLiteral("all|1080|1380|3000000");

// Ids of the demo rules end in the day index, with 0 for Monday and 4 for Friday, so rulePath(2)
// is Wednesday's rule.
QString rulePath(int day) {
  return rulesPath + QStringLiteral("/club-demo-rule-%1").arg(day);
}

// Serves both as the body that storeRule sends and as the body the form is expected to send.
// QJsonObject equality covers the whole object, so a field that the form adds, drops or renames
// fails the comparisons. A null court means every court; minutes count from midnight and the price
// is in cents.
QJsonObject ruleJson(int day, int start, int end, qint64 cents,
                     const QJsonValue &court = QJsonValue::Null) {
  return {
      {QStringLiteral("court_id"), court},     {QStringLiteral("day_of_week"), day},
      {QStringLiteral("start_minute"), start}, {QStringLiteral("end_minute"), end},
      {QStringLiteral("price_cents"), cents},  {QStringLiteral("currency"), QStringLiteral("ARS")}};
}

// Every text of the open price question, one a line; empty when none is open.
QString question(QWidget *window) {
  // Looked up by object name, so another open dialog, such as a time picker, is not taken for the
  // question. The joined text holds the dialog's other labels as well as the message, hence
  // callers test it with contains() and not for equality.
  auto *dialog = window->findChild<DialogShell *>(QStringLiteral("pricingQuestionDialog"));
  if (!dialog) {
    return {};
  }
  QStringList texts;
  for (QLabel *label : dialog->findChildren<QLabel *>()) {
    texts << label->text();
  }
  return texts.join(QLatin1Char('\n'));
}

// A rule as the service lists it, for every court when `court` is empty.
PricingRuleOut pricingRule(const QString &id, const QString &court, int day, int start, int end,
                           qint64 cents) {
  // An empty court becomes nullopt and not an empty id, because "every court" is the absence of a
  // court; the test rows can then write "" for it.
  return PricingRuleOut{.id = id,
                        .courtId = court.isEmpty() ? std::nullopt : std::optional<QString>(court),
                        .dayOfWeek = day,
                        .startMinute = start,
                        .endMinute = end,
                        .priceCents = cents,
                        .createdAt = {}};
}

// "k1 08:00-12:00 $5000 days 0,2 rules r1,r2", or "every court …"; one a group, in their order.
QStringList describedGroups(const QList<PricingRuleGroup> &groups) {
  QStringList lines;
  for (const PricingRuleGroup &group : groups) {
    QStringList days;
    for (const int day : group.days) {
      days << QString::number(day);
    }
    // The arguments are filled in three steps: court and times take %1 to %3, the price takes %4,
    // days and rule ids take %5 and %6. Cents are divided as integers, so 500000 reads $5000 and a
    // fraction of a peso would be dropped from the description.
    lines << QStringLiteral("%1 %2-%3 $%4 days %5 rules %6")
                 .arg(group.courtId.value_or(QStringLiteral("every court")),
                      minutesToTime(group.startMinute), minutesToTime(group.endMinute))
                 .arg(group.priceCents / 100)
                 .arg(days.join(QLatin1Char(',')), group.ruleIds.join(QLatin1Char(',')));
  }
  return lines;
}

// What one card shows: title, subtitle and price.
QStringList shown(ListTileCard *card) {
  return {card->titleLabel()->text(), card->subtitleLabel()->text(), card->amountLabel()->text()};
}

} // namespace

class TestPricingScreens : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // Returns nothing because the check macros leave with a bare return; the same holds for the
  // other helpers here that check. The days must be between 0 and 4, the ones with a demo rule,
  // and not repeated.
  void deleteDemoRules(const QList<int> &days) {
    for (const int day : days) {
      const StandinReply answer = standin_.send("DELETE", rulePath(day));
      // Integer division accepts the whole 2xx range: 200 and 204 both give 2, while 404 gives 4.
      // The body is printed on failure, as it carries the service's reason.
      QVERIFY2(answer.status / 100 == 2, answer.body.constData());
    }
  }
  void storeRule(const QJsonObject &rule) {
    const StandinReply answer = standin_.send("POST", rulesPath, rule);
    QVERIFY2(answer.status == 201, answer.body.constData());
  }

  // Waits for the page with its rules loaded, whereas openForm waits just for the page itself.
  // Tests of the form that depend on loaded courts or rules therefore have a wait of their own.
  static PricingScreen *openList(StandinPanel &panel) {
    return waitForLoadedPage<PricingScreen>(panel);
  }

  static PricingFormScreen *openForm(StandinPanel &panel) {
    return waitForPage<PricingFormScreen>(panel);
  }

  // Types into the line edit key by key, so the text joins whatever is there already. The amount
  // is in pesos: "8000" is sent as 800000 cents.
  static void typePrice(PricingFormScreen *form, const QString &price) {
    auto *field = form->findChild<MoneyField *>(QStringLiteral("priceMoneyField"));
    QVERIFY(field);
    QTest::keyClicks(field->lineEdit(), price);
  }
  // Finds the widget by object name anywhere below `parent` and clicks its centre. The name is the
  // failure message, so a renamed widget is easy to spot.
  static void click(QWidget *parent, const QString &name) {
    auto *target = parent->findChild<QWidget *>(name);
    QVERIFY2(target, qPrintable(name));
    QTest::mouseClick(target, Qt::LeftButton);
  }
  // Sets both ends of the band through the real time dialogs. The dialogs open over the window and
  // not inside the form, which is why the panel is needed too.
  static void pickBand(StandinPanel &panel, PricingFormScreen *form, const QTime &from,
                       const QTime &to) {
    click(form, QStringLiteral("fromTimeTile"));
    QVERIFY(chooseTime(panel.window(), from));
    // The first dialog has to be gone before the second tile is clicked; otherwise the click could
    // land under it, or the next search could find the closing dialog.
    QTRY_VERIFY(!panel.window()->findChild<DialogShell *>());
    click(form, QStringLiteral("toTimeTile"));
    QVERIFY(chooseTime(panel.window(), to));
    QTRY_VERIFY(!panel.window()->findChild<DialogShell *>());
  }

private slots:
  void initTestCase() { applyAppTheme(*qApp); }
  void init() { QVERIFY(standin_.start()); }
  // Ends the process that init() started, so rules stored or deleted by one test do not reach the
  // next one.
  void cleanup() { standin_.process.reset(); }

  void aWeekdayBandShowsAsOneCard() {
    auto panel = openScreen(*standin_, routes::pricing());
    QVERIFY(panel);
    PricingScreen *screen = openList(*panel);
    QVERIFY(screen);
    // Five stored rules, one a day, make a single group that still carries the five ids. Deleting
    // the card depends on them.
    QCOMPARE(describedGroups(screen->groups()),
             QStringList{"every court 18:00-23:00 $30000 days 0,1,2,3,4 rules "
                         "club-demo-rule-0,club-demo-rule-1,club-demo-rule-2,club-demo-rule-3,"
                         "club-demo-rule-4"});
    ListTileCard *card = screen->cardFor(demoKey);
    QVERIFY(card);
    QCOMPARE(shown(card), (QStringList{QStringLiteral("18:00 - 23:00"),
                                       QStringLiteral("Lun a Vie · Todas las canchas"),
                                       QStringLiteral("$30.000")}));
    // FIND_CHILD also declares the variable, here `header`. The subtitle counts cards and not
    // stored rules: five rules read as one active rule.
    FIND_CHILD(PageHeader, header, screen);
    QCOMPARE(header->subtitleLabel()->text(), QStringLiteral("1 regla activa"));
  }

  // Stores rules in a mixed order and expects nine cards from the 23 rules now in the club (5 of
  // the demo and 18 added here). Two rules share a card when court, start, end and price are
  // equal; the day alone may differ.
  void rulesGroupByCourtBandAndPrice() {
    storeRule(ruleJson(5, 600, 720, 1250000, QStringLiteral("club-demo-court-1")));
    storeRule(ruleJson(0, 480, 720, 500000));
    storeRule(ruleJson(0, 480, 720, 500000)); // the same rule twice
    // Sent as Friday, Monday, Wednesday so that the card's "Lun, Mié, Vie" must come from sorting
    // and not from the order of arrival.
    for (const int day : {4, 0, 2}) {
      storeRule(ruleJson(day, 720, 840, 600000));
    }
    // The band and price are those of the demo evenings, but for one court, so these rules must
    // not join the demo card. Saturday and Sunday together are worded "Fin de semana".
    for (const int day : {6, 5}) {
      storeRule(ruleJson(day, 1080, 1380, 3000000, QStringLiteral("club-demo-court-2")));
    }
    // Differs from the pair above in its court alone. The subtitle does not name the court, so
    // this card is told from the other by its days.
    storeRule(ruleJson(5, 1080, 1380, 3000000, QStringLiteral("club-demo-court-3")));
    for (int day = 0; day < 7; ++day) {
      storeRule(ruleJson(day, 0, 60, 100000));
    }
    // Beside the 12:00 to 14:00 band at $6000: another price, and another end.
    storeRule(ruleJson(2, 720, 840, 650000));
    // Same start and price as the $6000 band, but it ends at 900, which is 15:00, and so it gets
    // its own card.
    storeRule(ruleJson(3, 720, 900, 600000));
    auto panel = openScreen(*standin_, routes::pricing());
    QVERIFY(panel);
    PricingScreen *screen = openList(*panel);
    QVERIFY(screen);
    QList<QStringList> cards;
    for (const PricingRuleGroup &group : screen->groups()) {
      ListTileCard *card = screen->cardFor(group.key);
      QVERIFY(card);
      cards << shown(card);
    }
    // Cards are ordered by their first day, then by start. The first four begin on Monday and
    // follow by time: 00:00, 08:00, 12:00, 18:00. Wednesday, Thursday and Saturday come next. The
    // last two tie on Saturday at 18:00. "Lun, Lun" shows that a rule stored twice is kept twice
    // and not merged.
    const QList<QStringList> expected{
        {QStringLiteral("00:00 - 01:00"), QStringLiteral("Todos los días · Todas las canchas"),
         QStringLiteral("$1.000")},
        {QStringLiteral("08:00 - 12:00"), QStringLiteral("Lun, Lun · Todas las canchas"),
         QStringLiteral("$5.000")},
        {QStringLiteral("12:00 - 14:00"), QStringLiteral("Lun, Mié, Vie · Todas las canchas"),
         QStringLiteral("$6.000")},
        {QStringLiteral("18:00 - 23:00"), QStringLiteral("Lun a Vie · Todas las canchas"),
         QStringLiteral("$30.000")},
        {QStringLiteral("12:00 - 14:00"), QStringLiteral("Mié · Todas las canchas"),
         QStringLiteral("$6.500")},
        {QStringLiteral("12:00 - 15:00"), QStringLiteral("Jue · Todas las canchas"),
         QStringLiteral("$6.000")},
        {QStringLiteral("10:00 - 12:00"), QStringLiteral("Sáb · Cancha específica"),
         QStringLiteral("$12.500")},
        {QStringLiteral("18:00 - 23:00"), QStringLiteral("Fin de semana · Cancha específica"),
         QStringLiteral("$30.000")},
        {QStringLiteral("18:00 - 23:00"), QStringLiteral("Sáb · Cancha específica"),
         QStringLiteral("$30.000")}};
    QCOMPARE(cards, expected);
    // The layout holds the cards in the same order.
    for (int index = 1; index < screen->groups().size(); ++index) {
      // Compares the real positions, since groups() could be in order while the widgets are laid
      // out differently.
      QVERIFY(screen->cardFor(screen->groups()[index].key)->y() >
              screen->cardFor(screen->groups()[index - 1].key)->y());
    }
    FIND_CHILD(PageHeader, header, screen);
    QCOMPARE(header->subtitleLabel()->text(), QStringLiteral("9 reglas activas"));
  }

  // `left` holds the demo days still stored when the page opens, `asked` a part of the question,
  // `answer` the object name of the button pressed, and `deletes` how many DELETE requests must
  // follow.
  void aGroupIsDeletedWholeAfterTheQuestion_data() {
    QTest::addColumn<QList<int>>("left");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("deletes");
    QTest::newRow("five, cancelled")
        << QList<int>{0, 1, 2, 3, 4} << QStringLiteral("Se eliminarán 5 reglas (Lun a Vie).")
        << QStringLiteral("cancelButton") << 0;
    QTest::newRow("five, confirmed")
        << QList<int>{0, 1, 2, 3, 4} << QStringLiteral("Se eliminarán 5 reglas (Lun a Vie).")
        << QStringLiteral("confirmButton") << 5;
    // With a single rule in the group the question changes to the singular and gives neither a
    // number nor days.
    QTest::newRow("one, confirmed") << QList<int>{3} << QStringLiteral("¿Eliminar esta regla?")
                                    << QStringLiteral("confirmButton") << 1;
  }
  // The card stands for several stored rules, so one confirmed question must turn into one DELETE
  // for each rule behind it, and a cancelled one into none.
  void aGroupIsDeletedWholeAfterTheQuestion() {
    QFETCH(QList<int>, left);
    QFETCH(QString, asked);
    QFETCH(QString, answer);
    QFETCH(int, deletes);
    // The demo days that are not in `left`: for the row with {3} this gives 0, 1, 2, 4, and
    // Thursday's rule is the one that remains.
    QList<int> removed;
    for (int day = 0; day < 5; ++day) {
      if (!left.contains(day)) {
        removed << day;
      }
    }
    deleteDemoRules(removed);
    // The preparation above also deletes rules under the same path. Emptying the record here
    // leaves just the page's own deletions to be counted.
    standin_.process->clearRequests();
    auto panel = openScreen(*standin_, routes::pricing());
    QVERIFY(panel);
    PricingScreen *screen = openList(*panel);
    QVERIFY(screen);
    QCOMPARE(screen->groups().size(), 1);
    ListTileCard *card = screen->cardFor(demoKey);
    QVERIFY(card);
    QTest::mouseClick(card->deleteButton(), Qt::LeftButton);
    QTRY_VERIFY(question(panel->window()).contains(asked));
    QVERIFY(question(panel->window()).contains(QStringLiteral("Eliminar regla")));
    QVERIFY(answerDialog(panel->window(), answer, QStringLiteral("pricingQuestionDialog")));
    // After a cancel no change is coming that could be waited for, so the test waits for the
    // dialog to close and then checks that the group is still there.
    if (deletes == 0) {
      QTRY_VERIFY(!panel->window()->findChild<DialogShell *>());
      QCOMPARE(screen->groups().size(), 1);
    } else {
      FIND_CHILD(PageHeader, header, screen);
      FIND_CHILD(QWidget, noRules, screen, "noRulesCard");
      // Once the last rule is gone the header stops counting and says that each court's base price
      // applies. Waiting for this text also waits for the deletions to finish before the requests
      // are counted.
      QTRY_COMPARE(header->subtitleLabel()->text(),
                   QStringLiteral("Los precios usan el valor base de cada cancha"));
      QVERIFY(noRules->isVisible());
    }
    QCOMPARE(countOf(*standin_.process, QStringLiteral("DELETE"), rulesPath), deletes);
    // Collects the paths in the order they arrived. The count alone would not notice one rule
    // deleted twice and another left out.
    QList<QString> sent;
    for (const QJsonValue &request : standin_.process->requests()) {
      if (request[QStringLiteral("method")].toString() == QLatin1String("DELETE")) {
        sent << request[QStringLiteral("path")].toString();
      }
    }
    QList<QString> inOrder;
    // For the cancelled row mid(0, 0) is empty, so the same comparison also proves that nothing
    // was sent.
    for (const int day : left.mid(0, deletes)) {
      inOrder << rulePath(day);
    }
    QCOMPARE(sent, inOrder);
  }

  // Deletions go one after another and stop at the first failure. Monday and Tuesday are deleted,
  // Wednesday is refused once with a 503, and Thursday and Friday are not tried. That makes three
  // requests and leaves a card for Wednesday to Friday.
  void aFailedDeletionStopsAndShowsWhatIsLeft() {
    QVERIFY(standin_.process->fail(
        rulePath(2), 503,
        QJsonObject{{QStringLiteral("detail"), QStringLiteral("Servicio en pausa")}},
        QStringLiteral("DELETE"), 1));
    auto panel = openScreen(*standin_, routes::pricing());
    QVERIFY(panel);
    PricingScreen *screen = openList(*panel);
    QVERIFY(screen);
    QVERIFY(screen->cardFor(demoKey));
    QTest::mouseClick(screen->cardFor(demoKey)->deleteButton(), Qt::LeftButton);
    // Repeated until it succeeds, because the question may not be open yet right after the click.
    QTRY_VERIFY(answerDialog(panel->window(), QStringLiteral("confirmButton"),
                             QStringLiteral("pricingQuestionDialog")));
    QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(),
                 QStringLiteral("Servicio en pausa"));
    FIND_CHILD(PageHeader, header, screen);
    QTRY_COMPARE(header->subtitleLabel()->text(), QStringLiteral("1 regla activa"));
    QTRY_VERIFY(screen->cardFor(demoKey));
    // The header's text was the same before the deletion, so it is this subtitle that proves the
    // rules were read again after the failure.
    QTRY_COMPARE(screen->cardFor(demoKey)->subtitleLabel()->text(),
                 QStringLiteral("Mié, Jue, Vie · Todas las canchas"));
    // Three, not five: the refused request counts, and the two rules after it were left alone.
    QCOMPARE(countOf(*standin_.process, QStringLiteral("DELETE"), rulesPath), 3);
  }

  void theDefaultFormWarnsOfOverlapsFirst_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("posts");
    QTest::newRow("created anyway") << QStringLiteral("confirmButton") << 7;
    QTest::newRow("cancelled") << QStringLiteral("cancelButton") << 0;
  }
  // Saves the form with its default days and band, filling in just the price. The default 08:00 to
  // 23:00 on seven days meets the stored 18:00 to 23:00 on Monday and Wednesday, so those two days
  // are named in the question.
  void theDefaultFormWarnsOfOverlapsFirst() {
    QFETCH(QString, answer);
    QFETCH(int, posts);
    deleteDemoRules({1, 3, 4}); // Monday and Wednesday evenings stay
    auto panel = openScreen(*standin_, routes::newPriceRule());
    QVERIFY(panel);
    PricingFormScreen *form = openForm(*panel);
    QVERIFY(form);
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    // Despite the variable's name, this chip goes with all seven days: it is checked by default,
    // and the save below creates seven rules.
    FIND_CHILD(Chip, weekdays, form, "presetChip0");
    QTRY_COMPARE(save->text(), QStringLiteral("Crear reglas"));
    QTRY_VERIFY(weekdays->isChecked());
    // The stored rules are known before the save looks for overlaps.
    QTRY_VERIFY(ProviderContainer::current().read(pricingRulesProvider).hasValue());
    typePrice(form, QStringLiteral("8000"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(
        question(panel->window())
            .contains(QStringLiteral(
                "Ya existen reglas que se superponen en: Lun, Mié. ¿Crear de todos modos?")));
    QVERIFY(question(panel->window()).contains(QStringLiteral("Horario superpuesto")));
    QVERIFY(answerDialog(panel->window(), answer, QStringLiteral("pricingQuestionDialog")));
    // A cancelled save must leave the form usable: the page stays on top and the button is no
    // longer busy, with nothing sent.
    if (posts == 0) {
      QTRY_VERIFY(!panel->window()->findChild<DialogShell *>());
      QVERIFY(!save->isBusy());
      QCOMPARE(panel->topPage(), form);
    } else {
      QTRY_COMPARE(panel->router().location(), routes::pricing());
    }
    const QList<QJsonObject> sent = bodiesOf(*standin_.process, QStringLiteral("POST"), rulesPath);
    QCOMPARE(sent.size(), posts);
    // One creation a day, Monday first, for every court: 08:00 is 480, 23:00 is 1380 and 8000
    // pesos are 800000 cents. In the cancelled row the loop does not run.
    for (int day = 0; day < posts; ++day) {
      QCOMPARE(sent[day], ruleJson(day, 480, 1380, 800000));
    }
    if (posts > 0) {
      PricingScreen *list = openList(*panel);
      QVERIFY(list);
      // The new group is found by its key, which is built as in demoKey. The stored evenings
      // differ in start and price and so keep a card of their own.
      QTRY_VERIFY(list->cardFor(QStringLiteral("all|480|1380|800000")));
      QCOMPARE(list->cardFor(QStringLiteral("all|480|1380|800000"))->subtitleLabel()->text(),
               QStringLiteral("Todos los días · Todas las canchas"));
    }
  }

  // Takes the form through changes that must not leave traces in what is sent: a preset narrowed
  // by hand and a court chosen and then given up. Saturday has no demo rule, so no overlap
  // question comes in between.
  void aBandUpToTheLastMinuteForOneDay() {
    auto panel = openScreen(*standin_, routes::newPriceRule());
    QVERIFY(panel);
    PricingFormScreen *form = openForm(*panel);
    QVERIFY(form);
    FIND_CHILD(Chip, weekend, form, "presetChip2");
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    FIND_CHILD(ValueTile, toTime, form, "toTimeTile");
    FIND_CHILD(CourtDropDown, courtChoice, form);
    click(form, QStringLiteral("presetChip2")); // the weekend
    QTRY_VERIFY(weekend->isChecked());
    click(form, QStringLiteral("dayChip6")); // Sunday off: Saturday alone
    QTRY_COMPARE(save->text(), QStringLiteral("Crear regla"));
    // The preset chip follows the chosen days. Once Sunday is off they no longer make a weekend,
    // and with one day left the button turns to the singular.
    QVERIFY(!weekend->isChecked());
    pickBand(*panel, form, QTime(22, 0), QTime(23, 59));
    QTRY_COMPARE(toTime->value(), QStringLiteral("23:59"));
    // Zero is a valid price, unlike an empty field, which the form refuses.
    typePrice(form, QStringLiteral("0"));
    // A court chosen, then every court again: the rule is for every court.
    click(form, QStringLiteral("allCourtsSwitch"));
    // The drop-down is null until the courts have arrived, so it must be waited for before it is
    // used.
    QTRY_VERIFY(courtChoice->dropDown() != nullptr);
    QTRY_VERIFY(courtChoice->isVisible());
    ValueDropDown *courts = courtChoice->dropDown();
    // No court is chosen beforehand: the user has to pick one, and the form can tell that none was
    // picked.
    QCOMPARE(courts->comboBox()->currentIndex(), -1);
    courts->comboBox()->setCurrentIndex(1);
    // QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so the signal
    // is sent by hand to make the form take the choice.
    emit courts->comboBox()->activated(1);
    click(form, QStringLiteral("allCourtsSwitch"));
    QTRY_VERIFY(!courtChoice->isVisible());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(panel->router().location(), routes::pricing());
    const QList<QJsonObject> sent = bodiesOf(*standin_.process, QStringLiteral("POST"), rulesPath);
    // One body, with a null court: the court picked earlier was dropped when the switch went back
    // on. 22:00 is 1320 and 23:59 is 1439.
    QCOMPARE(sent, (QList<QJsonObject>{ruleJson(5, 1320, 1439, 0)}));
  }

  // The service made the rule but its answer was lost: the rules are read again before the
  // form offers the save again, and saving again, as a person would, makes no second rule.
  void aRuleWhoseAnswerWasLostIsCreatedOnce_data() { lostAnswerRows(); }
  void aRuleWhoseAnswerWasLostIsCreatedOnce() {
    QFETCH(QByteArray, answer);
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    proxy.loseAnswer("POST", rulesPath, answer);
    auto panel = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                   routes::newPriceRule());
    QVERIFY(panel);
    PricingFormScreen *form = openForm(*panel);
    QVERIFY(form);
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    click(form, QStringLiteral("presetChip2")); // the weekend
    click(form, QStringLiteral("dayChip6"));    // Sunday off: Saturday alone
    QTRY_COMPARE(save->text(), QStringLiteral("Crear regla"));
    pickBand(*panel, form, QTime(22, 0), QTime(23, 59));
    typePrice(form, QStringLiteral("0"));
    // From here on reads of the rules wait at the proxy. This keeps the form in the state between
    // the lost answer and the new list long enough to be checked.
    proxy.holdRequests("GET", rulesPath);
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(proxy.cutCount(), 1);
    // Until the rules have been read again nothing can be saved.
    QTRY_VERIFY(proxy.heldCount() >= 1);
    QTRY_VERIFY(!save->isEnabled());
    // A click on the disabled button must have no effect. If it started a save, a second creation
    // would show up in the count at the end.
    QTest::mouseClick(save, Qt::LeftButton);
    proxy.release();

    QTRY_COMPARE(SnackBarHost::of(panel.window())->currentText(),
                 QStringLiteral("Puede que se haya registrado: revisá las reglas antes de volver "
                                "a intentarlo."));
    QTRY_VERIFY(save->isEnabled());
    // The list read after release() holds the Saturday rule, so this save has nothing left to
    // create and goes straight to the page of rules.
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(panel->router().location(), routes::pricing());
    const QList<QJsonObject> sent = bodiesOf(*standin_.process, QStringLiteral("POST"), rulesPath);
    QCOMPARE(sent, (QList<QJsonObject>{ruleJson(5, 1320, 1439, 0)}));
  }

  // "Hasta" 00:00 is the midnight that closes the day: the band covers the whole of it.
  void aBandToMidnightCoversTheWholeDay() {
    auto panel = openScreen(*standin_, routes::newPriceRule());
    QVERIFY(panel);
    PricingFormScreen *form = openForm(*panel);
    QVERIFY(form);
    FIND_CHILD(Chip, weekend, form, "presetChip2");
    FIND_CHILD(ValueTile, toTime, form, "toTimeTile");
    click(form, QStringLiteral("presetChip2")); // the weekend
    QTRY_VERIFY(weekend->isChecked());
    click(form, QStringLiteral("dayChip6")); // Saturday alone
    // The same time at both ends is not an empty band here. As a start 00:00 is minute 0; as an
    // end it is 24 * 60 = 1440, one more than 23:59 can reach, while the tile goes on showing
    // "00:00".
    pickBand(*panel, form, QTime(0, 0), QTime(0, 0));
    QTRY_COMPARE(toTime->value(), QStringLiteral("00:00"));
    typePrice(form, QStringLiteral("8000"));
    click(form, QStringLiteral("saveButton"));
    QTRY_COMPARE(panel->router().location(), routes::pricing());
    const QList<QJsonObject> sent = bodiesOf(*standin_.process, QStringLiteral("POST"), rulesPath);
    QCOMPARE(sent, (QList<QJsonObject>{ruleJson(5, 0, 1440, 800000)}));
  }

  // `clicks` names the widgets to click, in order; then `price` is typed and `to` is set as the
  // end of the band. Each row spoils one thing in an otherwise valid form, so `message` can come
  // from that one check.
  void aSaveIsRefusedBeforeItIsSent_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<QString>("message");
    // The preset selects Monday to Friday, and the five chips then switch those days off again one
    // by one, which leaves no day chosen.
    QTest::newRow("no day")
        << QStringList{QStringLiteral("presetChip1"), QStringLiteral("dayChip0"),
                       QStringLiteral("dayChip1"),    QStringLiteral("dayChip2"),
                       QStringLiteral("dayChip3"),    QStringLiteral("dayChip4")}
        << QStringLiteral("8000") << QTime(23, 0) << QStringLiteral("Elegí al menos un día.");
    QTest::newRow("no price") << QStringList{} << QString() << QTime(23, 0)
                              << QStringLiteral("Ingresá un precio válido.");
    // The field is not empty but holds no number, and this gets a different message from a missing
    // price.
    QTest::newRow("not an amount") << QStringList{} << QStringLiteral("$ -") << QTime(23, 0)
                                   << QStringLiteral("Ingresá un monto válido (ej: 1.500,50)");
    // The end equals the default start of 08:00, so the band has no length. Only 00:00 as an end
    // is read as the next midnight.
    QTest::newRow("empty band") << QStringList{} << QStringLiteral("8000") << QTime(8, 0)
                                << QStringLiteral(
                                       "La hora de fin debe ser mayor que la de inicio.");
    QTest::newRow("no court") << QStringList{QStringLiteral("allCourtsSwitch")}
                              << QStringLiteral("8000") << QTime(23, 0)
                              << QStringLiteral("Elegí una cancha o activá \"Todas las canchas\".");
    // One centavo above the highest amount accepted.
    QTest::newRow("past the ceiling")
        << QStringList{} << QStringLiteral("1000000000") << QTime(23, 0)
        << QStringLiteral("El monto máximo es $ 999.999.999,99");
    // In cents this is 92233720368547758100, beyond what a signed 64-bit integer holds. Reduced
    // modulo 2^64 it would be 20 cents, a price that a ceiling applied after the multiplication
    // would let through.
    QTest::newRow("a price that wraps the cents")
        << QStringList{} << QStringLiteral("922337203685477581") << QTime(23, 0)
        << QStringLiteral("El monto máximo es $ 999.999.999,99");
  }
  void aSaveIsRefusedBeforeItIsSent() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, price);
    QFETCH(QTime, to);
    QFETCH(QString, message);
    auto panel = openScreen(*standin_, routes::newPriceRule());
    QVERIFY(panel);
    PricingFormScreen *form = openForm(*panel);
    QVERIFY(form);
    for (const QString &name : clicks) {
      click(form, name);
    }
    typePrice(form, price);
    // 23:00 is the form's default end, so rows that use it need no time dialog.
    if (to != QTime(23, 0)) {
      click(form, QStringLiteral("toTimeTile"));
      QVERIFY(chooseTime(panel->window(), to));
      QTRY_VERIFY(!panel->window()->findChild<DialogShell *>());
    }
    click(form, QStringLiteral("saveButton"));
    QTRY_COMPARE(SnackBarHost::of(panel->window())->currentText(), message);
    // A refusal leaves the form open with the button ready again, and no creation has gone out.
    QCOMPARE(panel->topPage(), form);
    QCOMPARE(bodiesOf(*standin_.process, QStringLiteral("POST"), rulesPath).size(), 0);
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    QVERIFY(!save->isBusy());
  }

  void screenshots() {
    auto panel = openScreen(*standin_, routes::pricing());
    QVERIFY(panel);
    QVERIFY(openList(*panel));
    // saveShot returns false when no folder for the pictures is set; the test is then skipped and
    // not failed. The second picture below can therefore be required.
    if (!saveShot(panel->window(), QStringLiteral("pricing_1280"))) {
      QSKIP("QUORVANE_SCREENSHOT_DIR not set");
    }
    panel->router().go(routes::newPriceRule());
    PricingFormScreen *form = openForm(*panel);
    QVERIFY(form);
    FIND_CHILD(CourtDropDown, courtChoice, form);
    FIND_CHILD(Chip, weekdays, form, "presetChip0");
    click(form, QStringLiteral("allCourtsSwitch"));
    // The picture should show the loaded court list and the default days, so both are awaited
    // before it is taken.
    QTRY_VERIFY(courtChoice->dropDown() != nullptr);
    QTRY_VERIFY(weekdays->isChecked());
    QVERIFY(saveShot(panel->window(), QStringLiteral("pricing_form_1280")));
  }
};

// The selected club c-1 over the fake service, with these courts and stored rules (none unless
// given), whose creations of a Sunday rule fail while `sundayRefused` holds.
struct FakeClub {
  // Declared first and so destroyed last: the client in the container points at this service's
  // address.
  FakeService fake;
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<ProviderScope> scope;
  // Read when a request arrives, so a test can change it between two saves of the same form.
  bool sundayRefused = true;

  // Replaces the secure store with one in memory and points the HTTP client at the fake service,
  // so that the form's own providers run unchanged. The answer to a creation captures `this`; the
  // struct can be neither copied nor moved, which keeps that pointer valid.
  explicit FakeClub(const QJsonArray &courts = {}, const QJsonArray &storedRules = {}) {
    const QString address = fake.baseUrl();
    container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        secureStoreProvider.overrideWithValue(
            std::make_shared<SecureStore>(std::make_shared<InMemorySecureStorage>())),
        authedHttpClientProvider.overrideWith(
            [address](Ref &) { return buildHttpClient(address, QStringLiteral("t1")); })});
    scope = std::make_unique<ProviderScope>(*container);
    // The club must be selected before a form is shown, since the paths of the requests below
    // contain its id.
    runTask(container->notifier(selectedClubIdProvider).select(QStringLiteral("c-1")));
    fake.on(QStringLiteral("GET"), QStringLiteral("/clubs/c-1/courts")).reply(200, courts);
    // This answer is fixed: rules created later do not appear in it. A form that skips a rule it
    // has created must therefore remember it by itself.
    fake.on(QStringLiteral("GET"), QStringLiteral("/clubs/c-1/pricing-rules"))
        .reply(200, storedRules);
    fake.on(QStringLiteral("POST"), QStringLiteral("/clubs/c-1/pricing-rules"))
        .respond([this](const RecordedRequest &request, FakeAnswer &answer) {
          QJsonObject rule = request.jsonObject();
          // Day 6 is Sunday. The refused request is still on record, so posts() and daysSent()
          // include it.
          if (rule.value(QStringLiteral("day_of_week")).toInt() == 6 && sundayRefused) {
            answer.reply(503, QJsonObject{{QStringLiteral("detail"), QStringLiteral("En pausa")}});
            return;
          }
          // The id comes from the number of creations received so far, refused ones included. That
          // number grows with each request, so two rules do not get the same id.
          rule.insert(QStringLiteral("id"), QStringLiteral("r-%1").arg(posts().size()));
          rule.insert(QStringLiteral("club_id"), QStringLiteral("c-1"));
          rule.insert(QStringLiteral("created_at"), QStringLiteral("2026-03-01T12:00:00Z"));
          answer.reply(201, rule);
        });
  }
  ~FakeClub() {
    // The scope refers to the container and has to go first.
    scope.reset();
    container.reset();
  }
  // Bodies of the creations in the order they arrived, whatever the answer was.
  QList<QJsonObject> posts() const {
    QList<QJsonObject> bodies;
    for (const RecordedRequest &request :
         fake.requestsTo(QStringLiteral("POST"), QStringLiteral("/clubs/c-1/pricing-rules"))) {
      bodies << request.jsonObject();
    }
    return bodies;
  }
  QList<int> daysSent() const {
    QList<int> days;
    for (const QJsonObject &body : posts()) {
      days << body.value(QStringLiteral("day_of_week")).toInt();
    }
    return days;
  }
};

// The weekend at 9.000 pesos, saved once: Saturday is created, Sunday refused.
void saveTheWeekendOnce(QWidget *window, PricingFormScreen *form) {
  FIND_CHILD(MaterialButton, save, form, "saveButton");
  FIND_CHILD(QWidget, weekend, form, "presetChip2");
  FIND_CHILD(MoneyField, price, form);
  QTest::mouseClick(weekend, Qt::LeftButton);
  QTest::keyClicks(price->lineEdit(), QStringLiteral("9000"));
  QTest::mouseClick(save, Qt::LeftButton);
  QTRY_COMPARE(SnackBarHost::of(window)->currentText(), QStringLiteral("En pausa"));
  // The button takes no second save while busy, so the caller's next click has to wait for this.
  QTRY_VERIFY(!save->isBusy());
}

// The form over the page of rules, where a save goes back to.
struct FormOverRules {
  // The form is a child route of the page of rules, and the router starts on it. Leaving the form
  // after a save then leads to "/rules", which the tests use as the sign that the save was
  // completed.
  static RouterConfig config() {
    RouterConfig config;
    config.initialLocation = QStringLiteral("/rules/new");
    config.routes.push_back(Route{QStringLiteral("/rules"),
                                  [](const RouteState &) { return new QWidget(); },
                                  nullptr,
                                  {Route{QStringLiteral("new"),
                                         [](const RouteState &) { return new PricingFormScreen(); },
                                         nullptr,
                                         {}}}});
    return config;
  }

  FormOverRules() {
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new RouterView(router));
    window.resize(800, 700);
    window.show();
  }

  // Declared before the window, so that it outlives the view inside the window that uses it.
  Router router{config()};
  QWidget window;
};

// The form on its own over the fake service, whose answers say which creations fail.
class TestPricingFormResumption : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  void aSaveAfterAFailureSkipsTheDaysAlreadyCreated() {
    FakeClub club;
    // Declared after the club, so the form goes away while the providers it uses still exist.
    FormOverRules screen;
    QWidget &window = screen.window;
    Router &router = screen.router;
    PricingFormScreen *form = nullptr;
    // The router builds the page in its own time, so the search is repeated until the form is
    // there.
    QTRY_VERIFY((form = window.findChild<PricingFormScreen *>()) != nullptr);

    saveTheWeekendOnce(&window, form);
    QCOMPARE(club.daysSent(), (QList<int>{5, 6}));
    // Again: Saturday is there already, only Sunday is sent.
    club.sundayRefused = false;
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(router.location(), QStringLiteral("/rules"));
    // Saturday once, Sunday twice: the refused attempt and the one that succeeded.
    QCOMPARE(club.daysSent(), (QList<int>{5, 6, 6}));
  }

  // Needs no router: Sunday is still refused the second time, so the form does not get as far as
  // leaving.
  void anotherPriceAfterAFailureIsCreatedWhole() {
    FakeClub club;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *form = new PricingFormScreen();
    layout->addWidget(form);
    window.resize(800, 700);
    window.show();
    saveTheWeekendOnce(&window, form);
    // Another price is another set of rules: both days go again.
    FIND_CHILD(MoneyField, price, form);
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    // The key is added to the text already typed: "9000" becomes "90000", which is 9000000 cents.
    QTest::keyClicks(price->lineEdit(), QStringLiteral("0"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(club.posts().size(), 4);
    // Saturday is sent again because the rule created before has the old price; skipping it by day
    // alone would leave Saturday without the new one.
    QCOMPARE(club.daysSent(), (QList<int>{5, 6, 5, 6}));
    QCOMPARE(club.posts()[2].value(QStringLiteral("price_cents")).toInteger(), 9000000);
  }
};

// A court of club c-1 as the service lists it.
QJsonObject fakeCourt(const QString &id, const QString &name) {
  return {{QStringLiteral("id"), id},
          {QStringLiteral("club_id"), QStringLiteral("c-1")},
          {QStringLiteral("name"), name},
          {QStringLiteral("created_at"), QStringLiteral("2026-03-01T12:00:00Z")}};
}

// A stored rule of club c-1, for every court when `court` is empty.
QJsonObject storedRule(const QString &id, int day, int start, int end, const QString &court) {
  // The price is fixed at 3000000 cents, while the form under test saves 800000: an overlap does
  // not depend on equal prices.
  QJsonObject rule = ruleJson(day, start, end, 3000000,
                              court.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(court));
  rule.insert(QStringLiteral("id"), id);
  rule.insert(QStringLiteral("club_id"), QStringLiteral("c-1"));
  rule.insert(QStringLiteral("created_at"), QStringLiteral("2026-03-01T12:00:00Z"));
  return rule;
}

// The form's overlap question over the fake service: which stored rules a new one clashes
// with, by the courts each is for.
class TestPricingOverlaps : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  // Monday 18:00 to 23:00 is stored; the form's default band, 08:00 to 23:00 every day, is
  // saved. Empty means every court.
  void aBandOverStoredRulesOfTheSameCourtsAsksFirst_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("asks");
    QTest::newRow("one court over every court") << ""
                                                << "k1" << true;
    QTest::newRow("every court over one court") << "k1"
                                                << "" << true;
    QTest::newRow("a court over the same court") << "k1"
                                                 << "k1" << true;
    QTest::newRow("every court over every court") << ""
                                                  << "" << true;
    QTest::newRow("a court over another court") << "k2"
                                                << "k1" << false;
  }
  void aBandOverStoredRulesOfTheSameCourtsAsksFirst() {
    QFETCH(QString, stored);
    QFETCH(QString, chosen);
    QFETCH(bool, asks);
    FakeClub club(QJsonArray{fakeCourt(QStringLiteral("k1"), QStringLiteral("Cancha 1")),
                             fakeCourt(QStringLiteral("k2"), QStringLiteral("Cancha 2"))},
                  QJsonArray{storedRule(QStringLiteral("r-monday"), 0, 1080, 1380, stored)});
    // The row that does not ask has to create all seven days, Sunday included.
    club.sundayRefused = false;
    FormOverRules screen;
    QWidget &window = screen.window;
    Router &router = screen.router;
    PricingFormScreen *form = nullptr;
    QTRY_VERIFY((form = window.findChild<PricingFormScreen *>()) != nullptr);
    // The stored rules are known before the save looks for overlaps.
    QTRY_VERIFY(club.container->read(pricingRulesProvider).hasValue());
    auto *price = form->findChild<MoneyField *>(QStringLiteral("priceMoneyField"));
    QVERIFY(price);
    QTest::keyClicks(price->lineEdit(), QStringLiteral("8000"));
    if (!chosen.isEmpty()) {
      auto *allCourts = form->findChild<QWidget *>(QStringLiteral("allCourtsSwitch"));
      QVERIFY(allCourts);
      QTest::mouseClick(allCourts, Qt::LeftButton);
      auto *courts = form->findChild<CourtDropDown *>();
      QVERIFY(courts);
      QTRY_VERIFY(courts->dropDown() != nullptr);
      QComboBox *box = courts->dropDown()->comboBox();
      // The items carry the court id as their data, so the court is found by id and not by its
      // name or position.
      const int index = box->findData(chosen);
      QVERIFY(index >= 0);
      box->setCurrentIndex(index);
      emit box->activated(index);
      // Makes sure that the choice reached the form's widget before saving; otherwise a missing
      // question could come from a lost choice.
      QCOMPARE(courts->courtId(), std::optional<QString>(chosen));
    }
    auto *save = form->findChild<MaterialButton *>(QStringLiteral("saveButton"));
    QVERIFY(save);
    QTest::mouseClick(save, Qt::LeftButton);
    if (asks) {
      QTRY_VERIFY(question(&window).contains(QStringLiteral("Horario superpuesto")));
      // Seven days are saved but only Monday has a stored rule, so the question names that day
      // alone.
      QVERIFY(question(&window).contains(
          QStringLiteral("Ya existen reglas que se superponen en: Lun. ¿Crear de todos modos?")));
      QVERIFY(answerDialog(&window, QStringLiteral("cancelButton"),
                           QStringLiteral("pricingQuestionDialog")));
      QTRY_VERIFY(!window.findChild<DialogShell *>());
      QVERIFY(club.posts().isEmpty());
      return;
    }
    // Reaching the page of rules without an answered question shows that the save was not held up.
    QTRY_COMPARE(router.location(), QStringLiteral("/rules"));
    QCOMPARE(club.posts().size(), 7);
    QCOMPARE(question(&window), QString());
    for (const QJsonObject &sent : club.posts()) {
      // With two courts in the club, each of the seven rules must carry the chosen one and not
      // null.
      QCOMPARE(sent.value(QStringLiteral("court_id")).toString(), chosen);
    }
  }
};

using PricingRules = QList<PricingRuleOut>;
// Lets a data column and QFETCH carry a whole list of rules. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(PricingRules)

// Which rules go together in one card, and in which order the cards come.
class TestPricingRuleGroups : public QObject {
  Q_OBJECT

private slots:
  void rulesThatDifferOnlyInTheirDayGoTogether_data() {
    QTest::addColumn<PricingRules>("rules");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("none") << PricingRules{} << QStringList{};
    // Days are sorted but ids keep their order of arrival, so the two lists do not run in
    // parallel: r1 is the rule for day 4, yet it stands first beside day 0.
    QTest::newRow("a band over three days, arriving out of order")
        << PricingRules{pricingRule("r1", "", 4, 480, 720, 500000),
                        pricingRule("r2", "", 0, 480, 720, 500000),
                        pricingRule("r3", "", 2, 480, 720, 500000)}
        << QStringList{"every court 08:00-12:00 $5000 days 0,2,4 rules r1,r2,r3"};
    // Both ids are kept, so that deleting the card removes both stored copies.
    QTest::newRow("the same rule twice")
        << PricingRules{pricingRule("r1", "", 0, 480, 720, 500000),
                        pricingRule("r2", "", 0, 480, 720, 500000)}
        << QStringList{"every court 08:00-12:00 $5000 days 0,0 rules r1,r2"};
    QTest::newRow("another price") << PricingRules{pricingRule("r1", "", 0, 480, 720, 500000),
                                                   pricingRule("r2", "", 1, 480, 720, 600000)}
                                   << QStringList{"every court 08:00-12:00 $5000 days 0 rules r1",
                                                  "every court 08:00-12:00 $6000 days 1 rules r2"};
    QTest::newRow("another end") << PricingRules{pricingRule("r1", "", 0, 480, 720, 500000),
                                                 pricingRule("r2", "", 1, 480, 780, 500000)}
                                 << QStringList{"every court 08:00-12:00 $5000 days 0 rules r1",
                                                "every court 08:00-13:00 $5000 days 1 rules r2"};
    QTest::newRow("another start") << PricingRules{pricingRule("r1", "", 0, 480, 720, 500000),
                                                   pricingRule("r2", "", 1, 540, 720, 500000)}
                                   << QStringList{"every court 08:00-12:00 $5000 days 0 rules r1",
                                                  "every court 09:00-12:00 $5000 days 1 rules r2"};
    // A rule for every court does not absorb one for a single court, even with the same band and
    // price.
    QTest::newRow("one court beside every court")
        << PricingRules{pricingRule("r1", "k1", 0, 480, 720, 500000),
                        pricingRule("r2", "", 1, 480, 720, 500000),
                        pricingRule("r3", "k1", 2, 480, 720, 500000)}
        << QStringList{"k1 08:00-12:00 $5000 days 0,2 rules r1,r3",
                       "every court 08:00-12:00 $5000 days 1 rules r2"};
    QTest::newRow("two courts") << PricingRules{pricingRule("r1", "k1", 5, 480, 720, 500000),
                                                pricingRule("r2", "k2", 5, 480, 720, 500000),
                                                pricingRule("r3", "k2", 6, 480, 720, 500000)}
                                << QStringList{"k1 08:00-12:00 $5000 days 5 rules r1",
                                               "k2 08:00-12:00 $5000 days 5,6 rules r2,r3"};
    // A group's place is set by its earliest day and then its start: r4 (day 1, minute 600) comes
    // before r2 and r3 (day 1, minute 1080), and r1 (day 3, minute 480) is last although it starts
    // earliest in the day.
    QTest::newRow("by first day, then by start")
        << PricingRules{pricingRule("r1", "", 3, 480, 720, 500000),
                        pricingRule("r2", "", 1, 1080, 1380, 500000),
                        pricingRule("r3", "", 4, 1080, 1380, 500000),
                        pricingRule("r4", "", 1, 600, 720, 500000)}
        << QStringList{"every court 10:00-12:00 $5000 days 1 rules r4",
                       "every court 18:00-23:00 $5000 days 1,4 rules r2,r3",
                       "every court 08:00-12:00 $5000 days 3 rules r1"};
    // The end, the price and the court do not break a tie: r2 ends earlier than r1 and still
    // follows it.
    QTest::newRow("equal first day and start keep their arrival")
        << PricingRules{pricingRule("r1", "k2", 2, 480, 720, 500000),
                        pricingRule("r2", "", 2, 480, 600, 500000),
                        pricingRule("r3", "k1", 2, 480, 720, 700000)}
        << QStringList{"k2 08:00-12:00 $5000 days 2 rules r1",
                       "every court 08:00-10:00 $5000 days 2 rules r2",
                       "k1 08:00-12:00 $7000 days 2 rules r3"};
  }
  void rulesThatDifferOnlyInTheirDayGoTogether() {
    QFETCH(PricingRules, rules);
    QFETCH(QStringList, groups);
    const QList<PricingRuleGroup> found = groupPricingRules(rules);
    QCOMPARE(describedGroups(found), groups);
    // Each group has a key of its own: the page finds its card by it.
    QSet<QString> keys;
    for (const PricingRuleGroup &group : found) {
      keys.insert(group.key);
    }
    // A repeated key would make the set smaller than the list, and two cards could then not be
    // told apart.
    QCOMPARE(keys.size(), found.size());
  }
};

namespace {

// The four classes of the pricing pages run in one program, on one application.
int runPricingScreens(int argc, char **argv) {
  QApplication app(argc, argv);

  // qExec returns 0 when everything passed. Combining the results with OR keeps an early failure
  // from being hidden by a later success; the value says that something failed, not how many tests
  // did.
  int status = 0;
  {
    TestPricingScreens screens;
    status |= QTest::qExec(&screens, argc, argv);
  }
  {
    TestPricingFormResumption resumption;
    status |= QTest::qExec(&resumption, argc, argv);
  }
  {
    TestPricingOverlaps overlaps;
    status |= QTest::qExec(&overlaps, argc, argv);
  }
  {
    TestPricingRuleGroups groups;
    status |= QTest::qExec(&groups, argc, argv);
  }
  return status;
}

} // namespace

QUORVANE_TEST_RUNNER(runPricingScreens)
#include "test_pricing_screens.moc"

// The sheets that describe a court, and its price bands, for the wizard to create: real
// widgets on the offscreen platform, with the time picker and the band sheet opened as a
// person opens them.
#include "core/theme/app_theme.h"
#include "screens/common/auth_error_panel.h"
#include "screens/onboarding/court_draft_sheet.h"
#include "screens/onboarding/draft_bands_list.h"
#include "screens/onboarding/draft_court.h"
#include "screens/onboarding/rule_draft_sheet.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "widgets/list_tile_card.h"
#include "widgets/material_button.h"
#include "widgets/modal_overlay.h"
#include "widgets/money_field.h"
#include "widgets/segmented_button.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

#include <memory>
#include <optional>

namespace {

// Looks through the whole tree under root, not just its direct children, and gives null when no T
// bears that name; callers check the result before using it.
template <class T> T *child(QWidget *root, const QString &name) {
  return root->findChild<T *>(name);
}

// The last entry counts as the one on top. This matters when a time picker lies over the band
// sheet: both are open, and the picker is the one wanted.
ModalOverlay *topOverlay(QWidget *anyWidget) {
  const QList<ModalOverlay *> open = ModalOverlay::openOverlays(anyWidget);
  return open.isEmpty() ? nullptr : open.last();
}

// Answers the time picker that a click opened.
bool pickTime(QWidget *window, QPushButton *row, const QTime &time) {
  // Callers pass the result of child() straight in, so a row that was not found ends here as a
  // plain false.
  if (!row) {
    return false;
  }
  QTest::mouseClick(row, Qt::LeftButton);
  // Waits for an overlay that holds the time edit, not for just any overlay: when the row is in a
  // band sheet, that sheet's own overlay is already open before the click.
  if (!waitUntil([&] {
        ModalOverlay *overlay = topOverlay(window);
        return overlay && overlay->findChild<QTimeEdit *>(QStringLiteral("timePickerEdit"));
      })) {
    return false;
  }
  ModalOverlay *overlay = topOverlay(window);
  auto *accept = overlay->findChild<QPushButton *>(QStringLiteral("acceptButton"));
  if (!row || !accept) {
    return false;
  }
  auto *timePickerEdit = overlay->findChild<QTimeEdit *>(QStringLiteral("timePickerEdit"));
  if (!timePickerEdit) {
    return false;
  }
  // The time is set on the edit directly rather than typed, then confirmed through the button, so
  // the sheet gets it by the picker's usual way out.
  timePickerEdit->setTime(time);
  QTest::mouseClick(accept, Qt::LeftButton);
  // Only the pointer is compared, so it does not matter whether the closed overlay still exists.
  // Returning once the picker is no longer on top lets the caller click the sheet beneath it
  // straight away.
  return waitUntil([&] { return topOverlay(window) != overlay; });
}

// A court sheet in a window of its own, with what "Agregar" handed over.
struct CourtSheetFixture {
  // Declared before the sheet because it is the sheet's parent: it must exist when the constructor
  // makes the sheet, and it deletes the sheet when the fixture goes.
  QWidget window;
  // Stays empty until the sheet calls back, which is how the tests tell a refused court from one
  // handed over.
  std::optional<DraftCourt> added;
  CourtDraftSheet *sheet;

  // The callback holds this fixture's address, so the fixture has to stay where it was built. The
  // window is given no layout here, hence the sheet's size is set by hand.
  CourtSheetFixture()
      : sheet(new CourtDraftSheet([this](const DraftCourt &court) { added = court; }, &window)) {
    window.resize(640, 1200);
    sheet->resize(600, 1150);
    window.show();
  }
  MaterialButton *addButton() const {
    return child<MaterialButton>(sheet, QStringLiteral("addDraftCourtButton"));
  }
  void setName(const QString &name) const {
    FIND_CHILD(TextField, field, sheet, "draftCourtNameTextField");
    field->setText(name);
  }
  // Keys go to the inner line edit one by one, so the field formats them as it would for a person;
  // an empty string types nothing and leaves the field blank.
  void typePrice(const QString &typed) const {
    FIND_CHILD(MoneyField, field, sheet, "draftPriceMoneyField");
    QTest::keyClicks(field->lineEdit(), typed);
  }
  // Segment 0 is the single price, segment 1 the price by bands.
  void chooseVariable(bool variable) const {
    FIND_CHILD(SegmentedButton, modes, sheet, "pricingModeSelector");
    QTest::mouseClick(modes->segment(variable ? 1 : 0), Qt::LeftButton);
  }
  // Through "Agregar franja" and the band sheet, as a person adds one.
  bool addBand(int day, const QTime &from, const QTime &to, const QString &price) {
    // Counted before anything opens, so that the final wait shows this call added exactly one
    // band.
    const qsizetype before = sheet->bands().size();
    auto *addBandButton = child<MaterialButton>(sheet, QStringLiteral("addBandButton"));
    if (!addBandButton) {
      return false;
    }
    QTest::mouseClick(addBandButton, Qt::LeftButton);
    if (!waitUntil([&] {
          return topOverlay(&window) && topOverlay(&window)->findChild<RuleDraftSheet *>();
        })) {
      return false;
    }
    auto *rule = topOverlay(&window)->findChild<RuleDraftSheet *>();
    auto *days = child<ValueDropDown>(rule, QStringLiteral("dayDropDown"));
    auto *priceField = child<MoneyField>(rule, QStringLiteral("rulePriceMoneyField"));
    auto *add = child<MaterialButton>(rule, QStringLiteral("addRuleButton"));
    if (!days || !priceField || !add) {
      return false;
    }
    // Chosen by value, not by position: 0 is Monday and 5 Saturday, as the card titles checked
    // further down show.
    days->setValue(day);
    // The pickers are answered one after the other; the second row is clicked only once the first
    // picker has left the top.
    if (!pickTime(&window, child<QPushButton>(rule, QStringLiteral("fromTimeTile")), from) ||
        !pickTime(&window, child<QPushButton>(rule, QStringLiteral("toTimeTile")), to)) {
      return false;
    }
    QTest::keyClicks(priceField->lineEdit(), price);
    QTest::mouseClick(add, Qt::LeftButton);
    // If the band sheet refuses the band, the count does not grow and the wait ends in false.
    return waitUntil([&] { return sheet->bands().size() == before + 1; });
  }
};

} // namespace

// Court tests drive a fresh CourtSheetFixture, while the tests of a single band put a
// RuleDraftSheet straight into a window of their own. Either way the widgets are filled in, the
// add button is clicked and the value given to the callback is compared, often also in the form
// that courtInputOf or ruleInputOf makes of it. No window or result is shared between cases; only
// the theme is.
class TestCourtDrafts : public QObject {
  Q_OBJECT

private slots:
  // Runs once, before any case builds its widgets.
  void initTestCase() { applyAppTheme(*qApp); }

  // "bands" is how many bands to add, "enabled" what the button should then be. A typed zero is a
  // price, an empty field is not.
  void addNeedsANameAndAPriceOrABand_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("variable");
    QTest::addColumn<int>("bands");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("name and price") << "Cancha 1"
                                    << "5000" << false << 0 << true;
    QTest::newRow("price of zero") << "Cancha 1"
                                   << "0" << false << 0 << true;
    QTest::newRow("no price") << "Cancha 1"
                              << "" << false << 0 << false;
    QTest::newRow("blank name") << "   "
                                << "5000" << false << 0 << false;
    // The typed 5000 does not count once the variable mode is chosen; only a band does. The next
    // row is the reverse: a band and no price.
    QTest::newRow("variable without bands") << "Cancha 1"
                                            << "5000" << true << 0 << false;
    QTest::newRow("variable with a band") << "Cancha 1"
                                          << "" << true << 1 << true;
  }
  void addNeedsANameAndAPriceOrABand() {
    QFETCH(QString, name);
    QFETCH(QString, price);
    QFETCH(bool, variable);
    QFETCH(int, bands);
    QFETCH(bool, enabled);
    CourtSheetFixture fixture;
    QVERIFY(fixture.addButton());
    // An untouched sheet cannot be submitted, so the rows that expect true show a real change.
    QVERIFY(!fixture.addButton()->isEnabled());
    fixture.setName(name);
    fixture.typePrice(price);
    fixture.chooseVariable(variable);
    for (int band = 0; band < bands; ++band) {
      QVERIFY(fixture.addBand(0, QTime(8, 0), QTime(12, 0), QStringLiteral("4000")));
    }
    QVERIFY(fixture.addButton());
    QCOMPARE(fixture.addButton()->isEnabled(), enabled);
    // The button and the sheet's own answer have to agree.
    QCOMPARE(fixture.sheet->canSubmit(), enabled);
  }

  void aSinglePriceCourtIsHandedOverAsChosen() {
    CourtSheetFixture fixture;
    fixture.setName(QStringLiteral("  Cancha Central "));
    fixture.typePrice(QStringLiteral("5000"));
    FIND_CHILD(MoneyField, price, fixture.sheet, "draftPriceMoneyField");
    // The dot groups thousands: this is five thousand, which becomes 5000 × 100 = 500000 cents
    // below, not five.
    QCOMPARE(price->text(), QStringLiteral("5.000"));
    // The surface and the grass switch are separate values.
    FIND_CHILD(ValueDropDown, surface, fixture.sheet, "draftSurfaceDropDown");
    // An unknown label would give index -1 and clear the choice, which the surface check below
    // would catch.
    surface->comboBox()->setCurrentIndex(surface->comboBox()->findText(QStringLiteral("Cemento")));
    FIND_CHILD(SwitchTile, covered, fixture.sheet, "draftCoveredSwitch");
    // A single click has to leave the court uncovered, so the switch starts out on.
    QTest::mouseClick(covered, Qt::LeftButton);
    // Bands entered under "Variable" stay behind when "Único" is chosen again.
    fixture.chooseVariable(true);
    QVERIFY(fixture.addBand(2, QTime(18, 0), QTime(23, 0), QStringLiteral("9000")));
    fixture.chooseVariable(false);
    FIND_CHILD(ValueDropDown, length, fixture.sheet, "draftSlotLengthDropDown");
    length->comboBox()->setCurrentIndex(length->comboBox()->findText(QStringLiteral("60 min")));
    // Only the first slot is picked; the closing checked below, 23:00, is the one the sheet starts
    // with.
    QVERIFY(pickTime(&fixture.window,
                     child<QPushButton>(fixture.sheet, QStringLiteral("draftFirstSlotButton")),
                     QTime(7, 30)));
    QTest::mouseClick(fixture.addButton(), Qt::LeftButton);
    // Checked without waiting: the callback has to run during the click itself.
    QVERIFY(fixture.added);
    const DraftCourt &court = *fixture.added;
    QCOMPARE(court.name, QStringLiteral("Cancha Central"));
    QCOMPARE(court.surface, QStringLiteral("concrete"));
    QVERIFY(court.syntheticGrass);
    QVERIFY(!court.covered);
    QVERIFY(court.blindex);
    QCOMPARE(court.singlePriceCents, std::optional<qint64>(500000));
    QVERIFY(court.bands.isEmpty());
    QCOMPARE(court.firstSlot, QTime(7, 30));
    QCOMPARE(court.slotMinutes, 60);
    QCOMPARE(court.closing, QTime(23, 0));
    // The times become zero-padded text on the way out, so 7:30 is sent as "07:30".
    const CourtInput sent = courtInputOf(court);
    QCOMPARE(sent.firstSlotTime, QStringLiteral("07:30"));
    QCOMPARE(sent.lastSlotEndTime, QStringLiteral("23:00"));
    QVERIFY(sent.isActive);
    QCOMPARE(sent.hasSyntheticGrass, true);
    QCOMPARE(sent.surfaceType, QStringLiteral("concrete"));
  }

  void aVariableCourtCarriesItsBandsAndNoPrice() {
    CourtSheetFixture fixture;
    fixture.setName(QStringLiteral("Cancha 2"));
    // Typed in the single price mode and then left behind: the court handed over must carry no
    // price at all.
    fixture.typePrice(QStringLiteral("7000"));
    fixture.chooseVariable(true);
    QVERIFY(fixture.addBand(0, QTime(8, 0), QTime(18, 0), QStringLiteral("5000")));
    // An end of 00:00 means the end of that day, so this band lasts two hours rather than running
    // backwards.
    QVERIFY(fixture.addBand(5, QTime(22, 0), QTime(0, 0), QStringLiteral("8000")));
    FIND_CHILD(DraftBandsList, list, fixture.sheet, "draftBandsList");
    // addBand waits for the sheet's bands, not for their cards, so the cards get a wait of their
    // own.
    QTRY_COMPARE(list->cards().size(), 2);
    QCOMPARE(list->cards()[0]->titleLabel()->text(), QStringLiteral("Lunes · $5.000"));
    QCOMPARE(list->cards()[0]->subtitleLabel()->text(), QStringLiteral("08:00 - 18:00"));
    QCOMPARE(list->cards()[1]->titleLabel()->text(), QStringLiteral("Sábado · $8.000"));
    QCOMPARE(list->cards()[1]->subtitleLabel()->text(), QStringLiteral("22:00 - 00:00"));
    // Removing one goes by its place in the list.
    QVERIFY(fixture.addBand(6, QTime(9, 0), QTime(13, 0), QStringLiteral("1")));
    // Cards are named by place counting from 0, so "bandCard2" is the Sunday band just added.
    FIND_CHILD(ListTileCard, third, fixture.sheet, "bandCard2");
    QTest::mouseClick(third->deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(fixture.sheet->bands().size(), 2);
    QTest::mouseClick(fixture.addButton(), Qt::LeftButton);
    QVERIFY(fixture.added);
    QVERIFY(!fixture.added->singlePriceCents);
    // The two bands left keep the order they were added in, and their prices are in cents: $5.000
    // is 500000.
    QCOMPARE(fixture.added->bands, (QList<DraftRule>{{0, QTime(8, 0), QTime(18, 0), 500000},
                                                     {5, QTime(22, 0), QTime(0, 0), 800000}}));
    QVERIFY(!courtInputOf(*fixture.added).pricePerSlotCents);
  }

  // Midnight as a closing counts as the end of the day and so comes after 8:00. Half past midnight
  // is not carried into the next day: it reads as 0:30, before the first slot, and is refused.
  void theClosingMustComeAfterTheFirstSlot_data() {
    QTest::addColumn<QTime>("first");
    QTest::addColumn<QTime>("closing");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the usual day") << QTime(8, 0) << QTime(23, 0) << true;
    QTest::newRow("closing at midnight") << QTime(8, 0) << QTime(0, 0) << true;
    QTest::newRow("equal times") << QTime(8, 0) << QTime(8, 0) << false;
    QTest::newRow("past midnight") << QTime(8, 0) << QTime(0, 30) << false;
    QTest::newRow("before the first slot") << QTime(14, 0) << QTime(9, 0) << false;
  }
  void theClosingMustComeAfterTheFirstSlot() {
    QFETCH(QTime, first);
    QFETCH(QTime, closing);
    QFETCH(bool, accepted);
    CourtSheetFixture fixture;
    fixture.setName(QStringLiteral("Cancha 1"));
    fixture.typePrice(QStringLiteral("5000"));
    QVERIFY(pickTime(&fixture.window,
                     child<QPushButton>(fixture.sheet, QStringLiteral("draftFirstSlotButton")),
                     first));
    QVERIFY(pickTime(&fixture.window,
                     child<QPushButton>(fixture.sheet, QStringLiteral("draftClosingButton")),
                     closing));
    // The times are judged on this click: a refusal leaves the result empty and puts the message
    // in the panel, while an accepted court leaves the panel's text empty.
    QTest::mouseClick(fixture.addButton(), Qt::LeftButton);
    QCOMPARE(fixture.added.has_value(), accepted);
    FIND_CHILD(AuthErrorPanel, error, fixture.sheet, "draftCourtErrorPanel");
    QCOMPARE(error->text(),
             accepted ? QString() : QStringLiteral("El cierre debe ser posterior al primer turno"));
    if (accepted) {
      // A closing at midnight is sent as "00:00", not as "24:00".
      QCOMPARE(courtInputOf(*fixture.added).lastSlotEndTime,
               closing.toString(QStringLiteral("HH:mm")));
    }
  }

  // Minutes count from the day's start: 8:30 is 8 × 60 + 30 = 510 and 12:15 is 735. Midnight is 0
  // as a start but 1440 as an end, so 00:00 to 00:00 is the whole day. A price typed with its dot,
  // "8.000", gives the same 800000 cents as "8000" would.
  void aBandIsSentInMinutesOfItsDay_data() {
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("startMinute");
    QTest::addColumn<int>("endMinute");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("to the end of the day")
        << QTime(22, 0) << QTime(0, 0) << "5000" << 1320 << 1440 << qint64(500000);
    QTest::newRow("the whole day") << QTime(0, 0) << QTime(0, 0) << "1" << 0 << 1440 << qint64(100);
    QTest::newRow("morning") << QTime(8, 30) << QTime(12, 15) << "8.000" << 510 << 735
                             << qint64(800000);
    QTest::newRow("free") << QTime(8, 0) << QTime(9, 0) << "0" << 480 << 540 << qint64(0);
  }
  void aBandIsSentInMinutesOfItsDay() {
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(QString, price);
    QFETCH(int, startMinute);
    QFETCH(int, endMinute);
    QFETCH(qint64, cents);
    QWidget window;
    std::optional<DraftRule> added;
    auto *sheet = new RuleDraftSheet([&](const DraftRule &band) { added = band; }, &window);
    window.resize(640, 500);
    window.show();
    QVERIFY(pickTime(&window, child<QPushButton>(sheet, QStringLiteral("fromTimeTile")), from));
    QVERIFY(pickTime(&window, child<QPushButton>(sheet, QStringLiteral("toTimeTile")), to));
    FIND_CHILD(MoneyField, priceField, sheet, "rulePriceMoneyField");
    FIND_CHILD(MaterialButton, addButton, sheet, "addRuleButton");
    QTest::keyClicks(priceField->lineEdit(), price);
    QTest::mouseClick(addButton, Qt::LeftButton);
    QVERIFY(added);
    // No day is chosen in this test, so the band carries the one the sheet starts with, Monday.
    QCOMPARE(added->day, 0);
    // A draft band knows no court; the id is supplied only when the band is turned into what is
    // sent.
    const PricingRuleInput sent = ruleInputOf(QStringLiteral("court-7"), *added);
    QCOMPARE(sent.courtId, std::optional<QString>(QStringLiteral("court-7")));
    QCOMPARE(sent.dayOfWeek, 0);
    QCOMPARE(sent.startMinute, startMinute);
    QCOMPARE(sent.endMinute, endMinute);
    QCOMPARE(sent.priceCents, cents);
  }

  // A missing price is refused without any text in the error panel, while a wrong order of times
  // brings the message. Equal times are refused here at 9:00, unlike midnight to midnight, which
  // is a whole day.
  void aBandWithoutPriceOrBackwardsStaysInItsSheet_data() {
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("message");
    QTest::newRow("no price") << QTime(8, 0) << QTime(23, 0) << "" << QString();
    QTest::newRow("ends before it starts")
        << QTime(20, 0) << QTime(9, 0) << "5000"
        << QStringLiteral("La hora de fin debe ser mayor que la de inicio.");
    QTest::newRow("no length") << QTime(9, 0) << QTime(9, 0) << "5000"
                               << QStringLiteral("La hora de fin debe ser mayor que la de inicio.");
  }
  void aBandWithoutPriceOrBackwardsStaysInItsSheet() {
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(QString, price);
    QFETCH(QString, message);
    QWidget window;
    bool added = false;
    auto *sheet = new RuleDraftSheet([&](const DraftRule &) { added = true; }, &window);
    window.resize(640, 500);
    window.show();
    QVERIFY(pickTime(&window, child<QPushButton>(sheet, QStringLiteral("fromTimeTile")), from));
    QVERIFY(pickTime(&window, child<QPushButton>(sheet, QStringLiteral("toTimeTile")), to));
    FIND_CHILD(MoneyField, priceField, sheet, "rulePriceMoneyField");
    FIND_CHILD(MaterialButton, addButton, sheet, "addRuleButton");
    FIND_CHILD(AuthErrorPanel, error, sheet, "ruleErrorPanel");
    QTest::keyClicks(priceField->lineEdit(), price);
    // Unlike the court sheet's button, this one is enabled even with no price, so it is the click
    // that has to refuse the band.
    QVERIFY(addButton->isEnabled());
    QTest::mouseClick(addButton, Qt::LeftButton);
    QVERIFY(!added);
    QCOMPARE(error->text(), message);
  }
};

// Creates the application before any slot runs, so qApp is there for initTestCase. The moc include
// has to follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCourtDrafts)
#include "test_court_drafts.moc"

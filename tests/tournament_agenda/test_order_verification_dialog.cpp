// The order check's dialog as a real widget: the rest it starts from and holds to a day, what
// each press reports, and the summary and cards of a check.
#include "screens/common/shown_value_stepper.h"
#include "screens/tournaments/agenda/order_verification_dialog.h"
#include "support/opened_screen.h"
#include "support/overlay_waits.h"
#include "support/test_waits.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"
#include "widgets/pill.h"

#include <QLabel>
#include <QTimeZone>
#include <QToolButton>

namespace {

// A fixed offset of three hours behind UTC keeps the times the same whatever the zone of the
// machine that runs the test.
QDateTime at(int hour, int minute = 0) {
  return QDateTime(QDate(2030, 6, 14), QTime(hour, minute), QTimeZone(-3 * 3600));
}

// Rounds count from 1 and the order within a round from 0. The label goes through Latin-1, so a
// character outside it needs another conversion.
BracketSlotOut slot(int round, int order, QDateTime start, QDateTime end, const char *label) {
  BracketSlotOut s;
  s.round = round;
  s.matchOrder = order;
  s.startsAt = start;
  s.endsAt = end;
  s.roundLabel = QString::fromLatin1(label);
  return s;
}

// The final at 19:00 after semifinals ending at 17:30 and 18:50.
BracketOut knockout() {
  BracketOut bracket;
  bracket.kind = QStringLiteral("single_elimination");
  bracket.totalRounds = 2;
  // The final has 90 minutes after the first semifinal and 10 after the second. A rest of 30
  // therefore fails one of two dependencies by 20 minutes, and a rest of 0 passes both.
  bracket.rounds = {
      {slot(1, 0, at(16), at(17, 30), "Semi-1"), slot(1, 1, at(17), at(18, 50), "Semi-2")},
      {slot(2, 0, at(19), at(20, 30), "Final")}};
  return bracket;
}

} // namespace

// Each test opens the dialog over a window of its own, presses its buttons and reads labels by
// object name. What the dialog reports outwards is collected in reported_, so a test can compare
// it with what the labels show.
class TestOrderVerificationDialog : public QObject {
  Q_OBJECT

  std::unique_ptr<QWidget> window_;
  // One entry for each report, in minutes and in order, so that size and last value can both be
  // checked.
  QList<int> reported_;

  // The rest is passed on unchanged, which lets a test give one outside the range. Returns nullptr
  // if the dialog does not appear in time, so callers verify the pointer first. The dialog lives
  // under window_ and goes with it.
  DialogShell *open(int rest) {
    window_ = std::make_unique<QWidget>();
    window_->resize(1000, 800);
    window_->show();
    reported_.clear();
    showOrderVerification(window_.get(), knockout(), {}, rest,
                          [this](int minutes) { reported_ << minutes; });
    DialogShell *dialog = nullptr;
    if (!waitUntil([&] {
          dialog = window_->findChild<DialogShell *>(QStringLiteral("orderVerificationDialog"));
          return dialog != nullptr;
        })) {
      return nullptr;
    }
    waitCentred(dialog);
    return dialog;
  }

  // A missing label becomes a text that matches no expected value, so a comparison that retries
  // keeps waiting and a failure reads clearly.
  static QString textOf(QWidget *dialog, const char *name) {
    auto *label = dialog->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("(none)");
  }

private slots:
  void cleanup() { window_.reset(); }

  // A rest is held between 0 and 1440 minutes: 2000 becomes 24 h and 0 min, -10 becomes no rest,
  // and 90 stays as it is, split into 1 h and 30 min.
  void theRestStartsHeldToADay_data() {
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("chip");
    QTest::newRow("above a day") << 2000 << "24 h"
                                 << "0 min"
                                 << "Descanso: 24h";
    QTest::newRow("below none") << -10 << "0 h"
                                << "0 min"
                                << "Descanso: Sin descanso";
    QTest::newRow("an hour and a half") << 90 << "1 h"
                                        << "30 min"
                                        << "Descanso: 1h 30min";
  }
  void theRestStartsHeldToADay() {
    QFETCH(int, given);
    DialogShell *dialog = open(given);
    QVERIFY(dialog);
    // QTEST compares with the column of that name in the current data row.
    QTEST(textOf(dialog, "hoursValueLabel"), "hours");
    QTEST(textOf(dialog, "minutesValueLabel"), "minutes");
    FIND_CHILD(Pill, chip, dialog, "restChip");
    QTEST(chip->text(), "chip");
    // Nothing is checked until "Verificar".
    QVERIFY(!dialog->findChild<QLabel *>(QStringLiteral("verificationSummaryLabel")));
  }

  void eachPressReportsAndClearsTheResults() {
    DialogShell *dialog = open(30);
    QVERIFY(dialog);
    FIND_CHILD(MaterialButton, verify, dialog, "verifyButton");
    QTest::mouseClick(verify, Qt::LeftButton);
    QTRY_COMPARE(textOf(dialog, "verificationSummaryLabel"),
                 QStringLiteral("1 de descanso · 1/2 ok."));
    FIND_CHILD(QWidget, card, dialog, "restIssueCard");
    FIND_CHILD(Pill, badge, card, "issueBadge");
    QCOMPARE(badge->text(), QStringLiteral("faltan 20min"));
    QCOMPARE(textOf(card, "issueTitleLabel"), QStringLiteral("Final sin descanso suficiente"));

    FIND_CHILD(QToolButton, fewerHours, dialog, "hoursMinusButton");
    // One hour less than 30 minutes would be negative, so the rest is held at 0 and 0 is what gets
    // reported. The change also removes the old summary, which no longer fits the rest shown.
    QTest::mouseClick(fewerHours, Qt::LeftButton);
    QCOMPARE(reported_, QList<int>{0});
    QTRY_VERIFY(!dialog->findChild<QLabel *>(QStringLiteral("verificationSummaryLabel")));
    QTest::mouseClick(verify, Qt::LeftButton);
    QTRY_COMPARE(textOf(dialog, "verificationSummaryLabel"),
                 QStringLiteral("Orden correcto: 2 dependencias verificadas."));
    // At a day the plus leaves the rest where it is, and still reports it.
    for (int hour = 0; hour < 24; ++hour) {
      // From 0, 24 presses of 60 minutes reach exactly 1440. The button is looked up on each pass,
      // so the loop does not need it to outlive a press.
      FIND_CHILD(QToolButton, hoursPlusButton, dialog, "hoursPlusButton");
      QTest::mouseClick(hoursPlusButton, Qt::LeftButton);
    }
    FIND_CHILD(QToolButton, moreMinutes, dialog, "minutesPlusButton");
    QTest::mouseClick(moreMinutes, Qt::LeftButton);
    QCOMPARE(reported_.last(), 1440);
    // One press on the hours minus, 24 on the hours plus and one on the minutes plus. The two
    // presses of "Verificar" report nothing.
    QCOMPARE(reported_.size(), 26);
    QCOMPARE(textOf(dialog, "hoursValueLabel"), QStringLiteral("24 h"));
  }
};

QTEST_MAIN(TestOrderVerificationDialog)
#include "test_order_verification_dialog.moc"

/*
 * Drives `runAction` through a widget whose task is held open by a one-shot gate, so a test
 * decides when the work ends and how. The gate's integer passes through `waitFor` and comes out in
 * the result callback or, as an exception, in the failure callback. Both callbacks write to a
 * shared `Outcome`, which lets a test delete the widget in the middle of the wait and still count
 * what ran. After opening a gate the tests poll, so they don't depend on the task resuming inside
 * `complete`.
 */
#include "core/state/state.h"
#include "core/ui/action.h"
#include "support/log_capture.h"
#include "support/test_waits.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace {

using Gate = std::shared_ptr<OneShot<int>>;

// Waits until the test opens the gate; a negative value makes it fail.
QCoro::Task<int> waitFor(Gate gate) {
  // The gate is taken by value: the coroutine's frame holds its own reference while suspended,
  // whatever the caller drops meanwhile.
  const int value = co_await OneShot<int>::wait(gate);
  if (value < 0) {
    throw std::runtime_error("boom técnico del servicio");
  }
  co_return value;
}

// What the callbacks leave behind, kept outside the widget so that it can be read after the
// widget is gone.
struct Outcome {
  int results = 0;
  int failures = 0;
  int value = 0;
  QString message;
};

// A widget with one action: it shows the value it got or the message of its failure.
class ActionOwner : public QWidget {
  Q_OBJECT
public:
  explicit ActionOwner(std::shared_ptr<Outcome> outcome) : outcome_(std::move(outcome)) {
    auto *column = new QVBoxLayout(this);
    shown_ = new QLabel(this);
    shown_->setObjectName(QStringLiteral("shownLabel"));
    column->addWidget(shown_);
  }

  // Returns what `runAction` returns: false when the busy flag is already taken, and then nothing
  // starts. The callbacks capture a raw `this`, so they rely on `runAction` not calling them once
  // the widget is destroyed.
  bool start(Gate gate, bool throwOnResult = false) {
    return runAction(
        this, busy_, [gate] { return waitFor(gate); },
        [this, throwOnResult](int value) {
          // Throws before the counter moves, so `results` stays 0 and the case shows up as a
          // failure alone.
          if (throwOnResult) {
            throw std::logic_error("resultado inesperado");
          }
          ++outcome_->results;
          outcome_->value = value;
          shown_->setText(QString::number(value));
        },
        [this](const ActionFailure &failure) {
          ++outcome_->failures;
          outcome_->message = failure.message;
          shown_->setText(failure.message);
        });
  }

  bool isBusy() const { return busy_.isBusy(); }
  QString shown() const { return shown_->text(); }

private:
  std::shared_ptr<Outcome> outcome_;
  ActionBusy busy_;
  QLabel *shown_;
};

const QString fallback = QStringLiteral("No se pudo completar la acción. Probá de nuevo.");

} // namespace

class ActionTest : public QObject {
  Q_OBJECT
private slots:
  void endsInExactlyOneCallback_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("throwOnResult");
    QTest::addColumn<int>("results");
    QTest::addColumn<int>("failures");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("logged");

    QTest::newRow("success") << 7 << false << 1 << 0 << QStringLiteral("7") << QString();
    // -1 makes `waitFor` throw, so the result callback is never entered. In the next row 7 gets
    // through the task and it is the callback that throws; both must end in the same fallback
    // text.
    QTest::newRow("the task throws")
        << -1 << false << 0 << 1 << fallback
        << QStringLiteral("[Action] ActionOwner failed: boom técnico del servicio");
    QTest::newRow("the result callback throws")
        << 7 << true << 0 << 1 << fallback
        << QStringLiteral("[Action] ActionOwner failed: resultado inesperado");
  }

  void endsInExactlyOneCallback() {
    QFETCH(int, answer);
    QFETCH(bool, throwOnResult);
    LogCapture log;
    auto outcome = std::make_shared<Outcome>();
    ActionOwner owner(outcome);
    auto gate = std::make_shared<OneShot<int>>();

    QVERIFY(owner.start(gate, throwOnResult));
    QVERIFY(owner.isBusy());
    gate->complete(answer);
    QTRY_VERIFY(!owner.isBusy());

    QFETCH(int, results);
    QFETCH(int, failures);
    QFETCH(QString, shown);
    QFETCH(QString, logged);
    // Compared without polling: once the busy flag is down, the callback must already have run.
    QCOMPARE(outcome->results, results);
    QCOMPARE(outcome->failures, failures);
    // The person reads a Spanish text; the technical one went to the log.
    QCOMPARE(owner.shown(), shown);
    if (!logged.isEmpty()) {
      QVERIFY2(log.contains(logged), qPrintable(log.lines().join(QLatin1Char('\n'))));
    }
  }

  void aSecondStartWhileBusyStartsNothing() {
    auto outcome = std::make_shared<Outcome>();
    ActionOwner owner(outcome);
    auto first = std::make_shared<OneShot<int>>();
    auto second = std::make_shared<OneShot<int>>();
    QVERIFY(owner.start(first));
    // The refused start leaves `second` untouched, which is why the same gate can serve the real
    // start further down.
    QVERIFY(!owner.start(second));
    first->complete(1);
    QTRY_VERIFY(!owner.isBusy());
    QCOMPARE(outcome->value, 1);
    // Free again: the next one runs.
    QVERIFY(owner.start(second));
    second->complete(2);
    QTRY_COMPARE(outcome->value, 2);
    // Two starts were accepted and one refused, so a count of 3 would mean that the refused one
    // ran as well.
    QCOMPARE(outcome->results, 2);
  }

  void theOwnerDeletedWhileWaitingHearsNothing_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("then it succeeds") << 3;
    QTest::newRow("then it fails") << -1;
  }

  void theOwnerDeletedWhileWaitingHearsNothing() {
    QFETCH(int, answer);
    LogCapture log;
    auto outcome = std::make_shared<Outcome>();
    auto *owner = new ActionOwner(outcome);
    auto gate = std::make_shared<OneShot<int>>();
    QVERIFY(owner->start(gate));
    // The task is suspended on the gate here. The label and the busy flag die with the widget;
    // `outcome` lives on through the test's own reference.
    delete owner;

    gate->complete(answer);
    // The task ran to its end: a failure is still logged, nothing reached the gone widget.
    QTRY_VERIFY(gate->isComplete());
    // Gives queued continuations their turn before the zeros are checked; otherwise a zero could
    // just mean that nothing had run yet.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(outcome->results, 0);
    QCOMPARE(outcome->failures, 0);
    if (answer < 0) {
      QTRY_VERIFY(log.contains(QStringLiteral(
          "[Action] ActionOwner failed after its widget closed: boom técnico del servicio")));
    }
  }

  void aStartThatThrowsReachesTheFailureCallback() {
    LogCapture log;
    auto outcome = std::make_shared<Outcome>();
    ActionOwner owner(outcome);
    ActionBusy busy;
    bool failed = false;
    const bool started = runAction(
        &owner, busy, []() -> QCoro::Task<int> { throw std::runtime_error("no arrancó"); },
        [](int) {},
        [&failed](const ActionFailure &failure) { failed = !failure.message.isEmpty(); });
    QVERIFY(started);
    QTRY_VERIFY(failed);
    QVERIFY(!busy.isBusy());
    QVERIFY(log.contains(QStringLiteral("[Action] ActionOwner failed: no arrancó")));
  }

  void aCoroutineLambdaKeepsItsCapturesUntilItEnds() {
    ActionOwner owner(std::make_shared<Outcome>());
    auto gate = std::make_shared<OneShot<int>>();
    QString got;
    // No busy flag is passed here. A coroutine lambda's captures live in the lambda object and not
    // in the coroutine's frame, so `runAction` has to keep that object until the task ends.
    runAction(
        &owner,
        [gate, prefix = QStringLiteral("cancha ")]() -> QCoro::Task<QString> {
          const int number = co_await OneShot<int>::wait(gate);
          // Read after the wait: the lambda that holds `prefix` must still exist.
          co_return prefix + QString::number(number);
        },
        [&got](const QString &text) { got = text; }, [](const ActionFailure &) {});
    gate->complete(4);
    QTRY_COMPARE(got, QStringLiteral("cancha 4"));
  }
};

QTEST_MAIN(ActionTest)
#include "action_test.moc"

/*
 * Exercises `askThenAct`, which puts a question, makes a request with the answer and then runs two
 * kinds of follow-up: lasting effects, which happen even when the widget has gone, and callbacks
 * that belong to the widget. One gate stands for the person and another for the service, so a test
 * can hide or delete the widget at a chosen point between them. `AskingOwner` ties the gates to a
 * shared `Trace`, and its lasting success effect also invalidates a provider through a weak
 * container handle. The usual order is to complete the question, wait until the request is
 * recorded, and then complete the answer. The last cases try `askInTurn` and the weak handle on
 * their own.
 */
#include "core/state/state.h"
#include "core/state/weak_container.h"
#include "core/ui/ask_then_act.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using Question = std::shared_ptr<OneShot<std::optional<int>>>;
using Answer = std::shared_ptr<OneShot<int>>;

// The person's answer, once the test gives it.
QCoro::Task<std::optional<int>> asked(Question question) {
  const std::optional<int> chosen = co_await OneShot<std::optional<int>>::wait(question);
  co_return chosen;
}

// The service's answer, once the test gives it; a negative one is a failure.
QCoro::Task<int> answered(Answer answer) {
  const int value = co_await OneShot<int>::wait(answer);
  if (value < 0) {
    throw std::runtime_error("boom técnico del servicio");
  }
  co_return value;
}

// How many times the lists were built: an invalidation builds them again.
inline const auto buildsProvider = StateProvider<int>([](Ref &) {
  // Static, so the count runs on across containers and tests: if one container reads 1, a fresh
  // one reads 2. Tests therefore compare with an earlier reading and not with a fixed number.
  static int builds = 0;
  return ++builds;
});

// What the action leaves behind, kept outside the widget so that it can be read after the
// widget is gone.
struct Trace {
  // The chosen value of each request, in order, so a test can check both how many were made and
  // with what.
  QList<int> requests;
  int succeeded = 0;
  // Counts the lasting failure effect, while `failure` below is set by the widget's callback. A
  // closed widget can have the first without the second.
  int failedEffects = 0;
  std::optional<int> done;
  std::optional<QString> failure;
};

// A widget with one ask-then-act action, whose effects reach the container weakly.
class AskingOwner : public QWidget {
  Q_OBJECT
public:
  AskingOwner(std::shared_ptr<Trace> trace, ProviderContainer &container)
      : trace_(std::move(trace)), container_(container) {
    // On screen, as a page that asks is.
    show();
  }

  bool start(Question question, Answer answer) {
    // Made up front and copied into the effect, which may run after the widget or the container is
    // gone. It neither keeps the container alive nor goes through `container_`.
    const WeakContainer shared(container_);
    return askThenAct(
        this, busy_, [question](QWidget *) { return asked(question); },
        [trace = trace_, answer](int chosen) {
          trace->requests.append(chosen);
          return answered(answer);
        },
        LastingEffects<int>{
            .succeeded =
                [trace = trace_, shared](const int &) {
                  ++trace->succeeded;
                  shared.invalidate(buildsProvider);
                },
            .failed = [trace = trace_](std::exception_ptr) { ++trace->failedEffects; }},
        [this](int value) { trace_->done = value; },
        [this](const ActionFailure &failure) { trace_->failure = failure.message; });
  }

  bool isBusy() const { return busy_.isBusy(); }

private:
  std::shared_ptr<Trace> trace_;
  // Read only in `start`, to make the weak handle. A test may destroy the container while the
  // widget lives, but must not call `start` after that.
  ProviderContainer &container_;
  ActionBusy busy_;
};

const QString fallback = QStringLiteral("No se pudo completar la acción. Probá de nuevo.");

} // namespace

class AskThenActTest : public QObject {
  Q_OBJECT
private slots:
  void anAcceptedQuestionMakesOneRequestThenItsEffects() {
    ProviderContainer container;
    // Builds the provider now, so that a larger number at the end can only come from a rebuild.
    const int before = container.read(buildsProvider);
    auto trace = std::make_shared<Trace>();
    AskingOwner owner(trace, container);
    auto question = std::make_shared<OneShot<std::optional<int>>>();
    auto answer = std::make_shared<OneShot<int>>();

    QVERIFY(owner.start(question, answer));
    QVERIFY(owner.isBusy());
    // A second click while the dialog is open asks nothing more.
    QVERIFY(!owner.start(std::make_shared<OneShot<std::optional<int>>>(), answer));
    QVERIFY(trace->requests.isEmpty());

    question->complete(4);
    QTRY_COMPARE(trace->requests, QList<int>{4});
    // The busy flag covers the question and the request as one action: answering the dialog does
    // not free it.
    QVERIFY(owner.isBusy());
    answer->complete(9);
    QTRY_VERIFY(!owner.isBusy());

    // Checked again after the end, to show that the service's answer set off no second request.
    QCOMPARE(trace->requests, QList<int>{4});
    QCOMPARE(trace->succeeded, 1);
    QCOMPARE(trace->done, std::optional<int>(9));
    QVERIFY(!trace->failure);
    QVERIFY(container.read(buildsProvider) > before);
  }

  void aDismissedQuestionStartsNothing() {
    ProviderContainer container;
    auto trace = std::make_shared<Trace>();
    AskingOwner owner(trace, container);
    auto question = std::make_shared<OneShot<std::optional<int>>>();

    QVERIFY(owner.start(question, std::make_shared<OneShot<int>>()));
    // An empty optional is how a dismissed question answers. The action ends there, with no
    // request, no lasting effect and no callback, and only the busy flag changes.
    question->complete(std::nullopt);
    QTRY_VERIFY(!owner.isBusy());

    QVERIFY(trace->requests.isEmpty());
    QCOMPARE(trace->succeeded, 0);
    QCOMPARE(trace->failedEffects, 0);
    QVERIFY(!trace->done);
    QVERIFY(!trace->failure);
    // Free again: the next click asks.
    QVERIFY(owner.start(std::make_shared<OneShot<std::optional<int>>>(),
                        std::make_shared<OneShot<int>>()));
  }

  void aFailedRequestReachesTheFailureCallbackInSpanish() {
    LogCapture log;
    ProviderContainer container;
    auto trace = std::make_shared<Trace>();
    AskingOwner owner(trace, container);
    auto question = std::make_shared<OneShot<std::optional<int>>>();
    auto answer = std::make_shared<OneShot<int>>();

    QVERIFY(owner.start(question, answer));
    question->complete(2);
    QTRY_COMPARE(trace->requests.size(), 1);
    // -1 makes `answered` throw. With the widget still on screen both kinds of follow-up run: the
    // lasting failure effect once, and the callback with the Spanish text.
    answer->complete(-1);
    QTRY_VERIFY(trace->failure);

    QCOMPARE(*trace->failure, fallback);
    QCOMPARE(trace->failedEffects, 1);
    QCOMPARE(trace->succeeded, 0);
    QVERIFY(!trace->done);
    // Not polled: the flag has to be down by the time the failure text can be seen.
    QVERIFY(!owner.isBusy());
    QVERIFY2(log.contains(QStringLiteral("[Action] AskingOwner failed: boom técnico del servicio")),
             qPrintable(log.lines().join(QLatin1Char('\n'))));
  }

  void theOwnerClosedWhileTheAnswerIsHeldStillHasItsEffects_data() {
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("serviceAnswer");
    QTest::addColumn<int>("succeeded");
    QTest::addColumn<int>("failedEffects");
    // `closed` deletes the widget; the other rows only hide it, as when its page is left. Both
    // must end alike: 5 gives one success effect, -1 gives one failure effect.
    QTest::newRow("closed, then it succeeds") << true << 5 << 1 << 0;
    QTest::newRow("closed, then it fails") << true << -1 << 0 << 1;
    QTest::newRow("its page left, then it succeeds") << false << 5 << 1 << 0;
    QTest::newRow("its page left, then it fails") << false << -1 << 0 << 1;
  }

  void theOwnerClosedWhileTheAnswerIsHeldStillHasItsEffects() {
    QFETCH(bool, closed);
    QFETCH(int, serviceAnswer);
    LogCapture log;
    ProviderContainer container;
    const int before = container.read(buildsProvider);
    auto trace = std::make_shared<Trace>();
    auto owner = std::make_unique<AskingOwner>(trace, container);
    auto question = std::make_shared<OneShot<std::optional<int>>>();
    auto answer = std::make_shared<OneShot<int>>();

    QVERIFY(owner->start(question, answer));
    question->complete(1);
    // The request must be out before the widget leaves. Leaving earlier is a different case, in
    // which no request is made at all.
    QTRY_COMPARE(trace->requests.size(), 1);
    if (closed) {
      owner.reset();
    } else {
      owner->hide();
    }
    answer->complete(serviceAnswer);

    QFETCH(int, succeeded);
    QFETCH(int, failedEffects);
    // Waits for either effect, so one line serves all the rows: 5 gives 1 + 0 and -1 gives 0 + 1.
    QTRY_COMPARE(trace->succeeded + trace->failedEffects, 1);
    QCOMPARE(trace->succeeded, succeeded);
    QCOMPARE(trace->failedEffects, failedEffects);
    // Only the success effect invalidates. After a failure the read gives the same number as
    // before, so the left side is false, as `succeeded == 1` is.
    QCOMPARE(container.read(buildsProvider) > before, succeeded == 1);
    // The callbacks belong to the widget: they never ran.
    QVERIFY(!trace->done);
    QVERIFY(!trace->failure);
    if (owner) {
      // A hidden widget still exists and must become free again; a deleted one has no flag left to
      // look at.
      QTRY_VERIFY(!owner->isBusy());
    }
  }

  void anAnswerAfterTheOwnerLeftStartsNothing_data() {
    QTest::addColumn<bool>("closed");
    QTest::newRow("closed") << true;
    QTest::newRow("its page left") << false;
  }

  void anAnswerAfterTheOwnerLeftStartsNothing() {
    QFETCH(bool, closed);
    ProviderContainer container;
    auto trace = std::make_shared<Trace>();
    auto owner = std::make_unique<AskingOwner>(trace, container);
    auto question = std::make_shared<OneShot<std::optional<int>>>();

    QVERIFY(owner->start(question, std::make_shared<OneShot<int>>()));
    if (closed) {
      owner.reset();
    } else {
      owner->hide();
    }
    question->complete(3);
    if (owner) {
      // With a hidden widget the end of the action can be watched through its busy flag, which
      // falls even though the answer is thrown away.
      QTRY_VERIFY(!owner->isBusy());
    } else {
      // Nothing of the widget is left to watch: the answer has reached the action once the
      // events queued with it ran.
      QCoreApplication::processEvents();
      QCoreApplication::processEvents();
    }

    QVERIFY(trace->requests.isEmpty());
    QCOMPARE(trace->succeeded + trace->failedEffects, 0);
  }

  // A question in two turns asks its second over the same anchor only while it is on screen.
  void theSecondTurnWaitsForAShownAnchor_data() {
    QTest::addColumn<bool>("hidden");
    QTest::newRow("still shown") << false;
    QTest::newRow("its page left") << true;
  }
  void theSecondTurnWaitsForAShownAnchor() {
    QFETCH(bool, hidden);
    QWidget anchor;
    anchor.show();
    auto first = std::make_shared<OneShot<std::optional<int>>>();
    auto second = std::make_shared<OneShot<std::optional<int>>>();
    QList<int> secondTurns;
    const auto ask = askInTurn([first](QWidget *) { return asked(first); },
                               [&secondTurns, second](QWidget *, int chosen) {
                                 secondTurns.append(chosen);
                                 // The second gate is opened before anyone waits on it, so the
                                 // wait must also accept a gate that is already complete. The
                                 // answer 4 becomes 40, which tells the second turn's result from
                                 // the first's.
                                 second->complete(chosen * 10);
                                 return asked(second);
                               });
    PendingTask<std::optional<int>> answer(ask(&anchor));
    if (hidden) {
      // The first question is already open at this point, so hiding affects only the check made
      // before the second.
      anchor.hide();
    }
    first->complete(4);
    QTRY_VERIFY(answer.isDone());
    QCOMPARE(secondTurns, hidden ? QList<int>{} : QList<int>{4});
    // A hidden anchor ends the chain with an empty answer, the same as a dismissed question, so
    // whoever waits for it makes no request.
    QCOMPARE(answer.value(), hidden ? std::optional<int>() : std::optional<int>(40));
  }

  void effectsAfterTheContainerWentAwayDoNothing() {
    auto container = std::make_unique<ProviderContainer>();
    container->read(buildsProvider);
    auto trace = std::make_shared<Trace>();
    AskingOwner owner(trace, *container);
    auto question = std::make_shared<OneShot<std::optional<int>>>();
    auto answer = std::make_shared<OneShot<int>>();

    QVERIFY(owner.start(question, answer));
    question->complete(1);
    QTRY_COMPARE(trace->requests.size(), 1);
    // The panel signed out while the service held its answer.
    container.reset();
    // The success effect now runs with its container gone. It still counts once, its invalidation
    // does nothing, and the widget, which is alive and shown, gets its 6.
    answer->complete(6);

    QTRY_COMPARE(trace->done, std::optional<int>(6));
    QCOMPARE(trace->succeeded, 1);
    // Shows that the invalidation did not throw: an exception there could have surfaced as a
    // failed action.
    QVERIFY(!trace->failure);
  }

  void aGoneContainerEndsWhatStillNeedsIt() {
    auto container = std::make_unique<ProviderContainer>();
    const WeakContainer shared(*container);
    QVERIFY(shared.isAlive());
    QVERIFY(shared.read(buildsProvider) > 0);

    container.reset();
    QVERIFY(!shared.isAlive());
    // Invalidating a container that is gone is quietly ignored, since there is nothing to rebuild.
    // A read has to return a value and has none, so it throws `ContainerGone`.
    shared.invalidate(buildsProvider);
    QVERIFY_THROWS_EXCEPTION(WeakContainer::ContainerGone, shared.read(buildsProvider));
  }
};

QTEST_MAIN(AskThenActTest)
#include "ask_then_act_test.moc"

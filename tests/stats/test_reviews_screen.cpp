// The reviews page on the real panel against the stand-in's demo club.
#include "screens/stats/court_reviews_card.h"
#include "screens/stats/review_row_delegate.h"
#include "screens/stats/review_summary_card.h"
#include "screens/stats/reviews_screen.h"
#include "screens/stats/stats_routes.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/empty_state_card.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/material_button.h"
#include "widgets/meter_bar.h"
#include "widgets/segmented_button.h"
#include "widgets/star_row.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString reviewsPath = QStringLiteral("/api/clubs/club-demo/reviews");
const QString courtsPath = QStringLiteral("/api/clubs/club-demo/courts");

} // namespace

class TestReviewsScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // Waits for the page and then for its first load to end, in data, empty or error alike. The
  // result of the second wait is dropped because each test compares the phase itself. Returns null
  // if the page never came, which callers check first.
  ReviewsScreen *openReviews(OpenedScreen &opened) {
    auto *screen = waitForPage<ReviewsScreen>(*opened);
    if (screen) {
      auto *content = screen->findChild<AsyncContent *>(QStringLiteral("clubReviewsContent"));
      (void)waitUntil([&] { return content->phase() != AsyncContent::Phase::loading; });
    }
    return screen;
  }

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void theClubTabSummarisesAndListsEveryReview() {
    OpenedScreen opened = openScreen(*standin_, routes::reviews(), DemoUser::admin, 1280, 900);
    QVERIFY(opened);
    ReviewsScreen *screen = openReviews(opened);
    QVERIFY(screen);
    FIND_CHILD(AsyncContent, content, screen, "clubReviewsContent");
    QCOMPARE(content->phase(), AsyncContent::Phase::data);
    FIND_CHILD(KitListView, list, screen, "clubReviewsList");
    QCOMPARE(list->rows()->rowCount(), 3);
    // The first row is the rating of 5 and the third is the one without a comment, so this test
    // also relies on the order of the list.
    QCOMPARE(list->rows()->rowAt(0).value.value<ReviewView>().rating, 5);
    // A review without a comment says so.
    QCOMPARE(reviewCommentText(list->rows()->rowAt(2).value.value<ReviewView>()),
             QStringLiteral("Sin comentario"));
    FIND_CHILD(ReviewSummaryCard, summary, screen, "reviewSummaryCard");
    // The summary is polled for separately: the list being ready does not mean that the summary
    // has its figures.
    QTRY_COMPARE(summary->totalLabel()->text(), QStringLiteral("3 reseñas"));
    // (5 + 4 + 3) / 3 is 4.0, shown with a decimal comma while the stars hold the plain number.
    QCOMPARE(summary->averageLabel()->text(), QStringLiteral("4,0"));
    QCOMPARE(summary->stars()->average(), 4.0);
    // Ratings 5, 4 and 3: one each, every bar full.
    for (int i = 0; i < 3; ++i) {
      // Index 0 is five stars and the order goes down. A bar is not a share of the total, or one
      // review in three would fill only a third of it.
      QCOMPARE(summary->bars()[std::size_t(i)]->value(), 1.0);
      QCOMPARE(summary->counts()[std::size_t(i)]->text(), QStringLiteral("1"));
    }
    // Index 3 is two stars, which nobody gave, so its bar is empty.
    QCOMPARE(summary->bars()[3]->value(), 0.0);

    // The summary takes the room it needs above the list.
    QTRY_VERIFY(summary->height() >= summary->sizeHint().height());
    // The picture goes beside the test program and not in the working directory. mkpath() also
    // succeeds when the folder is already there, so repeated runs pass.
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/stats_shots");
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/reviews_club.png")));
  }

  void eachCourtCardFetchesItsReviewsWhenBuilt() {
    OpenedScreen opened = openScreen(*standin_, routes::reviews(), DemoUser::admin, 1280, 900);
    QVERIFY(opened);
    ReviewsScreen *screen = openReviews(opened);
    QVERIFY(screen);
    // Before the courts' tab is even opened, every card has asked for its own reviews.
    QTRY_COMPARE(screen->courtCards().size(), 4);
    for (int number = 1; number <= 4; ++number) {
      // Courts are numbered from 1 in their ids, so the loop runs from 1 to 4 and not from 0.
      const QString path = courtsPath + QStringLiteral("/club-demo-court-%1/reviews").arg(number);
      // Each path is polled until its own request is logged, as the four cards may ask in any
      // order.
      QTRY_COMPARE(countOf(*standin_, QStringLiteral("GET"), path), 1);
    }
    // Segment 1 is the courts' tab. The cards exist before this click, but the toggle button can
    // only become visible once their tab is shown.
    QTest::mouseClick(screen->tabs()->segment(1), Qt::LeftButton);
    CourtReviewsCard *first = screen->courtCards().first();
    QTRY_COMPARE(first->subtitleLabel()->text(), QStringLiteral("1 calificación"));
    QCOMPARE(first->nameLabel()->text(), QStringLiteral("Cancha 1"));
    // Cards start collapsed. The button is awaited before the click so that the test uses it as a
    // user could.
    QVERIFY(!first->isExpanded());
    QTRY_VERIFY(first->toggleButton()->isVisible());
    first->toggleButton()->click();
    QVERIFY(first->isExpanded());
    // Tiles are polled for after expanding, since they need not be there at the moment the card
    // opens.
    QTRY_COMPARE(first->tiles().size(), 1);
    QCOMPARE(first->tiles().first()->review().comment,
             std::optional<QString>("El blindex impecable"));
    CourtReviewsCard *second = screen->courtCards().at(1);
    // Zero takes the plural form, while the first card's single review takes the singular.
    QTRY_COMPARE(second->subtitleLabel()->text(), QStringLiteral("0 calificaciones"));
    // Opened from code this time, as the button was covered by the first card. With no reviews to
    // show, the content ends in its empty phase and not in an error.
    second->setExpanded(true);
    QTRY_COMPARE(second->content()->phase(), AsyncContent::Phase::empty);
  }

  void anEmptyAnswerIsNoReviews_data() {
    QTest::addColumn<int>("status");
    // Both rows are successful answers that carry no list, one by status and one by content. They
    // must end in the same empty page.
    QTest::newRow("no content") << 204;
    QTest::newRow("an empty body") << 200;
  }
  void anEmptyAnswerIsNoReviews() {
    QFETCH(int, status);
    // fail() is used here to fix an answer, not to break one: the status is a success and the body
    // is an empty string.
    QVERIFY(standin_->fail(reviewsPath, status, QJsonValue(QString()), QStringLiteral("GET")));
    OpenedScreen opened = openScreen(*standin_, routes::reviews());
    QVERIFY(opened);
    ReviewsScreen *screen = openReviews(opened);
    QVERIFY(screen);
    FIND_CHILD(AsyncContent, content, screen, "clubReviewsContent");
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::empty);
    // Looked for inside the content and not the whole screen, so the card is known to belong to
    // the club's list.
    FIND_CHILD(EmptyStateCard, empty, content, "noReviewsFace");
    QCOMPARE(empty->titleLabel()->text(), QStringLiteral("Aún no hay calificaciones"));
  }

  void aFailedLoadIsRetriedAndRefreshReloads() {
    // The last argument limits the failure to one request, so the first load gets the 503 and the
    // retry gets the demo data.
    QVERIFY(standin_->fail(reviewsPath, 503,
                           QJsonObject{{QStringLiteral("detail"), QStringLiteral("En pausa")}},
                           QStringLiteral("GET"), 1));
    OpenedScreen opened = openScreen(*standin_, routes::reviews());
    QVERIFY(opened);
    ReviewsScreen *screen = openReviews(opened);
    QVERIFY(screen);
    FIND_CHILD(AsyncContent, content, screen, "clubReviewsContent");
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::error);
    // The text shown is the `detail` field of the failed answer, not a general message.
    QCOMPARE(content->errorText(), QStringLiteral("En pausa"));
    QTest::mouseClick(content->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    // Forgets the requests of the first load and the retry, so the counts below belong to the
    // refresh alone.
    QVERIFY(standin_->clearRequests());
    FIND_CHILD(QToolButton, refresh, screen, "refreshButton");
    QTest::mouseClick(refresh, Qt::LeftButton);
    // The summary has a path of its own under the reviews, and one refresh must ask for it again
    // exactly once.
    QTRY_COMPARE(
        countOf(*standin_, QStringLiteral("GET"), reviewsPath + QStringLiteral("/summary")), 1);
    QTRY_COMPARE(countOf(*standin_, QStringLiteral("GET"), reviewsPath), 2);
    // The courts are not fetched again.
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), courtsPath), 0);
  }
};

QTEST_MAIN(TestReviewsScreen)
#include "test_reviews_screen.moc"

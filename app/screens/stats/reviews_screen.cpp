/*
 * Shows the club's reviews and the courts' reviews as two stacked pages behind a two-segment
 * selector. The constructor builds the widgets once; render() then watches the providers and
 * passes their values to renderClub() and renderCourts(), which fill the page that is hidden as
 * well as the one in view. Loading, empty and failed states are left to the AsyncContent around
 * each part, with its own retry. The club's list feeds two things at once, the rows and the star
 * distribution of the summary card.
 */
#include "screens/stats/reviews_screen.h"

#include "core/theme/theme_tokens.h"
#include "core/ui/keyed_list.h"
#include "providers/court_providers.h"
#include "providers/match_providers.h"
#include "screens/stats/court_reviews_card.h"
#include "screens/stats/review_paint.h"
#include "screens/stats/review_row_delegate.h"
#include "screens/stats/review_summary_card.h"
#include "screens/stats/stats_routes.h"
#include "screens/stats/stats_section_frame.h"
#include "widgets/async_content.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/page.h"
#include "widgets/page_scroll_first.h"
#include "widgets/segmented_button.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The reviews page is never wider than this.
constexpr int pageMaxWidth = 900;

AsyncContentFaces clubFaces() {
  AsyncContentFaces faces;
  faces.empty = {QStringLiteral("reviews"), QStringLiteral("Aún no hay calificaciones"), QString(),
                 QStringLiteral("noReviewsFace")};
  faces.failure.title = QStringLiteral("No se pudieron cargar las calificaciones");
  faces.failure.objectName = QStringLiteral("reviewsErrorFace");
  return faces;
}

AsyncContentFaces courtsFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("courtsLoadingProgress");
  faces.empty = {QStringLiteral("sports_tennis"), QStringLiteral("No hay canchas"), QString(),
                 QStringLiteral("noCourtsFace")};
  faces.failure.title = QStringLiteral("No se pudieron cargar las canchas");
  faces.failure.objectName = QStringLiteral("courtsErrorFace");
  faces.retryObjectName = QStringLiteral("courtsRetryButton");
  return faces;
}

// Takes the review back out of the row, where renderClub() stored it as a QVariant. The accessible
// text role gets the rating in words, and other roles get the day and the comment, as in "day:
// comment".
QString describe(const KitListRow &row, int role) {
  const ReviewView review = row.value.value<ReviewView>();
  return role == Qt::AccessibleTextRole
             ? QString::number(review.rating) + QStringLiteral(" estrellas")
             : reviewDateText(review) + QStringLiteral(": ") + reviewCommentText(review);
}

} // namespace

ReviewsScreen::ReviewsScreen(QWidget *parent)
    : Screen(parent),
      tabs_(new SegmentedButton({QStringLiteral("Club"), QStringLiteral("Canchas")})),
      pages_(new QStackedWidget()), summary_(new ReviewSummaryCard()), reviews_(new KitListView()) {
  setObjectName(QStringLiteral("reviewsScreen"));
  // A detail: the top bar with "Volver" and the refresh over the two tabs, each with faces of
  // its own; the refresh reads the club's reviews again, not the courts.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::detail,
                            .name = QStringLiteral("reviews"),
                            .title = QStringLiteral("Calificaciones"),
                            .maxWidth = pageMaxWidth,
                            .watches = watching(clubReviewsProvider, clubReviewSummaryProvider)});
  tabs_->setObjectName(QStringLiteral("reviewsTabs"));
  tabs_->setAccessibleName(QStringLiteral("Calificaciones de"));
  tabs_->setCurrentIndex(0);
  // The segment's index is used directly as the page's index, so the club's page has to be added
  // to the stack first and the courts' page second, as done further down.
  connect(tabs_, &SegmentedButton::currentIndexChanged, pages_, &QStackedWidget::setCurrentIndex);

  // The club: the summary over the list of every review.
  summaryContent_ =
      new AsyncContent(summary_, AsyncContent::Size::section,
                       statsSectionFaces(QStringLiteral("reviewSummary"),
                                         QStringLiteral("No se pudo cargar el resumen")));
  summaryContent_->setObjectName(QStringLiteral("reviewSummaryContent"));
  // Reads the summary alone again; the list below it has its own content and retry.
  summaryContent_->setOnRetry([this] { ref().invalidate(clubReviewSummaryProvider); });
  reviews_->setObjectName(QStringLiteral("clubReviewsList"));
  reviews_->setAccessibleName(QStringLiteral("Calificaciones del club"));
  // An item view does not take ownership of its delegate, so the parent given here is what frees
  // it with the list.
  reviews_->setItemDelegate(new ReviewRowDelegate(reviews_));
  reviews_->rows()->setDescriber(describe);
  reviews_->setContentRoom(0, 0, theme::spacing::xxl);
  auto *club = new QWidget();
  auto *clubColumn = new QVBoxLayout(club);
  clubColumn->setContentsMargins(0, 0, 0, 0);
  clubColumn->setSpacing(theme::spacing::lg);
  clubColumn->addWidget(summaryContent_);
  // The list takes the height the summary leaves over.
  clubColumn->addWidget(reviews_, 1);
  clubContent_ = new AsyncContent(club, AsyncContent::Size::page, clubFaces());
  clubContent_->setObjectName(QStringLiteral("clubReviewsContent"));
  clubContent_->setOnRetry([this] { page_->reload(); });

  // The courts, one card each.
  auto *courtsPage = new QWidget();
  // This layout is handed to the keyed list below and holds the court cards alone. The stretch
  // that keeps them at the top sits in the outer column, where it cannot mix with the cards'
  // positions.
  courtRows_ = new QVBoxLayout(courtsPage);
  courtRows_->setContentsMargins(0, 0, 0, 0);
  courtRows_->setSpacing(theme::spacing::md);
  auto *courtsColumn = new QWidget();
  auto *courtsLayout = new QVBoxLayout(courtsColumn);
  courtsLayout->setContentsMargins(0, 0, 0, 0);
  courtsLayout->addWidget(courtsPage);
  courtsLayout->addStretch(1);
  courtsContent_ = new AsyncContent(courtsColumn, AsyncContent::Size::page, courtsFaces());
  courtsContent_->setObjectName(QStringLiteral("courtsReviewsContent"));
  courtsContent_->setOnRetry([this] { ref().invalidate(courtsListProvider); });
  // Cards are matched to courts by id. The update callback does nothing because a card also needs
  // its court's reviews, which are not part of CourtOut; renderCourts() passes both to the card
  // once the list is set.
  courts_ = std::make_unique<KeyedList<CourtOut, CourtReviewsCard, QString>>(
      courtRows_, [](const CourtOut &court) { return court.id; },
      [](const CourtOut &) { return new CourtReviewsCard(); },
      [](CourtReviewsCard *, const CourtOut &) {});

  pages_->addWidget(clubContent_);
  pages_->addWidget(courtsContent_);
  page_->column()->addWidget(tabs_, 0, Qt::AlignHCenter);
  page_->column()->addWidget(pages_, 1);
  // The club's list scrolls by itself in the page's whole height; the courts' cards scroll
  // with the page.
  fillPageHeight(page_->scrollArea(), pages_);
  scrollPageFirst(page_->scrollArea(), reviews_);
}

// Defined here and not in the header, where KeyedList is only declared: the unique_ptr needs the
// complete type to delete it.
ReviewsScreen::~ReviewsScreen() = default;

void ReviewsScreen::refresh() {
  page_->reload();
}

// In the keyed list's own order, as last set by renderCourts().
QList<CourtReviewsCard *> ReviewsScreen::courtCards() const {
  return courts_->ordered();
}

void ReviewsScreen::render() {
  const auto reviews = ref().watch(clubReviewsProvider);
  // True while no list has arrived yet and again during a re-read of one already shown. It follows
  // the club's reviews only, not the summary or the courts.
  page_->showSections(!reviews.hasValue() || reviews.isRefreshing());
  renderClub();
  renderCourts();
}

// Draws the summary inside the list's callback, because the distribution it shows is counted from
// the list and does not come with the summary. The summary still has its own AsyncContent, so its
// failure leaves the rows in place.
void ReviewsScreen::renderClub() {
  const auto reviews = ref().watch(clubReviewsProvider);
  const auto summary = ref().watch(clubReviewSummaryProvider);
  // The callbacks hold this function's locals by reference, so they are valid only for the
  // duration of the render call and must not be kept.
  clubContent_->render(
      reviews,
      [&](const QList<ClubReviewOut> &list) {
        QList<ReviewView> views;
        QList<KitListRow> rows;
        for (const ClubReviewOut &review : list) {
          const ReviewView view{review.rating, review.comment, review.createdAt};
          views.append(view);
          // The review's id is the row's key, and the view travels in the variant for describe()
          // to read back.
          rows.append({review.id, KitListRow::Kind::item, QVariant::fromValue(view)});
        }
        reviews_->rows()->setRows(std::move(rows));
        const QMap<int, int> distribution = starDistribution(views);
        summaryContent_->render(summary, [&](const std::optional<ReviewSummary> &found) {
          // A read can succeed and still hold no summary; the card is then hidden, so figures from
          // an earlier summary do not stay on screen.
          summary_->setVisible(found.has_value());
          if (found) {
            summary_->update(*found, distribution);
          }
        });
      },
      [](const QList<ClubReviewOut> &list) { return list.isEmpty(); });
}

// Sets the cards first and fills them second, since widgetFor() can only find a card for a court
// that the keyed list already holds.
void ReviewsScreen::renderCourts() {
  const auto courts = ref().watch(courtsListProvider);
  courtsContent_->render(
      courts,
      [&](const QList<CourtOut> &list) {
        courts_->setItems(list);
        // Each card's reviews are asked for as soon as it is there, not when it is opened.
        for (const CourtOut &court : list) {
          // A court without a card is skipped, and its reviews are then not asked for.
          if (CourtReviewsCard *card = courts_->widgetFor(court.id)) {
            // Each court's reviews come from a provider keyed by its id, so the card gets the
            // state of its own read, apart from the other courts'.
            card->update(court, ref().watch(courtReviewsProvider(court.id)));
          }
        }
      },
      [](const QList<CourtOut> &list) { return list.isEmpty(); });
}

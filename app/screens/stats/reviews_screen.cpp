#include "screens/stats/reviews_screen.h"

#include "core/router/router.h"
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
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/refresh_action.h"
#include "widgets/responsive_page.h"
#include "widgets/segmented_button.h"

#include <QHBoxLayout>
#include <QScrollArea>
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

QString describe(const KitListRow &row, int role) {
  const ReviewView review = row.value.value<ReviewView>();
  return role == Qt::AccessibleTextRole
             ? QString::number(review.rating) + QStringLiteral(" estrellas")
             : reviewDateText(review) + QStringLiteral(": ") + reviewCommentText(review);
}

} // namespace

ReviewsScreen::ReviewsScreen(QWidget *parent)
    : Screen(parent), appBar_(new AppBar(QStringLiteral("Calificaciones"))),
      refresh_(new RefreshAction(this, [this] { refresh(); })),
      tabs_(new SegmentedButton({QStringLiteral("Club"), QStringLiteral("Canchas")})),
      pages_(new QStackedWidget()), summary_(new ReviewSummaryCard()), reviews_(new KitListView()) {
  setObjectName(QStringLiteral("reviewsScreen"));
  appBar_->setObjectName(QStringLiteral("reviewsAppBar"));
  appBar_->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                      QStringLiteral("backButton"), [this] { Router::of(this).back(); });
  appBar_->addAction(QStringLiteral("refresh"), QStringLiteral("Actualizar"),
                     QStringLiteral("refreshButton"), [this] { refresh(); });
  tabs_->setObjectName(QStringLiteral("reviewsTabs"));
  tabs_->setAccessibleName(QStringLiteral("Calificaciones de"));
  tabs_->setCurrentIndex(0);
  connect(tabs_, &SegmentedButton::currentIndexChanged, pages_, &QStackedWidget::setCurrentIndex);

  // The club: the summary over the list of every review.
  summaryContent_ =
      new AsyncContent(summary_, AsyncContent::Size::section,
                       statsSectionFaces(QStringLiteral("reviewSummary"),
                                         QStringLiteral("No se pudo cargar el resumen")));
  summaryContent_->setObjectName(QStringLiteral("reviewSummaryContent"));
  summaryContent_->setOnRetry([this] { ref().invalidate(clubReviewSummaryProvider); });
  reviews_->setObjectName(QStringLiteral("clubReviewsList"));
  reviews_->setAccessibleName(QStringLiteral("Calificaciones del club"));
  reviews_->setItemDelegate(new ReviewRowDelegate(reviews_));
  reviews_->rows()->setDescriber(describe);
  reviews_->setContentRoom(0, 0, theme::spacing::xxl);
  auto *club = new QWidget();
  auto *clubColumn = new QVBoxLayout(club);
  clubColumn->setContentsMargins(0, 0, 0, 0);
  clubColumn->setSpacing(theme::spacing::lg);
  clubColumn->addWidget(summaryContent_);
  clubColumn->addWidget(reviews_, 1);
  clubContent_ = new AsyncContent(club, AsyncContent::Size::page, clubFaces());
  clubContent_->setObjectName(QStringLiteral("clubReviewsContent"));
  clubContent_->setOnRetry([this] { refresh(); });

  // The courts, one card each.
  auto *courtsPage = new QWidget();
  courtRows_ = new QVBoxLayout(courtsPage);
  courtRows_->setContentsMargins(0, 0, 0, 0);
  courtRows_->setSpacing(theme::spacing::md);
  auto *courtsColumn = new QWidget();
  auto *courtsLayout = new QVBoxLayout(courtsColumn);
  courtsLayout->setContentsMargins(0, 0, 0, 0);
  courtsLayout->addWidget(courtsPage);
  courtsLayout->addStretch(1);
  auto *scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("courtReviewsScrollArea"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(new ResponsivePage(courtsColumn, pageMaxWidth));
  courtsContent_ = new AsyncContent(scroll, AsyncContent::Size::page, courtsFaces());
  courtsContent_->setObjectName(QStringLiteral("courtsReviewsContent"));
  courtsContent_->setOnRetry([this] { ref().invalidate(courtsListProvider); });
  courts_ = std::make_unique<KeyedList<CourtOut, CourtReviewsCard, QString>>(
      courtRows_, [](const CourtOut &court) { return court.id; },
      [](const CourtOut &) { return new CourtReviewsCard(); },
      [](CourtReviewsCard *, const CourtOut &) {});

  // The list scrolls by itself: the club's page fills the height, centred and capped in width.
  clubContent_->setMaximumWidth(pageMaxWidth);
  auto *clubPage = new QWidget();
  auto *centred = new QHBoxLayout(clubPage);
  centred->setContentsMargins(theme::spacing::lg, 0, theme::spacing::lg, 0);
  centred->addWidget(clubContent_);
  pages_->addWidget(clubPage);
  pages_->addWidget(courtsContent_);

  auto *layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(theme::spacing::md);
  layout->addWidget(appBar_);
  layout->addWidget(tabs_, 0, Qt::AlignHCenter);
  layout->addWidget(pages_, 1);
}

ReviewsScreen::~ReviewsScreen() = default;

void ReviewsScreen::refresh() {
  ref().invalidate(clubReviewsProvider);
  ref().invalidate(clubReviewSummaryProvider);
}

QList<CourtReviewsCard *> ReviewsScreen::courtCards() const {
  return courts_->ordered();
}

void ReviewsScreen::render() {
  renderClub();
  renderCourts();
}

void ReviewsScreen::renderClub() {
  const auto reviews = ref().watch(clubReviewsProvider);
  const auto summary = ref().watch(clubReviewSummaryProvider);
  clubContent_->render(
      reviews,
      [&](const QList<ClubReviewOut> &list) {
        QList<ReviewView> views;
        QList<KitListRow> rows;
        for (const ClubReviewOut &review : list) {
          const ReviewView view{review.rating, review.comment, review.createdAt};
          views.append(view);
          rows.append({review.id, KitListRow::Kind::item, QVariant::fromValue(view)});
        }
        reviews_->rows()->setRows(std::move(rows));
        const QMap<int, int> distribution = starDistribution(views);
        summaryContent_->render(summary, [&](const std::optional<ReviewSummary> &found) {
          summary_->setVisible(found.has_value());
          if (found) {
            summary_->update(*found, distribution);
          }
        });
      },
      [](const QList<ClubReviewOut> &list) { return list.isEmpty(); });
}

void ReviewsScreen::renderCourts() {
  const auto courts = ref().watch(courtsListProvider);
  courtsContent_->render(
      courts,
      [&](const QList<CourtOut> &list) {
        courts_->setItems(list);
        // Each card's reviews are asked for as soon as it is there, not when it is opened.
        for (const CourtOut &court : list) {
          if (CourtReviewsCard *card = courts_->widgetFor(court.id)) {
            card->update(court, ref().watch(courtReviewsProvider(court.id)));
          }
        }
      },
      [](const QList<CourtOut> &list) { return list.isEmpty(); });
}

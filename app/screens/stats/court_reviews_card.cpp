/*
 * Builds a collapsible card for one court and fills it from the court's record and the loading
 * state of its reviews. The constructor lays out a header above an AsyncContent that holds the
 * tiles; update() then refreshes icon, name, subtitle and tiles without touching whether the card
 * is open. The toggle button's checked state is the single record of being open, and setExpanded()
 * keeps the icon, the tooltip and the content's visibility in step with it.
 */
#include "screens/stats/court_reviews_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "screens/stats/review_row_delegate.h"
#include "screens/stats/stats_section_frame.h"
#include "widgets/async_content.h"
#include "widgets/icon_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Filled by position, so the order has to stay that of ReviewView's members: rating, comment,
// createdAt.
ReviewView viewOf(const CourtReviewOut &review) {
  return {review.rating, review.comment, review.createdAt};
}

AsyncContentFaces courtFaces() {
  AsyncContentFaces faces =
      statsSectionFaces(QStringLiteral("courtReviews"),
                        QStringLiteral("No se pudieron cargar las calificaciones de la cancha"));
  // Replaces just the empty face; the others stay as statsSectionFaces made them.
  faces.empty = {QStringLiteral("reviews"), QStringLiteral("Sin calificaciones aún"), QString(),
                 QStringLiteral("courtReviewsEmptyFace")};
  return faces;
}

} // namespace

QString courtReviewsSubtitle(const AsyncValue<QList<CourtReviewOut>> &reviews) {
  // The list is asked for first, so a count wins over "Error" whenever there is a list to count.
  // One review reads "1 calificación", none reads "0 calificaciones".
  if (const QList<CourtReviewOut> *list = reviews.valueOrNull()) {
    return list->size() == 1 ? QStringLiteral("1 calificación")
                             : QString::number(list->size()) + QStringLiteral(" calificaciones");
  }
  return reviews.hasError() ? QStringLiteral("Error") : QStringLiteral("Cargando...");
}

CourtReviewsCard::CourtReviewsCard(QWidget *parent)
    : CardFrame(CardMetrics(), parent),
      mark_(new IconBadge(QStringLiteral("wb_sunny"), theme::color(theme::colors::primary))),
      name_(new QLabel()), subtitle_(new QLabel()), toggle_(new QToolButton()) {
  setObjectName(QStringLiteral("courtReviewsCard"));
  // The name comes from data; left to guess the format, QLabel could render a name that looks like
  // HTML as rich text.
  name_->setTextFormat(Qt::PlainText);
  setTextStyle(name_, theme::TextStyle::titleSmall);
  subtitle_->setObjectName(QStringLiteral("courtReviewsSubtitleLabel"));
  setMuted(subtitle_);
  toggle_->setObjectName(QStringLiteral("courtReviewsToggleButton"));
  setKind(toggle_, theme::ButtonKind::icon);
  toggle_->setCheckable(true);
  toggle_->setCursor(Qt::PointingHandCursor);
  connect(toggle_, &QToolButton::toggled, this, [this](bool open) { setExpanded(open); });

  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  texts->addWidget(name_);
  texts->addWidget(subtitle_);
  auto *header = new QHBoxLayout();
  header->setSpacing(theme::spacing::md);
  header->addWidget(mark_);
  header->addLayout(texts, 1);
  header->addWidget(toggle_);

  auto *list = new QWidget();
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(theme::spacing::sm);
  content_ = new AsyncContent(list, AsyncContent::Size::section, courtFaces());
  content_->setObjectName(QStringLiteral("courtReviewsContent"));
  // Tiles are keyed by the review's id; one function builds a tile for a review and the other
  // refills a tile that exists, both through viewOf.
  list_ = std::make_unique<KeyedList<CourtReviewOut, ReviewTile>>(
      rows_, [](const CourtReviewOut &review) { return review.id; },
      [](const CourtReviewOut &review) {
        auto *tile = new ReviewTile();
        tile->setReview(viewOf(review));
        return tile;
      },
      [](ReviewTile *tile, const CourtReviewOut &review) { tile->setReview(viewOf(review)); });

  auto *column = new QVBoxLayout(this);
  column->setSpacing(theme::spacing::md);
  column->addLayout(header);
  column->addWidget(content_);
  // Comes last because it needs content_ in place; it also gives the toggle its first icon and
  // tooltip.
  setExpanded(false);
}

// Defined here because the header only forward-declares ReviewTile, which list_'s type is built
// on.
CourtReviewsCard::~CourtReviewsCard() = default;

bool CourtReviewsCard::isExpanded() const {
  return toggle_->isChecked();
}

void CourtReviewsCard::setExpanded(bool expanded) {
  // Keeps setChecked from emitting toggled, which is connected back to this method. Other
  // listeners of toggled therefore hear a click but not a call to setExpanded().
  const QSignalBlocker quiet(toggle_);
  toggle_->setChecked(expanded);
  toggle_->setIcon(
      materialIcon(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more")));
  const QString tip =
      expanded ? QStringLiteral("Ocultar calificaciones") : QStringLiteral("Ver calificaciones");
  toggle_->setToolTip(tip);
  toggle_->setAccessibleName(tip);
  content_->setVisible(expanded);
}

void CourtReviewsCard::update(const CourtOut &court,
                              const AsyncValue<QList<CourtReviewOut>> &reviews) {
  mark_->setIconName(court.isCovered ? QStringLiteral("roofing") : QStringLiteral("wb_sunny"));
  name_->setText(court.name);
  subtitle_->setText(courtReviewsSubtitle(reviews));
  content_->render(
      reviews, [&](const QList<CourtReviewOut> &list) { list_->setItems(list); },
      [](const QList<CourtReviewOut> &list) { return list.isEmpty(); });
}

QList<ReviewTile *> CourtReviewsCard::tiles() const {
  return list_->ordered();
}

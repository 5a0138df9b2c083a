/*
 * Puts the same painted review card to two uses: as a row of a model-driven list and as a
 * standalone widget. ReviewRowDelegate takes the review from the model's valueRole, ReviewTile
 * keeps its own copy, and both draw the frame first and the review over it.
 */
#include "screens/stats/review_row_delegate.h"

#include "core/theme/theme_tokens.h"
#include "screens/stats/review_paint.h"
#include "widgets/kit_list_model.h"

#include <QPainter>

namespace {

// The look of a review's card, in the list and alone.
void paintCardFrame(QPainter &painter, const QRect &box) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme::color(theme::colors::outline), 1));
  painter.setBrush(theme::color(theme::colors::surface));
  // The half-pixel inset keeps the one-pixel outline, which is centred on the edge, inside the
  // box.
  painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), theme::radii::listTile,
                          theme::radii::listTile);
}

} // namespace

ReviewRowDelegate::ReviewRowDelegate(QObject *parent) : KitListDelegate(parent) {
  setRowSpacing(theme::spacing::sm);
}

int ReviewRowDelegate::itemHeight(const QModelIndex &) const {
  return reviewCardHeight();
}

void ReviewRowDelegate::paintItem(QPainter &painter, const QRect &box, const KitListItemState &,
                                  const QModelIndex &index) const {
  const QVariant value = index.data(KitListModel::valueRole);
  // The cast below is valid only for this exact type; a row holding something else is left
  // unpainted.
  if (value.metaType() != QMetaType::fromType<ReviewView>()) {
    return;
  }
  paintCardFrame(painter, box);
  paintReviewCard(painter, box, *static_cast<const ReviewView *>(value.constData()));
}

ReviewTile::ReviewTile(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("reviewTile"));
  // Fixed makes the height from sizeHint binding, while the width may grow past the hinted 320.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ReviewTile::setReview(const ReviewView &review) {
  review_ = review;
  // The tile paints its text itself and has no labels, so a screen reader depends on this name.
  setAccessibleName(QString::number(review.rating) + QStringLiteral(" estrellas, ") +
                    reviewDateText(review) + QStringLiteral(": ") + reviewCommentText(review));
  update();
}

QSize ReviewTile::sizeHint() const {
  return {320, reviewCardHeight()};
}

void ReviewTile::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  paintCardFrame(painter, rect());
  paintReviewCard(painter, rect(), review_);
}

#pragma once

#include "screens/stats/review_paint.h"
#include "widgets/kit_list_delegate.h"

// Paints a review of the club's list as a card: its stars, its day and its comment.
class ReviewRowDelegate : public KitListDelegate {
  Q_OBJECT
public:
  explicit ReviewRowDelegate(QObject *parent = nullptr);

protected:
  int itemHeight(const QModelIndex &index) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;
};

// A review's card as a widget of its own, for the few reviews of one court.
class ReviewTile : public QWidget {
  Q_OBJECT
public:
  explicit ReviewTile(QWidget *parent = nullptr);

  void setReview(const ReviewView &review);
  const ReviewView &review() const { return review_; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  ReviewView review_;
};

#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

#include <optional>

class QPainter;
class QRect;

// One review as the reviews page shows it, whether of the club or of a court.
struct ReviewView {
  int rating = 0;
  std::optional<QString> comment;
  QDateTime createdAt;

  friend bool operator==(const ReviewView &, const ReviewView &) = default;
};
Q_DECLARE_METATYPE(ReviewView)

// The comment, or "Sin comentario" when there is none or it is only blanks.
QString reviewCommentText(const ReviewView &review);
bool hasReviewComment(const ReviewView &review);
// "5 dic 2026", the local day it was written.
QString reviewDateText(const ReviewView &review);

// The height of a review's card.
int reviewCardHeight();
// Paints a review's card in `box`: the stars and the day on the left, the comment (at most
// three lines, cut with "…") on the right.
void paintReviewCard(QPainter &painter, const QRect &box, const ReviewView &review);

// How many reviews gave each rating from 1 to 5: a rating under 1 counts as 1, over 5 as 5.
QMap<int, int> starDistribution(const QList<ReviewView> &reviews);
// Each rating's bar: its count over the largest count, all empty when there are none.
double distributionFill(const QMap<int, int> &distribution, int rating);

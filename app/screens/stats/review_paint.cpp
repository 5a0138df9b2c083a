/*
 * Holds the wording, measuring and painting of a single review, plus the arithmetic for a chart of
 * ratings. paintReviewCard draws stars and day in a fixed left column and the wrapped comment
 * beside it, inside a box the caller has sized with reviewCardHeight. Both work from the same
 * constants and fonts, so a change to one layout needs the same change in the other. The functions
 * keep no state, but painting leaves the painter with another font and pen.
 */
#include "screens/stats/review_paint.h"

#include "core/format/date_format.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// Five stars take 5 * 16 = 80 pixels, which makes leftColumn 120; the day below them may use that
// full width.
constexpr int starSize = 16;
// The stars and the day under them take this much of the card's left side.
constexpr int leftColumn = 5 * starSize + 40;
constexpr int padding = theme::spacing::md;
constexpr int commentLines = 3;
constexpr double emptyStarOpacity = 0.4;

QFont commentFont(bool italic) {
  QFont font = theme::font(theme::TextStyle::bodyMedium);
  font.setItalic(italic);
  return font;
}

// The text cut after `lines` lines of `width`, the last one ending in "…" when more remains.
QStringList wrappedLines(const QString &text, const QFont &font, int width, int lines) {
  QStringList shown;
  QTextLayout layout(text, font);
  layout.beginLayout();
  const QFontMetrics metrics(font);
  while (shown.size() < lines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
      break;
    }
    // The width has to be set before textStart and textLength are read, since it decides where the
    // line breaks.
    line.setLineWidth(width);
    const bool last = shown.size() == lines - 1;
    const QString part = text.mid(line.textStart(), line.textLength());
    // The last allowed line is given the whole rest of the text, not just its own part, so
    // elidedText can see that more remains. With three lines allowed and text for five, two come
    // out as wrapped and the third is cut with "…".
    shown.append(last ? metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width)
                      : part.trimmed());
  }
  layout.endLayout();
  return shown;
}

} // namespace

bool hasReviewComment(const ReviewView &review) {
  // Trimming serves the test alone; reviewCommentText returns the comment as written.
  return review.comment && !review.comment->trimmed().isEmpty();
}

QString reviewCommentText(const ReviewView &review) {
  return hasReviewComment(review) ? *review.comment : QStringLiteral("Sin comentario");
}

QString reviewDateText(const ReviewView &review) {
  // The local day can differ from the UTC one: 02:00 UTC on 6 December is still "5 dic 2026" three
  // hours behind UTC.
  return formatDate(review.createdAt.toLocalTime(), QStringLiteral("d MMM yyyy"),
                    QStringLiteral("es"));
}

int reviewCardHeight() {
  const int comment = commentLines * QFontMetrics(commentFont(false)).height();
  const int stars = starSize + theme::spacing::xs +
                    QFontMetrics(theme::font(theme::TextStyle::labelSmall)).height();
  // The taller column decides, and room for three comment lines is kept even for a short comment,
  // so cards come out equally high.
  return 2 * padding + std::max(comment, stars);
}

void paintReviewCard(QPainter &painter, const QRect &box, const ReviewView &review) {
  const QRect inner = box.adjusted(padding, padding, -padding, -padding);
  painter.setFont(materialIconFont(starSize));
  for (int i = 0; i < 5; ++i) {
    // A rating of 3 fills the stars at i = 0, 1 and 2 and leaves two faint outlines.
    const bool full = review.rating >= i + 1;
    painter.setPen(full ? theme::color(theme::colors::secondary)
                        : theme::withAlpha(theme::colors::secondary, emptyStarOpacity));
    painter.drawText(
        QRect(inner.left() + i * starSize, inner.top(), starSize, starSize), Qt::AlignCenter,
        materialIconText(full ? QStringLiteral("star") : QStringLiteral("star_border")));
  }
  const QFont dateFont = theme::font(theme::TextStyle::labelSmall);
  painter.setFont(dateFont);
  painter.setPen(theme::color(theme::colors::secondaryText));
  painter.drawText(QRect(inner.left(), inner.top() + starSize + theme::spacing::xs, leftColumn,
                         QFontMetrics(dateFont).height()),
                   Qt::AlignLeft | Qt::AlignVCenter, reviewDateText(review));

  const bool commented = hasReviewComment(review);
  const QFont font = commentFont(!commented);
  const int left = inner.left() + leftColumn + theme::spacing::md;
  // QRect::right() is one less than left plus width, hence the + 1. A box too narrow for the left
  // column gives 0, not a negative width.
  const int width = std::max(0, inner.right() + 1 - left);
  painter.setFont(font);
  painter.setPen(theme::color(commented ? theme::colors::onSurface : theme::colors::hint));
  const int lineHeight = QFontMetrics(font).height();
  int y = inner.top();
  for (const QString &line : wrappedLines(reviewCommentText(review), font, width, commentLines)) {
    painter.drawText(QRect(left, y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
    y += lineHeight;
  }
}

QMap<int, int> starDistribution(const QList<ReviewView> &reviews) {
  QMap<int, int> counts;
  // Ratings nobody gave are entered too, so the map has its five keys even for an empty list.
  for (int rating = 1; rating <= 5; ++rating) {
    counts.insert(rating, 0);
  }
  for (const ReviewView &review : reviews) {
    ++counts[std::clamp(review.rating, 1, 5)];
  }
  return counts;
}

double distributionFill(const QMap<int, int> &distribution, int rating) {
  int largest = 0;
  for (const int count : distribution) {
    largest = std::max(largest, count);
  }
  // With counts 0, 1, 0, 4, 2 for ratings 1 to 5, rating 4 gives 1.0 and rating 5 gives 2 / 4 =
  // 0.5. A rating not in the map gives 0.
  return largest == 0 ? 0.0 : double(distribution.value(rating)) / largest;
}

/*
 * Keeps the whole text in full_ and gives QLabel a shortened copy, cut again when the text, the
 * line limit or the size changes. heightForWidth runs the same cut for a proposed width, so a
 * layout reserves room for the shortened text and not for the whole one.
 */
#include "widgets/elided_label.h"

#include <QTextLayout>

void ElidedLabel::setFullText(const QString &text) {
  full_ = text;
  setAccessibleName(text);
  setToolTip(text);
  elide();
}

void ElidedLabel::setMaxLines(int lines) {
  maxLines_ = qMax(1, lines);
  setWordWrap(maxLines_ > 1);
  updateGeometry();
  elide();
}

// The zero width lets a layout squeeze the label below the width of its text; QLabel's own minimum
// could hold it wide, and then nothing would be cut.
QSize ElidedLabel::minimumSizeHint() const {
  if (maxLines_ > 1) {
    return {0, fontMetrics().height()};
  }
  return {0, QLabel::minimumSizeHint().height()};
}

int ElidedLabel::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  const int inner = width - margins.left() - margins.right();
  const QRect room =
      fontMetrics().boundingRect(QRect(0, 0, qMax(1, inner), 100000), Qt::TextWordWrap, cut(inner));
  return room.height() + margins.top() + margins.bottom();
}

void ElidedLabel::resizeEvent(QResizeEvent *event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::elide() {
  setText(cut(contentsRect().width()));
}

QString ElidedLabel::cut(int width) const {
  if (width <= 0) {
    return maxLines_ > 1 ? full_ : QString();
  }
  if (maxLines_ == 1) {
    return fontMetrics().elidedText(full_, Qt::ElideRight, width);
  }
  QTextLayout layout(full_, font());
  layout.beginLayout();
  int lines = 0;
  int lastLineStart = 0;
  bool overflows = false;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // With a limit of 2, a valid third line proves that text is left over. It gets no width, and
    // lastLineStart still points at the second line.
    if (lines == maxLines_) {
      overflows = true;
      break;
    }
    line.setLineWidth(width);
    lastLineStart = line.textStart();
    ++lines;
  }
  layout.endLayout();
  if (!overflows) {
    return full_;
  }
  // The last line shown takes the rest of the text, cut to its width.
  const QString rest = full_.mid(lastLineStart).simplified();
  return full_.left(lastLineStart) + fontMetrics().elidedText(rest, Qt::ElideRight, width);
}

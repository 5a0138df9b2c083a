/*
 * Shows the tiebreak criteria as rows in a collapsible section, reordered by dragging. The rows
 * let the pointer through, so the area that holds them gets the mouse events and the editor reads
 * them there with an event filter. A press notes the row, a long enough move starts the drag and
 * shows a line at the gap aimed at, and the release turns that gap into a move. The move passes
 * through setValue(), which refreshes rows, numbers and summary, before changed() is emitted;
 * setValue() on its own emits nothing.
 */
#include "screens/tournaments/tiebreakers_editor.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/keyed_list.h"
#include "screens/tournaments/setup_parts.h"
#include "screens/tournaments/tiebreakers.h"
#include "widgets/card_frame.h"
#include "widgets/collapsible_section.h"
#include "widgets/info_hint.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int badgeSize = 22;
constexpr int rowHeight = 40;
constexpr int dropLineHeight = 2;
constexpr double badgeTint = 0.12;

} // namespace

struct TiebreakersEditor::Rows {
  KeyedList<QString, TiebreakerRow> list;
};

TiebreakerRow::TiebreakerRow(const QString &key, QWidget *parent)
    : QWidget(parent), key_(key), label_(new QLabel(tiebreakerLabel(key), this)) {
  setObjectName(QStringLiteral("tiebreakerRow"));
  setFixedHeight(rowHeight);
  // The list under the rows takes the pointer: a press anywhere on a row starts its drag.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setCursor(Qt::OpenHandCursor);
  label_->setObjectName(QStringLiteral("tiebreakerLabel"));
  label_->setTextFormat(Qt::PlainText);
  setTextStyle(label_, theme::TextStyle::bodyMedium);
  auto *row = new QHBoxLayout(this);
  // The left margin keeps the label clear of the badge, which paintEvent() draws there and the
  // layout knows nothing about.
  row->setContentsMargins(theme::spacing::sm + badgeSize + theme::spacing::sm, 0,
                          theme::spacing::sm, 0);
  row->addWidget(label_, 1);
  setAccessibleName(label_->text());
}

void TiebreakerRow::setPosition(int position) {
  position_ = position;
  setAccessibleDescription(QStringLiteral("Posición ") + QString::number(position));
  // The number is painted, not held by a child widget, so it changes only with a repaint.
  update();
}

QString TiebreakerRow::label() const {
  return label_->text();
}

void TiebreakerRow::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(theme::color(theme::colors::outline), 1));
  p.setBrush(theme::color(theme::colors::surface));
  // The half pixel inset centres the 1 pixel outline on whole pixels, keeping it sharp and inside
  // the widget.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), theme::radii::listTile,
                    theme::radii::listTile);
  // Centred vertically: a row of 40 with a badge of 22 puts its top at 9.
  const QRectF badge(theme::spacing::sm, (height() - badgeSize) / 2.0, badgeSize, badgeSize);
  p.setPen(Qt::NoPen);
  p.setBrush(theme::withAlpha(theme::colors::primary, badgeTint));
  p.drawEllipse(badge);
  QFont font = label_->font();
  font.setWeight(QFont::DemiBold);
  p.setFont(font);
  p.setPen(theme::color(theme::colors::primary));
  p.drawText(badge, Qt::AlignCenter, QString::number(position_));
}

TiebreakersEditor::TiebreakersEditor(const QStringList &value, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tiebreakersEditor"));
  auto *body = new QWidget();
  auto *column = setup_parts::column(body, theme::spacing::sm);
  column->addWidget(setup_parts::mutedLine(
      QStringLiteral("Arrastrá para cambiar el orden. Primero se usa el de arriba."),
      QStringLiteral("tiebreakersNoteLabel")));
  rowsArea_ = new QWidget(body);
  rowsArea_->setObjectName(QStringLiteral("tiebreakersRowsArea"));
  rowsArea_->setAccessibleName(QStringLiteral("Orden de desempate"));
  rowsArea_->installEventFilter(this);
  rowsLayout_ = new QVBoxLayout(rowsArea_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(theme::spacing::xs);
  column->addWidget(rowsArea_);

  CardMetrics line;
  line.background = theme::color(theme::colors::primary);
  line.borderWidth = 0;
  line.radius = 1;
  line.padding = QMargins();
  // A child of the rows' area but not of its layout, so showDropAt() can place it freely over the
  // rows.
  dropLine_ = new CardFrame(line, rowsArea_);
  dropLine_->setObjectName(QStringLiteral("tiebreakersDropLine"));
  dropLine_->setFixedHeight(dropLineHeight);
  dropLine_->hide();

  // The last function is empty because a row's label depends on its key alone; the positions are
  // set in setValue().
  rows_ = std::make_unique<Rows>(Rows{KeyedList<QString, TiebreakerRow>(
      rowsLayout_, [](const QString &key) { return key; },
      [this](const QString &key) { return new TiebreakerRow(key, rowsArea_); },
      [](TiebreakerRow *, const QString &) {})});

  section_ = new CollapsibleSection(QStringLiteral("Orden de desempate"), body, false, this);
  section_->setObjectName(QStringLiteral("tiebreakersCollapsibleSection"));
  section_->setTrailing(InfoHint::named(QStringLiteral("tournament.tiebreakers")));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(section_);
  // Comes last, since it fills rows_ and writes the subtitle of section_.
  setValue(value);
}

// Defined here, where Rows is complete; its owning pointer could not delete an incomplete type.
TiebreakersEditor::~TiebreakersEditor() = default;

// list_ keeps the value as given, while shown_ drops repeats because rows are told apart by key:
// wins, sets_diff, wins shows two rows. Dragging and the summary work on shown_.
void TiebreakersEditor::setValue(const QStringList &value) {
  list_ = value;
  shown_ = value;
  shown_.removeDuplicates();
  rows_->list.setItems(shown_);
  const QList<TiebreakerRow *> shown = rows();
  // Each row is renumbered, from 1, because one move shifts its neighbours too.
  for (int index = 0; index < shown.size(); ++index) {
    shown.at(index)->setPosition(index + 1);
  }
  section_->setSubtitle(tiebreakersSummary(shown_));
}

void TiebreakersEditor::moveEntry(int from, int to) {
  const QStringList moved = reorderTiebreakers(shown_, from, to);
  // Dropping a row into either gap beside it, such as row 1 into gap 1 or 2, leaves the order as
  // it was and emits nothing.
  if (moved == shown_) {
    return;
  }
  setValue(moved);
  emit changed(moved);
}

QList<TiebreakerRow *> TiebreakersEditor::rows() const {
  return rows_->list.ordered();
}

// Index of the row under `y`, or -1 in the spacing between rows and past the last. QRect's
// bottom() is the last pixel inside, so a 40 high row at 0 covers 0 to 39.
int TiebreakersEditor::rowAt(int y) const {
  const QList<TiebreakerRow *> shown = rows();
  for (int index = 0; index < shown.size(); ++index) {
    const QRect box = shown.at(index)->geometry();
    if (y >= box.top() && y <= box.bottom()) {
      return index;
    }
  }
  return -1;
}

// The gap a drop at `y` aims for: above a row's centre it is the one before that row, otherwise a
// later one, and past the last centre it is the number of rows. For a row covering 0 to 39 the
// centre is 19, so 18 gives gap 0 and 19 gives gap 1.
int TiebreakersEditor::gapAt(int y) const {
  const QList<TiebreakerRow *> shown = rows();
  for (int index = 0; index < shown.size(); ++index) {
    if (y < shown.at(index)->geometry().center().y()) {
      return index;
    }
  }
  return int(shown.size());
}

void TiebreakersEditor::showDropAt(int gap) {
  const QList<TiebreakerRow *> shown = rows();
  if (shown.isEmpty()) {
    return;
  }
  const int half = rowsLayout_->spacing() / 2;
  // The line sits midway in the spacing above the gap's row; the last gap has no row after it and
  // is measured from the bottom of the last one.
  const int y = gap < shown.size() ? shown.at(gap)->geometry().top() - half - dropLineHeight / 2
                                   : shown.last()->geometry().bottom() + half;
  // At gap 0 the computed y falls above the area, so it is held at 0 to stay visible.
  dropLine_->setGeometry(0, qMax(0, y), rowsArea_->width(), dropLineHeight);
  // Rows created after the line stack above it and would cover it.
  dropLine_->raise();
  dropLine_->show();
}

void TiebreakersEditor::endDrag() {
  dragFrom_ = -1;
  dragging_ = false;
  dropLine_->hide();
  rowsArea_->unsetCursor();
}

bool TiebreakersEditor::eventFilter(QObject *watched, QEvent *event) {
  if (watched != rowsArea_) {
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    auto *press = static_cast<QMouseEvent *>(event);
    if (press->button() == Qt::LeftButton) {
      pressAt_ = press->position().toPoint();
      // A press between rows gives -1, which makes the moves that follow be ignored.
      dragFrom_ = rowAt(pressAt_.y());
      dragging_ = false;
    }
    return true;
  }
  case QEvent::MouseMove: {
    auto *move = static_cast<QMouseEvent *>(event);
    if (dragFrom_ < 0) {
      return false;
    }
    const QPoint at = move->position().toPoint();
    // Below the platform's drag distance the press still counts as a click; once past it the drag
    // stays on, even if the pointer returns to where it began.
    if (!dragging_ && (at - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
      dragging_ = true;
      rowsArea_->setCursor(Qt::ClosedHandCursor);
    }
    if (dragging_) {
      showDropAt(gapAt(at.y()));
    }
    return true;
  }
  case QEvent::MouseButtonRelease: {
    auto *release = static_cast<QMouseEvent *>(event);
    // Both are copied before endDrag() resets them, and the line is hidden before moveEntry()
    // touches the rows.
    const int from = dragFrom_;
    const bool dropped = dragging_;
    endDrag();
    // Releasing another button ends the drag without moving anything.
    if (dropped && release->button() == Qt::LeftButton) {
      moveEntry(from, gapAt(release->position().toPoint().y()));
    }
    return true;
  }
  default:
    return false;
  }
}

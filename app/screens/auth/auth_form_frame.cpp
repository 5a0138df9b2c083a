#include "screens/auth/auth_form_frame.h"

#include "core/theme/theme_tokens.h"
#include "widgets/card_frame.h"
#include "widgets/screen_size.h"
#include "widgets/window_width_tracker.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int cardPadding = auth_style::cardPadding;

CardMetrics cardMetrics() {
  CardMetrics metrics = CardMetrics::section(cardPadding);
  metrics.radius = theme::radii::dialog;
  return metrics;
}

// Without the card the column keeps its width and lies bare on the page background.
CardMetrics bareMetrics() {
  CardMetrics metrics;
  metrics.background = Qt::transparent;
  metrics.border = Qt::transparent;
  metrics.borderWidth = 0;
  metrics.shadowBlur = 0;
  metrics.shadowOffsetY = 0;
  metrics.padding = QMargins();
  return metrics;
}

} // namespace

AuthFormFrame::AuthFormFrame(QWidget *parent)
    : QScrollArea(parent), card_(new CardFrame(bareMetrics())),
      tracker_(new WindowWidthTracker(this)) {
  setObjectName(QStringLiteral("authFormScrollArea"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  auto *page = new QWidget();
  page->setObjectName(QStringLiteral("authFormPage"));
  auto *pageLayout = new QVBoxLayout(page);
  pageLayout->addStretch(1);
  auto *row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(card_, 0, Qt::AlignHCenter);
  pageLayout->addLayout(row);
  pageLayout->addStretch(1);

  card_->setObjectName(QStringLiteral("authCardFrame"));
  card_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  column_ = new QVBoxLayout(card_);
  column_->setSpacing(0);
  setWidget(page);
  viewport()->installEventFilter(this);
  card_->installEventFilter(this);

  connect(tracker_, &WindowWidthTracker::windowWidthChanged, this,
          [this](int width) { applyWindowWidth(width); });
  applyWindowWidth(tracker_->windowWidth());
}

void AuthFormFrame::applyWindowWidth(int width) {
  const bool card = width >= cardFromWindowWidth;
  // The page keeps the side padding of the window's class, so the column never touches the
  // window's edge.
  const int side = responsivePadding(screenSizeOf(double(width)));
  widget()->layout()->setContentsMargins(side, theme::spacing::xxl, side, theme::spacing::xxl);
  if (!applied_ || card != showsCard_) {
    applied_ = true;
    showsCard_ = card;
    card_->setMetrics(card ? cardMetrics() : bareMetrics());
    card_->setProperty("showsCard", card);
  }
  placeColumn();
}

// The column takes the page's width up to its cap; the card's padding and shadow room come on
// top of the cap, so the column itself is 440 wide at most with or without the card.
void AuthFormFrame::placeColumn() {
  const QMargins margins = widget()->layout()->contentsMargins();
  const QMargins room = card_->contentsMargins();
  const int available = viewport()->width() - margins.left() - margins.right();
  const int cap = columnMaxWidth + room.left() + room.right();
  const int width = qMax(0, qMin(cap, available));
  if (card_->width() != width || card_->minimumWidth() != width) {
    card_->setFixedWidth(width);
  }
  // Wrapped texts make the column's height depend on its width; asking for that height keeps
  // the page from squeezing the fields when the column is taller than the window.
  const int height = column_->totalHeightForWidth(width);
  if (height > 0 && card_->minimumHeight() != height) {
    card_->setMinimumHeight(height);
  }
}

bool AuthFormFrame::eventFilter(QObject *object, QEvent *event) {
  if ((object == viewport() && event->type() == QEvent::Resize) ||
      (object == card_ && event->type() == QEvent::LayoutRequest)) {
    placeColumn();
  }
  return QScrollArea::eventFilter(object, event);
}

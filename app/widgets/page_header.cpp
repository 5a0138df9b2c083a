/*
 * Lays out a title, a subtitle and action buttons, and changes between stacked and side by side as
 * the window width changes. arrange() picks the direction and records it in beside_;
 * keepTitleOnOneLine() then sets the title column's minimum width from it. That second step
 * depends on the texts and on the header's own width too, so the setters and resizeEvent run it
 * again.
 */
#include "widgets/page_header.h"

#include "core/theme/style_role.h"
#include "widgets/compact_button_theme.h"
#include "widgets/flow_layout.h"
#include "widgets/screen_size.h"
#include "widgets/window_width_tracker.h"

#include <QBoxLayout>
#include <QLabel>

PageHeader::PageHeader(const QString &title, const QString &subtitle,
                       const QList<QWidget *> &actions, QWidget *parent)
    : QWidget(parent), tracker_(new WindowWidthTracker(this)) {
  setObjectName(QStringLiteral("pageHeader"));

  titleColumn_ = new QWidget(this);
  titleColumn_->setObjectName(QStringLiteral("pageHeaderTitleColumn"));
  auto *column = new QVBoxLayout(titleColumn_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  title_ = new QLabel(title, titleColumn_);
  title_->setObjectName(QStringLiteral("pageHeaderTitleLabel"));
  setStyleRole(title_, theme::StyleRole::pageHeaderTitle);
  // Plain text shows a title holding markup such as "<b>" as typed, instead of as formatting.
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  subtitle_ = new QLabel(subtitle, titleColumn_);
  subtitle_->setObjectName(QStringLiteral("pageHeaderSubtitleLabel"));
  setStyleRole(subtitle_, theme::StyleRole::pageHeaderSubtitle);
  subtitle_->setTextFormat(Qt::PlainText);
  subtitle_->setWordWrap(true);
  subtitle_->setVisible(!subtitle.isEmpty());
  column->addWidget(title_);
  column->addWidget(subtitle_);

  // A header without actions keeps this direction and these margins, because arrange() returns
  // early for it.
  row_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
  row_->setContentsMargins(0, 0, 0, 16);
  row_->addWidget(titleColumn_, 1);

  if (!actions.isEmpty()) {
    actions_ = new CompactButtonTheme(this);
    actions_->setObjectName(QStringLiteral("pageHeaderActions"));
    auto *flow = new FlowLayout(actions_, 8, 8);
    for (QWidget *action : actions) {
      flow->addWidget(action);
    }
    row_->addWidget(actions_);
  }
  connect(tracker_, &WindowWidthTracker::windowWidthChanged, this, &PageHeader::arrange);
  arrange();
}

QWidget *PageHeader::actionsRow() const {
  return actions_;
}

void PageHeader::setTitle(const QString &title) {
  title_->setText(title);
  keepTitleOnOneLine();
}

void PageHeader::setSubtitle(const QString &subtitle) {
  subtitle_->setText(subtitle);
  // An empty subtitle is hidden, so it takes neither a line nor the column's spacing.
  subtitle_->setVisible(!subtitle.isEmpty());
  keepTitleOnOneLine();
}

void PageHeader::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  keepTitleOnOneLine();
}

void PageHeader::keepTitleOnOneLine() {
  // Stacked, the minimum goes back to 0; one left over from the wide layout could hold a narrow
  // window open.
  if (!actions_ || !beside_) {
    titleColumn_->setMinimumWidth(0);
    return;
  }
  // Beside the buttons the title and its subtitle keep the room of one line, up to half the
  // header: the buttons go on in a second row rather than break the words into a column.
  int oneLine = title_->fontMetrics().horizontalAdvance(title_->text());
  // isHidden() tells whether the subtitle itself was hidden; isVisible() would also be false while
  // the header is not yet on screen.
  if (!subtitle_->isHidden()) {
    oneLine = qMax(oneLine, subtitle_->fontMetrics().horizontalAdvance(subtitle_->text()));
  }
  // In a header 1000 wide, a text of 300 gets 302 and a text of 700 gets 500, where it wraps.
  const int room = qMin(oneLine + 2, width() / 2);
  if (titleColumn_->minimumWidth() != room) {
    titleColumn_->setMinimumWidth(room);
  }
}

void PageHeader::arrange() {
  if (!actions_) {
    return;
  }
  beside_ = !isCompact(screenSizeOf(this));
  if (beside_) {
    row_->setDirection(QBoxLayout::LeftToRight);
    row_->setSpacing(16);
    row_->setContentsMargins(0, 0, 0, 20);
    // The buttons keep to the top right at no more than their preferred width, and the title's
    // stretch takes the rest.
    row_->setAlignment(actions_, Qt::AlignTop | Qt::AlignRight);
    actions_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  } else {
    row_->setDirection(QBoxLayout::TopToBottom);
    row_->setSpacing(12);
    row_->setContentsMargins(0, 0, 0, 16);
    // Clearing the alignment lets the buttons span the full width, and height-for-width lets their
    // row grow taller as they wrap.
    row_->setAlignment(actions_, Qt::Alignment());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    actions_->setSizePolicy(policy);
  }
  keepTitleOnOneLine();
}

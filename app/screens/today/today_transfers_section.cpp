/*
 * Shows transfer activity under a foldable header with summary pills. update() stores the
 * transfers and the current time, toggle() stores the desk's choice to fold or unfold, and both
 * end in redraw(), which groups the transfers and derives pills, fold state and rows from the
 * groups. A row that opens the inbox leaves the section as inboxRequested.
 */
#include "screens/today/today_transfers_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/status_colors.h"
#include "screens/today/today_fold_header.h"
#include "screens/today/today_transfer_row.h"
#include "widgets/pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The header and rows sit closer to the panel's edge than other sections' content.
const QMargins smallInset(12, 8, 12, 8);

} // namespace

TodayTransfersSection::TodayTransfersSection(QWidget *parent)
    : TodayPanel(parent, smallInset),
      header_(new TodayFoldHeader(QStringLiteral("swap_horiz"), theme::status::brand, this)),
      pillBox_(new QWidget(header_)), body_(new QWidget(this)),
      rowsLayout_(new QVBoxLayout(body_)) {
  setObjectName(QStringLiteral("todayTransfersSection"));
  header_->setObjectName(QStringLiteral("todayTransfersHeader"));
  header_->setAccessibleName(QStringLiteral("Transferencias"));
  connect(header_, &TodayFoldHeader::toggleRequested, this, &TodayTransfersSection::toggle);
  QHBoxLayout *head = header_->content();
  auto *title = new QLabel(QStringLiteral("Transferencias"), header_);
  setTextStyle(title, theme::TextStyle::titleMedium);
  head->addWidget(title);
  auto *pillRow = new QHBoxLayout(pillBox_);
  pillRow->setContentsMargins(0, 0, 0, 0);
  pillRow->setSpacing(theme::spacing::xs);
  head->addWidget(pillBox_);
  head->addStretch(1);
  column()->setSpacing(0);
  column()->addWidget(header_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  column()->addWidget(body_);
  // Rows are matched by the line's key: a new key gets a row from the second function, and a known
  // one is refreshed by the third.
  rows_ = std::make_unique<KeyedList<today::TransferLine, TodayTransferRow>>(
      rowsLayout_, [](const today::TransferLine &line) { return line.key; },
      [this](const today::TransferLine &line) {
        auto *row = new TodayTransferRow(line, body_);
        // The flag is read at the click because setLine() may have changed the row's line since it
        // was created.
        connect(row, &TodayTransferRow::activated, this, [this, row] {
          if (row->line().opensInbox)
            emit inboxRequested();
        });
        return row;
      },
      [](TodayTransferRow *row, const today::TransferLine &line) { row->setLine(line); });
  hide();
}

void TodayTransfersSection::update(const QList<TransferActivityOut> &transfers,
                                   const QDateTime &now) {
  // The time is kept with the transfers so that toggle() can redraw the lines without a new one.
  transfers_ = transfers;
  now_ = now;
  redraw();
}

// Flips what is on screen, not the earlier choice, since the fold state may have come from the
// groups. redraw() then passes the choice to transfersExpanded().
void TodayTransfersSection::toggle() {
  expandChoice_ = !expanded_;
  redraw();
}

// Reads the rows from the layout, so they come in the order shown; items that are not transfer
// rows are skipped.
QList<TodayTransferRow *> TodayTransfersSection::rows() const {
  QList<TodayTransferRow *> shown;
  for (int i = 0; i < rowsLayout_->count(); ++i)
    if (auto *row = qobject_cast<TodayTransferRow *>(rowsLayout_->itemAt(i)->widget()))
      shown << row;
  return shown;
}

void TodayTransfersSection::redraw() {
  setVisible(!transfers_.isEmpty());
  const today::TransferGroups groups = today::groupTransfers(transfers_);
  expanded_ = today::transfersExpanded(groups, expandChoice_);
  const QList<today::TransferPill> values = today::transferPills(groups);
  // Pills are reused by position: going from three values to one deletes the last two, and
  // deleting a widget also takes it out of its layout. After both loops there is one pill per
  // value, which the indexing below relies on.
  while (pills_.size() > values.size())
    delete pills_.takeLast();
  while (pills_.size() < values.size()) {
    auto *pill = new Pill(QString(), QColor(), theme::pills::money, pillBox_);
    pill->setObjectName(QStringLiteral("todayTransfersPill"));
    pillBox_->layout()->addWidget(pill);
    pills_ << pill;
  }
  for (qsizetype i = 0; i < values.size(); ++i) {
    pills_[i]->setIconName(values[i].iconName);
    pills_[i]->setText(values[i].text);
    pills_[i]->setColor(theme::color(values[i].color));
  }
  header_->setOpen(expanded_);
  // Folding empties the list, so rows() returns nothing then, while the pills still sum up the
  // groups.
  rows_->setItems(expanded_ ? today::transferLines(groups, now_) : QList<today::TransferLine>{});
  body_->setVisible(expanded_);
}

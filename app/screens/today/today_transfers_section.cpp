#include "screens/today/today_transfers_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/status_colors.h"
#include "screens/today/today_activation.h"
#include "screens/today/today_money_pill.h"
#include "screens/today/today_transfer_row.h"
#include "widgets/icon_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The header and rows sit closer to the panel's edge than other sections' content.
const QMargins smallInset(12, 8, 12, 8);

TodayMoneyPill::Look pillLook(QRgb color) {
  return {theme::withAlpha(color, theme::status::tintOpacity), Qt::transparent, theme::color(color),
          theme::radii::full};
}

} // namespace

TodayTransfersSection::TodayTransfersSection(QWidget *parent)
    : TodayPanel(parent, smallInset), header_(new QWidget(this)), pillBox_(new QWidget(header_)),
      chevron_(new IconLabel(QStringLiteral("expand_more"), theme::sizes::icon,
                             theme::color(theme::colors::secondaryText), header_)),
      body_(new QWidget(this)), rowsLayout_(new QVBoxLayout(body_)) {
  setObjectName(QStringLiteral("todayTransfersSection"));
  header_->setObjectName(QStringLiteral("todayTransfersHeader"));
  header_->setCursor(Qt::PointingHandCursor);
  header_->setFocusPolicy(Qt::StrongFocus);
  header_->setAccessibleName(QStringLiteral("Transferencias"));
  header_->installEventFilter(this);
  auto *head = new QHBoxLayout(header_);
  head->setContentsMargins(0, theme::spacing::xs, 0, theme::spacing::xs);
  head->setSpacing(theme::spacing::sm);
  head->addWidget(new IconLabel(QStringLiteral("swap_horiz"), theme::sizes::smallIcon,
                                theme::color(theme::status::brand), header_));
  auto *title = new QLabel(QStringLiteral("Transferencias"), header_);
  setTextStyle(title, theme::TextStyle::titleMedium);
  head->addWidget(title);
  auto *pillRow = new QHBoxLayout(pillBox_);
  pillRow->setContentsMargins(0, 0, 0, 0);
  pillRow->setSpacing(theme::spacing::xs);
  head->addWidget(pillBox_);
  head->addStretch(1);
  head->addWidget(chevron_);
  column()->setSpacing(0);
  column()->addWidget(header_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  column()->addWidget(body_);
  rows_ = std::make_unique<KeyedList<today::TransferLine, TodayTransferRow>>(
      rowsLayout_, [](const today::TransferLine &line) { return line.key; },
      [this](const today::TransferLine &line) {
        auto *row = new TodayTransferRow(line, body_);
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
  transfers_ = transfers;
  now_ = now;
  redraw();
}

void TodayTransfersSection::toggle() {
  expandChoice_ = !expanded_;
  redraw();
}

QList<TodayTransferRow *> TodayTransfersSection::rows() const {
  QList<TodayTransferRow *> shown;
  for (int i = 0; i < rowsLayout_->count(); ++i)
    if (auto *row = qobject_cast<TodayTransferRow *>(rowsLayout_->itemAt(i)->widget()))
      shown << row;
  return shown;
}

bool TodayTransfersSection::eventFilter(QObject *watched, QEvent *event) {
  if (watched == header_ && today::isActivation(header_, event)) {
    toggle();
    return true;
  }
  return TodayPanel::eventFilter(watched, event);
}

void TodayTransfersSection::redraw() {
  setVisible(!transfers_.isEmpty());
  const today::TransferGroups groups = today::groupTransfers(transfers_);
  expanded_ = today::transfersExpanded(groups, expandChoice_);
  const QList<today::TransferPill> values = today::transferPills(groups);
  while (pills_.size() > values.size())
    delete pills_.takeLast();
  while (pills_.size() < values.size()) {
    auto *pill = new TodayMoneyPill(pillBox_);
    pill->setObjectName(QStringLiteral("todayTransfersPill"));
    pillBox_->layout()->addWidget(pill);
    pills_ << pill;
  }
  for (qsizetype i = 0; i < values.size(); ++i)
    pills_[i]->setValues(values[i].iconName, QString(), values[i].text, pillLook(values[i].color));
  chevron_->setIconName(expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
  header_->setAccessibleDescription(expanded_ ? QStringLiteral("Abierto")
                                              : QStringLiteral("Cerrado"));
  rows_->setItems(expanded_ ? today::transferLines(groups, now_) : QList<today::TransferLine>{});
  body_->setVisible(expanded_);
}

/*
 * Shows the day's cash summary as loading, data or failure. Each change of content goes through
 * update, which picks the face that stands for the total and then brings both chip rows to the
 * summary; an absent summary counts as an empty one, so the chips disappear. The constructor ends
 * by calling it without a summary, so the section starts out loading.
 */
#include "screens/today/today_cash_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/status_colors.h"
#include "core/theme/style_role.h"
#include "widgets/async_content.h"
#include "widgets/flow_layout.h"
#include "widgets/icon_badge.h"
#include "widgets/pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A chip that stands out takes the brand's tint and border; the others sit on the page's
// background, bordered like a field.
void paintChip(Pill *chip, bool highlighted) {
  if (highlighted) {
    chip->setColor(theme::color(theme::status::brand));
    chip->setFill(theme::withAlpha(theme::status::brand, theme::status::tintOpacity),
                  theme::color(theme::status::brand));
    return;
  }
  chip->setColor(theme::color(theme::colors::onSurface));
  chip->setFill(theme::color(theme::colors::pageBackground), theme::color(theme::colors::outline));
}

// Brings a row of chips to the values, reusing the chips it already has.
void syncChips(QWidget *row, QList<Pill *> &chips, const QList<today::MoneyChipValue> &values,
               const QString &objectName) {
  // Chips are matched by position, not by label. With three chips and two values the last chip is
  // deleted, which also takes it out of the layout, and the first two are rewritten below.
  while (chips.size() > values.size())
    delete chips.takeLast();
  while (chips.size() < values.size()) {
    auto *chip = new Pill(QString(), QColor(), theme::pills::moneyChip, row);
    chip->setObjectName(objectName);
    row->layout()->addWidget(chip);
    chips << chip;
  }
  // Each chip is repainted, since a reused one may still carry the highlight of the value it
  // showed before.
  for (qsizetype i = 0; i < values.size(); ++i) {
    chips[i]->setLead(values[i].label);
    chips[i]->setText(values[i].amount);
    paintChip(chips[i], values[i].highlighted);
  }
  row->setVisible(!values.isEmpty());
}

// The row starts hidden and syncChips shows it once there are values, so an empty row leaves no
// gap in the column.
QWidget *chipRow(QWidget *parent) {
  auto *row = new QWidget(parent);
  new FlowLayout(row, theme::spacing::sm, theme::spacing::sm);
  row->layout()->setContentsMargins(0, 0, 0, 0);
  row->hide();
  return row;
}

} // namespace

TodayCashSection::TodayCashSection(QWidget *parent)
    : TodayPanel(parent), total_(new QLabel()), methodRow_(chipRow(this)),
      purposeRow_(chipRow(this)) {
  setObjectName(QStringLiteral("todayCashSection"));
  auto *head = new QHBoxLayout();
  head->setSpacing(theme::spacing::md);
  head->addWidget(
      new IconBadge(QStringLiteral("payments"), theme::color(theme::status::brand), 44, this));
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  auto *caption = new QLabel(QStringLiteral("Caja del día"), this);
  setTextStyle(caption, theme::TextStyle::labelLarge);
  setMuted(caption);
  texts->addWidget(caption);
  total_->setObjectName(QStringLiteral("todayCashTotal"));
  setStyleRole(total_, theme::StyleRole::cardAmount);
  total_->setTextFormat(Qt::PlainText);
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("todayCashLoading");
  faces.failure.objectName = QStringLiteral("todayCashLoadFailed");
  faces.retryObjectName = QStringLiteral("todayCashRetryButton");
  // The total enters the layout through AsyncContent, not directly, so that the loading and
  // failure faces can take its place. It must exist before the closing update, which calls
  // showFace on it.
  faces_ = new AsyncContent(total_, AsyncContent::Size::section, faces, this);
  texts->addWidget(faces_);
  head->addLayout(texts, 1);
  column()->addLayout(head);
  column()->addWidget(methodRow_);
  column()->addWidget(purposeRow_);
  update(std::nullopt);
}

// The order matters: update clears the total and the chips but also selects the data face, so the
// error face has to be chosen after it.
void TodayCashSection::showFailure(const QString &text) {
  update(today::CashSummary{});
  faces_->showFace(AsyncContent::Phase::error, text);
}

void TodayCashSection::setOnRetry(std::function<void()> retry) {
  faces_->setOnRetry(std::move(retry));
}

void TodayCashSection::update(const std::optional<today::CashSummary> &summary) {
  faces_->showFace(summary ? AsyncContent::Phase::data : AsyncContent::Phase::loading);
  const today::CashSummary shown = summary.value_or(today::CashSummary{});
  total_->setText(shown.total);
  syncChips(methodRow_, methodChips_, shown.byMethod, QStringLiteral("todayCashMethodChip"));
  syncChips(purposeRow_, purposeChips_, shown.byPurpose, QStringLiteral("todayCashPurposeChip"));
}

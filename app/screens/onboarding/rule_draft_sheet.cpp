#include "screens/onboarding/rule_draft_sheet.h"

#include "core/theme/theme_tokens.h"
#include "screens/auth/auth_error_panel.h"
#include "screens/courts/court_time.h"
#include "screens/onboarding/draft_sheet.h"
#include "screens/schedule/schedule_days.h"
#include "widgets/date_time_pickers.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/value_drop_down.h"
#include "widgets/value_tile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QList<ValueDropDown::Choice> dayChoices() {
  QList<ValueDropDown::Choice> choices;
  for (int day = 0; day < 7; ++day) {
    choices.append({day, scheduleDayName(day)});
  }
  return choices;
}

} // namespace

RuleDraftSheet::RuleDraftSheet(std::function<void(const DraftRule &)> onAdd, QWidget *parent)
    : QWidget(parent), onAdd_(std::move(onAdd)) {
  setObjectName(QStringLiteral("ruleDraftSheet"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::lg);

  dayBox_ = new ValueDropDown(QStringLiteral("Día"), dayChoices(), this);
  dayBox_->setObjectName(QStringLiteral("dayDropDown"));
  dayBox_->setValue(0);
  column->addWidget(dayBox_);

  auto *times = new QHBoxLayout();
  times->setSpacing(theme::spacing::md);
  fromTile_ = new ValueTile(QStringLiteral("Desde"), QStringLiteral("schedule"), this);
  fromTile_->setObjectName(QStringLiteral("fromTimeTile"));
  connect(fromTile_, &QPushButton::clicked, this, [this] { pickTime(true); });
  toTile_ = new ValueTile(QStringLiteral("Hasta"), QStringLiteral("schedule"), this);
  toTile_->setObjectName(QStringLiteral("toTimeTile"));
  connect(toTile_, &QPushButton::clicked, this, [this] { pickTime(false); });
  times->addWidget(fromTile_, 1);
  times->addWidget(toTile_, 1);
  column->addLayout(times);

  priceField_ = new MoneyField(QStringLiteral("Precio"), QStringLiteral("Ej: 8.000"), QString(),
                               QStringLiteral("ARS"), {}, this);
  priceField_->setObjectName(QStringLiteral("rulePriceMoneyField"));
  column->addWidget(priceField_);

  errorPanel_ = new AuthErrorPanel(this);
  errorPanel_->setObjectName(QStringLiteral("ruleErrorPanel"));
  column->addWidget(errorPanel_);

  addButton_ = filledButton(QStringLiteral("Agregar"), QStringLiteral("addRuleButton"), this);
  connect(addButton_, &QPushButton::clicked, this, [this] { add(); });
  column->addWidget(addButton_);
  showTimes();
}

std::optional<DraftRule> RuleDraftSheet::draft() const {
  const std::optional<qint64> pesos = parseMoneyField(*priceField_);
  if (!pesos) {
    return std::nullopt;
  }
  bool whole = false;
  const int day = dayBox_->value().toInt(&whole);
  return DraftRule{
      .day = whole ? day : 0, .start = start_, .end = end_, .priceCents = *pesos * 100};
}

void RuleDraftSheet::pickTime(bool start) {
  const QTime initial = start ? start_ : end_;
  runAction(
      this, picking_, [this, initial] { return ::pickTime(this, initial); },
      [this, start](const std::optional<QTime> &picked) {
        if (picked) {
          (start ? start_ : end_) = *picked;
          showTimes();
        }
      },
      [](const ActionFailure &) {});
}

void RuleDraftSheet::add() {
  const std::optional<DraftRule> band = draft();
  if (!band) {
    return;
  }
  // A band may end at the midnight that closes its day, never before it starts.
  if (band->start.hour() * 60 + band->start.minute() >= endMinuteOfDay(band->end)) {
    errorPanel_->update(QStringLiteral("La hora de fin debe ser mayor que la de inicio."));
    return;
  }
  onAdd_(*band);
}

void RuleDraftSheet::showTimes() {
  fromTile_->setValue(courtTimeText(start_));
  toTile_->setValue(courtTimeText(end_));
  errorPanel_->update(std::nullopt);
}

QCoro::Task<std::optional<DraftRule>> showRuleDraftSheet(QWidget *anchor) {
  const auto build = [](const DraftSheetFinish &finish) -> QWidget * {
    return new RuleDraftSheet(
        [finish](const DraftRule &band) { finish(QVariant::fromValue(band)); });
  };
  QCoro::Task<QVariant> showing =
      showDraftSheet(anchor, QStringLiteral("Nueva regla de precio"), build);
  const QVariant result = co_await std::move(showing);
  if (result.metaType() != QMetaType::fromType<DraftRule>()) {
    co_return std::nullopt;
  }
  co_return result.value<DraftRule>();
}

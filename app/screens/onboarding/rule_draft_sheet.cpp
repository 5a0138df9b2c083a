/*
 * Shows a small form for one price band and returns the band to whoever awaits it. draft() reads
 * the fields, add() checks the time order and passes a good band to onAdd_, and
 * showRuleDraftSheet() wires that callback to the sheet's finish function. The band then travels
 * through a QVariant and comes back as the coroutine's result. A band refused for its times leaves
 * an error in the form, which the next time edit clears.
 */
#include "screens/onboarding/rule_draft_sheet.h"

#include "core/theme/theme_tokens.h"
#include "screens/common/auth_error_panel.h"
#include "screens/common/court_time.h"
#include "screens/common/schedule_days.h"
#include "screens/onboarding/draft_sheet.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/time_row.h"
#include "widgets/value_drop_down.h"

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
  // onEdited uses errorPanel_, which is created further down, so a tile must not report an edit
  // before the constructor gets there.
  const auto timeTile = [this](const QString &title, const QString &objectName,
                               const QTime &initial) {
    auto *tile = new TimeRow(
        TimeRow::Spec{.title = title,
                      .objectName = objectName,
                      .look = TimeRow::Look::tile,
                      .onEdited = [this](const QTime &) { errorPanel_->update(std::nullopt); },
                      .canPick = {},
                      .picking = &picking_,
                      .onPickFailed = {}},
        this);
    tile->setTime(initial);
    return tile;
  };
  fromTile_ = timeTile(QStringLiteral("Desde"), QStringLiteral("fromTimeTile"), QTime(8, 0));
  toTile_ = timeTile(QStringLiteral("Hasta"), QStringLiteral("toTimeTile"), QTime(23, 0));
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
  errorPanel_->update(std::nullopt);
}

std::optional<DraftRule> RuleDraftSheet::draft() const {
  const std::optional<qint64> cents = priceField_->cents();
  // Only a missing amount gives none here; the order of the times is left to add().
  if (!cents) {
    return std::nullopt;
  }
  bool whole = false;
  const int day = dayBox_->value().toInt(&whole);
  // A value that does not convert to a number falls back to day 0.
  return DraftRule{.day = whole ? day : 0,
                   .start = fromTile_->time(),
                   .end = toTile_->time(),
                   .priceCents = *cents};
}

void RuleDraftSheet::add() {
  const std::optional<DraftRule> band = draft();
  // Without a price the click adds nothing and sets no message.
  if (!band) {
    return;
  }
  // A band may end at the midnight that closes its day, never before it starts.
  if (band->start.hour() * 60 + band->start.minute() >= endMinuteOfDay(band->end)) {
    // Equal times are refused too: 08:00 to 08:00 compares 480 with 480. From 22:00 to 00:00
    // compares 1320 with 1440 and passes.
    errorPanel_->update(QStringLiteral("La hora de fin debe ser mayor que la de inicio."));
    return;
  }
  onAdd_(*band);
}

QCoro::Task<std::optional<DraftRule>> showRuleDraftSheet(QWidget *anchor) {
  const auto build = [](const DraftSheetFinish &finish) -> QWidget * {
    // finish is captured by value, as the callback runs long after this builder has returned.
    return new RuleDraftSheet(
        [finish](const DraftRule &band) { finish(QVariant::fromValue(band)); });
  };
  QCoro::Task<QVariant> showing =
      showDraftSheet(anchor, QStringLiteral("Nueva regla de precio"), build);
  const QVariant result = co_await std::move(showing);
  // Dismissal is told apart by type: value<DraftRule>() on an empty QVariant would yield a default
  // band that looks like a real one.
  if (result.metaType() != QMetaType::fromType<DraftRule>()) {
    co_return std::nullopt;
  }
  co_return result.value<DraftRule>();
}

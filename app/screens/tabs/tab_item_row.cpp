/*
 * Builds the row's widgets once and then refreshes their texts and button in place, so the same
 * row can be fed new data. The constructor fixes layout, style and the removal callback; both
 * labels stay empty until update runs. The row keeps no item, so what a click takes off depends
 * only on the callback.
 */
#include "screens/tabs/tab_item_row.h"

#include "core/format/money_format.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "screens/tabs/tab_detail_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

TabItemRow::TabItemRow(std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent), name_(new QLabel(this)), amount_(new QLabel(this)),
      remove_(new QToolButton(this)) {
  setObjectName(QStringLiteral("tabItemRow"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, theme::spacing::sm, 0, theme::spacing::sm);
  row->setSpacing(theme::spacing::sm);
  name_->setObjectName(QStringLiteral("itemNameLabel"));
  // Left to itself a QLabel guesses the format, and a name holding tags would be drawn as markup.
  name_->setTextFormat(Qt::PlainText);
  name_->setWordWrap(true);
  amount_->setObjectName(QStringLiteral("itemAmountLabel"));
  row->addWidget(name_, 1);
  row->addWidget(amount_, 0, Qt::AlignVCenter);
  remove_->setObjectName(QStringLiteral("removeItemButton"));
  setKind(remove_, theme::ButtonKind::icon);
  remove_->setToolTip(QStringLiteral("Quitar"));
  remove_->setAccessibleName(QStringLiteral("Quitar"));
  remove_->setIcon(materialIcon(QStringLiteral("close")));
  remove_->setIconSize(QSize(theme::sizes::icon, theme::sizes::icon));
  remove_->setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
  remove_->setCursor(Qt::PointingHandCursor);
  connect(remove_, &QToolButton::clicked, this, std::move(onRemove));
  row->addWidget(remove_, 0, Qt::AlignVCenter);
}

void TabItemRow::update(const TabItemOut &item, const QString &currency, bool removable,
                        bool enabled) {
  name_->setText(itemLabel(item));
  amount_->setText(formatMoneyCents(item.lineTotalCents, currency));
  // A hidden cross gives its width to the name, while a disabled one keeps its place.
  remove_->setVisible(removable);
  remove_->setEnabled(enabled);
}

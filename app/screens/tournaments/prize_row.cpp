/*
 * Builds the row from three children laid side by side: a drop-down for the placement, a text
 * field for the prize and an icon button to take the row out. Nothing is connected here and
 * `index` is not set, so the owner has to do both, reaching the three widgets through their
 * getters.
 */
#include "screens/tournaments/prize_row.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QHBoxLayout>
#include <QToolButton>

PrizeRow::PrizeRow(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("prizeRow"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::sm);
  placement_ =
      new ValueDropDown(QStringLiteral("Puesto"),
                        setup_parts::numberChoices(setup_parts::oneTo(3),
                                                   setup_parts::numberThen(QStringLiteral("°"))));
  placement_->setObjectName(QStringLiteral("prizePlacementDropDown"));
  // Stretch 1 here against 3 for the description gives the drop-down about a quarter of the width
  // the two share; the button has stretch 0 and a fixed size.
  row->addWidget(placement_, 1);
  description_ = new TextField(QStringLiteral("Premio"));
  description_->setObjectName(QStringLiteral("prizeDescriptionTextField"));
  description_->setAccessibleName(description_->label());
  description_->setHint(QStringLiteral("Ej: Trofeo + $10.000"));
  row->addWidget(description_, 3);
  remove_ = new QToolButton();
  remove_->setObjectName(QStringLiteral("removePrizeButton"));
  remove_->setIcon(materialIcon(QStringLiteral("close"), theme::color(theme::colors::error)));
  remove_->setIconSize(QSize(theme::sizes::icon, theme::sizes::icon));
  remove_->setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
  remove_->setToolTip(QStringLiteral("Quitar"));
  // The button carries only an icon, so assistive tools need this name to announce it.
  remove_->setAccessibleName(QStringLiteral("Quitar"));
  setKind(remove_, theme::ButtonKind::icon);
  row->addWidget(remove_, 0, Qt::AlignVCenter);
}

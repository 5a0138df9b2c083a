#include "widgets/collapsible_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"

#include <QToolButton>
#include <QVBoxLayout>

CollapsibleSection::CollapsibleSection(const QString &title, QWidget *content, bool expanded,
                                       QWidget *parent)
    : QWidget(parent), content_(content) {
  setObjectName(QStringLiteral("collapsibleSection"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  header_ = new QToolButton(this);
  header_->setObjectName(QStringLiteral("collapsibleSectionHeaderButton"));
  setKind(header_, theme::ButtonKind::icon);
  header_->setText(title);
  header_->setAccessibleName(title);
  header_->setCheckable(true);
  header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  header_->setLayoutDirection(Qt::RightToLeft);
  header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  header_->setCursor(Qt::PointingHandCursor);
  QFont f = header_->font();
  f.setPixelSize(16);
  f.setWeight(QFont::DemiBold);
  header_->setFont(f);
  column->addWidget(header_);
  if (content_) {
    content_->setParent(this);
    column->addWidget(content_);
  }
  connect(header_, &QToolButton::toggled, this, [this](bool on) {
    header_->setIcon(
        materialIcon(on ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                     theme::color(theme::colors::secondaryText)));
    if (content_) {
      content_->setVisible(on);
    }
    emit expandedChanged(on);
  });
  header_->setChecked(!expanded);
  header_->setChecked(expanded);
}

bool CollapsibleSection::isExpanded() const {
  return header_->isChecked();
}
void CollapsibleSection::setExpanded(bool expanded) {
  header_->setChecked(expanded);
}

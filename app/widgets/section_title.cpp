/*
 * Lays out a heading as one row of icon, title and optional trailing widget, and passes later
 * changes straight to the icon or label that holds the value.
 */
#include "widgets/section_title.h"

#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>

SectionTitle::SectionTitle(const QString &iconName, const QString &title, QWidget *trailing,
                           QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("sectionTitle"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 12);
  row->setSpacing(8);
  icon_ = new IconLabel(iconName, 20, theme::color(theme::colors::primary), this);
  title_ = new QLabel(title, this);
  title_->setObjectName(QStringLiteral("sectionTitleLabel"));
  setStyleRole(title_, theme::StyleRole::sectionTitle);
  // Plain text keeps a title with angle brackets from being read as markup.
  title_->setTextFormat(Qt::PlainText);
  row->addWidget(icon_);
  // The title takes the spare width, so the trailing widget ends at the right edge.
  row->addWidget(title_, 1);
  if (trailing) {
    row->addWidget(trailing);
  }
}

void SectionTitle::setTitle(const QString &title) {
  title_->setText(title);
}

void SectionTitle::setIconName(const QString &iconName) {
  icon_->setIconName(iconName);
}

QString SectionTitle::iconName() const {
  return icon_->iconName();
}

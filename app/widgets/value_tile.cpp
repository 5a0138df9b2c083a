/*
 * Lays out a push button from child widgets instead of the button's own text and icon: title above
 * value on the left, icon at the end. Only the value changes after construction, through
 * setValue(), which also passes it on to assistive tools.
 */
#include "widgets/value_tile.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ValueTile::ValueTile(const QString &title, const QString &iconName, QWidget *parent)
    : QPushButton(parent) {
  setProperty("listTile", true);
  setAccessibleName(title);
  setCursor(Qt::PointingHandCursor);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(theme::spacing::lg, theme::spacing::sm, theme::spacing::lg,
                          theme::spacing::sm);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  auto *name = new QLabel(title, this);
  setTextStyle(name, theme::TextStyle::bodyMedium);
  setMuted(name);
  value_ = new QLabel(this);
  value_->setObjectName(QStringLiteral("valueTileValue"));
  setTextStyle(value_, theme::TextStyle::titleMedium);
  texts->addWidget(name);
  texts->addWidget(value_);
  auto *icon = new IconLabel(iconName, theme::sizes::smallIcon,
                             theme::color(theme::colors::secondaryText), this);
  // The children cover most of the button; letting mouse events through them makes a press on a
  // label or the icon reach the button. The casts give the list one common type.
  for (QWidget *part : {static_cast<QWidget *>(name), static_cast<QWidget *>(value_),
                        static_cast<QWidget *>(icon)}) {
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // The texts take all the spare width, which pushes the icon to the far edge.
  row->addLayout(texts, 1);
  row->addWidget(icon);
  // Two lines: the height of a field and a little more.
  setMinimumHeight(theme::sizes::fieldHeight + theme::spacing::lg);
}

void ValueTile::setValue(const QString &value) {
  value_->setText(value);
  // The title stays the accessible name, so the value goes into the description and both can be
  // read out.
  setAccessibleDescription(value);
}

QString ValueTile::value() const {
  return value_->text();
}

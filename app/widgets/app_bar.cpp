/*
 * Builds a page's top bar as a single row: buttons at the start, a column with the title and an
 * optional subtitle, a filler, then actions and other widgets in the order they were added. The
 * title and the filler trade places as the part that stretches, depending on whether there is a
 * title. Whether content is scrolled under the bar is kept as a dynamic property and not in a
 * field, so setScrolledUnder and isScrolledUnder must use the same name.
 */
#include "widgets/app_bar.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

AppBar::AppBar(const QString &title, QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("appBar"));
  setProperty("appBar", true);
  setAttribute(Qt::WA_StyledBackground, true);
  setFixedHeight(theme::sizes::appBarHeight);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(theme::spacing::xs, 0, theme::spacing::xs, 0);
  row_->setSpacing(theme::spacing::xs);

  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("appBarTitleLabel"));
  setStyleRole(title_, theme::StyleRole::appBarTitle);
  // Without this QLabel guesses the format, and a title that contains markup would be rendered as
  // rich text.
  title_->setTextFormat(Qt::PlainText);
  QFont titleFont = title_->font();
  titleFont.setLetterSpacing(QFont::AbsoluteSpacing, theme::appBar::titleLetterSpacing);
  title_->setFont(titleFont);
  row_->addSpacing(theme::spacing::md);
  auto *titles = new QVBoxLayout();
  titles->setContentsMargins(0, 0, 0, 0);
  titles->setSpacing(0);
  titles->addWidget(title_);
  row_->addLayout(titles, 1);
  titles_ = titles;
  // Takes the title's room when there is no title, so the buttons stay at the ends.
  filler_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  row_->addItem(filler_);
  // Comes last because setTitle uses the label, the filler and the row.
  setTitle(title);
}

void AppBar::setTitle(const QString &title) {
  title_->setText(title);
  title_->setVisible(!title.isEmpty());
  filler_->changeSize(0, 0, title.isEmpty() ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                      QSizePolicy::Minimum);
  // A spacer does not tell its layout that changeSize was called; without this the row could keep
  // the old sizes.
  row_->invalidate();
  // An untitled bar still gets a name for screen readers.
  setAccessibleName(title.isEmpty() ? QStringLiteral("Barra superior") : title);
}

void AppBar::setSubtitle(const QString &subtitle) {
  // The label is made for the first non-empty subtitle, so subtitleLabel() is null until then.
  // Later an empty text only hides it, and it is reused.
  if (!subtitle_) {
    if (subtitle.isEmpty()) {
      return;
    }
    subtitle_ = new ElidedLabel(this);
    subtitle_->setObjectName(QStringLiteral("appBarSubtitleLabel"));
    subtitle_->setTextFormat(Qt::PlainText);
    setTextStyle(subtitle_, theme::TextStyle::bodySmall);
    titles_->addWidget(subtitle_);
  }
  subtitle_->setFullText(subtitle);
  // The label may cut the text short, so the tooltip carries all of it.
  subtitle_->setToolTip(subtitle);
  subtitle_->setVisible(!subtitle.isEmpty());
}

QString AppBar::title() const {
  return title_->text();
}

QToolButton *AppBar::iconButton(const QString &iconName, const QString &tooltip,
                                const QString &objectName, const std::function<void()> &onClick) {
  auto *button = new QToolButton(this);
  button->setObjectName(objectName);
  setKind(button, theme::ButtonKind::icon);
  button->setIcon(materialIcon(iconName));
  button->setIconSize(QSize(theme::sizes::icon, theme::sizes::icon));
  button->setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
  button->setToolTip(tooltip);
  button->setAccessibleName(tooltip);
  button->setCursor(Qt::PointingHandCursor);
  // Calling an empty std::function throws, so a button without an action is left unconnected.
  if (onClick) {
    connect(button, &QToolButton::clicked, this, onClick);
  }
  return button;
}

QToolButton *AppBar::setLeading(const QString &iconName, const QString &tooltip,
                                const QString &objectName, const std::function<void()> &onClick) {
  // Deleting the old button also takes it out of the row, and does nothing on the first call.
  // Pointers returned by earlier calls are invalid from here on.
  delete leading_;
  leading_ = iconButton(iconName, tooltip, objectName, onClick);
  row_->insertWidget(0, leading_, 0, Qt::AlignVCenter);
  return leading_;
}

void AppBar::addFirst(QWidget *widget) {
  widget->setParent(this);
  // setLeading also inserts at position 0, so whichever is called last stands first: call this one
  // after setLeading to keep the widget ahead of the button.
  row_->insertWidget(0, widget);
}

QToolButton *AppBar::addAction(const QString &iconName, const QString &tooltip,
                               const QString &objectName, const std::function<void()> &onClick) {
  QToolButton *button = iconButton(iconName, tooltip, objectName, onClick);
  row_->addWidget(button, 0, Qt::AlignVCenter);
  return button;
}

void AppBar::addTrailing(QWidget *widget) {
  widget->setParent(this);
  row_->addWidget(widget, 0, Qt::AlignVCenter);
}

void AppBar::setScrolledUnder(bool scrolledUnder) {
  setStyleProperty(this, "scrolledUnder", scrolledUnder);
}

bool AppBar::isScrolledUnder() const {
  return property("scrolledUnder").toBool();
}

void AppBar::followScroll(QScrollArea *area) {
  QScrollBar *bar = area->verticalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, [this](int value) { setScrolledUnder(value > 0); });
  // valueChanged reports only later moves, so an area that is already scrolled is read once here.
  setScrolledUnder(bar->value() > 0);
}

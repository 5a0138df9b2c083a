/*
 * Draws a list row as a card with a painted badge, two lines of text and something at the end, and
 * turns clicks and keys into a call to onOpen_. Whether onOpen_ holds a function is settled at
 * construction and decides the chevron, the hand cursor, the keyboard focus and the event
 * handling. After that the owner pushes values in through the setters; the badge keeps its own
 * copies and repaints itself from them.
 */
#include "screens/classes/class_list_row.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

// The round badge at the start of a row: a few bold letters, or an icon, in its colour on the
// same colour faint.
class RowBadge : public QWidget {
public:
  explicit RowBadge(QWidget *parent) : QWidget(parent) {
    setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
  }

  void set(const QString &text, const QString &iconName, const QColor &color) {
    text_ = text;
    iconName_ = iconName;
    color_ = color;
    update();
  }
  const QString &text() const { return text_; }
  const QColor &color() const { return color_; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The copy alone gets the 12% alpha; color_ keeps its own for the letters or the icon drawn
    // over the circle.
    QColor tint = color_;
    tint.setAlphaF(0.12f);
    p.setBrush(tint);
    p.drawEllipse(rect());
    p.setPen(color_);
    // Letters win over the icon when both are set; with neither, only the tinted circle is left.
    if (!text_.isEmpty()) {
      QFont font = theme::font(theme::TextStyle::labelLarge);
      font.setWeight(QFont::Bold);
      p.setFont(font);
      p.drawText(rect(), Qt::AlignCenter, text_);
    } else if (!iconName_.isEmpty()) {
      p.setFont(materialIconFont(theme::sizes::smallIcon));
      p.drawText(rect(), Qt::AlignCenter, materialIconText(iconName_));
    }
  }

private:
  QString text_;
  QString iconName_;
  QColor color_ = theme::color(theme::colors::primary);
};

ClassListRow::ClassListRow(std::function<void()> onOpen, QWidget *parent)
    : CardFrame(CardMetrics(), parent), onOpen_(std::move(onOpen)) {
  setObjectName(QStringLiteral("classListRow"));
  row_ = new QHBoxLayout(this);
  row_->setSpacing(theme::spacing::md);
  badge_ = new RowBadge(this);
  row_->addWidget(badge_, 0, Qt::AlignVCenter);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("rowTitleLabel"));
  // Plain text, so that a name holding angle brackets is shown as typed instead of being read as
  // markup.
  title_->setTextFormat(Qt::PlainText);
  setTextStyle(title_, theme::TextStyle::titleSmall);
  subtitle_ = new QLabel(this);
  subtitle_->setObjectName(QStringLiteral("rowSubtitleLabel"));
  subtitle_->setTextFormat(Qt::PlainText);
  subtitle_->setWordWrap(true);
  setTextStyle(subtitle_, theme::TextStyle::bodySmall);
  setMuted(subtitle_);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  row_->addLayout(texts, 1);
  trailing_ = new IconLabel(QStringLiteral("chevron_right"), theme::sizes::icon,
                            theme::color(theme::colors::hint), this);
  // The chevron is built even for a row that opens nothing, because setTrailing() needs a widget
  // in that place to swap out.
  trailing_->setVisible(static_cast<bool>(onOpen_));
  row_->addWidget(trailing_, 0, Qt::AlignVCenter);
  if (onOpen_) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(QStringLiteral("Abrir"));
  }
}

void ClassListRow::setTexts(const QString &title, const QString &subtitle) {
  title_->setText(title);
  subtitle_->setText(subtitle);
  // A hidden label takes no room in the layout, so a row without a subtitle keeps no gap under its
  // title.
  subtitle_->setVisible(!subtitle.isEmpty());
  setAccessibleName(title);
}

void ClassListRow::setBadge(const QString &text, const QString &iconName, const QColor &color) {
  badge_->set(text, iconName, color);
}

void ClassListRow::setTrailing(QWidget *widget) {
  // The swap comes first, while the old widget is still in the layout; deleteLater() then removes
  // it once control is back in the event loop. The row takes `widget` over as its child, so a
  // later call deletes it in turn.
  row_->replaceWidget(trailing_, widget);
  trailing_->deleteLater();
  trailing_ = widget;
  widget->show();
}

QString ClassListRow::badgeText() const {
  return badge_->text();
}

QColor ClassListRow::badgeColor() const {
  return badge_->color();
}

void ClassListRow::mouseReleaseEvent(QMouseEvent *event) {
  // A press dragged off the row and released outside it opens nothing, and a row without onOpen_
  // leaves the release to CardFrame.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      onOpen_) {
    onOpen_();
    return;
  }
  CardFrame::mouseReleaseEvent(event);
}

void ClassListRow::keyPressEvent(QKeyEvent *event) {
  if (onOpen_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                  event->key() == Qt::Key_Space)) {
    onOpen_();
    return;
  }
  CardFrame::keyPressEvent(event);
}

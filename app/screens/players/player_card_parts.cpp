/*
 * Builds the shared pieces of the player's cards: a framed card with a vertical column, a painted
 * figure tile, a row of label and value, and a divider. The card and the row leave their look to
 * child widgets in layouts, while the tile has no children and draws itself. Everything the tile
 * shows comes from the values stored by setValues(), which both the size hint and the painting
 * read. Those two add up the same heights, so a change to one must be made in the other.
 */
#include "screens/players/player_card_parts.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/player_colors.h"
#include "screens/players/players_style.h"
#include "widgets/icon_label.h"
#include "widgets/section_title.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Starts from the section preset with the player's padding, then replaces the radius and the
// shadow colour; other metrics stay as the preset has them.
CardMetrics playerCardMetrics() {
  CardMetrics metrics = CardMetrics::section(players_style::cardPadding);
  metrics.radius = players_style::cardRadius;
  metrics.shadowColor = theme::color(theme::player::cardShadow);
  return metrics;
}

// Shared by sizeHint() and paintEvent(), so the room reserved for a caption is the room it is
// painted in.
constexpr int captionLines = 2;

} // namespace

// The heading, when there is one, is the first item of the column, so whatever a subclass adds
// through column() lands below it.
PlayerCard::PlayerCard(const QString &iconName, const QString &title, QWidget *trailing,
                       QWidget *parent)
    : CardFrame(playerCardMetrics(), parent), column_(new QVBoxLayout(this)) {
  // Maximum makes the size hint the upper limit of the height: spare room in the page goes
  // elsewhere and does not stretch the card.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  column_->setSpacing(theme::spacing::sm);
  if (!title.isEmpty()) {
    auto *heading = new SectionTitle(iconName, title, trailing);
    column_->addWidget(heading);
  }
}

MetricTile::MetricTile(const MetricTileValues &values, QWidget *parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setValues(values);
}

// The texts are painted, not held in labels, so the accessible name is put together here: label
// "Partidos", value "12" and caption "este mes" give "Partidos: 12, este mes". updateGeometry() is
// needed beside update() because gaining or losing a caption changes the height of the hint.
void MetricTile::setValues(const MetricTileValues &values) {
  values_ = values;
  QString spoken = values_.label + QStringLiteral(": ") + values_.value;
  if (values_.caption) {
    spoken += QStringLiteral(", ") + *values_.caption;
  }
  setAccessibleName(spoken);
  updateGeometry();
  update();
}

QFont MetricTile::valueFont() const {
  QFont font = theme::font(theme::TextStyle::titleLarge);
  font.setPixelSize(players_style::tileValuePixelSize);
  font.setWeight(QFont::ExtraBold);
  return font;
}

// Adds up the lines in the order paintEvent() draws them. A caption reserves two lines even when
// its text fills one, so the height depends on whether there is a caption and not on its length.
QSize MetricTile::sizeHint() const {
  const int padding = players_style::tilePadding;
  int height = 2 * padding + players_style::tileIcon + theme::spacing::sm +
               QFontMetrics(valueFont()).height() +
               QFontMetrics(theme::font(theme::TextStyle::labelMedium)).height();
  if (values_.caption) {
    height += theme::spacing::xxs +
              captionLines * QFontMetrics(theme::font(theme::TextStyle::labelSmall)).height();
  }
  return {140, height};
}

// The height is that of the full hint, since the lines cannot be squeezed; just the width may
// shrink, and the value and the label are then elided.
QSize MetricTile::minimumSizeHint() const {
  return {80, sizeHint().height()};
}

void MetricTile::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The alpha goes on a copy, which keeps values_.color at its own strength for the icon and the
  // value.
  QColor tint = values_.color;
  tint.setAlphaF(float(theme::player::tileTint));
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawRoundedRect(QRectF(rect()), players_style::tileRadius, players_style::tileRadius);

  const QRect box =
      rect().marginsRemoved(QMargins(players_style::tilePadding, players_style::tilePadding,
                                     players_style::tilePadding, players_style::tilePadding));
  // y is the top of the next line and moves down by each line's height plus its gap.
  int y = box.top();
  p.setFont(materialIconFont(players_style::tileIcon));
  p.setPen(values_.color);
  p.drawText(QRect(box.left(), y, players_style::tileIcon, players_style::tileIcon),
             Qt::AlignCenter, materialIconText(values_.icon));
  y += players_style::tileIcon + theme::spacing::sm;

  const QFont valueF = valueFont();
  const QFontMetrics valueMetrics(valueF);
  p.setFont(valueF);
  p.drawText(QRect(box.left(), y, box.width(), valueMetrics.height()),
             Qt::AlignLeft | Qt::AlignVCenter,
             valueMetrics.elidedText(values_.value, Qt::ElideRight, box.width()));
  y += valueMetrics.height();

  const QFont labelF = theme::font(theme::TextStyle::labelMedium);
  const QFontMetrics labelMetrics(labelF);
  p.setFont(labelF);
  p.setPen(theme::color(theme::colors::secondaryText));
  p.drawText(QRect(box.left(), y, box.width(), labelMetrics.height()),
             Qt::AlignLeft | Qt::AlignVCenter,
             labelMetrics.elidedText(values_.label, Qt::ElideRight, box.width()));
  // The gap is added with or without a caption; without one nothing more is drawn, so sizeHint()
  // can leave it out.
  y += labelMetrics.height() + theme::spacing::xxs;

  if (values_.caption) {
    const QFont captionF = theme::font(theme::TextStyle::labelSmall);
    p.setFont(captionF);
    p.setPen(theme::color(theme::colors::hint));
    const QRect captionBox(box.left(), y, box.width(),
                           captionLines * QFontMetrics(captionF).height());
    // Wrapped text is not elided, so a caption of three lines would run past its box; the clip
    // cuts it after the second.
    p.setClipRect(captionBox);
    p.drawText(captionBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, *values_.caption);
  }
}

InfoEntryRow::InfoEntryRow(const QString &iconName, const QString &label, QWidget *parent)
    : QWidget(parent), value_(new QLabel()) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, theme::spacing::sm, 0, theme::spacing::sm);
  row->setSpacing(theme::spacing::md);
  row->addWidget(new IconLabel(iconName, 20, theme::color(theme::colors::secondaryText)));
  auto *name = new QLabel(label);
  setMuted(name);
  // The stretch gives the spare width to the name, which pushes the value to the right edge.
  row->addWidget(name, 1);
  // Plain text shows a value with tags in it as typed, where QLabel would otherwise detect rich
  // text.
  value_->setTextFormat(Qt::PlainText);
  value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Ties the value to its fact for a screen reader, which could otherwise meet a bare figure.
  value_->setAccessibleDescription(label);
  row->addWidget(value_);
  setValue(std::nullopt);
}

// Style and muting are set on both paths because the same label can go from a value to none and
// back. An empty string still counts as a value and shows as blank, not as the dash.
void InfoEntryRow::setValue(const std::optional<QString> &value) {
  value_->setText(value.value_or(QStringLiteral("—")));
  setTextStyle(value_, value ? theme::TextStyle::titleSmall : theme::TextStyle::bodyMedium);
  setMuted(value_, !value);
}

// The line is made without a parent, so the caller has to put it in a layout or own it.
QWidget *playerDivider() {
  auto *line = new QFrame();
  line->setProperty("divider", QStringLiteral("horizontal"));
  return line;
}

/*
 * Paints each row of the tournaments list directly with QPainter, either as a card with a status
 * badge and a delete icon or as a picker row without them. paintItem reads a TournamentCardValues
 * from the model, places the kind's tile on the left and the icons on the right, then fits the
 * texts into what remains between them. The delete icon is only a drawing: deleteRect gives its
 * place both to the painting and to the screen's event filter, which tests clicks against it, so
 * the two must keep sharing it.
 */
#include "screens/tournaments/tournaments_list_delegate.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/tournaments/tournament_kinds.h"
#include "screens/tournaments/tournament_list_rules.h"
#include "widgets/dashboard_paint.h"
#include "widgets/dashboard_style.h"
#include "widgets/kit_list_model.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int cardHeight = 84;
constexpr int padding = theme::spacing::md;
constexpr int tileSize = 48;
constexpr int endIcon = 24;

QFont bold(QFont font) {
  font.setWeight(QFont::Bold);
  return font;
}

QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

// The status pill: a tint of its colour, a dot and the label.
void paintBadge(QPainter &painter, const QRectF &badge, const QColor &tone, const QString &label) {
  const StatusBadgeMetrics pill;
  dashboard::paintPill(painter, badge, withAlpha(tone, pill.tint));
  painter.setPen(Qt::NoPen);
  painter.setBrush(tone);
  // Dividing by 2.0 keeps the half pixel of an odd dot size, so the dot stays on the pill's middle
  // line.
  painter.drawEllipse(QRectF(badge.left() + pill.paddingX, badge.center().y() - pill.dot / 2.0,
                             pill.dot, pill.dot));
  // Must stay the font of badgeFont_: paintItem measures the label with that one to size the pill,
  // and a wider font here would run past its end.
  painter.setFont(bold(theme::font(theme::TextStyle::labelSmall)));
  painter.setPen(tone);
  painter.drawText(badge.adjusted(pill.paddingX + pill.dot + pill.gap, 0, 0, 0),
                   Qt::AlignLeft | Qt::AlignVCenter, label);
}

} // namespace

TournamentsListDelegate::TournamentsListDelegate(Look look, QObject *parent)
    : KitListDelegate(parent), look_(look),
      nameFont_(bold(theme::font(theme::TextStyle::titleSmall))),
      lineFont_(theme::font(theme::TextStyle::bodySmall)),
      badgeFont_(bold(theme::font(theme::TextStyle::labelSmall))) {
  setRowSpacing(theme::spacing::sm);
}

// A square of 32, the 24 of the icon plus 4 on each side, centred on the card's height. For a box
// with top 0 and height 84, center().y() is 41, so the square starts at 41 - 12 - 4 = 25 and ends
// at 56.
QRect TournamentsListDelegate::deleteRect(const QRect &box) {
  // QRect::right() is the last pixel inside, so 1 is added to get the edge: a box at x 0 and 400
  // wide has right() 399 and its edge at 400. The result lies one small gap to the left of the
  // chevron.
  const int right = box.right() + 1 - padding - endIcon - theme::spacing::xs;
  return QRect(right - endIcon - theme::spacing::sm, box.center().y() - endIcon / 2 - 4,
               endIcon + 8, endIcon + 8);
}

// The same for each row whatever its text, so a long second line cannot make a card taller.
int TournamentsListDelegate::itemHeight(const QModelIndex &) const {
  return cardHeight;
}

void TournamentsListDelegate::paintItem(QPainter &painter, const QRect &box,
                                        const KitListItemState &state,
                                        const QModelIndex &index) const {
  const QVariant value = index.data(KitListModel::valueRole);
  // The static_cast below is valid only for this exact type; a row holding anything else, or
  // nothing, is left unpainted.
  if (value.metaType() != QMetaType::fromType<TournamentCardValues>()) {
    return;
  }
  // A reference into the variant's own storage, so value has to stay alive until the painting
  // ends.
  const auto &card = *static_cast<const TournamentCardValues *>(value.constData());
  const bool picker = look_ == Look::picker;
  const QColor tone = picker ? theme::color(theme::colors::primary)
                             : tournament_list::statusColor(card.shownStatus);
  paintCard(painter, box, state,
            Card{.fill = theme::color(theme::colors::surface),
                 .border = theme::color(theme::colors::outline),
                 .bar = QColor(),
                 .barWidth = 0,
                 .selected = withAlpha(theme::color(theme::colors::primary), 0.06)});

  // The kind's icon on a tile of the status's tint.
  const QRect tile(box.left() + padding, box.center().y() - tileSize / 2, tileSize, tileSize);
  QPainterPath rounded;
  rounded.addRoundedRect(tile, theme::radii::listTile, theme::radii::listTile);
  painter.fillPath(rounded, withAlpha(tone, 0.12));
  // This icon font stays set for the delete icon and the chevron too; the text font is set only
  // after them.
  painter.setFont(materialIconFont(endIcon));
  painter.setPen(tone);
  painter.drawText(tile, Qt::AlignCenter,
                   materialIconText(tournamentKindIcon(card.tournament.kind)));

  // The end: the delete icon, then the chevron.
  const QRect remove =
      picker ? QRect(box.right() - padding - endIcon, box.top(), 0, 0) : deleteRect(box);
  if (!picker) {
    painter.setPen(withAlpha(theme::color(theme::colors::error), 0.7));
    painter.drawText(remove, Qt::AlignCenter, materialIconText(QStringLiteral("delete_outline")));
  }
  const QRect chevron(box.right() + 1 - padding - endIcon, box.center().y() - endIcon / 2, endIcon,
                      endIcon);
  painter.setPen(theme::color(theme::colors::hint));
  painter.drawText(chevron, Qt::AlignCenter, materialIconText(QStringLiteral("chevron_right")));

  // The name and its badge on the first line, the rest under them.
  const int left = tile.right() + 1 + padding;
  // In both looks the text ends where remove begins. A picker has no delete icon, so its remove is
  // an empty rectangle just before the chevron, and its text gets the room the icon would take.
  const int right = remove.left() - theme::spacing::sm;
  const QFontMetrics nameMetrics(nameFont_);
  const QFontMetrics badgeMetrics(badgeFont_);
  const StatusBadgeMetrics pill;
  const QString label = tournament_list::statusLabel(card.shownStatus);
  // Adds up what paintBadge lays out: padding, dot, gap, label, padding. A change to one has to be
  // made in the other.
  const int badgeWidth =
      picker ? 0 : 2 * pill.paddingX + pill.dot + pill.gap + badgeMetrics.horizontalAdvance(label);
  // The badge takes its full width first and the name is elided into the rest: with 200 pixels
  // between left and right and a badge of 70, the name gets 130 less the gap. On a very narrow
  // card the width stops at 0 instead of going negative.
  const int nameWidth = std::max(0, right - left - badgeWidth - theme::spacing::sm);
  const QString name = nameMetrics.elidedText(card.tournament.name, Qt::ElideRight, nameWidth);
  const int top = box.top() + padding;
  painter.setFont(nameFont_);
  painter.setPen(theme::color(theme::spec(theme::TextStyle::titleSmall).color));
  // Only as wide as the elided name, so the badge follows the name directly and does not sit at
  // the far end.
  const QRect nameBox(left, top, nameMetrics.horizontalAdvance(name) + 1, nameMetrics.height());
  painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, name);
  if (!picker) {
    paintBadge(painter,
               QRectF(nameBox.right() + theme::spacing::sm,
                      nameBox.center().y() - pill.height / 2.0, badgeWidth, pill.height),
               tone, label);
  }

  painter.setFont(lineFont_);
  painter.setPen(theme::color(theme::colors::secondaryText));
  // Takes the height left under the name; wrapped text that does not fit in it is clipped.
  const QRect line(left, nameBox.bottom() + 1 + theme::spacing::xs, right - left,
                   box.bottom() - padding / 2 - nameBox.bottom());
  painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   picker ? tournament_list::pickerSubtitle(card.tournament)
                          : tournament_list::cardSubtitle(card.tournament));
}

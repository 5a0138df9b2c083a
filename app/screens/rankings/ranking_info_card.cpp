/*
 * Lays out the explanation card from top to bottom: a title row with the cross, five icon-and-text
 * lines and the "Entendido" button. The card does not hide itself or remember that it was closed;
 * both buttons only call the close action, and the owner decides what follows. The figures in the
 * texts are fixed strings, not read from the rating's settings, so they have to be kept in step by
 * hand.
 */
#include "screens/rankings/ranking_info_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/rankings/rankings_style.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Background and border share one amber and differ only in opacity, 0.12 against 0.40; the
// transparent shadow colour leaves the card flat.
CardMetrics infoLook() {
  CardMetrics look;
  look.radius = rankings_style::infoRadius;
  look.background = theme::withAlpha(rankings_style::infoAmber, rankings_style::infoTint);
  look.border = theme::withAlpha(rankings_style::infoAmber, rankings_style::infoBorder);
  look.shadowColor = QColor(Qt::transparent);
  return look;
}

// Returns a layout without a parent. The caller must add it to a widget's layout, which then takes
// it over and gives the icon and the label their parent.
QLayout *item(const QString &icon, const QString &text) {
  auto *row = new QHBoxLayout();
  row->setSpacing(theme::spacing::sm);
  // Aligned to the top so that the icon stays beside the first line when the text wraps.
  row->addWidget(new IconLabel(icon, 18, theme::color(theme::colors::primary)), 0, Qt::AlignTop);
  auto *label = new QLabel(text);
  label->setObjectName(QStringLiteral("rankingInfoItemLabel"));
  label->setWordWrap(true);
  setMuted(label);
  row->addWidget(label, 1);
  return row;
}

} // namespace

// Both buttons start without a parent and get the card as theirs once their rows are added to the
// column.
RankingInfoCard::RankingInfoCard(std::function<void()> close, QWidget *parent)
    : CardFrame(infoLook(), parent), close_(new QToolButton()),
      understood_(textButton(QStringLiteral("Entendido"), QStringLiteral("understoodButton"))) {
  setObjectName(QStringLiteral("rankingInfoCard"));
  auto *column = new QVBoxLayout(this);
  column->setSpacing(10);
  auto *top = new QHBoxLayout();
  top->addWidget(new IconLabel(QStringLiteral("emoji_events"), 22,
                               QColor::fromRgba(theme::colors::secondary)));
  auto *title = new QLabel(QStringLiteral("Cómo se calcula el ranking"));
  title->setObjectName(QStringLiteral("rankingInfoTitleLabel"));
  setTextStyle(title, theme::TextStyle::titleSmall);
  // The title takes the spare width, which pushes the cross to the right edge.
  top->addWidget(title, 1);
  close_->setObjectName(QStringLiteral("closeInfoButton"));
  close_->setIcon(materialIcon(QStringLiteral("close")));
  close_->setToolTip(QStringLiteral("Cerrar"));
  close_->setAccessibleName(QStringLiteral("Cerrar"));
  close_->setAutoRaise(true);
  top->addWidget(close_);
  column->addLayout(top);
  column->addLayout(item(QStringLiteral("calculate"),
                         QStringLiteral("Usamos un sistema Elo. Cada jugador arranca en 1000 y "
                                        "sube o baja según el resultado de cada partido.")));
  column->addLayout(item(QStringLiteral("event"),
                         QStringLiteral("Los partidos de torneo pesan mucho más que los partidos "
                                        "casuales (~5x por partido).")));
  column->addLayout(item(QStringLiteral("trending_up"),
                         QStringLiteral("Ganar contra rivales con rating más alto sube más que "
                                        "ganarle a alguien más nuevo.")));
  column->addLayout(
      item(QStringLiteral("group"), QStringLiteral("Solo cuentan los partidos con los 4 jugadores "
                                                   "registrados en la app.")));
  column->addLayout(item(QStringLiteral("replay"),
                         QStringLiteral("Para aparecer en el ranking público hay que tener al "
                                        "menos 3 partidos jugados.")));
  auto *bottom = new QHBoxLayout();
  bottom->addStretch(1);
  bottom->addWidget(understood_);
  column->addLayout(bottom);
  // Each connection keeps its own copy of the action. It is called without a check, so it must not
  // be empty: calling an empty std::function throws.
  connect(close_, &QToolButton::clicked, this, [close] { close(); });
  connect(understood_, &QPushButton::clicked, this, [close] { close(); });
}

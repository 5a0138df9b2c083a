/*
 * Builds the banner once and then refills it: the constructor lays out the trophy tile, the name
 * with its badge, blank chips, a hidden champion pill and the TV button, and update() writes a
 * tournament into those same widgets, so it can run again without growing the tree. Chips are
 * matched to their texts by position alone. A chip with nothing to say is emptied and hidden
 * together, and chipTexts() relies on that emptiness.
 */
#include "screens/tournaments/detail/tournament_hero.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/pill_metrics.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "models/tournament_records.h"
#include "screens/tournaments/detail/tournament_status.h"
#include "screens/tournaments/tournament_kinds.h"
#include "widgets/card_frame.h"
#include "widgets/flow_layout.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/pill.h"
#include "widgets/status_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

constexpr int trophyTile = 56;

} // namespace

// name_, status_ and showOnTv_ start without a parent; they get one when row, the card's layout,
// takes in the texts column along with the layouts nested in it.
TournamentHero::TournamentHero(QWidget *parent)
    : QWidget(parent), name_(new QLabel()), status_(new StatusBadge(QString(), QColor(), true)),
      showOnTv_(new MaterialButton(MaterialButton::Kind::text, QStringLiteral("Mostrar en TV"))) {
  setObjectName(QStringLiteral("tournamentHero"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  CardMetrics metrics = CardMetrics::section();
  metrics.background = theme::color(theme::colors::heroBackground);
  metrics.border = theme::color(theme::colors::heroBackground);
  auto *card = new CardFrame(metrics, this);
  outer->addWidget(card);
  auto *row = new QHBoxLayout(card);
  row->setSpacing(theme::spacing::lg);
  CardMetrics tileMetrics;
  tileMetrics.radius = theme::radii::card;
  tileMetrics.background = theme::withAlpha(theme::colors::onHero, 0.12);
  tileMetrics.border = tileMetrics.background;
  tileMetrics.padding = QMargins(14, 14, 14, 14);
  auto *tile = new CardFrame(tileMetrics, card);
  tile->setFixedSize(trophyTile, trophyTile);
  auto *tileLayout = new QVBoxLayout(tile);
  tileLayout->setContentsMargins(0, 0, 0, 0);
  tileLayout->addWidget(new IconLabel(QStringLiteral("emoji_events"), theme::sizes::icon,
                                      theme::color(theme::colors::secondary), tile),
                        0, Qt::AlignCenter);
  row->addWidget(tile, 0, Qt::AlignTop);

  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::sm);
  auto *title = new QHBoxLayout();
  title->setSpacing(theme::spacing::md);
  name_->setObjectName(QStringLiteral("tournamentNameLabel"));
  // Without this, a name that looks like HTML would be rendered as rich text.
  name_->setTextFormat(Qt::PlainText);
  name_->setWordWrap(true);
  setStyleRole(name_, theme::StyleRole::heroTitle);
  title->addWidget(name_, 1);
  status_->setObjectName(QStringLiteral("tournamentStatusBadge"));
  title->addWidget(status_, 0, Qt::AlignVCenter);
  texts->addLayout(title);

  auto *chips = new QWidget(card);
  auto *flow = new FlowLayout(chips, theme::spacing::sm, theme::spacing::sm);
  // Four chips to match the four texts in update(), which indexes its list by chip; a fifth chip
  // here would read past the end of that list.
  for (int index = 0; index < 4; ++index) {
    auto *chip = new Pill(QString(), theme::color(theme::colors::onHero), theme::pills::tag, chips);
    chip->setObjectName(QStringLiteral("heroChip"));
    flow->addWidget(chip);
    chips_ << chip;
  }
  texts->addWidget(chips);
  champion_ = new Pill(QString(), theme::color(theme::colors::secondary), theme::pills::tag, card);
  champion_->setObjectName(QStringLiteral("tournamentChampion"));
  champion_->hide();
  texts->addWidget(champion_, 0, Qt::AlignLeft);
  showOnTv_->setObjectName(QStringLiteral("heroShowOnTvButton"));
  setStyleRole(showOnTv_, theme::StyleRole::heroButton);
  showOnTv_->setIcon(materialIcon(QStringLiteral("tv"), theme::color(theme::colors::onHero)));
  showOnTv_->setIconSize(QSize(theme::sizes::smallIcon, theme::sizes::smallIcon));
  texts->addWidget(showOnTv_, 0, Qt::AlignLeft);
  row->addLayout(texts, 1);
}

void TournamentHero::setOnShowOnTv(std::function<void()> showOnTv) {
  // A second call would add a connection beside the first, so set this once. The function is
  // called without a check and must not be empty.
  connect(showOnTv_, &QPushButton::clicked, this, [showOnTv = std::move(showOnTv)] { showOnTv(); });
}

void TournamentHero::update(const TournamentOut &tournament,
                            const std::optional<QString> &champion) {
  name_->setText(tournament.name);
  const TournamentStatusLook look = tournamentStatusLook(tournament.status);
  status_->setValues(look.label, look.color, true);
  status_->setAccessibleName(look.label);
  const bool americano = tournament.kind == u"americano";
  // One text per chip, in chip order, blank where the tournament has no value. Levels 3 to 5 with
  // no gender give "Mixto · Cat 3–5"; 16 places give "16 jug." for an americano and "16 parejas"
  // otherwise. The start is turned to local time, with Spanish month names whatever the system's
  // language.
  const QStringList texts{
      tournamentDisplayName(tournament.kind, tournament.settings),
      tournament.genderType.value_or(QStringLiteral("Mixto")) + QStringLiteral(" · Cat ") +
          QString::number(tournament.minCategoryLevel) + QStringLiteral("–") +
          QString::number(tournament.maxCategoryLevel),
      tournament.startsAt
          ? QLocale(QStringLiteral("es"))
                .toString(tournament.startsAt->toLocalTime(), QStringLiteral("dd MMM · HH:mm"))
          : QString(),
      tournament.maxPairs ? QString::number(*tournament.maxPairs) +
                                (americano ? QStringLiteral(" jug.") : QStringLiteral(" parejas"))
                          : QString()};
  for (int index = 0; index < chips_.size(); ++index) {
    chips_[index]->setText(texts[index]);
    chips_[index]->setAccessibleName(texts[index]);
    chips_[index]->setVisible(!texts[index].isEmpty());
  }
  // A champion passed for an unfinished tournament is ignored; crowned being true is what makes
  // reading *champion valid below.
  const bool crowned = tournament.status == u"finished" && champion;
  const QString championText = crowned ? QStringLiteral("Campeón: ") + *champion : QString();
  champion_->setText(championText);
  champion_->setAccessibleName(championText);
  champion_->setVisible(crowned);
}

QStringList TournamentHero::chipTexts() const {
  QStringList texts;
  for (const Pill *chip : chips_) {
    // Tests the text, not visibility, since a chip also counts as not visible while the page is
    // not shown. Blanks are skipped, so a position in the result may differ from the chip's own.
    if (!chip->text().isEmpty()) {
      texts << chip->text();
    }
  }
  return texts;
}

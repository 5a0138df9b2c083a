/*
 * Shows a player's category, level and reputation as tiles, and below them either the ranking
 * positions or a note on what it takes to get one. The constructor creates both alternatives;
 * update() fills the tiles and picks one by the player's threshold flag. The info button is
 * created before the card's base class, which receives it, and its click opens a dialog that
 * explains the three figures. Wording comes from the label functions, and the card keeps no copy
 * of the player.
 */
#include "screens/players/player_ranking_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/player_colors.h"
#include "core/ui/ask_then_act.h"
#include "screens/players/player_labels.h"
#include "screens/players/players_style.h"
#include "widgets/dialog_shell.h"
#include "widgets/icon_label.h"
#include "widgets/snack_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Wraps the tiles in a widget so that a whole row can be shown or hidden at once. The equal
// stretch shares the width evenly, and the layout makes the row the owner of the tiles.
QWidget *tileRow(const QList<MetricTile *> &tiles) {
  auto *row = new QWidget();
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(players_style::tileGap);
  for (MetricTile *tile : tiles) {
    layout->addWidget(tile, 1);
  }
  return row;
}

QToolButton *makeInfoButton() {
  auto *button = new QToolButton();
  button->setObjectName(QStringLiteral("rankingInfoButton"));
  setKind(button, theme::ButtonKind::icon);
  button->setIcon(materialIcon(QStringLiteral("info")));
  button->setToolTip(QStringLiteral("¿Cómo se calcula?"));
  // Read back from the tooltip, so the tooltip has to be set first.
  button->setAccessibleName(button->toolTip());
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

} // namespace

// The coroutine finishes when the dialog's task does, so a caller can treat the explanation as one
// action that lasts as long as the dialog.
QCoro::Task<> showRankingInfo(QWidget *anchor) {
  // As a named local it lives until the coroutine ends, and so stays valid while the dialog is
  // awaited.
  const std::function<void(DialogShell &)> build = [](DialogShell &dialog) {
    dialog.setObjectName(QStringLiteral("rankingInfoDialog"));
    dialog.setTitle(QStringLiteral("¿Cómo se calcula el ranking?"));
    auto *text = new QWidget();
    auto *column = new QVBoxLayout(text);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(theme::spacing::sm);
    // The figures in these texts are plain prose, tied to no constant. By this text one no-show
    // and one late cancellation take 100 to 85, which reputationLabel() calls "Buena". If the
    // rules for the scores change, the paragraphs must be edited by hand.
    const std::array<std::pair<QString, QString>, 3> parts{{
        {QStringLiteral("Categoría"),
         QStringLiteral("Es la categoría 1-10 estándar de pádel. Si el club la asignó, se usa "
                        "esa; si no, se calcula a partir de las calificaciones que recibió, o lo "
                        "que el jugador declaró.")},
        {QStringLiteral("Nivel"),
         QStringLiteral("Resumen del rendimiento del jugador en los partidos. Sube al ganar y "
                        "baja al perder, midiendo más fuerte si gana o pierde contra alguien más "
                        "fuerte. Va de Principiante a Experto.")},
        {QStringLiteral("Reputación"),
         QStringLiteral("Empieza en 100 y baja con no-shows (-10) y cancelaciones tardías (-5). "
                        "Te ayuda a identificar jugadores confiables.")},
    }};
    for (const auto &[heading, paragraph] : parts) {
      auto *title = new QLabel(heading);
      setTextStyle(title, theme::TextStyle::titleSmall);
      auto *body = new QLabel(paragraph);
      body->setWordWrap(true);
      column->addWidget(title);
      column->addWidget(body);
    }
    auto *scroll = new QScrollArea();
    scroll->setObjectName(QStringLiteral("rankingInfoScrollArea"));
    // Makes the text widget follow the width of the scroll area, so the paragraphs wrap and a
    // small window scrolls them vertically.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(text);
    dialog.contentLayout()->addWidget(scroll);
    // The button carries an empty value because nobody reads the dialog's result.
    dialog.addButton(QStringLiteral("Entendido"), MaterialButton::Kind::text, QVariant(),
                     QStringLiteral("understoodButton"));
  };
  QCoro::Task<QVariant> dialog = showDialog(anchor, build);
  co_await std::move(dialog);
}

// Delegates so that the button exists before the base class is built: the base needs it as an
// argument, and `info_` has to keep the same pointer, but members are initialised only after the
// base.
PlayerRankingCard::PlayerRankingCard(QWidget *parent)
    : PlayerRankingCard(makeInfoButton(), parent) {
}

PlayerRankingCard::PlayerRankingCard(QToolButton *info, QWidget *parent)
    : PlayerCard(QStringLiteral("emoji_events"), QStringLiteral("Ranking"), info, parent),
      positionsRow_(nullptr), note_(new QFrame()), info_(info) {
  setObjectName(QStringLiteral("playerRankingCard"));
  connect(info_, &QToolButton::clicked, this, [this] { showInfo(); });
  const std::array<QString, 3> names{QStringLiteral("categoryTile"), QStringLiteral("levelTile"),
                                     QStringLiteral("reputationTile")};
  // The indexes are category, level and reputation, in that order; update() addresses the tiles by
  // them.
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    tiles_[i] = new MetricTile();
    tiles_[i]->setObjectName(names[i]);
  }
  column()->addWidget(tileRow({tiles_[0], tiles_[1], tiles_[2]}));
  column()->addSpacing(theme::spacing::xs);

  positions_[0] = new MetricTile();
  positions_[0]->setObjectName(QStringLiteral("cityPositionTile"));
  positions_[1] = new MetricTile();
  positions_[1]->setObjectName(QStringLiteral("globalPositionTile"));
  // Kept as a member because update() hides the two positions through this row.
  positionsRow_ = tileRow({positions_[0], positions_[1]});
  column()->addWidget(positionsRow_);

  note_->setObjectName(QStringLiteral("rankingThresholdNote"));
  note_->setProperty("card", true);
  auto *noteRow = new QHBoxLayout(note_);
  noteRow->setContentsMargins(theme::spacing::md, theme::spacing::md, theme::spacing::md,
                              theme::spacing::md);
  noteRow->setSpacing(theme::spacing::sm);
  noteRow->addWidget(new IconLabel(QStringLiteral("info"), 18, theme::color(theme::colors::hint)));
  // The 5 is only wording. Whether the note appears depends on `rankMeetsThreshold`, so a
  // different threshold would need this text changed too.
  auto *noteText = new QLabel(
      QStringLiteral("Posición en el ranking disponible al alcanzar 5 partidos confirmados."));
  noteText->setWordWrap(true);
  setMuted(noteText);
  noteRow->addWidget(noteText, 1);
  column()->addWidget(note_);
}

void PlayerRankingCard::update(const PlayerDetail &detail) {
  const std::optional<PlayerClubStats> &stats = detail.clubStats;
  const std::optional<int> category = stats ? stats->computedCategoryLevel : std::nullopt;
  // The number and its source go to separate parts of the tile, so it does not use
  // categoryLabel(), which joins them into one text.
  tiles_[0]->setValues(
      {QStringLiteral("Categoría"), category ? QString::number(*category) : QStringLiteral("—"),
       theme::color(theme::player::brand), QStringLiteral("shield"), categorySource(stats)});
  // The rating belongs to the player and not to the club stats, so the level can be known while
  // the two tiles beside it show "—".
  const std::optional<double> rating = detail.eloRating;
  tiles_[1]->setValues({QStringLiteral("Nivel"), rating ? levelName(*rating) : QStringLiteral("—"),
                        theme::color(theme::player::level), QStringLiteral("trending_up"),
                        rating ? levelCaption(*rating) : QStringLiteral("Sin partidos")});
  // The presence of the stats is enough here, as the score itself is not optional. A score of 92.4
  // gives "Excelente" and "92 / 100".
  tiles_[2]->setValues(
      {QStringLiteral("Reputación"),
       stats ? reputationLabel(stats->reputationScore) : QStringLiteral("—"),
       theme::color(theme::player::reputation), QStringLiteral("verified_user"),
       stats ? std::optional<QString>(reputationCaption(stats->reputationScore)) : std::nullopt});

  // The row and the note get opposite values from one flag, so exactly one of them is shown.
  const bool ranked = detail.rankMeetsThreshold;
  positionsRow_->setVisible(ranked);
  note_->setVisible(!ranked);
  // Explains the "—" that rankPositionText() gives for a total of 0. A missing position with a
  // total above 0 also shows "—", but without this caption.
  const auto noData = [](int total) {
    return total == 0 ? std::optional<QString>(QStringLiteral("Sin datos")) : std::nullopt;
  };
  // Filled even while the row is hidden, so no old values appear when a later update() shows it.
  // Without a city name the title reads "En tu ciudad".
  positions_[0]->setValues(
      {QStringLiteral("En ") + detail.rankCityName.value_or(QStringLiteral("tu ciudad")),
       rankPositionText(detail.rankCityPosition, detail.rankCityTotal),
       theme::color(theme::player::brand), QStringLiteral("location_city"),
       noData(detail.rankCityTotal)});
  positions_[1]->setValues({QStringLiteral("Global"),
                            rankPositionText(detail.rankGlobalPosition, detail.rankGlobalTotal),
                            theme::color(theme::player::neutral), QStringLiteral("public"),
                            noData(detail.rankGlobalTotal)});
}

void PlayerRankingCard::showInfo() {
  // Closing the dialog calls for no further step, hence the empty callback; a failure to show it
  // is reported in a snack bar. `explaining_` is a member because it has to outlast this call.
  askThen(
      this, explaining_, [](QWidget *anchor) { return showRankingInfo(anchor); }, [] {},
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

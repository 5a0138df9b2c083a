/*
 * Shows how many players match a planned tournament by watching tournamentCandidatesProvider for
 * one query and painting its answer. The owner feeds it through setValues: a query lands in query_
 * at once, but reaches active_ directly only the first time and through the debouncer after that.
 * A scheduled render then watches the provider for active_ and lets AsyncContent call show when
 * there is an answer with a value. shown_ remembers the last answer painted, so chips and
 * suggestion tiles are rebuilt only when the answer differs, while the count and verdict are
 * refreshed on each pass.
 */
#include "screens/tournaments/available_players_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/debouncer.h"
#include "providers/tournament_providers.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/async_content.h"
#include "widgets/card_frame.h"
#include "widgets/flow_layout.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/pill.h"
#include "widgets/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int queryWaitMs = 300;

// A key outside these three is returned as it came, so a gender the card does not know still gets
// a chip, with the raw key as its name.
QString genderName(const QString &key) {
  if (key == QStringLiteral("masculino")) {
    return QStringLiteral("Masculino");
  }
  if (key == QStringLiteral("femenino")) {
    return QStringLiteral("Femenino");
  }
  if (key == QStringLiteral("sin_especificar")) {
    return QStringLiteral("Otros");
  }
  return key;
}

// Both widening kinds share one icon, and a kind not listed here falls back to the light bulb, so
// a new kind of suggestion still gets a complete tile.
QString iconFor(const QString &kind) {
  if (kind == QStringLiteral("widen_category") || kind == QStringLiteral("widen_category_wide")) {
    return QStringLiteral("open_in_full");
  }
  if (kind == QStringLiteral("switch_gender_mixed")) {
    return QStringLiteral("people");
  }
  if (kind == QStringLiteral("extend_dates")) {
    return QStringLiteral("date_range");
  }
  return QStringLiteral("lightbulb_outline");
}

// Takes items from the front until takeAt returns null, so an empty layout is fine. Deleting a
// layout item does not delete its widget, which is why the two are disposed of separately. Only
// direct widgets are handled; widgets inside a nested layout would be left behind.
void clearLayout(QLayout *layout) {
  while (QLayoutItem *item = layout->takeAt(0)) {
    if (QWidget *widget = item->widget()) {
      // Deletion waits for the event loop, and until then the widget is still a child of its
      // parent. Hiding it keeps it from being drawn among its replacements.
      widget->hide();
      // Later: the button whose click led here may be among them.
      widget->deleteLater();
    }
    delete item;
  }
}

} // namespace

AvailablePlayersCard::AvailablePlayersCard(std::function<void(const QJsonObject &)> onApplyPatch,
                                           QWidget *parent)
    : Screen(parent), onApplyPatch_(std::move(onApplyPatch)) {
  setObjectName(QStringLiteral("availablePlayersCard"));
  debounce_ = new Debouncer(queryWaitMs, this);

  auto *card = new CardFrame();
  auto *column = new QVBoxLayout(card);
  column->setSpacing(theme::spacing::sm);
  auto *head = new QHBoxLayout();
  head->setSpacing(theme::spacing::sm);
  icon_ = new IconLabel(QStringLiteral("check_circle"), theme::sizes::smallIcon);
  head->addWidget(icon_, 0, Qt::AlignTop);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xs);
  count_ = plainLabel(QString(), QStringLiteral("availablePlayersCountLabel"),
                      theme::TextStyle::titleLarge);
  verdict_ = plainLabel(QString(), QStringLiteral("availablePlayersVerdictLabel"),
                        theme::TextStyle::bodySmall);
  texts->addWidget(count_);
  texts->addWidget(verdict_);
  head->addLayout(texts, 1);
  column->addLayout(head);

  gendersBox_ = new QWidget();
  genders_ = new FlowLayout(gendersBox_, theme::spacing::sm, theme::spacing::sm);
  genders_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(gendersBox_);

  suggestionsBox_ = new QWidget();
  QVBoxLayout *suggestionsColumn = setup_parts::column(suggestionsBox_, theme::spacing::sm);
  suggestionsColumn->addWidget(
      setup_parts::heading(QStringLiteral("Sugerencias para ampliar el alcance"),
                           QStringLiteral("suggestionsHeadingLabel")));
  // The tiles get a widget and layout of their own, so clearing suggestions_ leaves the heading
  // above them in place.
  auto *tiles = new QWidget();
  suggestions_ = setup_parts::column(tiles, theme::spacing::sm);
  suggestionsColumn->addWidget(tiles);
  column->addWidget(suggestionsBox_);

  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("availablePlayersProgress");
  faces.empty = {QStringLiteral("group"),
                 QStringLiteral("Completá categoría y fechas para ver cuántos jugadores matchean."),
                 QString(), QStringLiteral("availablePlayersHint")};
  faces.failure = {QStringLiteral("error_outline"),
                   QStringLiteral("No se pudo calcular jugadores disponibles"), QString(),
                   QStringLiteral("availablePlayersError")};
  content_ = new AsyncContent(card, AsyncContent::Size::section, faces);
  content_->setObjectName(QStringLiteral("availablePlayersContent"));
  // Retries active_, the query whose answer is on screen, not query_, which may still be waiting
  // in the debouncer.
  content_->setOnRetry([this] {
    if (active_) {
      ref().invalidate(tournamentCandidatesProvider(*active_));
    }
  });
  auto *layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content_);
}

// Target and query travel separately. A new target only schedules a repaint, because the
// comparison with the count is made here and needs no new request: going from 8 to 16 with the
// same query changes the verdict without the wait.
void AvailablePlayersCard::setValues(const std::optional<CandidatesQuery> &query,
                                     int targetPlayers) {
  if (target_ != targetPlayers) {
    target_ = targetPlayers;
    scheduleRender();
  }
  // given_ is kept apart from query_ because an empty query is a legitimate first value. The first
  // call skips the wait even when it brings none; a real query that follows it is debounced like
  // any other change.
  if (!given_) {
    given_ = true;
    query_ = query;
    active_ = query;
    scheduleRender();
    return;
  }
  // Compared with query_, not active_, so handing in the same values again while a change is
  // waiting does not call the debouncer a second time.
  if (query == query_) {
    return;
  }
  query_ = query;
  // Reads query_ when it runs instead of capturing the argument, so the latest query is the one
  // that becomes active.
  debounce_->call([this] {
    active_ = query_;
    scheduleRender();
  });
}

// Reads the chips back from the layout. Pills that clearLayout took out are no longer counted,
// even if their deletion is still pending.
QList<Pill *> AvailablePlayersCard::genderChips() const {
  QList<Pill *> chips;
  for (int index = 0; index < genders_->count(); ++index) {
    if (auto *chip = qobject_cast<Pill *>(genders_->itemAt(index)->widget())) {
      chips.append(chip);
    }
  }
  return chips;
}

void AvailablePlayersCard::render() {
  if (!active_) {
    // An earlier answer without a value may have hidden the content, so it must be shown again
    // before the hint can be seen.
    content_->setVisible(true);
    content_->showFace(AsyncContent::Phase::empty);
    return;
  }
  const auto answer = ref().watch(tournamentCandidatesProvider(*active_));
  // Without a club there is nothing to count: the card takes no room.
  const auto *known = answer.valueOrNull();
  // Two levels of absence: a null `known` means there is no answer yet, and the content stays
  // visible; a `known` pointing at an empty optional is an answer without a value, and only that
  // hides it.
  content_->setVisible(!(known && !known->has_value()));
  content_->render(
      answer,
      [this](const std::optional<TournamentCandidatesResponse> &response) {
        if (response) {
          show(*response);
        }
      },
      [](const std::optional<TournamentCandidatesResponse> &response) { return !response; });
}

// The head depends on target_ as well as on the answer, so it is painted every time, before the
// check that may return early. With 12 matching, a target of 16 gives "Recomendado: al menos 16",
// and lowering it to 12 makes the same answer sufficient.
void AvailablePlayersCard::show(const TournamentCandidatesResponse &answer) {
  const bool enough = answer.matching >= target_;
  const QColor tone = theme::color(enough ? theme::colors::positive : theme::colors::secondary);
  icon_->setIconName(enough ? QStringLiteral("check_circle") : QStringLiteral("info_outline"));
  icon_->setColor(tone);
  count_->setText(QString::number(answer.matching) + QStringLiteral(" jugadores disponibles"));
  setStyleRole(count_, enough ? theme::StyleRole::doneCount : theme::StyleRole::none);
  verdict_->setText(enough ? QStringLiteral("Cantidad suficiente para este torneo")
                           : QStringLiteral("Recomendado: al menos ") + QString::number(target_));
  // The same answer keeps its chips and tiles. Only the visibility of the suggestions is worked
  // out again, since a changed target can flip `enough`.
  if (shown_ && *shown_ == answer) {
    suggestionsBox_->setVisible(!enough && !answer.recommendations.isEmpty());
    return;
  }
  shown_ = answer;
  clearLayout(genders_);
  for (auto it = answer.byGender.cbegin(); it != answer.byGender.cend(); ++it) {
    auto *chip = new Pill(genderName(it.key()) + QStringLiteral(": ") + QString::number(it.value()),
                          theme::color(theme::colors::primary));
    chip->setObjectName(QStringLiteral("genderCountPill"));
    genders_->addWidget(chip);
  }
  gendersBox_->setVisible(!answer.byGender.isEmpty());
  clearLayout(suggestions_);
  for (const CandidateRecommendation &recommendation : answer.recommendations) {
    auto *tile = new CardFrame(CardMetrics::section(12));
    tile->setObjectName(QStringLiteral("recommendationTile"));
    auto *row = new QHBoxLayout(tile);
    row->setSpacing(theme::spacing::sm);
    row->addWidget(new IconLabel(iconFor(recommendation.kind), theme::sizes::smallIcon,
                                 theme::color(theme::colors::primary)),
                   0, Qt::AlignTop);
    auto *texts = new QVBoxLayout();
    QLabel *label =
        plainLabel(QString(), QStringLiteral("recommendationLabel"), theme::TextStyle::titleSmall);
    label->setText(recommendation.label);
    QLabel *projected = plainLabel(QString(), QStringLiteral("recommendationCountLabel"),
                                   theme::TextStyle::bodySmall);
    projected->setText(QString::number(recommendation.projectedCount) +
                       QStringLiteral(" jugadores"));
    texts->addWidget(label);
    texts->addWidget(projected);
    row->addLayout(texts, 1);
    auto *apply = new MaterialButton(theme::ButtonKind::tonal, QStringLiteral("Aplicar"));
    apply->setObjectName(QStringLiteral("applySuggestionButton"));
    // Copied by value because the click comes long after the loop's reference to the
    // recommendation has ended.
    const QJsonObject patch = recommendation.patch;
    // onApplyPatch_ is called without a check, so the owner must pass a callable function.
    connect(apply, &QPushButton::clicked, this, [this, patch] { onApplyPatch_(patch); });
    row->addWidget(apply, 0, Qt::AlignVCenter);
    suggestions_->addWidget(tile);
  }
  // The tiles are built even when the count is enough and merely hidden, so a later rise of the
  // target can reveal them through the early return above.
  suggestionsBox_->setVisible(!enough && !answer.recommendations.isEmpty());
}

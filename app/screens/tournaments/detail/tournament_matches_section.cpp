/*
 * Builds the matches card and keeps it in step with the loaded data. One stack holds both the
 * fixture preview and the round list, and update() shows one of the two, depending on whether the
 * loaded list is empty. Matches are grouped by round and handed to a keyed list, which has one
 * view per round. Clicks go out through two stored callbacks that are looked up at click time, so
 * they may be set after the views exist.
 */
#include "screens/tournaments/detail/tournament_matches_section.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/detail/fixture_preview.h"
#include "screens/tournaments/detail/match_row_text.h"
#include "screens/tournaments/detail/page_section_card.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/tap_scale.h"

#include <QMap>
#include <QVBoxLayout>

namespace {

AsyncContentFaces matchesFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("matchesLoading");
  faces.failure = {QStringLiteral("cloud_off"),
                   QStringLiteral("No se pudieron cargar los partidos"), QString(),
                   QStringLiteral("matchesLoadError")};
  faces.retryObjectName = QStringLiteral("matchesRetryButton");
  return faces;
}

QString countText(qsizetype count) {
  return QString::number(count) +
         (count == 1 ? QStringLiteral(" partido") : QStringLiteral(" partidos"));
}

} // namespace

// Initialisers run in the order the members are declared: the row wraps reschedule_ and rounds_
// fills the layout of matchList_, so both must stay declared after what they use. content_ is set
// in the body, once the stack it wraps exists.
TournamentMatchesSection::TournamentMatchesSection(QWidget *parent)
    : QWidget(parent),
      reschedule_(textButton(QStringLiteral("Reconfigurar"), QStringLiteral("rescheduleButton"))),
      rescheduleRow_(new TapScale(reschedule_)), fixture_(new FixturePreview()),
      matchList_(new QWidget()),
      rounds_(
          new QVBoxLayout(matchList_), [](const RoundItem &item) { return item.round; },
          [this](const RoundItem &item) {
            auto *view = new MatchRoundView(
                roundTitle(item.round), item.first,
                [this](const TournamentMatchOut &match) {
                  if (onOpenResult_) {
                    onOpenResult_(match);
                  }
                },
                matchList_);
            view->setCountLabel(countText(item.matches.size()));
            view->setMatches(item.matches);
            return view;
          },
          [](MatchRoundView *view, const RoundItem &item) {
            // A view that already exists gets only its count and matches; its title and `first`
            // were passed at creation and are not passed again.
            view->setCountLabel(countText(item.matches.size()));
            view->setMatches(item.matches);
          }) {
  setObjectName(QStringLiteral("tournamentMatchesSection"));
  reschedule_->setIconName(QStringLiteral("refresh"));
  reschedule_->setAccessibleName(reschedule_->text());
  connect(reschedule_, &QPushButton::clicked, this, [this] {
    if (onReschedule_) {
      onReschedule_();
    }
  });
  QVBoxLayout *column =
      pageSectionCard(this, QStringLiteral("sports_tennis"), QStringLiteral("Partidos"),
                      theme::spacing::md, rescheduleRow_);
  auto *shown = new QWidget();
  auto *stack = new QVBoxLayout(shown);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(fixture_);
  matchList_->setObjectName(QStringLiteral("matchList"));
  matchList_->layout()->setContentsMargins(0, 0, 0, 0);
  matchList_->layout()->setSpacing(theme::spacing::sm);
  stack->addWidget(matchList_);
  content_ = new AsyncContent(shown, AsyncContent::Size::section, matchesFaces());
  content_->setObjectName(QStringLiteral("matchesContent"));
  column->addWidget(content_);
}

QList<MatchRoundView *> TournamentMatchesSection::rounds() const {
  return rounds_.ordered();
}

void TournamentMatchesSection::update(const AsyncValue<QList<TournamentMatchOut>> &matches,
                                      const FixturePreviewInput &fixture,
                                      const MatchListInput &list) {
  // Set outside the render callback, so the button follows `list` whatever state `matches` is in.
  rescheduleRow_->setVisible(list.scheduled);
  reschedule_->setEnabled(!list.busy);
  content_->render(matches, [&](const QList<TournamentMatchOut> &all) {
    fixture_->setVisible(all.isEmpty());
    matchList_->setVisible(!all.isEmpty());
    if (all.isEmpty()) {
      fixture_->update(fixture);
      rounds_.setItems({});
      return;
    }
    QMap<int, QList<MatchRowItem>> byRound;
    for (const TournamentMatchOut &match : all) {
      // No slot when the match has no slot id or its slot is not in the map; the contains() check
      // keeps a default-made slot from passing for a real one.
      const std::optional<TournamentSlotOut> slot =
          match.slotId && list.slotsById.contains(*match.slotId)
              ? std::optional(list.slotsById.value(*match.slotId))
              : std::nullopt;
      byRound[match.round].append(
          MatchRowItem{.match = match, .slot = slot, .courtNames = list.courtNames});
    }
    QList<RoundItem> items;
    // QMap walks its keys in ascending order, so `items` is empty only at the lowest round:
    // matches of rounds 2, 1, 2 give round 1 with one match and `first` true, then round 2 with
    // two and `first` false.
    for (auto it = byRound.cbegin(); it != byRound.cend(); ++it) {
      items.append(RoundItem{.round = it.key(), .matches = it.value(), .first = items.isEmpty()});
    }
    rounds_.setItems(items);
  });
}

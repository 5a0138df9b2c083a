/*
 * Lists the club's saved courts above the courts drafted in this step, and creates the drafted
 * ones on the service when the step is saved. Adding or removing a draft edits the shared pending
 * list and calls stepChanged; render then rebuilds the cards if what they show has changed. The
 * save task holds the same list, so edits are refused while the saving flag is set. saveStart
 * records how many drafts there were, and saved and saveFailed use that number to decide whether
 * the courts and pricing rules must be fetched again.
 */
#include "screens/onboarding/courts_prices_step.h"

#include "core/theme/setup_colors.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/court_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/court_time.h"
#include "screens/onboarding/court_draft_sheet.h"
#include "screens/onboarding/pending_courts_creation.h"
#include "widgets/list_tile_card.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_scale.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Cards go with deleteLater: one of them may be the card whose delete button is still
// reporting its click.
void discardCards(QList<ListTileCard *> &cards) {
  for (ListTileCard *card : cards) {
    // deleteLater waits for the event loop, so the card is hidden at once; otherwise old and new
    // cards would show together until then.
    card->hide();
    card->deleteLater();
  }
  cards.clear();
}

// A draft with no createdId matches no court, because an empty optional never equals a string.
bool isPendingCourt(const QList<PendingCourt> &pending, const QString &courtId) {
  for (const PendingCourt &court : pending) {
    if (court.createdId == courtId) {
      return true;
    }
  }
  return false;
}

} // namespace

CourtsPricesStep::CourtsPricesStep(OnboardingWizard &wizard, QWidget *parent)
    : OnboardingStep(wizard, parent) {
  setObjectName(QStringLiteral("courtsPricesStep"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);
  // Saved courts and drafts get a column each, so render can append new cards to either one
  // without working out positions, and drafts stay below saved courts.
  existingColumn_ = new QVBoxLayout();
  existingColumn_->setSpacing(theme::spacing::sm);
  column->addLayout(existingColumn_);
  draftColumn_ = new QVBoxLayout();
  draftColumn_->setSpacing(theme::spacing::sm);
  column->addLayout(draftColumn_);
  column->addSpacing(theme::spacing::sm);
  addButton_ = outlinedButton(QStringLiteral("Agregar cancha"), QStringLiteral("addCourtButton"));
  addButton_->setIconName(QStringLiteral("add"));
  connect(addButton_, &QPushButton::clicked, this, [this] { openCourtSheet(); });
  column->addWidget(new TapScale(addButton_, {}, this), 0, Qt::AlignLeft);
}

// Loading, failed and absent data all read as no courts, so isValid then depends on the drafts
// alone.
QList<CourtOut> CourtsPricesStep::existingCourts() const {
  const AsyncValue<QList<CourtOut>> courts = ref().watch(courtsListProvider);
  if (courts.isLoading() || courts.hasError() || !courts.valueOrNull()) {
    return {};
  }
  // A court created before a failure that left some of its bands unsent shows as a draft
  // still, with what it lacks.
  QList<CourtOut> shown;
  for (const CourtOut &court : *courts.valueOrNull()) {
    if (!isPendingCourt(*pending_, court.id)) {
      shown.append(court);
    }
  }
  return shown;
}

void CourtsPricesStep::render(const ClubOut &) {
  const QList<CourtOut> existing = existingCourts();
  const bool busy = wizard().savingFlag().isBusy();
  // The key holds what the cards display, plus the busy state, because the delete buttons are
  // enabled or disabled only when their cards are built. A detail added to a card must be added
  // here too, or a change to it will not be drawn.
  QStringList key{busy ? QStringLiteral("busy") : QString()};
  for (const CourtOut &court : existing) {
    key << court.id << court.name << court.firstSlotTime << court.lastSlotEndTime
        << QString::number(court.slotDurationMinutes);
  }
  // Marks where the saved courts end, so that entries of one list cannot be taken for entries of
  // the other.
  key << QStringLiteral("|");
  for (const PendingCourt &court : *pending_) {
    key << court.court.name << courtTimeText(court.court.firstSlot)
        << courtTimeText(court.court.closing) << QString::number(court.court.slotMinutes);
  }
  addButton_->setEnabled(!busy);
  // Redraws come for reasons that have nothing to do with courts; an equal key keeps the present
  // cards instead of rebuilding them each time.
  if (key == shownKey_) {
    return;
  }
  shownKey_ = key;

  discardCards(existingCards_);
  for (const CourtOut &court : existing) {
    auto *card = new ListTileCard(QStringLiteral("sports_tennis"),
                                  theme::color(theme::colors::primary), QString(), {}, this);
    card->setObjectName(QStringLiteral("existingCourtCard"));
    card->setTexts(court.name, courtHoursText(court.firstSlotTime, court.lastSlotEndTime,
                                              court.slotDurationMinutes));
    card->setTrailingIcon(QStringLiteral("check_circle"), theme::color(theme::setup::alreadySaved));
    existingCards_.append(card);
    existingColumn_->addWidget(card);
  }
  discardCards(draftCards_);
  // Each card captures its draft's index, which holds only until the list changes. Removing draft
  // 0 of 3 leaves 8 entries after the bar instead of 12, so the key differs and the remaining two
  // cards are rebuilt with indexes 0 and 1.
  for (int index = 0; index < pending_->size(); ++index) {
    const DraftCourt &court = (*pending_)[index].court;
    auto *card = new ListTileCard(
        QStringLiteral("sports_tennis"), theme::color(theme::colors::primary),
        QStringLiteral("Quitar cancha"), [this, index] { removeDraft(index); }, this);
    card->setObjectName(QStringLiteral("draftCourtCard%1").arg(index));
    card->setTexts(court.name, courtHoursText(courtTimeText(court.firstSlot),
                                              courtTimeText(court.closing), court.slotMinutes));
    // The list must not change under a creation that walks it.
    card->deleteButton()->setEnabled(!busy);
    draftCards_.append(card);
    draftColumn_->addWidget(card);
  }
}

bool CourtsPricesStep::isValid() const {
  return !pending_->isEmpty() || !existingCourts().isEmpty();
}

QList<DraftCourt> CourtsPricesStep::drafts() const {
  QList<DraftCourt> courts;
  for (const PendingCourt &court : *pending_) {
    courts.append(court.court);
  }
  return courts;
}

void CourtsPricesStep::addDraft(const DraftCourt &court) {
  // A running creation works on this same list, so nothing may be appended until it ends.
  if (wizard().savingFlag().isBusy()) {
    return;
  }
  pending_->append(PendingCourt{.court = court});
  wizard().stepChanged();
}

void CourtsPricesStep::removeDraft(int index) {
  // The index comes from a card, so it is checked against the list as it is now; one outside it is
  // ignored.
  if (wizard().savingFlag().isBusy() || index < 0 || index >= pending_->size()) {
    return;
  }
  pending_->removeAt(index);
  wizard().stepChanged();
}

void CourtsPricesStep::openCourtSheet() {
  if (wizard().savingFlag().isBusy()) {
    return;
  }
  // A dismissed sheet gives no court and leaves the drafts as they were. With a court, addDraft
  // checks the saving flag again, since time has passed since the check above.
  askThen(
      this, sheetOpen_, [](QWidget *anchor) { return showCourtDraftSheet(anchor); },
      [this](const std::optional<DraftCourt> &court) {
        if (court) {
          addDraft(*court);
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

OnboardingStep::SaveStart CourtsPricesStep::saveStart() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // Set before the early return, so that a save without drafts leaves 0 here and saved() skips the
  // refetch.
  pendingAtStart_ = pending_->size();
  if (!clubId || pending_->isEmpty()) {
    return {};
  }
  const auto courts = ref().read(courtsRepositoryProvider);
  const auto pricing = ref().read(pricingRepositoryProvider);
  // The shared pointer keeps the list alive for the task even if the step is destroyed. The
  // captures live in the function object, not in the coroutine, so the caller must keep that
  // object until the task has finished.
  return [pending = pending_, id = *clubId, courts, pricing]() -> QCoro::Task<> {
    QCoro::Task<> creating = createPendingCourts(pending, id, courts, pricing);
    co_await std::move(creating);
  };
}

void CourtsPricesStep::saved() {
  if (pendingAtStart_ > 0) {
    ref().invalidate(courtsListProvider);
    ref().invalidate(pricingRulesProvider);
  }
}

void CourtsPricesStep::saveFailed() {
  // What the failed run did create is on the service now: it shows among the club's courts
  // instead of vanishing from the step.
  const bool created = pending_->size() < pendingAtStart_ ||
                       (!pending_->isEmpty() && pending_->first().createdId.has_value());
  // Starting from 3 drafts, 2 left counts as created, and so does 3 left with an id on the first.
  // With 3 left and no id there, nothing is fetched again. Looking only at the first draft relies
  // on courts being created from the front of the list.
  if (created) {
    ref().invalidate(courtsListProvider);
    ref().invalidate(pricingRulesProvider);
  }
}

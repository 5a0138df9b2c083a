#pragma once

#include "core/ui/action.h"
#include "models/court_records.h"
#include "screens/onboarding/draft_court.h"
#include "screens/onboarding/onboarding_step.h"

#include <QList>
#include <QStringList>

#include <memory>

class ListTileCard;
class MaterialButton;
class QVBoxLayout;

// The wizard's step for the courts with their prices: the courts the club has, the courts
// described here to be created, and the sheet that describes one. "Continuar" creates them.
class CourtsPricesStep : public OnboardingStep {
  Q_OBJECT

public:
  explicit CourtsPricesStep(OnboardingWizard &wizard, QWidget *parent = nullptr);

  void render(const ClubOut &club) override;
  bool isValid() const override;
  SaveStart saveStart() override;
  void saved() override;
  void saveFailed() override;

  // The courts still to be created, in order.
  QList<DraftCourt> drafts() const;
  void addDraft(const DraftCourt &court);
  QList<ListTileCard *> courtCards() const { return existingCards_; }
  QList<ListTileCard *> draftCards() const { return draftCards_; }
  MaterialButton *addCourtButton() const { return addButton_; }

private:
  QList<CourtOut> existingCourts() const;
  void openCourtSheet();
  void removeDraft(int index);

  std::shared_ptr<QList<PendingCourt>> pending_ = std::make_shared<QList<PendingCourt>>();
  qsizetype pendingAtStart_ = 0;
  QStringList shownKey_;
  ActionBusy sheetOpen_;
  QVBoxLayout *existingColumn_;
  QVBoxLayout *draftColumn_;
  QList<ListTileCard *> existingCards_;
  QList<ListTileCard *> draftCards_;
  MaterialButton *addButton_;
};

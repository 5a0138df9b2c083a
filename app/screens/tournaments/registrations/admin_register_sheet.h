#pragma once

#include "core/state/weak_container.h"
#include "core/ui/action.h"
#include "screens/tournaments/registrations/desk_registration_rules.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AuthErrorPanel;
class MatchesRepository;
class MaterialButton;
class PairNumberGrid;
class PlayerSearchField;
class QLabel;
class SegmentedButton;
class TextField;
class TournamentsRepository;

// What the desk registration needs, read when it opens.
struct AdminRegisterRequest {
  std::shared_ptr<TournamentsRepository> tournaments{};
  std::shared_ptr<MatchesRepository> matches{};
  // What shows the tournament's registrations, draw and matches, refreshed once someone was
  // registered, whether or not the sheet is still open then.
  std::optional<WeakContainer> container{};
  QString clubId{};
  QString tournamentId{};
  DeskRegistrationContext context{};
};

// The desk registration: the holder found in the app or named, the partner likewise or none
// yet, the pair's number in a published draw and whether the fee is collected here. One
// request registers them; a refusal stays in the sheet with everything entered.
class AdminRegisterSheet : public QWidget {
  Q_OBJECT
public:
  // `close` ends the sheet: true once registered, false after a registration whose answer was
  // lost, once what it may have changed was read again.
  AdminRegisterSheet(AdminRegisterRequest request, std::function<void(bool)> close,
                     QWidget *parent = nullptr);

  const DeskRegistrationDraft &draft() const { return draft_; }
  bool isSubmitting() const { return submitting_.isBusy(); }
  QString errorText() const;
  SegmentedButton *holderSourceControl() const { return holderSource_; }
  SegmentedButton *modeControl() const { return mode_; }
  SegmentedButton *paymentControl() const { return payment_; }
  PlayerSearchField *holderSearch() const { return holderSearch_; }
  PlayerSearchField *partnerSearch() const { return partnerSearch_; }
  TextField *holderNameField() const { return holderName_; }
  TextField *partnerNameField() const { return partnerName_; }
  PairNumberGrid *pairNumberGrid() const { return grid_; }
  MaterialButton *submitButton() const { return submit_; }

private:
  void submit();
  void refresh();

  AdminRegisterRequest request_;
  std::function<void(bool)> close_;
  DeskRegistrationDraft draft_;
  SegmentedButton *holderSource_;
  PlayerSearchField *holderSearch_;
  TextField *holderName_;
  SegmentedButton *mode_ = nullptr;
  PlayerSearchField *partnerSearch_ = nullptr;
  TextField *partnerName_ = nullptr;
  QLabel *soloNote_ = nullptr;
  PairNumberGrid *grid_ = nullptr;
  SegmentedButton *payment_ = nullptr;
  AuthErrorPanel *error_;
  MaterialButton *submit_;
  std::optional<QString> errorText_;
  ActionBusy submitting_;
};

// Opens the desk registration over `anchor`; true once someone was registered, none when it
// was closed without.
QCoro::Task<std::optional<bool>> showAdminRegisterSheet(QWidget *anchor,
                                                        AdminRegisterRequest request);

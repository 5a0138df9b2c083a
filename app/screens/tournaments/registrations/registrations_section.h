#pragma once

#include "core/ui/action.h"
#include "core/ui/keyed_list.h"
#include "core/ui/screen.h"
#include "models/tournament_records.h"
#include "screens/tournaments/registrations/registration_tile.h"

#include <QList>

#include <functional>
#include <optional>

class AsyncContent;
class CollapsibleGroup;
class MaterialButton;
class QLabel;
class QVBoxLayout;
class WindowsSummary;

// "Inscripciones": who is registered, how many are still in, how the pairs spread over the
// group windows, each registration with its status, the cancellation of one, and the desk
// registration. It runs its cancellations under the page's busy flag.
class RegistrationsSection : public Screen {
  Q_OBJECT
public:
  RegistrationsSection(ActionBusy &pageBusy, std::function<void()> busyChanged,
                       QWidget *parent = nullptr);

  void update(const TournamentOut &tournament);
  QLabel *countLabel() const { return count_; }
  AsyncContent *content() const { return content_; }
  WindowsSummary *summary() const { return summary_; }
  // Null until the group is first needed.
  CollapsibleGroup *activeGroup() const { return activeGroup_; }
  CollapsibleGroup *cancelledGroup() const { return cancelledGroup_; }
  QList<RegistrationTile *> activeTiles() const;
  QList<RegistrationTile *> cancelledTiles() const;
  MaterialButton *registerButton() const { return register_; }

protected:
  void render() override;

private:
  using Tiles = KeyedList<RegistrationTileItem, RegistrationTile>;
  CollapsibleGroup *group(CollapsibleGroup *&group, std::optional<Tiles> &tiles,
                          const QString &title, bool expanded, int position);
  void confirmCancel(const QString &registrationId);
  void openAdminRegisterSheet();

  ActionBusy &pageBusy_;
  std::function<void()> busyChanged_;
  std::optional<TournamentOut> tournament_;
  QLabel *count_;
  AsyncContent *content_;
  QVBoxLayout *column_;
  WindowsSummary *summary_;
  CollapsibleGroup *activeGroup_ = nullptr;
  CollapsibleGroup *cancelledGroup_ = nullptr;
  std::optional<Tiles> activeTiles_;
  std::optional<Tiles> cancelledTiles_;
  QWidget *registerRow_;
  MaterialButton *register_;
  // One desk registration sheet at a time; it does not hold the page's actions.
  ActionBusy sheetOpen_;
};

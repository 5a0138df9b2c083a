#pragma once

#include "core/ui/action.h"
#include "core/ui/lasting_action.h"
#include "core/ui/screen.h"
#include "models/court_records.h"
#include "models/match_slots.h"
#include "models/scheduling_criteria.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "screens/tournaments/agenda/agenda_grid_geometry.h"
#include "screens/tournaments/agenda/slot_edit_dialog.h"
#include "screens/tournaments/agenda/slot_placement_dialog.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class AgendaCounterBar;
class AgendaDatesPrompt;
class AgendaDayNavigator;
class AppBar;
class AsyncContent;
class AgendaPinnedHeader;
class QScrollArea;
class TournamentAgendaGrid;
struct FranjaSetup;
struct OrderCheckData;

// "Programar partidos": one tournament's expected matches against the court heldSlots the service
// holds for it, as a counter bar, a day navigator and a grid of days, courts and hours. Its
// matches are worked out here; the service stores only the heldSlots and their labels.
class TournamentAgendaScreen : public Screen {
  Q_OBJECT
public:
  explicit TournamentAgendaScreen(QString tournamentId, QWidget *parent = nullptr);

  const QString &tournamentId() const { return tournamentId_; }
  AppBar *appBar() const { return appBar_; }
  AsyncContent *content() const { return content_; }
  AsyncContent *gridContent() const { return gridContent_; }
  AgendaCounterBar *counterBar() const { return counterBar_; }
  AgendaDatesPrompt *datesPrompt() const { return datesPrompt_; }
  AgendaDayNavigator *dayNavigator() const { return navigator_; }
  TournamentAgendaGrid *grid() const { return grid_; }
  int dayOffset() const { return dayOffset_; }
  bool isBusy() const { return busy_.isBusy(); }
  const QStringList &undoStack() const { return undoStack_; }
  int restMinutes() const { return restMinutes_; }
  // The choices of the last automatic filling, which the next one starts from.
  const QStringList &lastCriteria() const { return lastCriteria_; }
  const SchedulingTimeConstraint &lastTimeConstraint() const { return lastTimeConstraint_; }
  const QMap<QString, QSet<QDate>> &lastPhaseDays() const { return lastPhaseDays_; }
  const std::optional<tournament_grid::Ghost> &ghost() const { return ghost_; }

protected:
  void render() override;

private:
  // The message in place of the body when the agenda cannot be drawn; empty when it can.
  void showMessage(const QString &text);
  void renderAgenda(const TournamentOut &tournament, const QList<CourtOut> &courts,
                    const QList<TournamentSlotOut> &heldSlots, int entrants);
  void cleanupOrphans();
  void placeAt(const QString &courtId, const QTime &time, const QDate &day);
  void createSlotAndAssign(const QString &courtId, const QDate &day, const SlotPlacement &placement,
                           const QString &label);
  void editSlot(const TournamentSlotOut &slot);
  void rescheduleSlot(const TournamentSlotOut &slot, const SlotEdit &edit);
  void undoLastPlacement();
  // "Autogenerar": the criteria sheet, then every pending match placed one after the other.
  void autoFill();
  void defineDates();
  void runAutoFillWith(const CriteriaPickerResult &choice, const FranjaSetup &franjas,
                       const QList<MatchSlot> &pending);
  void openOrderVerification();
  // After a placement that went through: a warning with "Ver" when the order or the rest broke.
  void autoVerifyOrder();
  void showFailure(const ActionFailure &failure);
  // What a write of the agenda changes (its slots, matches and bracket), reloaded after the
  // write, page or not, and read again when it may have been taken; also after a failure for a
  // write of several steps, which may have made some of them.
  template <class T> LastingEffects<T> slotEffects(bool evenWhenFailed);
  QCoro::Task<OrderCheckData> orderCheckData();

  QString tournamentId_;
  AppBar *appBar_;
  AsyncContent *content_;
  AgendaCounterBar *counterBar_;
  AgendaDatesPrompt *datesPrompt_;
  AgendaDayNavigator *navigator_;
  AsyncContent *gridContent_;
  QScrollArea *gridScroll_;
  TournamentAgendaGrid *grid_;
  AgendaPinnedHeader *pinnedHeader_;
  int dayOffset_ = 0;
  std::optional<tournament_grid::Ghost> ghost_;
  QList<TournamentSlotOut> orphans_;
  QList<TournamentSlotOut> placed_;
  QList<CourtOut> clubCourts_;
  QList<CourtOut> activeCourts_;
  std::optional<TournamentOut> tournament_;
  std::optional<MatchSlot> nextMatch_;
  // The expected matches that no slot carries yet, in the order they are worked out.
  QList<MatchSlot> pending_;
  QList<TournamentSlotOut> heldSlots_;
  QStringList lastCriteria_{QStringLiteral("compact_time")};
  SchedulingTimeConstraint lastTimeConstraint_;
  QMap<QString, QSet<QDate>> lastPhaseDays_;
  // The slots placed from this page, the latest last: what "Deshacer" takes back.
  QStringList undoStack_;
  // The rest asked between a match and those that feed it, for as long as the page is open.
  int restMinutes_ = 0;
  ActionBusy busy_;
  ActionBusy asking_;
  ActionBusy checking_;
};

// The tournament's days, from the local date of its start to that of its end, both included;
// none when the end comes first.
QList<QDate> tournamentDays(const QDateTime &startsAt, const QDateTime &endsAt);

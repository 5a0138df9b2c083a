#pragma once

#include "core/ui/action.h"
#include "core/ui/load_sequencer.h"
#include "core/ui/screen.h"
#include "models/court_records.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class PickerRow;
class QLabel;
class QProgressBar;
class ValueDropDown;

// A court, a day from today to a year ahead and one of the court's free slots that day, for a
// form that places something on a court ("Cancha", "Fecha", "Turno"). Choosing a court or a day
// loads that court's free slots that have not started and preselects the first; until they come
// nothing is chosen, so the previous court's or day's slot cannot be used for the new one. Only
// the answer for the court and day chosen last is ever shown: an earlier, slower one is dropped,
// so one court's free times never show under another.
class CourtSlotPicker : public Screen {
  Q_OBJECT
public:
  enum class FirstCourt { leftOpen, chosen };

  // `changed` hears every change of what is chosen or loaded. With `FirstCourt::chosen` the
  // first active court is chosen once the courts come, unless a person chose one before.
  explicit CourtSlotPicker(std::function<void()> changed,
                           FirstCourt firstCourt = FirstCourt::leftOpen, QWidget *parent = nullptr);

  std::optional<QString> courtId() const { return courtId_; }
  QDate day() const { return day_; }
  const QList<CourtSlotOut> &loadedSlots() const { return slots_; }
  std::optional<CourtSlotOut> chosenSlot() const { return chosenSlot_; }
  bool isLoading() const { return loading_; }
  // How many slot answers came back, shown or dropped.
  int slotAnswers() const { return slotAnswers_; }

  void chooseCourt(const QString &courtId);
  void chooseDay(const QDate &day);
  void pickDay();
  // Reads the chosen court's slots of the day again.
  void reload() { loadSlots(); }
  // Reads the courts and the chosen court's slots of the day again (F5 on its form).
  void reloadCourtsAndSlots();
  // Drops what began while the form stayed open, with the choice if it was among them.
  void dropStartedSlots();
  // Says under each field what is still to choose; true when a court and a slot are chosen.
  bool checkChosen();

protected:
  void render() override;

private:
  void loadSlots();
  void notify();

  std::function<void()> changed_;
  FirstCourt firstCourt_;
  bool firstCourtPending_ = false;
  ValueDropDown *courtBox_;
  QLabel *courtError_;
  PickerRow *dayRow_;
  ValueDropDown *slotBox_;
  QLabel *slotError_;
  QProgressBar *progress_;
  QLabel *noSlots_;
  QList<CourtOut> activeCourts_;
  QList<CourtSlotOut> shownSlots_;
  std::optional<QString> courtId_;
  QDate day_;
  QList<CourtSlotOut> slots_;
  std::optional<CourtSlotOut> chosenSlot_;
  bool loading_ = false;
  int slotAnswers_ = 0;
  LoadSequencer loads_;
  ActionBusy pickingDay_;
};

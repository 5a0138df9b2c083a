#pragma once

#include "core/ui/action.h"
#include "models/scheduling_criteria.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class Chip;
class MaterialButton;
class QVBoxLayout;
class SegmentedButton;
class SwitchTile;

// What the automatic filling asks before it places anything: the criteria that rank the
// candidate times and their priority, when matches may be played, and on which days each phase
// may be played. It starts from the last run's choices and keeps nothing of its own.
struct CriteriaPickerInput {
  QList<QDate> days;
  QStringList franjaSummaries;
  std::optional<QString> franjaNotice;
  QStringList initialCriteria;
  QMap<QString, QSet<QDate>> initialPhaseDays;
  SchedulingTimeConstraint initialTimeConstraint;
  QList<SchedulingPhase> phases;
};

// The sheet's content; "Generar" hands the result to `onGenerate`, "Cancelar" to `onCancel`.
class CriteriaPickerSheet : public QWidget {
  Q_OBJECT
public:
  CriteriaPickerSheet(const CriteriaPickerInput &input,
                      std::function<void(const CriteriaPickerResult &)> onGenerate,
                      std::function<void()> onCancel, QWidget *parent = nullptr);

  const QStringList &selected() const { return selected_; }
  bool canGenerate() const;
  bool showsPhaseSection() const;
  const QMap<QString, QSet<QDate>> &phaseDays() const { return phaseDays_; }
  MaterialButton *generateButton() const { return generate_; }

private:
  void toggle(const QString &key);
  void applyShortcut(const QStringList &criteria);
  void reorder(int from, int to);
  void pickGlobalRange();
  void pickDayRange(int weekday);
  void addSpecificSlot();
  void editSpecificSlot(int index);
  void togglePhaseDay(const QString &phase, const QDate &day);
  CriteriaPickerResult result() const;

  void refresh();
  void fillPriorityRows();
  void fillTimeSection();
  void fillRangeMode(QVBoxLayout *box);
  void fillSpecificMode(QVBoxLayout *box);
  bool eventFilter(QObject *object, QEvent *event) override;

  QList<QDate> days_;
  QList<SchedulingPhase> phases_;
  QStringList selected_;
  TimeWindowRange globalRange_;
  QMap<int, TimeWindowRange> perDay_;
  bool perDayEnabled_ = false;
  bool specificMode_ = false;
  QList<SpecificScheduleSlot> specificSlots_;
  QMap<QString, QSet<QDate>> phaseDays_;

  QList<Chip *> criterionChips_;
  QWidget *priority_;
  QVBoxLayout *priorityRows_;
  QList<QWidget *> rowWidgets_;
  int dragFrom_ = -1;
  QLabel *timeHint_;
  SegmentedButton *mode_;
  QVBoxLayout *modeBox_;
  QList<QPair<QString, QList<Chip *>>> phaseChips_;
  MaterialButton *generate_;
  ActionBusy picking_;
};

// Opens the sheet over the window of `anchor`; none when cancelled or dismissed.
QCoro::Task<std::optional<CriteriaPickerResult>> showCriteriaPickerSheet(QWidget *anchor,
                                                                         CriteriaPickerInput input);

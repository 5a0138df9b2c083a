#pragma once

#include <QFrame>
#include <QString>

#include <functional>
#include <optional>

class IconLabel;
class MaterialButton;
class MeterBar;
class Pill;
class QLabel;
class QToolButton;

// What the bar shows and what its buttons do; a button without its action is shown disabled
// (while the agenda is busy), one whose condition does not hold is not shown.
struct AgendaCounterInput {
  int total = 0;
  int placed = 0;
  std::optional<QString> nextLabel;
  bool hasPending = false;
  bool canVerify = false;
  bool hasOrphans = false;
  bool canUndo = false;
  std::function<void()> onAutoFill;
  std::function<void()> onVerify;
  std::function<void()> onCleanup;
  std::function<void()> onUndo;
};

// The progress of placing a tournament's matches, "5 / 12 partidos ubicados", with the next
// match to place and the agenda's scheduling buttons. Green once every match has its court.
class AgendaCounterBar : public QFrame {
  Q_OBJECT
public:
  explicit AgendaCounterBar(QWidget *parent = nullptr);

  void setInput(AgendaCounterInput input);

  QLabel *countLabel() const { return count_; }
  Pill *nextChip() const { return next_; }
  MeterBar *progress() const { return progress_; }
  MaterialButton *autoFillButton() const { return autoFill_; }
  QToolButton *verifyButton() const { return verify_; }
  QToolButton *cleanupButton() const { return cleanup_; }
  QToolButton *undoButton() const { return undo_; }
  bool isComplete() const { return complete_; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  AgendaCounterInput input_;
  bool complete_ = false;
  IconLabel *icon_;
  QLabel *count_;
  Pill *next_;
  MeterBar *progress_;
  MaterialButton *autoFill_;
  QToolButton *verify_;
  QToolButton *cleanup_;
  QToolButton *undo_;
};

#pragma once

#include "core/ui/action.h"

#include <QString>
#include <QTime>
#include <QWidget>

#include <functional>

class QPushButton;

// A time of day that the person picks: its title, the time as "HH:mm" and the picker a click
// opens. The face is a row (title, time, clock), a two-line tile, or an amber chip that shows
// only the time; it carries the object name given, so the row is found by it.
class TimeRow : public QWidget {
  Q_OBJECT

public:
  enum class Look { row, tile, chip };

  struct Spec {
    QString title;
    QString objectName;
    Look look = Look::row;
    // Hears the times the person picks, never one set through setTime().
    std::function<void(const QTime &)> onEdited;
    // Asked at each click; false leaves the click unanswered (a save under way).
    std::function<bool()> canPick;
    // The screen's own flag when its other pickers must not open over this one.
    ActionBusy *picking = nullptr;
    std::function<void(const QString &)> onPickFailed;
  };

  explicit TimeRow(Spec spec, QWidget *parent = nullptr);

  void setTime(const QTime &time);
  QTime time() const { return time_; }
  QString text() const;
  // The part that shows the time and takes the clicks.
  QPushButton *face() const { return face_; }

private:
  void pick();
  void display(const QTime &time);

  Spec spec_;
  QPushButton *face_;
  QTime time_;
  ActionBusy picking_;
};

// How a time of day is shown and sent: two-digit hour ":" two-digit minute.
QString timeRowText(const QTime &time);

#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

class QWidget;

struct SlotPlacement {
  QTime start;
  int durationMinutes = 90;
};

// "Ubicar partido": the start and length of the next match where it was tapped, each moved by a
// quarter hour; every press reports the new values so the grid's preview follows. Nothing when
// dismissed.
QCoro::Task<std::optional<SlotPlacement>>
askSlotPlacement(QWidget *anchor, SlotPlacement initial, QString matchName,
                 std::function<void(const SlotPlacement &)> onChange);

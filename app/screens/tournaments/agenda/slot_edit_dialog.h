#pragma once

#include "models/court_records.h"
#include "models/tournament_match_records.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

class QWidget;

struct SlotEditRequest {
  TournamentSlotOut slot;
  QString matchName;
  // The club's active courts, in the agenda's order.
  QList<CourtOut> courts;
  // The tournament's first and last days: the only ones offered.
  QDate firstDay;
  QDate lastDay;
};

struct SlotEdit {
  QDate date;
  QTime start;
  int durationMinutes = 90;
  QString courtId;
};

// "Editar partido": a placed match's court, day, start and length. "Guardar" is offered once
// something differs from the slot; a slot on a court that is no longer active opens on the
// first active one, which is a change already. Nothing when dismissed.
QCoro::Task<std::optional<SlotEdit>> askSlotEdit(QWidget *anchor, SlotEditRequest request);

// The court the dialog opens on: the slot's when it is among the courts, else the first of
// them, else the slot's.
QString initialCourtId(const QString &slotCourtId, const QList<CourtOut> &courts);
// Whether the answer differs from the slot in its day, start, whole minutes or court.
bool slotEditChanges(const TournamentSlotOut &slot, const SlotEdit &edit);

#pragma once

#include "models/court_records.h"

#include <QList>
#include <QScrollArea>

#include <functional>
#include <optional>

class BookingsTabChip;
class QHBoxLayout;

// The row of chips that narrows the agenda to one court: "Todas", then one chip per court in
// its palette colour. A tap reports a court id; the owner toggles its choice with it ("Todas"
// reports the chosen court, so that the toggle clears it, and reports nothing when no court is
// chosen).
class AgendaCourtFilterBar : public QScrollArea {
  Q_OBJECT
public:
  explicit AgendaCourtFilterBar(std::function<void(const QString &courtId)> onChanged,
                                QWidget *parent = nullptr);

  void setHorizontalPadding(int padding);
  void setCourts(const QList<CourtOut> &courts, const std::optional<QString> &selectedCourtId);

  BookingsTabChip *allChip() const { return all_; }
  QList<BookingsTabChip *> courtChips() const { return chips_; }

private:
  void rebuildChips(const QList<CourtOut> &courts);

  std::function<void(const QString &)> onChanged_;
  QHBoxLayout *row_;
  BookingsTabChip *all_;
  QList<BookingsTabChip *> chips_;
  QList<QString> ids_;
  QList<QString> names_;
  std::optional<QString> selected_;
};

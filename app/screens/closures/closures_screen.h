#pragma once

#include "core/ui/action.h"
#include "core/ui/keyed_list.h"
#include "core/ui/screen.h"
#include "models/court_records.h"

#include <QString>

#include <map>
#include <memory>

class EmptyStateCard;
class ListTileCard;
class QWidget;
class Page;

// The settings page of the club's temporary closures: a card per closure, each deleted at
// once, and the way to the closure form.
class ClosuresScreen : public Screen {
  Q_OBJECT

public:
  explicit ClosuresScreen(QWidget *parent = nullptr);

  ListTileCard *cardFor(const QString &closureId) const;

protected:
  void render() override;

private:
  void remove(const QString &closureId);

  Page *frame_;
  EmptyStateCard *emptyCard_;
  QWidget *listArea_;
  std::unique_ptr<KeyedList<CourtClosureOut, ListTileCard>> cards_;
  // One per closure: a second press while its deletion is on its way sends nothing again.
  std::map<QString, ActionBusy> deleting_;
};

// The header's subtitle for a number of closures.
QString closuresCountText(int count);
// How a closure's start or end reads: "24/12/2025 20:00", in local time.
QString closureMomentText(const QDateTime &when);
// How a closure's span reads: "24/12/2025 20:00 - 26/12/2025 08:00", in local time.
QString closureSpanText(const QDateTime &start, const QDateTime &end);

#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "repositories/pricing_repository.h"

#include <QList>
#include <QSet>

#include <memory>
#include <optional>

class Chip;
class CourtScopeField;
class MaterialButton;
class MoneyField;
class Page;
class TimeRow;

// Creates price rules: one per chosen weekday, with the same band, price and courts, one after
// the other, then goes back to the list. It warns first when the band overlaps stored rules.
class PricingFormScreen : public Screen {
  Q_OBJECT

public:
  explicit PricingFormScreen(QWidget *parent = nullptr);

  const QSet<int> &chosenDays() const { return days_; }

protected:
  void render() override;

private:
  // What every rule of one save shares.
  struct Band {
    std::optional<QString> courtId;
    int startMinute = 0;
    int endMinute = 0;
    qint64 priceCents = 0;
    friend bool operator==(const Band &, const Band &) = default;
  };
  // The days already created for a band, so that a save after a failure part-way does not
  // create them again.
  struct Progress {
    Band band;
    QSet<int> createdDays;
  };

  void save();
  void create(const Band &band, const QList<int> &days);
  void say(const QString &text);

  Page *page_;
  QList<Chip *> presetChips_;
  QList<Chip *> dayChips_;
  TimeRow *fromTile_;
  TimeRow *toTile_;
  MoneyField *priceField_;
  CourtScopeField *scope_;

  QSet<int> days_{0, 1, 2, 3, 4, 5, 6};
  std::shared_ptr<Progress> progress_;
  ActionBusy saving_;
  ActionBusy confirming_;
  ActionBusy picking_;
};

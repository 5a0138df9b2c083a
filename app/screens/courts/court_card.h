#pragma once

#include "models/court_records.h"

#include <QWidget>

#include <functional>

class IconLabel;
class QFrame;
class QLabel;

// The card's second line: the surface, then "Techada" and "Inactiva" when they apply.
QString courtSubtitle(const QString &surfaceType, bool covered, bool active);
// "$" and the whole pesos, rounded, without separators (550070 cents give "$5501").
QString courtPriceText(qint64 cents);

// One court of the grid: its icon tile, name, surface line and price. A tap anywhere on it
// calls `onTap`.
class CourtCard : public QWidget {
  Q_OBJECT

public:
  explicit CourtCard(std::function<void()> onTap, QWidget *parent = nullptr);

  void update(const CourtOut &court);
  QLabel *nameLabel() const { return name_; }
  QLabel *subtitleLabel() const { return subtitle_; }
  QLabel *priceLabel() const { return price_; }
  IconLabel *icon() const { return icon_; }

private:
  QFrame *tile_;
  IconLabel *icon_;
  QLabel *name_;
  QLabel *subtitle_;
  QLabel *price_;
};

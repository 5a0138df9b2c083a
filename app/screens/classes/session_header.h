#pragma once

#include "models/class_records.h"
#include "widgets/card_frame.h"

class QLabel;

// The figures of a class session at the top of its detail: the start, the places taken and
// the waiting players, the price per person and the revenue.
class SessionHeader : public CardFrame {
  Q_OBJECT
public:
  explicit SessionHeader(QWidget *parent = nullptr);

  void update(const ClassSessionWithStatsOut &session);

  QLabel *dateLabel() const { return date_; }
  QLabel *enrolledLabel() const { return enrolled_; }
  QLabel *priceLabel() const { return price_; }
  QLabel *collectedLabel() const { return collected_; }

private:
  QLabel *date_;
  QLabel *enrolled_;
  QLabel *price_;
  QLabel *collected_;
};

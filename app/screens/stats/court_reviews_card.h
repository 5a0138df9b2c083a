#pragma once

#include "core/state/async_value.h"
#include "core/ui/keyed_list.h"
#include "models/court_records.h"
#include "models/review_records.h"
#include "widgets/card_frame.h"

#include <memory>

class AsyncContent;
class IconBadge;
class QLabel;
class QToolButton;
class ReviewTile;

// One court on the reviews page: its roof or sun, its name and how many reviews it has; opened,
// its reviews one under the other.
class CourtReviewsCard : public CardFrame {
  Q_OBJECT
public:
  explicit CourtReviewsCard(QWidget *parent = nullptr);
  ~CourtReviewsCard() override;

  void update(const CourtOut &court, const AsyncValue<QList<CourtReviewOut>> &reviews);
  bool isExpanded() const;
  void setExpanded(bool expanded);
  QLabel *nameLabel() const { return name_; }
  QLabel *subtitleLabel() const { return subtitle_; }
  QToolButton *toggleButton() const { return toggle_; }
  AsyncContent *content() const { return content_; }
  QList<ReviewTile *> tiles() const;

private:
  IconBadge *mark_;
  QLabel *name_;
  QLabel *subtitle_;
  QToolButton *toggle_;
  AsyncContent *content_;
  QVBoxLayout *rows_;
  std::unique_ptr<KeyedList<CourtReviewOut, ReviewTile>> list_;
};

// "3 calificaciones" (also for one), "Cargando..." or "Error".
QString courtReviewsSubtitle(const AsyncValue<QList<CourtReviewOut>> &reviews);

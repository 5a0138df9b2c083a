#pragma once

#include "core/state/async_value.h"
#include "models/review_records.h"

#include <QWidget>

#include <functional>
#include <optional>

class AsyncContent;
class MaterialButton;
class QLabel;
class StarRow;

// "Calificaciones": the club's average with its stars and how many reviews it has, and
// "Ver todas" for the reviews page.
class RatingsSection : public QWidget {
  Q_OBJECT
public:
  RatingsSection(std::function<void()> onRetry, std::function<void()> onSeeAll,
                 QWidget *parent = nullptr);

  void update(const AsyncValue<std::optional<ReviewSummary>> &summary);
  AsyncContent *content() const { return content_; }
  QLabel *averageLabel() const { return average_; }
  StarRow *stars() const { return stars_; }
  QLabel *countLabel() const { return count_; }
  MaterialButton *seeAllButton() const { return seeAll_; }

private:
  AsyncContent *content_;
  QLabel *average_;
  StarRow *stars_;
  QLabel *count_;
  MaterialButton *seeAll_;
};

#pragma once

#include "core/ui/screen.h"
#include "models/court_records.h"

#include <memory>

class AsyncContent;
class CourtReviewsCard;
class KitListView;
class Page;
class QStackedWidget;
class QVBoxLayout;
class ReviewSummaryCard;
class SegmentedButton;
template <class Item, class W, class Key> class KeyedList;

// What players said of the club and of each court, at "/stats/reviews": the club's tab with
// its summary, how many gave each rating and every review; the courts' tab with a card per
// court that opens on its reviews. It only reads.
class ReviewsScreen : public Screen {
  Q_OBJECT
public:
  explicit ReviewsScreen(QWidget *parent = nullptr);
  ~ReviewsScreen() override;

  // Fetches the club's reviews and summary again, and returns at once.
  void refresh();
  SegmentedButton *tabs() const { return tabs_; }
  QList<CourtReviewsCard *> courtCards() const;

protected:
  void render() override;

private:
  void renderClub();
  void renderCourts();

  Page *page_;
  SegmentedButton *tabs_;
  QStackedWidget *pages_;
  AsyncContent *clubContent_;
  AsyncContent *summaryContent_;
  ReviewSummaryCard *summary_;
  KitListView *reviews_;
  AsyncContent *courtsContent_;
  QVBoxLayout *courtRows_;
  std::unique_ptr<KeyedList<CourtOut, CourtReviewsCard, QString>> courts_;
};

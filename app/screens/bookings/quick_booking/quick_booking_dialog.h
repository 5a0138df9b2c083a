#pragma once

#include "core/state/widget_ref.h"
#include "core/ui/action.h"
#include "core/ui/load_sequencer.h"
#include "models/booking_records.h"
#include "models/court_records.h"
#include "models/player_records.h"
#include "providers/bookings_state_providers.h"
#include "repositories/bookings_repository.h"
#include "screens/bookings/quick_booking/quick_booking_mode.h"
#include "screens/bookings/quick_booking/quick_booking_times.h"
#include "widgets/dialog_shell.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>

class ElidedLabel;
class QLabel;
class QLineEdit;
class QPushButton;
class QuickBookingCourtSelector;
class QuickBookingHeader;
class QuickBookingModeToggle;
class QuickBookingPlayerSearch;
class QuickBookingTimeSection;
class SingleShotTimer;
class TextField;

// What the bookings hub opens the quick booking with; the dialog never changes it.
struct QuickBookingInput {
  // In the order shown; the dialog opens only with at least one.
  QList<CourtOut> courts;
  QString initialCourtId;
  QTime initialStart;
  // The hub's chosen day (its local midnight): the day booked and the key of the day's
  // bookings that a booking makes stale.
  QDateTime date;
  // The day's bookings as the hub held them, every status: only the overlap check reads them.
  QList<BookingOut> dayBookings;
};

// "Nueva reserva": one court for one time range of the hub's day, for an outside customer
// named by a title or for app players found by a search. While open it publishes what it is
// composing to bookingPreviewProvider, so the agenda draws it as a ghost, and it refuses a time
// that overlaps a booked booking of the court. It finishes with true once a booking was made.
class QuickBookingDialog : public DialogShell {
  Q_OBJECT
public:
  QuickBookingDialog(QWidget *anchor, QuickBookingInput input);
  ~QuickBookingDialog() override;

  const QString &courtId() const { return courtId_; }
  QTime startTime() const { return start_; }
  int durationMinutes() const { return duration_; }
  QuickBookingMode mode() const { return mode_; }
  std::optional<BookingOut> conflict() const;
  BookingPreview preview() const;
  const QList<PlayerSearchResult> &selectedPlayers() const { return selected_; }
  const QList<PlayerSearchResult> &searchResults() const { return results_; }
  bool isSearching() const { return searching_; }
  // How many searches have answered, shown or dropped as out of date.
  int searchAnswers() const { return searchAnswers_; }
  // Also while the day is read again after a booking whose answer was lost.
  bool isSaving() const { return saving_.isBusy() || readingDayAgain_; }

  void adjustStart(int delta);
  void adjustDuration(int delta);
  void chooseCourt(const QString &courtId);
  void chooseMode(QuickBookingMode mode);
  void searchChanged(const QString &text);
  void addPlayer(const PlayerSearchResult &player);
  void removePlayer(const PlayerSearchResult &player);
  void save();
  // The header's close and "Cancelar": the preview goes at once, with no result.
  void closeWithoutResult();

protected:
  QRect panelGeometry(const QRect &area, double progress) const override;
  void showEvent(QShowEvent *event) override;

private:
  void build();
  QWidget *buildFooter();
  void render();
  void publishPreview();
  void clearPreview();
  void searchPlayers(const QString &query);
  using SaveStart = std::function<QCoro::Task<BookingOut>()>;
  SaveStart manualSave(const std::shared_ptr<BookingsRepository> &repository, const QString &clubId,
                       const quick_booking::BookingInterval &interval) const;
  SaveStart playersSave(const std::shared_ptr<BookingsRepository> &repository,
                        const QString &clubId,
                        const quick_booking::BookingInterval &interval) const;
  void saved();
  void saveFailed(const ActionFailure &failure);
  void readDayAgain();

  QuickBookingInput input_;
  WidgetRef ref_;
  QString courtId_;
  QTime start_;
  int duration_ = quick_booking::initialDuration;
  QuickBookingMode mode_ = QuickBookingMode::manual;
  bool moreDetails_ = false;
  QList<PlayerSearchResult> selected_;
  QList<PlayerSearchResult> results_;
  bool searching_ = false;
  int searchAnswers_ = 0;
  bool previewPublished_ = false;
  ActionBusy saving_;
  bool readingDayAgain_ = false;
  LoadSequencer searches_;
  LoadSequencer previews_;
  SingleShotTimer *searchDelay_;

  QuickBookingHeader *header_ = nullptr;
  QuickBookingModeToggle *modeToggle_ = nullptr;
  QLineEdit *titleEdit_ = nullptr;
  QWidget *titleBlock_ = nullptr;
  QuickBookingPlayerSearch *playerSearch_ = nullptr;
  QWidget *playersBlock_ = nullptr;
  QuickBookingTimeSection *timeSection_ = nullptr;
  QLabel *conflictLabel_ = nullptr;
  QWidget *conflictBox_ = nullptr;
  QuickBookingCourtSelector *courtSelector_ = nullptr;
  QPushButton *moreDetailsButton_ = nullptr;
  TextField *phoneField_ = nullptr;
  TextField *notesField_ = nullptr;
  ElidedLabel *courtChip_ = nullptr;
  MaterialButton *cancelButton_ = nullptr;
  MaterialButton *reserveButton_ = nullptr;
};

// Opens the dialog over the window of `anchor` and completes with true once a booking was
// created; false when it was closed any other way, and at once, opening nothing, with no courts
// to offer.
QCoro::Task<bool> showQuickBookingDialog(QWidget *anchor, QuickBookingInput input);

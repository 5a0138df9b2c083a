#pragma once

#include "core/state/async_value.h"
#include "models/booking_records.h"

#include <QStackedWidget>
#include <QStringList>

#include <functional>

class BookingsEmptyState;
class BookingsErrorState;
class BookingsLoadingState;

// The body of a bookings view in one place: the content, or one of the hub's loading, error
// and empty faces in its stead. The view decides which; the faces stay made for its life.
class BookingsViewStates : public QStackedWidget {
  Q_OBJECT
public:
  enum class Phase { loading, error, empty, content };

  BookingsViewStates(QWidget *content, std::function<void()> onRetry, QWidget *parent = nullptr);

  void showLoading();
  void showError(const QString &text);
  // A new empty face is made only when its texts change.
  void showEmpty(const QString &iconName, const QString &title, const QString &message = {});
  void showContent();
  // The bookings when they are there (also while they reload), else the loading or error face
  // and null.
  const QList<BookingOut> *bookingsOrState(const AsyncValue<QList<BookingOut>> &bookings);

  Phase phase() const { return phase_; }
  BookingsErrorState *errorState() const { return error_; }
  // Null until an empty face was first shown.
  BookingsEmptyState *emptyState() const { return empty_; }

private:
  QWidget *content_;
  BookingsLoadingState *loading_;
  BookingsErrorState *error_;
  BookingsEmptyState *empty_ = nullptr;
  QStringList emptyTexts_;
  Phase phase_ = Phase::loading;
};

/*
 * Stacks the faces of a bookings view and switches between them, recording the current one in
 * phase_. The loading and error faces are built at once, the empty face on first need. A view
 * usually passes its async value to bookingsOrState() and picks content or empty itself when a
 * list comes back.
 */
#include "screens/bookings/views/bookings_view_states.h"

#include "core/errors/error_message.h"
#include "screens/bookings/widgets/bookings_states.h"

BookingsViewStates::BookingsViewStates(QWidget *content, std::function<void()> onRetry,
                                       QWidget *parent)
    : QStackedWidget(parent), content_(content), loading_(new BookingsLoadingState(this)),
      error_(new BookingsErrorState(std::move(onRetry), this)) {
  setObjectName(QStringLiteral("bookingsViewStates"));
  addWidget(loading_);
  addWidget(error_);
  addWidget(content_);
  setCurrentWidget(loading_);
}

void BookingsViewStates::showLoading() {
  phase_ = Phase::loading;
  setCurrentWidget(loading_);
}

void BookingsViewStates::showError(const QString &text) {
  phase_ = Phase::error;
  error_->setError(text);
  setCurrentWidget(error_);
}

void BookingsViewStates::showEmpty(const QString &iconName, const QString &title,
                                   const QString &message) {
  phase_ = Phase::empty;
  const QStringList texts{iconName, title, message};
  if (!empty_ || texts != emptyTexts_) {
    if (empty_) {
      // removeWidget() only takes the face out of the stack and leaves it a living child, so it
      // must also be deleted.
      removeWidget(empty_);
      empty_->deleteLater();
    }
    empty_ = new BookingsEmptyState(iconName, title, message, this);
    emptyTexts_ = texts;
    addWidget(empty_);
  }
  setCurrentWidget(empty_);
}

void BookingsViewStates::showContent() {
  phase_ = Phase::content;
  setCurrentWidget(content_);
}

const QList<BookingOut> *
BookingsViewStates::bookingsOrState(const AsyncValue<QList<BookingOut>> &bookings) {
  // A list wins over an error. This path leaves the visible face alone, so the caller must follow
  // with showContent() or showEmpty().
  if (const QList<BookingOut> *list = bookings.valueOrNull()) {
    return list;
  }
  if (bookings.hasError()) {
    showError(extractErrorMessage(bookings.error()));
  } else {
    showLoading();
  }
  return nullptr;
}

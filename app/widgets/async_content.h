#pragma once

#include "core/state/async_value.h"

#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

class CircularProgress;
class EmptyStateCard;
class MaterialButton;
class QFrame;
class QLabel;
class QProgressBar;
class QStackedWidget;

// What an answer without items shows.
struct AsyncContentEmpty {
  QString iconName = QStringLiteral("inbox");
  QString title = QStringLiteral("Todavía no hay nada acá");
  QString message;
};

// One place for the four faces of data that loads: a single ring while it first loads, the
// content once there is data, an empty card when the data has no items, and a failure card
// with "Reintentar". Data already shown stays while it reloads (a thin bar says so) and after
// a reload that failed (a line with the failure and "Reintentar" above it), so nothing
// flickers or vanishes on a refresh.
class AsyncContent : public QWidget {
  Q_OBJECT
public:
  enum class Phase { loading, data, empty, error };

  // Takes `content`, the widget that shows the data.
  explicit AsyncContent(QWidget *content, const AsyncContentEmpty &empty = AsyncContentEmpty(),
                        QWidget *parent = nullptr);

  // "Reintentar" calls it; a screen invalidates what it watches.
  void setOnRetry(std::function<void()> retry) { retry_ = std::move(retry); }

  // Shows `value`. With data at hand (also while it refreshes and after a failed refresh)
  // `showData` gets it first; `isEmpty` tells an answer without items.
  template <class T, class Show, class Empty>
  void render(const AsyncValue<T> &value, Show &&showData, Empty &&isEmpty) {
    if (const T *shown = value.valueOrNull()) {
      showData(*shown);
      setPhase(isEmpty(*shown) ? Phase::empty : Phase::data, value.isRefreshing(),
               value.hasError() ? value.error() : nullptr);
      return;
    }
    setPhase(value.hasError() ? Phase::error : Phase::loading, false, value.error());
  }
  template <class T, class Show> void render(const AsyncValue<T> &value, Show &&showData) {
    render(value, std::forward<Show>(showData), [](const T &) { return false; });
  }

  Phase phase() const { return phase_; }
  bool isRefreshing() const { return refreshing_; }
  // The failure shown (on the failure card or above kept data), empty when none.
  QString errorText() const { return errorText_; }
  QWidget *content() const { return content_; }

signals:
  void phaseChanged(AsyncContent::Phase phase);

private:
  void setPhase(Phase phase, bool refreshing, std::exception_ptr error);
  void retry();

  QWidget *content_;
  QProgressBar *refreshBar_;
  QFrame *staleError_;
  QLabel *staleErrorLabel_;
  QStackedWidget *pages_;
  QWidget *loadingPage_;
  CircularProgress *ring_;
  EmptyStateCard *emptyCard_;
  EmptyStateCard *errorCard_;
  std::function<void()> retry_;
  Phase phase_ = Phase::loading;
  bool refreshing_ = false;
  QString errorText_;
};

#pragma once

#include "core/state/async_value.h"

#include <QFrame>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

class CircularProgress;
class EmptyStateCard;
class IconLabel;
class MaterialButton;
class QLabel;
class QProgressBar;
class OneFaceLayout;

// What an answer without items shows.
struct AsyncContentEmpty {
  QString iconName = QStringLiteral("inbox");
  QString title = QStringLiteral("Todavía no hay nada acá");
  QString message;
};

// The line above data kept after a read that failed, the one look wherever shown data could not
// be refreshed: an icon, what could not be refreshed and "Reintentar".
class StaleNotice : public QFrame {
  Q_OBJECT
public:
  explicit StaleNotice(const QString &retryObjectName, QWidget *parent = nullptr);

  QLabel *titleLabel() const { return label_; }
  MaterialButton *actionButton() const { return retry_; }

private:
  QLabel *label_;
  MaterialButton *retry_;
};

// The words and icon of one face. `objectName` names the face's widget (for a loading face, its
// ring); on a section or a sheet the face's title carries it too, with "Label" after it, and its
// message with "Message". A failure face's icon is the kit's, one for each size: the one named
// here is not shown, so every failure of a size looks the same.
struct AsyncContentFace {
  QString iconName;
  QString title;
  QString message;
  QString objectName;
};

// The three faces in place of the content. A failure shows its title and the failure's own text
// under it (three lines on a page, two elsewhere, the whole as its tooltip).
struct AsyncContentFaces {
  AsyncContentFace loading{QString(), QStringLiteral("Cargando"), QString(),
                           QStringLiteral("loadingProgress")};
  AsyncContentFace empty{QStringLiteral("inbox"), QStringLiteral("Todavía no hay nada acá"),
                         QString(), QString()};
  AsyncContentFace failure{QStringLiteral("cloud_off"), QStringLiteral("No se pudo cargar"),
                           QString(), QStringLiteral("loadErrorCard")};
  QString retryObjectName = QStringLiteral("retryButton");

  static AsyncContentFaces withEmpty(const AsyncContentEmpty &empty);
};

// One place for the four faces of data that loads: a single ring while it first loads, the
// content once there is data, an empty face when the data has no items, and a failure face
// with "Reintentar". Data already shown stays while it reloads (a thin bar says so) and after
// a reload that failed (a line with the failure and "Reintentar" above it), so nothing
// flickers or vanishes on a refresh.
//
// A page centres large faces in the space it has; a section, one part of a page, shows a
// small ring and its empty and failure faces as cards the height of their words; a sheet
// shows them small and centred at its top. On a section or a sheet "Reintentar" shows only
// when there is something to retry, and the faces take only the height of the one shown, so
// a sheet grows with what arrives.
class AsyncContent : public QWidget {
  Q_OBJECT
public:
  enum class Phase { loading, data, empty, error };
  enum class Size { page, section, sheet };

  // Takes `content`, the widget that shows the data.
  explicit AsyncContent(QWidget *content, const AsyncContentEmpty &empty = AsyncContentEmpty(),
                        QWidget *parent = nullptr);
  AsyncContent(QWidget *content, Size size, const AsyncContentFaces &faces,
               QWidget *parent = nullptr);

  // "Reintentar" calls it; a screen invalidates what it watches.
  void setOnRetry(std::function<void()> retry);
  // The failure face's title and message chosen from the failure itself (a lost connection told
  // apart from the rest); the icon stays the kit's. With it the failure's own text is shown
  // nowhere: it went to the log, and a line above kept data names the chosen title.
  using FailureWords = std::function<AsyncContentFace(std::exception_ptr error)>;
  void setFailureWords(FailureWords words);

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
  // New words for the empty face, for a part whose emptiness depends on how it is looked at
  // (a search, a filter); an empty message shows none.
  void setEmptyWords(const QString &title, const QString &message = QString());
  // For a part handed plain values by its screen, which already knows what to show. With data
  // (or an empty answer) kept from before, a text is the failure of a later read, shown as the
  // line above them.
  void showFace(Phase phase, const QString &errorText = QString());

  Phase phase() const { return phase_; }
  Size size() const { return size_; }
  bool isRefreshing() const { return refreshing_; }
  // The failure shown (on the failure face or above kept data), empty when none.
  QString errorText() const { return errorText_; }
  QWidget *content() const { return content_; }
  // The widget shown for `phase`: the loading, empty or failure face, or the content.
  QWidget *face(Phase phase) const;
  CircularProgress *ring() const { return ring_; }
  MaterialButton *retryButton() const { return retryButton_; }
  QLabel *emptyTitleLabel() const { return emptyTitle_; }
  // Under the title, hidden while there is no message.
  QLabel *emptyMessageLabel() const { return emptyMessage_; }
  // The failure's title on a section or a sheet; on a page its text, cut after three lines. The
  // whole text is its tooltip.
  QLabel *errorReasonLabel() const { return errorMessage_; }
  // The failure's text under its title, on every size (on a page the same as errorReasonLabel).
  QLabel *failureMessageLabel() const { return failureMessage_; }

signals:
  void phaseChanged(AsyncContent::Phase phase);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void showReason();
  void setPhase(Phase phase, bool refreshing, std::exception_ptr error);
  void showPhase(Phase phase, bool refreshing, bool staleError);
  void showPage(QWidget *page);
  void retry();

  Size size_;
  QWidget *content_;
  QProgressBar *refreshBar_;
  StaleNotice *staleError_;
  QLabel *staleErrorLabel_;
  QWidget *pages_;
  OneFaceLayout *faces_;
  QWidget *loadingPage_;
  CircularProgress *ring_;
  QWidget *emptyFace_;
  QLabel *emptyTitle_;
  QLabel *emptyMessage_;
  QWidget *errorFace_;
  QLabel *errorMessage_;
  MaterialButton *retryButton_;
  std::function<void()> retry_;
  FailureWords failureWords_;
  // The failure's text where the face shows it: its message under chosen words.
  QString reasonText_;
  // Where the chosen words go.
  EmptyStateCard *failureCard_ = nullptr;
  QLabel *failureMessage_ = nullptr;
  Phase phase_ = Phase::loading;
  bool refreshing_ = false;
  QString errorText_;
};

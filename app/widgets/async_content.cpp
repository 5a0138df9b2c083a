/*
 * Shows one of four faces in the same place: loading, the content, empty or error. The constructor
 * builds them all once, and the content widget lives on while another face covers it. setPhase,
 * which takes an exception, and showFace, which takes a ready text, both store the words of the
 * failure and hand over to showPhase; that picks the face and decides on the refresh bar and the
 * stale notice above it. phaseChanged follows only when the phase differs from the last one. Both
 * retry buttons end in retry(), which runs the callback given to setOnRetry.
 */
#include "widgets/async_content.h"

#include "core/errors/error_message.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/async_content_faces.h"
#include "widgets/circular_progress.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/one_face_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

const QString staleFailedPrefix = QStringLiteral("No se pudo actualizar: ");
const QString retryText = QStringLiteral("Reintentar");

} // namespace

// One row with an icon, a wrapping label that takes the free width, and the retry button. The
// label starts empty; AsyncContent::showPhase writes its text.
StaleNotice::StaleNotice(const QString &retryObjectName, QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("staleErrorPanel"));
  setStyleRole(this, theme::StyleRole::errorPanel);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(theme::spacing::md, theme::spacing::xs, theme::spacing::xs,
                          theme::spacing::xs);
  row->setSpacing(theme::spacing::sm);
  row->addWidget(new IconLabel(QStringLiteral("error_outline"), theme::sizes::smallIcon,
                               theme::color(theme::colors::error), this),
                 0, Qt::AlignVCenter);
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("staleErrorLabel"));
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(true);
  setTextStyle(label_, theme::TextStyle::bodyMedium);
  row->addWidget(label_, 1);
  retry_ = textButton(retryText, retryObjectName, this);
  retry_->setAccessibleName(retryText);
  row->addWidget(retry_, 0, Qt::AlignVCenter);
}

// Fills in only the empty face; the others keep the defaults of AsyncContentFaces.
AsyncContentFaces AsyncContentFaces::withEmpty(const AsyncContentEmpty &empty) {
  AsyncContentFaces faces;
  faces.empty = AsyncContentFace{empty.iconName, empty.title, empty.message, QString()};
  return faces;
}

AsyncContent::AsyncContent(QWidget *content, const AsyncContentEmpty &empty, QWidget *parent)
    : AsyncContent(content, Size::page, AsyncContentFaces::withEmpty(empty), parent) {
}

AsyncContent::AsyncContent(QWidget *content, Size size, const AsyncContentFaces &faces,
                           QWidget *parent)
    : QWidget(parent), size_(size), content_(content) {
  setObjectName(QStringLiteral("asyncContent"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  refreshBar_ = new QProgressBar(this);
  refreshBar_->setObjectName(QStringLiteral("refreshProgressBar"));
  refreshBar_->setAccessibleName(QStringLiteral("Actualizando"));
  // A range of 0 to 0 makes Qt show a busy bar without a percentage, since progress is not known.
  refreshBar_->setRange(0, 0);
  refreshBar_->setTextVisible(false);
  refreshBar_->hide();
  column->addWidget(refreshBar_);

  staleError_ = new StaleNotice(QStringLiteral("staleRetryButton"), this);
  staleErrorLabel_ = staleError_->titleLabel();
  connect(staleError_->actionButton(), &QPushButton::clicked, this, &AsyncContent::retry);
  staleError_->hide();
  column->addWidget(staleError_);

  pages_ = new QWidget(this);
  pages_->setObjectName(QStringLiteral("asyncContentPages"));
  // A whole page keeps the height of its largest face, so it does not jump as they change.
  faces_ = new OneFaceLayout(pages_, size == Size::page ? OneFaceLayout::Sizing::largestFace
                                                        : OneFaceLayout::Sizing::shownFace);
  column->addWidget(pages_, 1);

  // The content becomes a child of pages_, so Qt destroys it together with this widget.
  content_->setParent(pages_);
  faces_->addFace(content_);
  loadingPage_ = async_content_faces::loading(size, faces.loading, &ring_, pages_);
  faces_->addFace(loadingPage_);
  const async_content_faces::Empty empty = async_content_faces::empty(size, faces.empty, pages_);
  emptyFace_ = empty.face;
  emptyTitle_ = empty.title;
  emptyMessage_ = empty.message;
  faces_->addFace(emptyFace_);
  const async_content_faces::Failure failure =
      async_content_faces::failure(size, faces.failure, faces.retryObjectName, pages_);
  errorFace_ = failure.face;
  errorMessage_ = failure.reason;
  retryButton_ = failure.retry;
  failureCard_ = failure.card;
  failureMessage_ = failure.message;
  connect(retryButton_, &QPushButton::clicked, this, &AsyncContent::retry);
  // How much of the reason fits depends on the label's width, so each resize has to cut it again.
  failureMessage_->installEventFilter(this);
  faces_->addFace(errorFace_);

  // Goes straight to the face, so building the widget emits no phaseChanged.
  showPage(loadingPage_);
}

void AsyncContent::setOnRetry(std::function<void()> retry) {
  retry_ = std::move(retry);
  // A section or a sheet shows its retry button only while there is a callback, and an empty
  // function hides it again. A page's button is left as it is.
  if (size_ != Size::page) {
    retryButton_->setVisible(static_cast<bool>(retry_));
  }
}

void AsyncContent::setFailureWords(FailureWords words) {
  failureWords_ = std::move(words);
}

void AsyncContent::setEmptyWords(const QString &title, const QString &message) {
  async_content_faces::setEmptyWords({emptyFace_, emptyTitle_, emptyMessage_}, title, message);
}

// For callers that have a text and no exception. The words from setFailureWords are not applied,
// and the refresh bar is always hidden. With the data or empty phase, a non-empty text brings up
// the stale notice.
void AsyncContent::showFace(Phase phase, const QString &errorText) {
  // Compared before showPhase overwrites phase_; the signal waits until after it, so listeners
  // find the new face in place.
  const bool changed = phase != phase_;
  errorText_ = errorText;
  reasonText_ = errorText;
  showPhase(phase, false, !errorText.isEmpty());
  if (changed) {
    emit phaseChanged(phase);
  }
}

QWidget *AsyncContent::face(Phase phase) const {
  switch (phase) {
  case Phase::loading:
    return loadingPage_;
  case Phase::data:
    return content_;
  case Phase::empty:
    return emptyFace_;
  case Phase::error:
    return errorFace_;
  }
  // Reached only by a value outside the enumeration; the content stands in for it.
  return content_;
}

void AsyncContent::setPhase(Phase phase, bool refreshing, std::exception_ptr error) {
  const bool changed = phase != phase_;
  errorText_ = error ? failureWords(error) : QString();
  reasonText_ = errorText_;
  // The caller's own words replace the general ones and are split in two: the title goes to the
  // stale notice, the message to the error face. With the title "Sin conexión" and the message
  // "Revisá la red", kept data shows "No se pudo actualizar: Sin conexión", while the error phase
  // gives "Revisá la red" as the reason.
  if (error && failureWords_) {
    const AsyncContentFace words = failureWords_(error);
    async_content_faces::reword({.face = errorFace_,
                                 .reason = errorMessage_,
                                 .message = failureMessage_,
                                 .retry = retryButton_,
                                 .card = failureCard_},
                                size_, words);
    errorText_ = words.title;
    reasonText_ = words.message;
  }
  showPhase(phase, refreshing, static_cast<bool>(error));
  if (changed) {
    emit phaseChanged(phase);
  }
}

void AsyncContent::showPhase(Phase phase, bool refreshing, bool staleError) {
  phase_ = phase;
  refreshing_ = refreshing;
  if (phase == Phase::error) {
    errorMessage_->setToolTip(reasonText_);
    showReason();
  }
  showPage(face(phase));
  // These two phases still show an earlier result, so a refresh or its failure is told above it. A
  // failed refresh with the data phase keeps the content and adds the notice; the error phase
  // shows its own face and no notice.
  const bool kept = phase == Phase::data || phase == Phase::empty;
  refreshBar_->setVisible(kept && refreshing);
  // Written even without an error, when only the prefix remains; the next line then keeps the
  // notice hidden.
  staleErrorLabel_->setText(staleFailedPrefix + errorText_);
  staleError_->setVisible(kept && staleError);
}

void AsyncContent::showPage(QWidget *page) {
  faces_->setCurrent(page);
}

bool AsyncContent::eventFilter(QObject *watched, QEvent *event) {
  if (watched == failureMessage_ && event->type() == QEvent::Resize) {
    // The event is not consumed, so the label still handles its own resize.
    showReason();
  }
  return QWidget::eventFilter(watched, event);
}

void AsyncContent::showReason() {
  // A service may explain a failure at length: a page keeps to three lines of it, a section or
  // a sheet to two, and the whole of it is the tooltip.
  const int reasonLines = size_ == Size::page ? 3 : 2;
  // A label whose width is still 0 gives nothing to measure against, so the whole widget's inner
  // width is used until a resize brings the real one.
  const int width =
      failureMessage_->width() > 0 ? failureMessage_->width() : contentsRect().width();
  failureMessage_->setText(
      async_content_faces::cutToLines(reasonText_, failureMessage_->font(), width, reasonLines));
  failureMessage_->setToolTip(reasonText_);
  // With no reason to tell, the label is hidden and leaves no blank line.
  failureMessage_->setVisible(!reasonText_.isEmpty());
}

void AsyncContent::retry() {
  // The stale notice's button can be pressed with no callback set; calling the empty function
  // would throw.
  if (retry_) {
    retry_();
  }
}

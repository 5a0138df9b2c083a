#include "widgets/async_content.h"

#include "core/errors/error_message.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/circular_progress.h"
#include "widgets/empty_state_card.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString loadingText = QStringLiteral("Cargando");
const QString failedTitle = QStringLiteral("No se pudo cargar");
const QString staleFailedPrefix = QStringLiteral("No se pudo actualizar: ");
const QString retryText = QStringLiteral("Reintentar");

} // namespace

AsyncContent::AsyncContent(QWidget *content, const AsyncContentEmpty &empty, QWidget *parent)
    : QWidget(parent), content_(content) {
  setObjectName(QStringLiteral("asyncContent"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  refreshBar_ = new QProgressBar(this);
  refreshBar_->setObjectName(QStringLiteral("refreshProgressBar"));
  refreshBar_->setAccessibleName(QStringLiteral("Actualizando"));
  refreshBar_->setRange(0, 0);
  refreshBar_->setTextVisible(false);
  refreshBar_->hide();
  column->addWidget(refreshBar_);

  staleError_ = new QFrame(this);
  staleError_->setObjectName(QStringLiteral("staleErrorPanel"));
  setStyleRole(staleError_, theme::StyleRole::errorPanel);
  auto *staleRow = new QHBoxLayout(staleError_);
  staleRow->setContentsMargins(theme::spacing::md, theme::spacing::xs, theme::spacing::xs,
                               theme::spacing::xs);
  staleRow->setSpacing(theme::spacing::sm);
  staleRow->addWidget(new IconLabel(QStringLiteral("error_outline"), theme::sizes::smallIcon,
                                    theme::color(theme::colors::error), staleError_),
                      0, Qt::AlignVCenter);
  staleErrorLabel_ = new QLabel(staleError_);
  staleErrorLabel_->setObjectName(QStringLiteral("staleErrorLabel"));
  staleErrorLabel_->setTextFormat(Qt::PlainText);
  staleErrorLabel_->setWordWrap(true);
  setTextStyle(staleErrorLabel_, theme::TextStyle::bodyMedium);
  staleRow->addWidget(staleErrorLabel_, 1);
  auto *staleRetry = textButton(retryText, QStringLiteral("staleRetryButton"), staleError_);
  staleRetry->setAccessibleName(retryText);
  connect(staleRetry, &QPushButton::clicked, this, &AsyncContent::retry);
  staleRow->addWidget(staleRetry, 0, Qt::AlignVCenter);
  staleError_->hide();
  column->addWidget(staleError_);

  pages_ = new QStackedWidget(this);
  pages_->setObjectName(QStringLiteral("asyncContentPages"));
  column->addWidget(pages_, 1);

  content_->setParent(pages_);
  pages_->addWidget(content_);

  loadingPage_ = new QWidget(pages_);
  loadingPage_->setObjectName(QStringLiteral("loadingPage"));
  auto *loadingColumn = new QVBoxLayout(loadingPage_);
  CircularProgressMetrics ringMetrics;
  ringMetrics.diameter = theme::sizes::loadingRing;
  ringMetrics.stroke = theme::sizes::loadingRingStroke;
  ring_ = new CircularProgress(ringMetrics, loadingPage_);
  ring_->setObjectName(QStringLiteral("loadingProgress"));
  ring_->setAccessibleName(loadingText);
  loadingColumn->addStretch(1);
  loadingColumn->addWidget(ring_, 0, Qt::AlignCenter);
  loadingColumn->addStretch(1);
  pages_->addWidget(loadingPage_);

  emptyCard_ = new EmptyStateCard(empty.iconName, empty.title, empty.message, nullptr, pages_);
  pages_->addWidget(emptyCard_);

  auto *retryButton = filledButton(retryText, QStringLiteral("retryButton"));
  retryButton->setAccessibleName(retryText);
  retryButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  connect(retryButton, &QPushButton::clicked, this, &AsyncContent::retry);
  // The card measures itself when it is made: the button's style (its height) must be known.
  retryButton->ensurePolished();
  errorCard_ =
      new EmptyStateCard(QStringLiteral("cloud_off"), failedTitle, QString(), retryButton, pages_);
  errorCard_->setObjectName(QStringLiteral("loadErrorCard"));
  pages_->addWidget(errorCard_);

  pages_->setCurrentWidget(loadingPage_);
}

void AsyncContent::setPhase(Phase phase, bool refreshing, std::exception_ptr error) {
  const bool changed = phase != phase_;
  phase_ = phase;
  refreshing_ = refreshing;
  errorText_ = error ? extractErrorMessage(error) : QString();
  switch (phase) {
  case Phase::loading:
    pages_->setCurrentWidget(loadingPage_);
    break;
  case Phase::data:
    pages_->setCurrentWidget(content_);
    break;
  case Phase::empty:
    pages_->setCurrentWidget(emptyCard_);
    break;
  case Phase::error:
    errorCard_->messageLabel()->setText(errorText_);
    pages_->setCurrentWidget(errorCard_);
    break;
  }
  const bool kept = phase == Phase::data || phase == Phase::empty;
  refreshBar_->setVisible(kept && refreshing);
  staleErrorLabel_->setText(staleFailedPrefix + errorText_);
  staleError_->setVisible(kept && error);
  if (changed) {
    emit phaseChanged(phase);
  }
}

void AsyncContent::retry() {
  if (retry_) {
    retry_();
  }
}

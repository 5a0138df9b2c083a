/*
 * Shows the print queue's state in an amber card and passes its two button presses to the
 * callbacks given at construction. The constructor builds the labels and buttons once, and update
 * then changes their text and visibility. A press changes nothing on the panel itself, so the
 * owner has to call update with new counts after a flush or a discard.
 */
#include "screens/settings/printer_queue_panel.h"

#include "core/theme/app_theme.h"
#include "core/theme/shared_shades.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/printer_form.h"
#include "screens/settings/settings_style.h"
#include "widgets/card_frame.h"
#include "widgets/material_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *line(const QString &objectName, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setObjectName(objectName);
  // QLabel guesses the format by default, so an error text containing markup would be rendered as
  // rich text; plain text shows it literally.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

CardMetrics panelMetrics() {
  CardMetrics metrics;
  metrics.radius = settings_style::cautionRadius;
  metrics.background = theme::withAlpha(theme::shades::amber, settings_style::cautionFillOpacity);
  metrics.border = theme::withAlpha(theme::shades::amber, settings_style::cautionBorderOpacity);
  return metrics;
}

} // namespace

PrinterQueuePanel::PrinterQueuePanel(std::function<void()> onFlush, std::function<void()> onDiscard,
                                     QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("printerQueuePanel"));
  // Made without a parent: adding it to the outer layout at the end hands it to the panel, which
  // then deletes it.
  auto *card = new CardFrame(panelMetrics());
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::xs);
  count_ = line(QStringLiteral("pendingTicketsLabel"), card);
  setStyleRole(count_, theme::StyleRole::cardTitle);
  column->addWidget(count_);
  error_ = line(QStringLiteral("printerErrorLabel"), card);
  setStyleRole(error_, theme::StyleRole::error);
  column->addWidget(error_);
  setAside_ = line(QStringLiteral("setAsideTicketsLabel"), card);
  setTextStyle(setAside_, theme::TextStyle::bodySmall);
  column->addWidget(setAside_);

  auto *buttons = new QHBoxLayout();
  buttons->setSpacing(theme::spacing::sm);
  flush_ = textButton(QStringLiteral("Imprimir ahora"), QStringLiteral("flushQueueButton"), card);
  flush_->setIconName(QStringLiteral("print"));
  // The lambda owns the moved callback for as long as the connection lives. It is called without a
  // check, so both callbacks must be callable.
  connect(flush_, &QPushButton::clicked, this, [onFlush = std::move(onFlush)] { onFlush(); });
  buttons->addWidget(flush_);
  discard_ = textButton(QStringLiteral("Descartar pendientes"),
                        QStringLiteral("discardQueueButton"), card);
  discard_->setIconName(QStringLiteral("delete_outline"));
  connect(discard_, &QPushButton::clicked, this,
          [onDiscard = std::move(onDiscard)] { onDiscard(); });
  buttons->addWidget(discard_);
  buttons->addStretch(1);
  column->addLayout(buttons);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(card);
}

// Hides QWidget::update() by name: asking for a repaint through this class needs the qualified
// QWidget::update().
void PrinterQueuePanel::update(int pending, const QString &lastError, int setAside) {
  count_->setText(pendingTicketsText(pending));
  error_->setText(lastError);
  // A hidden label takes no room in the column, so with an empty error and nothing set aside the
  // count sits right above the buttons.
  error_->setVisible(!lastError.isEmpty());
  // For update(1, "", 2) the lines read "1 ticket pendiente de imprimir" and "2 tickets se
  // descartaron sin imprimir", with no error between them.
  setAside_->setText(setAside > 0 ? setAsideTicketsText(setAside) : QString());
  setAside_->setVisible(setAside > 0);
  // After a failed send the same button tries the queue again.
  flush_->setText(lastError.isEmpty() ? QStringLiteral("Imprimir ahora")
                                      : QStringLiteral("Reintentar"));
}

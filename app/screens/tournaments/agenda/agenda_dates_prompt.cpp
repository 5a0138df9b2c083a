/*
 * Offers a way to set the days of a tournament that has none, and asks for them. The widget only
 * reports the click through the callback it was given; askTournamentDays is a separate coroutine
 * that runs two date pickers in turn and returns both days or nothing.
 */
#include "screens/tournaments/agenda/agenda_dates_prompt.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/date_time_pickers.h"
#include "widgets/material_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

// The button is created without a parent; adding it to the row, which is already installed on this
// widget, makes the prompt its owner.
AgendaDatesPrompt::AgendaDatesPrompt(std::function<void()> defineDates, QWidget *parent)
    : QWidget(parent),
      define_(filledButton(QStringLiteral("Definir fechas"), QStringLiteral("defineDatesButton"))) {
  setObjectName(QStringLiteral("agendaDatesPrompt"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(theme::spacing::lg, theme::spacing::md, theme::spacing::lg,
                          theme::spacing::md);
  row->setSpacing(theme::spacing::md);
  row->addWidget(setup_parts::mutedLine(
                     QStringLiteral("Elegí el primer y el último día del torneo para armar su "
                                    "agenda y cargar los resultados."),
                     QStringLiteral("agendaDatesPromptLabel")),
                 1);
  row->addWidget(define_, 0, Qt::AlignVCenter);
  // The callback is invoked without a test, so it must not be empty.
  connect(define_, &QPushButton::clicked, this,
          [defineDates = std::move(defineDates)] { defineDates(); });
}

void AgendaDatesPrompt::setBusy(bool busy) {
  define_->setBusy(busy);
}

QCoro::Task<std::optional<std::pair<QDate, QDate>>> askTournamentDays(QWidget *anchor) {
  // The anchor can be destroyed while the first picker is awaited. The guard then turns null, and
  // the coroutine ends before using it again.
  const QPointer<QWidget> guard(anchor);
  const QDate today = QDate::currentDate();
  const QString firstTitle = QStringLiteral("Primer día del torneo");
  const QString lastTitle = QStringLiteral("Último día del torneo");
  const std::optional<QDate> first = co_await pickDate(anchor, today, QDate(), QDate(), firstTitle);
  if (!first || !guard) {
    co_return std::nullopt;
  }
  // The first day is handed to this picker to keep the last day from falling before it; the pair
  // is not compared afterwards.
  const std::optional<QDate> last = co_await pickDate(guard, *first, *first, QDate(), lastTitle);
  if (!last) {
    co_return std::nullopt;
  }
  co_return std::pair{*first, *last};
}

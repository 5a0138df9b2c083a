/*
 * Shows a tournament's bracket, or a message and a button to the agenda where there is none to
 * draw. update sorts the incoming value: a 404 failure is treated as an answer without a bracket
 * and sent straight to the data face, while anything else goes to AsyncContent, with `show` as the
 * painter of a value. isBracketNotBuilt holds that 404 test, and bracketOrNone relies on it too.
 */
#include "screens/tournaments/detail/bracket_section.h"

#include "core/errors/service_answer.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/tournaments/detail/bracket_view.h"
#include "screens/tournaments/detail/page_section_card.h"
#include "screens/tournaments/detail/standings_text.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/tap_scale.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

AsyncContentFaces bracketFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("bracketLoading");
  faces.failure = {QStringLiteral("cloud_off"), QStringLiteral("No se pudo cargar el bracket"),
                   QString(), QStringLiteral("bracketLoadError")};
  faces.retryObjectName = QStringLiteral("bracketRetryButton");
  return faces;
}

} // namespace

// hasError comes first, so the error is read only when there is one. Failures with another status
// are not matched and stay ordinary load errors.
bool isBracketNotBuilt(const AsyncValue<std::optional<BracketOut>> &bracket) {
  return bracket.hasError() && serviceStatus(bracket.error()) == 404;
}

// No value yet, an empty answer and a 404 all come out as none, so a caller cannot tell them apart
// from the result. The 404 also wins over a value still held beside it.
std::optional<BracketOut> bracketOrNone(const AsyncValue<std::optional<BracketOut>> &bracket) {
  const std::optional<BracketOut> *value = bracket.valueOrNull();
  return value && !isBracketNotBuilt(bracket) ? *value : std::nullopt;
}

BracketSection::BracketSection(std::function<void()> openAgenda,
                               std::function<void(const BracketSlotOut &)> openMatch,
                               QWidget *parent)
    : QWidget(parent), message_(new QLabel()), agendaRow_(nullptr),
      agenda_(filledButton(QStringLiteral("Programar partidos"),
                           QStringLiteral("bracketAgendaButton"))),
      warning_(new QLabel()), bracketView_(new BracketView(std::move(openMatch))) {
  setObjectName(QStringLiteral("bracketSection"));
  QVBoxLayout *column = pageSectionCard(this, QStringLiteral("account_tree"),
                                        QStringLiteral("Bracket"), theme::spacing::sm);

  auto *shown = new QWidget();
  auto *stack = new QVBoxLayout(shown);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(theme::spacing::md);
  message_->setObjectName(QStringLiteral("bracketMessageLabel"));
  message_->setWordWrap(true);
  setMuted(message_);
  setTextStyle(message_, theme::TextStyle::bodySmall);
  stack->addWidget(message_);
  agenda_->setIconName(QStringLiteral("calendar_month"));
  agenda_->setAccessibleName(agenda_->text());
  connect(agenda_, &QPushButton::clicked, this,
          [openAgenda = std::move(openAgenda)] { openAgenda(); });
  // The wrapper is kept as agendaRow_ because update must hide the whole row; hiding only the
  // button would leave its wrapper in the layout.
  agendaRow_ = new TapScale(agenda_, {}, shown);
  stack->addWidget(agendaRow_, 0, Qt::AlignLeft);
  warning_->setObjectName(QStringLiteral("bracketWarningLabel"));
  warning_->setWordWrap(true);
  setStyleRole(warning_, theme::StyleRole::tip);
  stack->addWidget(warning_);
  stack->addWidget(bracketView_);
  content_ = new AsyncContent(shown, AsyncContent::Size::section, bracketFaces());
  content_->setObjectName(QStringLiteral("bracketContent"));
  column->addWidget(content_);
}

void BracketSection::update(const AsyncValue<std::optional<BracketOut>> &bracket, bool closed) {
  // Captures by reference, `closed` included, so it must not be run after update has returned.
  const auto show = [&](const std::optional<BracketOut> &value) {
    // A bracket without rounds is treated like no bracket: there is nothing to draw, so the
    // message takes its place.
    const bool drawn = value && !value->rounds.isEmpty();
    bracketView_->setVisible(drawn);
    const QString warning = drawn ? bracketWarning(*value) : QString();
    warning_->setText(warning);
    warning_->setVisible(!warning.isEmpty());
    // The view is refilled only when there is something to draw. Otherwise it is hidden and keeps
    // its former columns until the next drawn bracket replaces them.
    if (drawn) {
      bracketView_->update(*value);
    }
    message_->setVisible(!drawn);
    // A closed tournament gets neither the button nor the invitation to schedule matches, only the
    // short message.
    agendaRow_->setVisible(!drawn && !closed);
    message_->setText(closed ? QStringLiteral("Sin bracket disponible.")
                             : QStringLiteral("El bracket se arma cuando asignás los partidos a "
                                              "horarios y canchas. Tocá \"Programar partidos\" "
                                              "para empezar."));
  };
  // Handled before render, which would be given a failure here. The widgets are filled first and
  // the data face is then chosen by hand.
  if (isBracketNotBuilt(bracket)) {
    show(std::nullopt);
    content_->showFace(AsyncContent::Phase::data);
    return;
  }
  content_->render(bracket, show);
}

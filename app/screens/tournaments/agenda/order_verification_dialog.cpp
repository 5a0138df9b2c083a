/*
 * Shows a dialog that checks whether bracket matches start after the ones that feed them, with a
 * minimum rest between. One shared state carries the data, the rest in minutes, the last outcome
 * and guarded pointers to the widgets. The steppers go through bump, which stores the new rest,
 * drops the outcome and reports the value; "Verificar" stores a fresh outcome. Both paths end in
 * showResults, which redraws everything from the state.
 */
#include "screens/tournaments/agenda/order_verification_dialog.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"
#include "models/match_order.h"
#include "screens/common/shown_value_stepper.h"
#include "screens/tournaments/agenda/slot_time_rows.h"
#include "widgets/dialog_shell.h"
#include "widgets/icon_label.h"
#include "widgets/pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace {

// Green marks an outcome with no problems, red a broken order and amber a rest that is too short.
// The summary box uses only green or red.
constexpr QRgb goodGreen = theme::shades::live;
constexpr QRgb orderRed = theme::colors::error;
constexpr QRgb restAmber = theme::shades::amber;

// A box tinted and bordered in one colour.
class TintedBox : public QFrame {
public:
  TintedBox(QRgb color, QWidget *parent = nullptr) : QFrame(parent), color_(color) {}

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = QColor::fromRgba(color_);
    // Replaces the alpha of the given colour, so the fill stays faint and the border half
    // transparent whatever colour is passed.
    fill.setAlphaF(0.08f);
    QColor border = QColor::fromRgba(color_);
    border.setAlphaF(0.5f);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    // Half a pixel in on each side, so that the one-pixel pen lies fully inside the widget: at a
    // width of 100 the outline runs from 0.5 to 99.5 and covers 0 to 100.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }

private:
  QRgb color_;
};

QLabel *wrapped(const QString &text, theme::TextStyle style, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setWordWrap(true);
  // Plain text keeps Qt from reading characters such as "<" in a text as markup.
  label->setTextFormat(Qt::PlainText);
  setTextStyle(label, style);
  return label;
}

// An icon and lines beside it, in a box of the colour.
TintedBox *iconBox(QRgb color, const QString &iconName, QVBoxLayout **lines, QWidget *parent) {
  // The caller receives the column through `lines` and fills it; the layout belongs to the box, so
  // it must not be deleted apart from it.
  auto *box = new TintedBox(color, parent);
  auto *row = new QHBoxLayout(box);
  row->setContentsMargins(theme::spacing::sm, theme::spacing::sm, theme::spacing::sm,
                          theme::spacing::sm);
  row->addWidget(new IconLabel(iconName, 20, QColor::fromRgba(color), box), 0, Qt::AlignTop);
  *lines = new QVBoxLayout();
  (*lines)->setSpacing(theme::spacing::xxs);
  row->addLayout(*lines, 1);
  return box;
}

// The kind alone picks colour, icon and object name; any kind other than order is drawn as a rest
// issue. Title, badge and body come from the issue's own text functions.
QWidget *issueCard(const OrderIssue &issue, QWidget *parent) {
  const bool order = issue.kind == OrderIssueKind::order;
  const QRgb color = order ? orderRed : restAmber;
  QVBoxLayout *lines = nullptr;
  TintedBox *card = iconBox(color, order ? QStringLiteral("swap_horiz") : QStringLiteral("bedtime"),
                            &lines, parent);
  card->setObjectName(order ? QStringLiteral("orderIssueCard") : QStringLiteral("restIssueCard"));
  auto *head = new QHBoxLayout();
  QLabel *title = wrapped(issueTitle(issue), theme::TextStyle::titleSmall, card);
  title->setObjectName(QStringLiteral("issueTitleLabel"));
  head->addWidget(title, 1);
  // An empty badge text adds no pill, which leaves the title the full width.
  if (const QString badge = issueBadge(issue); !badge.isEmpty()) {
    auto *pill = new Pill(badge, QColor::fromRgba(color), theme::pills::status, card);
    pill->setObjectName(QStringLiteral("issueBadge"));
    head->addWidget(pill, 0, Qt::AlignTop);
  }
  lines->addLayout(head);
  QLabel *body = wrapped(issueBody(issue), theme::TextStyle::bodySmall, card);
  body->setObjectName(QStringLiteral("issueBodyLabel"));
  lines->addWidget(body);
  return card;
}

QWidget *issueSection(const QString &heading, const QString &description,
                      const QList<OrderIssue> &issues, QRgb color, const QString &iconName,
                      QWidget *parent) {
  auto *section = new QWidget(parent);
  auto *column = new QVBoxLayout(section);
  column->setContentsMargins(0, theme::spacing::sm, 0, 0);
  column->setSpacing(theme::spacing::xs);
  auto *head = new QHBoxLayout();
  head->addWidget(new IconLabel(iconName, 18, QColor::fromRgba(color), section));
  // The heading carries the number of cards below it, as in "Error de orden · 3".
  QLabel *title = wrapped(heading + QStringLiteral(" · ") + QString::number(issues.size()),
                          theme::TextStyle::titleSmall, section);
  head->addWidget(title, 1);
  column->addLayout(head);
  column->addWidget(wrapped(description, theme::TextStyle::bodySmall, section));
  for (const OrderIssue &issue : issues) {
    column->addWidget(issueCard(issue, section));
  }
  return section;
}

// What the dialog's callbacks share. The bracket and matches are the dialog's own values, so each
// check runs on what was passed at opening. `outcome` is empty until the first check and again
// after each change of rest. The QPointers turn null once Qt destroys their widgets, so
// showResults tests them before use.
struct VerificationState {
  BracketOut bracket;
  QList<TournamentMatchOut> matches;
  int rest = 0;
  std::function<void(int)> onRestChanged;
  std::optional<OrderVerifyOutcome> outcome;
  QPointer<QWidget> results;
  QPointer<QVBoxLayout> resultsLayout;
  QPointer<QScrollArea> scroll;
  QPointer<ShownValueStepper> hours;
  QPointer<ShownValueStepper> minutes;
  QPointer<Pill> restChip;
};

// Redraws the rest and the results from the state, and can be called again at any time. The rest
// is one total split for display: 95 minutes shows as "1 h" and "35 min".
void showResults(VerificationState &state) {
  if (state.hours) {
    state.hours->setText(QString::number(state.rest / 60) + QStringLiteral(" h"));
  }
  if (state.minutes) {
    state.minutes->setText(QString::number(state.rest % 60) + QStringLiteral(" min"));
  }
  if (state.restChip) {
    state.restChip->setText(QStringLiteral("Descanso: ") + restLabelText(state.rest));
  }
  if (!state.resultsLayout || !state.results) {
    return;
  }
  // Taking an item out of a layout deletes neither the item nor its widget, so both are deleted
  // here; otherwise the old cards would stay as children of the results widget.
  while (QLayoutItem *item = state.resultsLayout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // Without an outcome the area is hidden, so its top margin takes no room either.
  state.results->setVisible(state.outcome.has_value());
  // The middle of the dialog grows with what it shows, up to where it starts to scroll.
  // The middle of the dialog grows with what it shows, up to where it starts to scroll; once
  // the new rows are laid out, so that their heights are known.
  const auto fit = [&state] {
    if (!state.scroll) {
      return;
    }
    // The zero timer waits for the event loop to come round. With the scroll area as context the
    // call is dropped if that is destroyed first, and the lambda holds its own guarded pointer,
    // not the state.
    QTimer::singleShot(0, state.scroll, [scroll = state.scroll] {
      if (scroll && scroll->widget()) {
        // Content 300 high gives a minimum of 300; content 700 high gives 460 and the rest
        // scrolls.
        scroll->setMinimumHeight(std::min(scroll->widget()->sizeHint().height(), 460));
      }
    });
  };
  // Fitted here too, so that the dialog's minimum height goes down again when a change of rest
  // clears the cards.
  if (!state.outcome) {
    fit();
    return;
  }
  const OrderVerifyOutcome &outcome = *state.outcome;
  QVBoxLayout *lines = nullptr;
  TintedBox *summary =
      iconBox(outcome.allGood() ? goodGreen : orderRed,
              outcome.allGood() ? QStringLiteral("check_circle") : QStringLiteral("error"), &lines,
              state.results);
  summary->setObjectName(QStringLiteral("verificationSummary"));
  QLabel *text = wrapped(outcomeSummaryText(outcome), theme::TextStyle::bodyMedium, summary);
  text->setObjectName(QStringLiteral("verificationSummaryLabel"));
  lines->addWidget(text);
  state.resultsLayout->addWidget(summary);
  // Order errors come before rest issues, and a section appears only if it has at least one issue.
  if (const QList<OrderIssue> order = outcome.orderIssues(); !order.isEmpty()) {
    state.resultsLayout->addWidget(
        issueSection(QStringLiteral("Error de orden"),
                     QStringLiteral("El partido empieza antes de que termine uno que lo alimenta."),
                     order, orderRed, QStringLiteral("swap_horiz"), state.results));
  }
  if (const QList<OrderIssue> rest = outcome.restIssues(); !rest.isEmpty()) {
    state.resultsLayout->addWidget(issueSection(
        QStringLiteral("Descanso insuficiente"),
        QStringLiteral("Empieza a tiempo, pero sin el descanso mínimo entre partidos."), rest,
        restAmber, QStringLiteral("bedtime"), state.results));
  }
  fit();
}

// Both steppers change the same total, so a step can cross the hour: 60 minutes less 5 becomes "0
// h" and "55 min". The sum passes through heldRestMinutes before it is stored.
void bump(VerificationState &state, int delta) {
  state.rest = heldRestMinutes(state.rest + delta);
  // The outcome was worked out with the previous rest, so it is dropped and the cards go until
  // "Verificar" is pressed again.
  state.outcome.reset();
  showResults(state);
  // The callback may be empty, and calling an empty std::function throws. It gets the held value,
  // not the raw sum.
  if (state.onRestChanged) {
    state.onRestChanged(state.rest);
  }
}

} // namespace

QCoro::Task<> showOrderVerification(QWidget *anchor, BracketOut bracket,
                                    QList<TournamentMatchOut> matches, int restMinutes,
                                    std::function<void(int)> onRestChanged) {
  // This coroutine and the build function own the state, which therefore lasts while the dialog is
  // awaited. The parameters are taken by value and moved in, so nothing depends on the caller's
  // copies.
  auto state = std::make_shared<VerificationState>();
  state->bracket = std::move(bracket);
  state->matches = std::move(matches);
  // The starting rest goes through the same function as each later step, so the dialog opens on a
  // held value.
  state->rest = heldRestMinutes(restMinutes);
  state->onRestChanged = std::move(onRestChanged);
  const std::function<void(DialogShell &)> build = [state](DialogShell &dialog) {
    dialog.setObjectName(QStringLiteral("orderVerificationDialog"));
    dialog.setTitle(QStringLiteral("Verificar orden de los partidos"));
    dialog.addMessage(QStringLiteral("Cada partido debe empezar después de los que lo alimentan"));

    auto *scroll = new QScrollArea(dialog.panel());
    scroll->setObjectName(QStringLiteral("verificationScroll"));
    // The content takes the width of the viewport, so long texts wrap; this matters because the
    // horizontal bar is off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *middle = new QWidget();
    auto *middleColumn = new QVBoxLayout(middle);
    middleColumn->setContentsMargins(0, 0, 0, 0);
    auto *restBox = new QWidget(middle);
    auto *restColumn = new QVBoxLayout(restBox);
    restColumn->setContentsMargins(0, theme::spacing::sm, 0, 0);
    restColumn->addWidget(wrapped(QStringLiteral("Descanso mínimo entre partidos consecutivos"),
                                  theme::TextStyle::titleSmall, restBox));
    restColumn->addWidget(wrapped(
        QStringLiteral("Se suma al fin de cada partido previo antes de comparar (0 min – 24 h)"),
        theme::TextStyle::bodySmall, restBox));
    auto *steppers = new QVBoxLayout();
    restColumn->addLayout(steppers);
    // The widgets' callbacks hold the state weakly: they do not prolong its life, and a press
    // after it is gone does nothing.
    const std::weak_ptr<VerificationState> weak = state;
    // The steps are in minutes: 60 for the hours row, 5 for the minutes row.
    state->hours = new ShownValueStepper(QStringLiteral("hours"), 60, [weak](int delta) {
      if (const auto held = weak.lock()) {
        bump(*held, delta);
      }
    });
    state->minutes = new ShownValueStepper(QStringLiteral("minutes"), 5, [weak](int delta) {
      if (const auto held = weak.lock()) {
        bump(*held, delta);
      }
    });
    addSlotDialogRow(steppers, QStringLiteral("Horas"), state->hours);
    addSlotDialogRow(steppers, QStringLiteral("Minutos"), state->minutes);
    // Created empty; showResults writes its text at the end of the build.
    state->restChip =
        new Pill(QString(), theme::color(theme::colors::primary), theme::pills::tag, restBox);
    state->restChip->setObjectName(QStringLiteral("restChip"));
    restColumn->addWidget(state->restChip, 0, Qt::AlignLeft);
    middleColumn->addWidget(restBox);
    auto *results = new QWidget(middle);
    results->setObjectName(QStringLiteral("verificationResults"));
    state->resultsLayout = new QVBoxLayout(results);
    state->resultsLayout->setContentsMargins(0, theme::spacing::sm, 0, 0);
    middleColumn->addWidget(results);
    // Takes up the spare height, so the rows stay at the top when there are few results.
    middleColumn->addStretch(1);
    state->results = results;
    scroll->setWidget(middle);
    // On the dialog's own white, as the rest of it.
    middle->setAutoFillBackground(false);
    state->scroll = scroll;
    dialog.contentLayout()->addWidget(scroll);

    dialog.addButton(QStringLiteral("Cerrar"), MaterialButton::Kind::text, QVariant(),
                     QStringLiteral("closeButton"));
    MaterialButton *verify =
        dialog.addActionButton(QStringLiteral("Verificar"), MaterialButton::Kind::filled,
                               QStringLiteral("verifyButton"), [weak] {
                                 if (const auto held = weak.lock()) {
                                   // The rest is read at the press, so the check uses the value
                                   // the steppers show at that moment.
                                   held->outcome =
                                       verifyMatchOrder(held->bracket, held->matches, held->rest);
                                   showResults(*held);
                                 }
                               });
    verify->setIconName(QStringLiteral("play_arrow"));
    // The first draw comes after all the pointers are set; it fills the steppers and the chip and
    // hides the empty results.
    showResults(*state);
  };
  QCoro::Task<QVariant> dialog = showDialog(anchor, build);
  // The answer is ignored: each rest was already reported by bump, so closing has nothing left to
  // hand over.
  co_await std::move(dialog);
}

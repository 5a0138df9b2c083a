/*
 * Builds the form that collects one match's set scores, duration and played time, and sends them
 * to the tournaments repository. The constructor resolves the format once, and that format decides
 * the starting rows, whether rows can be added and how save() checks them. The text fields hold
 * what was typed until save() reads them, while the played time and the error live in members that
 * render() copies to the screen, so a change to either needs scheduleRender(). saving_ blocks both
 * a second save and "Cancelar" while a request runs. showMatchResultSheet() puts the form in a
 * bottom sheet and turns its closing into the awaited answer.
 */
#include "screens/tournaments/detail/match_result_sheet.h"

#include "core/format/number_input.h"
#include "core/platform/clock.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/pill_metrics.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/lasting_action.h"
#include "models/round_labels.h"
#include "providers/tournament_providers.h"
#include "screens/common/auth_error_panel.h"
#include "screens/tournaments/tournament_write_effects.h"
#include "widgets/bottom_sheet.h"
#include "widgets/card_frame.h"
#include "widgets/date_time_pickers.h"
#include "widgets/material_button.h"
#include "widgets/picker_row.h"
#include "widgets/pill.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Digits only, as the numeric keyboard of a phone would give.
void acceptDigitsOnly(TextField *field) {
  // The pattern also matches an empty text, so a field can be cleared. The expression is shared by
  // the fields, while each validator is a child of its line edit and is deleted with it.
  static const QRegularExpression digits(QStringLiteral("\\d*"));
  field->lineEdit()->setValidator(new QRegularExpressionValidator(digits, field->lineEdit()));
}

QWidget *pairHeader(const QString &name, const QString &objectName, QWidget *parent) {
  CardMetrics metrics;
  metrics.radius = theme::radii::listTile;
  metrics.background = theme::color(theme::colors::pageBackground);
  metrics.padding = QMargins(12, 10, 12, 10);
  auto *box = new CardFrame(metrics, parent);
  auto *row = new QHBoxLayout(box);
  auto *label = new QLabel(name, box);
  label->setObjectName(objectName);
  // Pair names are data: one that looks like markup is shown as it was written.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  setTextStyle(label, theme::TextStyle::titleSmall);
  row->addWidget(label);
  return box;
}

// Shows the time in the local zone, whatever zone the value carries, and a placeholder when there
// is none.
QString playedAtText(const std::optional<QDateTime> &playedAt) {
  return playedAt ? playedAt->toLocalTime().toString(QStringLiteral("dd/MM HH:mm"))
                  : QStringLiteral("Sin definir");
}

} // namespace

// format_ is resolved from request_, not from the parameter, which has been moved from by then.
// This relies on request_ being declared before format_ in the class.
MatchResultSheet::MatchResultSheet(MatchResultRequest request, std::function<void(bool)> close,
                                   QWidget *parent)
    : Screen(parent), request_(std::move(request)), close_(std::move(close)),
      format_(resolveMatchFormat(request_.tournament, request_.match)),
      rowsLayout_(new QVBoxLayout()), duration_(new TextField(QStringLiteral("Duración (min)"))),
      playedAtRow_(new PickerRow(QStringLiteral("Jugado"), QStringLiteral("playedAtPickerRow"),
                                 QStringLiteral("calendar_today"))),
      error_(new AuthErrorPanel()),
      cancelButton_(outlinedButton(QStringLiteral("Cancelar"), QStringLiteral("cancelButton"))),
      saveButton_(filledButton(QStringLiteral("Guardar"), QStringLiteral("saveButton"))) {
  setObjectName(QStringLiteral("matchResultSheet"));
  const TournamentMatchOut &match = request_.match;
  auto *column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);

  if (match.roundLabel && !match.roundLabel->isEmpty()) {
    auto *label = new QLabel(friendlyRoundLabel(match.roundLabel), body());
    label->setObjectName(QStringLiteral("resultRoundLabel"));
    label->setTextFormat(Qt::PlainText);
    setMuted(label);
    setTextStyle(label, theme::TextStyle::bodySmall);
    column->addWidget(label);
  }
  auto *format = new Pill(format_.describe(), theme::color(theme::colors::primary),
                          theme::pills::status, body());
  format->setObjectName(QStringLiteral("resultFormatPill"));
  column->addWidget(format, 0, Qt::AlignLeft);

  // The pairs side by side, so that the sheet fits a window of laptop height.
  auto *pairs = new QHBoxLayout();
  pairs->setSpacing(theme::spacing::sm);
  pairs->addWidget(pairHeader(match.pairALabel.value_or(QStringLiteral("Pareja A")),
                              QStringLiteral("pairALabel"), body()),
                   1);
  auto *versus = new QLabel(QStringLiteral("vs"), body());
  versus->setAlignment(Qt::AlignCenter);
  setMuted(versus);
  setTextStyle(versus, theme::TextStyle::bodySmall);
  pairs->addWidget(versus);
  pairs->addWidget(pairHeader(match.pairBLabel.value_or(QStringLiteral("Pareja B")),
                              QStringLiteral("pairBLabel"), body()),
                   1);
  column->addLayout(pairs);

  rowsLayout_->setSpacing(theme::spacing::sm);
  column->addLayout(rowsLayout_);
  // The sets already on the match go in with the format, so editing a result starts from its
  // recorded games.
  for (const SetRowText &row : initialSetRows(format_, match.sets)) {
    addRow(row);
  }
  // Only an americano lets the user add sets. For the other kinds addSetButton_ stays null, which
  // render() has to check.
  if (format_.isFreeForm()) {
    addSetButton_ = textButton(QStringLiteral("Agregar set"), QStringLiteral("addSetButton"));
    addSetButton_->setIconName(QStringLiteral("add"));
    connect(addSetButton_, &QPushButton::clicked, this, [this] {
      if (rows_.size() < maxFreeFormSets) {
        addRow(SetRowText{});
        scheduleRender();
      }
    });
    column->addWidget(addSetButton_, 0, Qt::AlignLeft);
  }

  auto *when = new QHBoxLayout();
  when->setSpacing(theme::spacing::md);
  duration_->setObjectName(QStringLiteral("durationTextField"));
  duration_->setAccessibleName(duration_->label());
  duration_->setLeadingIcon(QStringLiteral("timer"));
  acceptDigitsOnly(duration_);
  if (match.durationMinutes) {
    duration_->setText(QString::number(*match.durationMinutes));
  }
  when->addWidget(duration_, 1);
  // Without a recorded time the scheduled start is proposed, and it is sent as the played time if
  // the user leaves it alone. When both are absent the time stays unset.
  playedAt_ = match.playedAt ? match.playedAt : match.startsAt;
  connect(playedAtRow_, &QPushButton::clicked, this, [this] { pickPlayedAt(); });
  when->addWidget(playedAtRow_, 1);
  column->addLayout(when);

  error_->setObjectName(QStringLiteral("resultErrorPanel"));
  column->addWidget(error_);

  auto *buttons = new QHBoxLayout();
  buttons->setSpacing(theme::spacing::md);
  saveButton_->setIconName(QStringLiteral("check"));
  buttons->addWidget(cancelButton_, 1);
  buttons->addWidget(saveButton_, 1);
  column->addLayout(buttons);
  // While a save runs the click is ignored, so the sheet is not reported as cancelled with a
  // request on its way.
  connect(cancelButton_, &QPushButton::clicked, this, [this] {
    if (!saving_.isBusy()) {
      close_(false);
    }
  });
  connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
  scheduleRender();
}

// Appends one line of two fields to the layout and to rows_. The number comes from the rows
// already there: with two in place the next one is "Set 3" and its fields are "set3ATextField" and
// "set3BTextField". Rows are not removed, so the numbers stay unique and in order. A super
// tie-break changes the caption only, and its object names keep the number.
void MatchResultSheet::addRow(const SetRowText &text) {
  const int number = int(rows_.size()) + 1;
  auto *line = new QWidget(body());
  auto *row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::sm);
  auto *caption = new QLabel(
      text.superTiebreak ? QStringLiteral("Super TB") : QStringLiteral("Set %1").arg(number), line);
  caption->setObjectName(QStringLiteral("set%1Caption").arg(number));
  caption->setFixedWidth(64);
  if (text.superTiebreak) {
    setStyleRole(caption, theme::StyleRole::successPill);
  } else {
    setMuted(caption);
  }
  row->addWidget(caption);
  // The side letter serves as the field's label and as part of its object name and accessible
  // name. The captures are by reference, so the lambda must not outlive this call.
  const auto games = [&](const QString &side, const QString &value) {
    auto *field = new TextField(side, line);
    field->setObjectName(QStringLiteral("set%1%2TextField").arg(number).arg(side));
    field->setAccessibleName(QStringLiteral("Set %1, pareja %2").arg(number).arg(side));
    field->lineEdit()->setAlignment(Qt::AlignCenter);
    field->setMinimumHeight(theme::sizes::fieldHeight);
    acceptDigitsOnly(field);
    field->setText(value);
    row->addWidget(field, 1);
    return field;
  };
  TextField *a = games(QStringLiteral("A"), text.a);
  auto *dash = new QLabel(QStringLiteral("-"), line);
  setMuted(dash);
  row->addWidget(dash);
  TextField *b = games(QStringLiteral("B"), text.b);
  rowsLayout_->addWidget(line);
  // The super tie-break flag is kept with the row because save() has to hand it back to the check
  // together with the games.
  rows_.append(Row{line, caption, a, b, text.superTiebreak});
}

// Null for a row out of range, so callers must check the result before using it.
TextField *MatchResultSheet::gamesField(int row, bool pairA) const {
  if (row < 0 || row >= rows_.size()) {
    return nullptr;
  }
  return pairA ? rows_[row].a : rows_[row].b;
}

QString MatchResultSheet::rowCaption(int row) const {
  return row >= 0 && row < rows_.size() ? rows_[row].caption->text() : QString();
}

QString MatchResultSheet::errorText() const {
  return errorMessage_.value_or(QString());
}

// Copies the busy state, the row limit, the played time and the error to the widgets. It leaves
// the games and duration fields alone, so a render in the middle of typing loses nothing.
void MatchResultSheet::render() {
  const bool busy = saving_.isBusy();
  saveButton_->setBusy(busy);
  cancelButton_->setEnabled(!busy);
  if (addSetButton_) {
    addSetButton_->setEnabled(!busy && rows_.size() < maxFreeFormSets);
  }
  playedAtRow_->setValue(playedAtText(playedAt_));
  error_->update(errorMessage_);
}

// Opens the picker at the current played time, or at the present moment when none is set. The
// selectable days run from 365 before today to 365 after it, counted from today and not from the
// time shown.
void MatchResultSheet::pickPlayedAt() {
  const QDateTime now = Clock::now().toLocalTime();
  const QDateTime start = playedAt_ ? playedAt_->toLocalTime() : now;
  askThen(
      this, picking_,
      [start, now](QWidget *anchor) {
        return pickDateTime(anchor, start, now.date().addDays(-365), now.date().addDays(365));
      },
      [this](const std::optional<QDateTime> &chosen) {
        // Closing the picker without a choice keeps the earlier time.
        if (chosen) {
          // The time is rebuilt from hour and minute alone, which drops the seconds: 18:30:45
          // becomes 18:30:00. The result is in local time.
          playedAt_ =
              QDateTime(chosen->date(), QTime(chosen->time().hour(), chosen->time().minute()));
        }
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        errorMessage_ = failure.message;
        scheduleRender();
      });
}

// Checks the typed sets against the format and, only if they are accepted, sends the result. The
// busy check comes first, so a second click cannot send the same result twice.
void MatchResultSheet::save() {
  if (saving_.isBusy()) {
    return;
  }
  // The message of an earlier attempt goes before the new check, so an error shown afterwards
  // belongs to this attempt.
  errorMessage_.reset();
  QList<SetRowText> lines;
  for (const Row &row : std::as_const(rows_)) {
    lines.append(
        SetRowText{.a = row.a->text(), .b = row.b->text(), .superTiebreak = row.superTiebreak});
  }
  // A refusal stops here: nothing is sent, the rows keep their text and the reason goes to the
  // error panel.
  const CollectedSets collected = collectSets(format_, lines);
  if (!collected.accepted()) {
    errorMessage_ = collected.error;
    scheduleRender();
    return;
  }
  const MatchResultInput result{.sets = collected.sets,
                                .durationMinutes = parseWholeNumber(duration_->text()),
                                .playedAt = playedAt_};
  // The request works on its own copies of the repository, the ids and the result. It does not
  // touch the sheet, which may be closed before the answer arrives.
  const auto repository = ref().read(tournamentsRepositoryProvider);
  const WeakContainer container(ref().container());
  const QString clubId = request_.clubId;
  const QString tournamentId = request_.tournamentId;
  const QString matchId = request_.match.id;
  runLastingAction(
      this, saving_,
      [repository, clubId, tournamentId, matchId, result] {
        return repository->reportTournamentMatchResult(clubId, tournamentId, matchId, result);
      },
      // The service holds the result once it answers, whether or not the sheet is still open:
      // everything that shows it reloads either way.
      // The last result closes the tournament: its status comes with the list.
      tournamentWriteEffects<QJsonObject>(
          container, tournamentId,
          {.list = true, .matches = true, .groups = true, .bracket = true, .standings = true}),
      [this](const QJsonObject &) { close_(true); },
      [this](const ActionFailure &failure) {
        if (tellsMayHaveBeenTaken(failure)) {
          // The matches were read again: the page shows the result if it was recorded, and the
          // sheet goes rather than offer it again over what it was opened with.
          showSnackBar(this, tournamentWriteMayHaveBeenTaken);
          // The caller receives false here as it does for "Cancelar", so false does not prove that
          // nothing was recorded.
          close_(false);
          return;
        }
        errorMessage_ = failure.message;
        scheduleRender();
      });
  // Shows the busy buttons and takes away the old error while the request runs.
  scheduleRender();
}

// Shows the form and waits for the sheet to close. The request is copied into the build function,
// which is held in the coroutine until the answer arrives.
QCoro::Task<std::optional<bool>> showMatchResultSheet(QWidget *anchor, MatchResultRequest request) {
  const std::function<void(BottomSheet &)> build = [request](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("matchResultBottomSheet"));
    sheet.setTitle(request.match.hasResult() ? QStringLiteral("Editar resultado")
                                             : QStringLiteral("Cargar resultado"));
    // The form knows nothing of the bottom sheet: its close callback holds this pointer and passes
    // the flag to finish(), which becomes the awaited answer.
    BottomSheet *owner = &sheet;
    auto *content = new MatchResultSheet(
        request, [owner](bool saved) { owner->finish(saved); }, sheet.panel());
    // Runs the render scheduled by the constructor now, so the form already has its played time
    // and button states when it joins the layout.
    content->flushRender();
    sheet.contentLayout()->addWidget(content);
  };
  QCoro::Task<QVariant> showing = showBottomSheet(anchor, build);
  const QVariant answer = co_await std::move(showing);
  // This check must come before toBool(), which turns an invalid answer into false and would make
  // a dismissal look like "Cancelar".
  if (!answer.isValid()) {
    co_return std::nullopt;
  }
  co_return answer.toBool();
}

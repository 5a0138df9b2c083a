/*
 * Shows the group phase's time windows as cards and turns each tap into a whole new list, sent out
 * through the changed signal. The state comes in only through update, which stores it in values_
 * and redraws cards, hints and suggestion chips from it. Deleting a card, tapping a chip or
 * finishing the pickers computes a new list from values_ and emits it without storing it, so the
 * screen moves on only when the owner calls update with the result. Cards and the add button both
 * lead to pickWindow, which asks for day, start and end one after another.
 */
#include "screens/tournaments/group_windows_editor.h"

#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/keyed_list.h"
#include "core/ui/still_shown.h"
#include "screens/tournaments/group_windows.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/chip.h"
#include "widgets/date_time_pickers.h"
#include "widgets/flow_layout.h"
#include "widgets/list_tile_card.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Each card carries its window's JSON under this property. The delete handler and eventFilter read
// it at the moment of the click, so they act on the row the card was last filled with.
const char windowProperty[] = "groupWindow";

struct PickedWindow {
  QDate day;
  QTime start;
  QTime end;
};

// Travels by value into the coroutine, because pickWindow has returned long before the second and
// third pickers need their times.
struct PickSpec {
  QDate initialDay;
  QDate firstDay;
  QDate lastDay;
  QTime start;
  QTime end;
};

// The range test matters because text can read as two numbers and still be no time of day: "24:00"
// gives 1440 and takes the fallback, while "19:30" gives 1170, which splits into 19 and 30.
QTime timeOf(const QString &text, const QTime &fallback) {
  const std::optional<int> minutes = group_windows::minutesOf(text);
  if (!minutes || *minutes < 0 || *minutes >= 24 * 60) {
    return fallback;
  }
  return QTime(*minutes / 60, *minutes % 60);
}

// The day, then the start, then the end; nothing when one is cancelled or the editor went.
QCoro::Task<std::optional<PickedWindow>> pickTimes(QWidget *anchor, PickSpec spec) {
  // The anchor can be destroyed while a picker is open, so it is held weakly and tested after each
  // wait that is followed by another picker.
  const QPointer<QWidget> guard(anchor);
  const QString dayTitle = QStringLiteral("Día de la franja");
  QCoro::Task<std::optional<QDate>> dayPick =
      pickDate(anchor, spec.initialDay, spec.firstDay, spec.lastDay, dayTitle);
  const std::optional<QDate> day = co_await std::move(dayPick);
  if (!day || !stillShown(guard)) {
    co_return std::nullopt;
  }
  const QString startTitle = QStringLiteral("Hora de inicio");
  QCoro::Task<std::optional<QTime>> startPick = pickTime(guard.data(), spec.start, startTitle);
  const std::optional<QTime> start = co_await std::move(startPick);
  if (!start || !stillShown(guard)) {
    co_return std::nullopt;
  }
  const QString endTitle = QStringLiteral("Hora de fin");
  QCoro::Task<std::optional<QTime>> endPick = pickTime(guard.data(), spec.end, endTitle);
  const std::optional<QTime> end = co_await std::move(endPick);
  // No further picker needs the anchor, so only a cancelled pick is tested here.
  if (!end) {
    co_return std::nullopt;
  }
  co_return PickedWindow{*day, *start, *end};
}

} // namespace

// Every widget is built once here, and update later shows, hides or fills them. The closing update
// with default Values has invalid dates, so the editor starts with the missing-dates hint and a
// disabled add button.
GroupWindowsEditor::GroupWindowsEditor(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("groupWindowsEditor"));
  QVBoxLayout *column = setup_parts::column(this, theme::spacing::sm);
  column->addWidget(setup_parts::mutedLine(
      QStringLiteral("Los jugadores eligen al inscribirse en qué franjas pueden jugar la fase de "
                     "grupos, y los grupos se arman juntando parejas compatibles. Las llaves del "
                     "playoff no lo necesitan: esas las programás vos en la agenda."),
      QStringLiteral("groupWindowsExplanationLabel")));

  datesMissing_ =
      new QLabel(QStringLiteral("Definí las fechas del torneo para cargar las franjas."));
  datesMissing_->setObjectName(QStringLiteral("groupWindowsDatesMissingLabel"));
  datesMissing_->setWordWrap(true);
  setStyleRole(datesMissing_, theme::StyleRole::tip);
  column->addWidget(datesMissing_);

  noWindows_ = setup_parts::mutedLine(QStringLiteral("Todavía no cargaste franjas."),
                                      QStringLiteral("noGroupWindowsLabel"));
  column->addWidget(noWindows_);

  cardsBox_ = new QWidget();
  cards_ = setup_parts::column(cardsBox_, theme::spacing::sm);
  column->addWidget(cardsBox_);
  rows_ = new KeyedList<Row, ListTileCard, QString>(
      cards_, [](const Row &row) { return row.key; },
      [this](const Row &) {
        auto *card =
            new ListTileCard(QStringLiteral("schedule"), theme::color(theme::colors::primary),
                             QStringLiteral("Borrar franja"), {});
        card->setObjectName(QStringLiteral("groupWindowCard"));
        card->setCursor(Qt::PointingHandCursor);
        // The card's mouse releases are handled in this editor's eventFilter, which opens the
        // pickers for its window.
        card->installEventFilter(this);
        QPointer<ListTileCard> guard(card);
        connect(card->deleteButton(), &QAbstractButton::clicked, this, [this, guard] {
          if (guard) {
            // Read from the card and not captured from the row, since the filling callback below
            // can give the same card a newer window.
            const QJsonObject window = guard->property(windowProperty).toJsonObject();
            emit changed(group_windows::removed(values_.windows,
                                                window.value(QStringLiteral("id")).toString()));
          }
        });
        return card;
      },
      [this](ListTileCard *card, const Row &row) {
        // The warning depends on values_ as well as on the row, which is why update stores the new
        // values before it hands over the rows.
        card->setProperty(windowProperty, row.window);
        card->setTexts(group_windows::windowLabel(row.window),
                       group_windows::shortWindowWarning(row.window, values_.groupSize,
                                                         values_.matchDurationMinutes));
      });

  chipsBox_ = new QWidget();
  chips_ = new FlowLayout(chipsBox_, theme::spacing::sm, theme::spacing::sm);
  chips_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(chipsBox_);

  add_ = textButton(QStringLiteral("Agregar franja"), QStringLiteral("addGroupWindowButton"));
  add_->setIconName(QStringLiteral("add"));
  add_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  connect(add_, &QPushButton::clicked, this, [this] { pickWindow(std::nullopt); });
  column->addWidget(add_, 0, Qt::AlignLeft);
  update(Values());
}

// The destructor body runs before the QWidget base destroys the child widgets, so the cards'
// layout still exists while the list is deleted.
GroupWindowsEditor::~GroupWindowsEditor() {
  delete rows_;
}

void GroupWindowsEditor::update(const Values &values) {
  // Has to come first: the card-filling callback and showSuggestions read values_, not the
  // parameter.
  values_ = values;
  const bool hasDates = values.startDate.isValid() && values.endDate.isValid();
  datesMissing_->setVisible(!hasDates);
  // Tied to the dates so that this line and the missing-dates hint never show together.
  noWindows_->setVisible(hasDates && values.windows.isEmpty());
  cardsBox_->setVisible(hasDates);
  QList<Row> rows;
  for (int index = 0; index < values.windows.size(); ++index) {
    const QJsonObject window = values.windows.at(index).toObject();
    // The position keeps keys distinct even when two windows share an id or have none: two windows
    // with id "a" become "0/a" and "1/a". The price is that a window's key changes when its
    // position does, as when the one before it is removed.
    rows.append(
        {QString::number(index) + QLatin1Char('/') + window.value(QStringLiteral("id")).toString(),
         window});
  }
  // Without dates the cards go, but values_ still holds the windows, so they return once an update
  // brings both dates.
  rows_->setItems(hasDates ? rows : QList<Row>());
  add_->setEnabled(hasDates);
  showSuggestions();
}

QList<ListTileCard *> GroupWindowsEditor::windowCards() const {
  return rows_->ordered();
}

// Walks the layout, so chips already taken out by showSuggestions and waiting for deletion are not
// counted.
QList<QAbstractButton *> GroupWindowsEditor::suggestionChips() const {
  QList<QAbstractButton *> shown;
  for (int index = 0; index < chips_->count(); ++index) {
    if (auto *chip = qobject_cast<QAbstractButton *>(chips_->itemAt(index)->widget())) {
      shown.append(chip);
    }
  }
  return shown;
}

void GroupWindowsEditor::showSuggestions() {
  // A chip's click can lead through changed and the owner's update back to here, so the chip may
  // still be delivering its signal. It is therefore hidden at once and deleted later, while the
  // layout item, which takeAt hands over, is deleted directly.
  while (QLayoutItem *item = chips_->takeAt(0)) {
    if (QWidget *chip = item->widget()) {
      chip->hide();
      chip->deleteLater();
    }
    delete item;
  }
  const bool hasDates = values_.startDate.isValid() && values_.endDate.isValid();
  // Suggestions are a start-up help: with two windows they are still offered, with three they
  // stop.
  const QList<group_windows::Suggestion> offered =
      hasDates && values_.windows.size() < 3
          ? group_windows::suggestions(values_.windows, values_.startDate, values_.endDate)
          : QList<group_windows::Suggestion>();
  for (const group_windows::Suggestion &suggestion : offered) {
    auto *chip = new Chip(suggestion.label);
    chip->setObjectName(QStringLiteral("groupWindowSuggestionChip"));
    chip->setCheckable(false);
    chip->setIconName(QStringLiteral("add"));
    // The suggestion is captured by copy because the list it comes from ends with this method. The
    // id is made on the click, not when the chip is drawn.
    connect(chip, &QAbstractButton::clicked, this, [this, suggestion] {
      emit changed(group_windows::added(
          values_.windows,
          QJsonObject{{QStringLiteral("id"), nextId()},
                      {QStringLiteral("date"), suggestion.day.toString(Qt::ISODate)},
                      {QStringLiteral("start"), suggestion.start},
                      {QStringLiteral("end"), suggestion.end}}));
    });
    chips_->addWidget(chip);
  }
  chipsBox_->setVisible(!offered.isEmpty());
}

// A card counts as tapped when the left button is released inside it, so dragging off before
// letting go does nothing. Returning true keeps the release from the card itself; other events
// pass on to the base class.
bool GroupWindowsEditor::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto *card = qobject_cast<ListTileCard *>(watched);
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (card && mouse->button() == Qt::LeftButton && card->rect().contains(mouse->pos())) {
      pickWindow(card->property(windowProperty).toJsonObject());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Tests the dates itself, since it is public and can be reached without the add button that update
// disables.
void GroupWindowsEditor::pickWindow(const std::optional<QJsonObject> &existing) {
  if (!values_.startDate.isValid() || !values_.endDate.isValid()) {
    return;
  }
  const QDate firstDay = values_.startDate;
  // Keeps the range in order when the end date lies before the start, as std::clamp below
  // requires: with a start on the 10th and an end on the 8th, the last day becomes the 10th.
  const QDate lastDay = std::max(values_.endDate, firstDay);
  QDate initial = firstDay;
  if (existing) {
    const QDate stored =
        QDate::fromString(existing->value(QStringLiteral("date")).toString(), Qt::ISODate);
    if (stored.isValid()) {
      // A window left outside the tournament's dates opens on the nearest allowed day: for the
      // 10th to the 12th, a stored 15th opens on the 12th.
      initial = std::clamp(stored, firstDay, lastDay);
    }
  }
  const PickSpec spec{
      initial, firstDay, lastDay,
      timeOf(existing ? existing->value(QStringLiteral("start")).toString() : QString(),
             QTime(19, 0)),
      timeOf(existing ? existing->value(QStringLiteral("end")).toString() : QString(),
             QTime(23, 0))};
  // Copied out because existing is a reference that may be gone when the pickers finish. Its
  // presence also decides between replacing and adding.
  const std::optional<QString> keptId =
      existing ? std::optional<QString>(existing->value(QStringLiteral("id")).toString())
               : std::nullopt;
  askThen(
      this, picking_, [spec](QWidget *anchor) { return pickTimes(anchor, spec); },
      [this, keptId](const std::optional<PickedWindow> &picked) {
        if (!picked) {
          return;
        }
        // Both times are compared as minutes of one day, so a window cannot cross midnight: 22:00
        // to 01:00 is 1320 against 60 and is refused, as are equal times.
        const int start = picked->start.hour() * 60 + picked->start.minute();
        const int end = picked->end.hour() * 60 + picked->end.minute();
        if (end <= start) {
          showSnackBar(this,
                       QStringLiteral("La hora de fin tiene que ser posterior a la de inicio."));
          return;
        }
        // Built from these four keys alone; an edited window keeps its id so that it can be found
        // in the list.
        const QJsonObject window{
            {QStringLiteral("id"), keptId ? *keptId : nextId()},
            {QStringLiteral("date"), picked->day.toString(Qt::ISODate)},
            {QStringLiteral("start"),
             group_windows::timeText(picked->start.hour(), picked->start.minute())},
            {QStringLiteral("end"),
             group_windows::timeText(picked->end.hour(), picked->end.minute())}};
        // Uses values_ as it stands when the pickers finish, so an update that arrived meanwhile
        // is not overwritten by an older list.
        emit changed(keptId ? group_windows::replaced(values_.windows, window)
                            : group_windows::added(values_.windows, window));
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

// The counter tells apart ids made in the same millisecond. It belongs to this editor and starts
// at 1.
QString GroupWindowsEditor::nextId() {
  counter_ += 1;
  return group_windows::windowId(Clock::now().toMSecsSinceEpoch(), counter_);
}

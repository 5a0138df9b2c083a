/*
 * Asks for a match's new court, day, start and duration, and returns them or nothing. The dialog
 * works on a SlotEdit kept in a shared state: each control writes its own part and then calls
 * showEdit, which renews the heading and enables "Guardar" only if the edit differs from the slot.
 * The slot itself is never written here; the caller gets the edited values.
 */
#include "screens/tournaments/agenda/slot_edit_dialog.h"

#include "core/format/date_format.h"
#include "core/ui/ask_then_act.h"
#include "models/agenda_slot_time.h"
#include "screens/tournaments/agenda/slot_time_rows.h"
#include "widgets/date_time_pickers.h"
#include "widgets/dialog_shell.h"
#include "widgets/value_drop_down.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {

// `edit` holds the values as they stand in the dialog. The state owns the time rows, which must
// live as long as their controls are used; the heading and the button are only watched, and may be
// null.
struct EditState {
  SlotEdit edit;
  std::unique_ptr<SlotTimeRows> rows;
  QPointer<QLabel> heading;
  QPointer<MaterialButton> save;
};

// An id that is not in the list is shown as it is, so the heading is never left without a court.
QString courtNameOf(const QList<CourtOut> &courts, const QString &id) {
  for (const CourtOut &court : courts) {
    if (court.id == id) {
      return court.name;
    }
  }
  return id;
}

QString dateText(const QDate &date) {
  // The pattern begins with the weekday, so the capital falls on its first letter.
  return capitalizeFirst(formatDate(date, QStringLiteral("EEE dd/MM/yyyy")));
}

// The heading follows the chosen court; "Guardar" waits for a change.
void showEdit(const SlotEditRequest &request, const EditState &state) {
  if (state.heading) {
    state.heading->setText(request.matchName + QStringLiteral(" · ") +
                           courtNameOf(request.courts, state.edit.courtId));
  }
  // The button is made last in the build, so a call before that updates just the heading.
  if (state.save) {
    state.save->setEnabled(slotEditChanges(request.slot, state.edit));
  }
}

} // namespace

// Falls back to the first court when the slot's own is not offered. That choice differs from the
// slot's court, so it already counts as a change when the dialog opens. With no courts the slot's
// id is kept.
QString initialCourtId(const QString &slotCourtId, const QList<CourtOut> &courts) {
  for (const CourtOut &court : courts) {
    if (court.id == slotCourtId) {
      return slotCourtId;
    }
  }
  return courts.isEmpty() ? slotCourtId : courts.first().id;
}

// Compares in local time and in whole minutes, as the dialog edits them: a start of 10:30:45
// equals an edited 10:30, and 5430 seconds count as 90 minutes.
bool slotEditChanges(const TournamentSlotOut &slot, const SlotEdit &edit) {
  const QDateTime start = slot.startsAt.toLocalTime();
  const qint64 minutes = slot.startsAt.secsTo(slot.endsAt) / 60;
  return edit.date != start.date() || edit.start.hour() != start.time().hour() ||
         edit.start.minute() != start.time().minute() || edit.durationMinutes != minutes ||
         edit.courtId != slot.courtId;
}

QCoro::Task<std::optional<SlotEdit>> askSlotEdit(QWidget *anchor, SlotEditRequest request) {
  auto state = std::make_shared<EditState>();
  const QDateTime start = request.slot.startsAt.toLocalTime();
  // Seconds are dropped from the start, which slotEditChanges does not compare.
  state->edit = SlotEdit{start.date(), QTime(start.time().hour(), start.time().minute()),
                         editedDurationMinutes(request.slot),
                         initialCourtId(request.slot.courtId, request.courts)};
  const std::function<void(DialogShell &)> build = [request, state](DialogShell &dialog) {
    dialog.setObjectName(QStringLiteral("slotEditDialog"));
    dialog.setTitle(QStringLiteral("Editar partido"));
    state->heading = dialog.addMessage(QString());
    state->heading->setObjectName(QStringLiteral("slotMatchLabel"));
    auto *body = new QVBoxLayout();
    dialog.contentLayout()->addLayout(body);

    QList<ValueDropDown::Choice> choices;
    for (const CourtOut &court : request.courts) {
      choices << ValueDropDown::Choice{court.id, court.name};
    }
    auto *court = new ValueDropDown(QStringLiteral("Cancha"), choices);
    court->setObjectName(QStringLiteral("slotCourtDropDown"));
    // Set before the signal is connected, so the initial value does not run the handler.
    court->setValue(state->edit.courtId);
    addSlotDialogRow(body, QStringLiteral("Cancha"), court);
    QObject::connect(court, &ValueDropDown::valueChanged, court,
                     [state, request](const QVariant &value) {
                       state->edit.courtId = value.toString();
                       showEdit(request, *state);
                     });

    auto *day = textButton(dateText(state->edit.date), QStringLiteral("slotDateButton"));
    day->setIconName(QStringLiteral("edit"));
    addSlotDialogRow(body, QStringLiteral("Fecha"), day);
    QObject::connect(day, &QPushButton::clicked, day, [state, request, day] {
      // The picker must open within its limits: if the first day is the 10th and the match is on
      // the 8th, it opens on the 10th. The edit keeps the 8th until a day is picked.
      const QDate from = std::clamp(state->edit.date, request.firstDay, request.lastDay);
      askThen(
          day,
          [from, first = request.firstDay, last = request.lastDay](QWidget *over) {
            return pickDate(over, from, first, last);
          },
          [state, request, day](const std::optional<QDate> &picked) {
            // Closing the picker without a day leaves the date and the button's text unchanged.
            if (picked) {
              state->edit.date = *picked;
              day->setText(dateText(*picked));
              showEdit(request, *state);
            }
          },
          [](const ActionFailure &) {});
    });

    state->rows = std::make_unique<SlotTimeRows>(
        body, state->edit.start, state->edit.durationMinutes,
        // Weakly: the state holds the rows.
        [weak = std::weak_ptr<EditState>(state), request](const SlotTimeRows &rows) {
          // Start and duration are copied together, so the edit matches the rows after any change
          // in them.
          if (const std::shared_ptr<EditState> held = weak.lock()) {
            held->edit.start = rows.start();
            held->edit.durationMinutes = rows.durationMinutes();
            showEdit(request, *held);
          }
        });
    dialog.addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, QVariant(),
                     QStringLiteral("cancelButton"));
    // "Guardar" answers true and "Cancelar" an invalid QVariant; the test after the wait relies on
    // that difference.
    state->save = dialog.addButton(QStringLiteral("Guardar"), MaterialButton::Kind::filled, true,
                                   QStringLiteral("saveButton"));
    state->save->setIconName(QStringLiteral("check"));
    // Fills the heading, created empty, and sets whether "Guardar" starts enabled.
    showEdit(request, *state);
  };
  QCoro::Task<QVariant> dialog = showDialog(anchor, build);
  const QVariant answer = co_await std::move(dialog);
  if (!answer.isValid()) {
    co_return std::nullopt;
  }
  // The state outlives the dialog's widgets, so the last values can still be read here.
  co_return state->edit;
}

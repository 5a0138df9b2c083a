/*
 * Shows a time of day on one of three button faces and opens a time picker when the face is
 * clicked. The constructor builds the face that the spec asks for; after that display() alone
 * stores the time and writes its text, both for setTime() and for a pick that was accepted. The
 * face is kept as a plain QPushButton, so text() and display() cast it back by spec_.look, which
 * must stay as it was at construction.
 */
#include "widgets/time_row.h"

#include "widgets/date_time_pickers.h"
#include "widgets/picker_row.h"
#include "widgets/time_chip.h"
#include "widgets/value_tile.h"

#include <QVBoxLayout>

namespace {

const QString clockIcon = QStringLiteral("schedule");

QPushButton *faceFor(const TimeRow::Spec &spec, QWidget *parent) {
  QPushButton *face = nullptr;
  switch (spec.look) {
  case TimeRow::Look::row:
    face = new PickerRow(spec.title, spec.objectName, clockIcon, parent);
    break;
  case TimeRow::Look::tile:
    face = new ValueTile(spec.title, clockIcon, parent);
    break;
  case TimeRow::Look::chip:
    face = new TimeChip(parent);
    break;
  }
  face->setObjectName(spec.objectName);
  return face;
}

} // namespace

QString timeRowText(const QTime &time) {
  return time.toString(QStringLiteral("HH:mm"));
}

// spec_ is declared before face_ and so is filled first: faceFor() reads the member, because the
// parameter has already been moved from.
TimeRow::TimeRow(Spec spec, QWidget *parent)
    : QWidget(parent), spec_(std::move(spec)), face_(faceFor(spec_, this)) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(face_);
  // The row takes the room its face would take in the layout it is put in.
  setSizePolicy(face_->sizePolicy());
  connect(face_, &QPushButton::clicked, this, &TimeRow::pick);
}

void TimeRow::setTime(const QTime &time) {
  display(time);
}

QString TimeRow::text() const {
  switch (spec_.look) {
  case Look::row:
    return static_cast<PickerRow *>(face_)->value();
  case Look::tile:
    return static_cast<ValueTile *>(face_)->value();
  case Look::chip:
    break;
  }
  // The chip is read back through its accessible name, not through a value() as the other two
  // faces are.
  return face_->accessibleName();
}

void TimeRow::display(const QTime &time) {
  time_ = time;
  const QString shown = timeRowText(time);
  switch (spec_.look) {
  case Look::row:
    static_cast<PickerRow *>(face_)->setValue(shown);
    break;
  case Look::tile:
    static_cast<ValueTile *>(face_)->setValue(shown);
    break;
  case Look::chip:
    static_cast<TimeChip *>(face_)->setValue(shown);
    break;
  }
}

void TimeRow::pick() {
  if (spec_.canPick && !spec_.canPick()) {
    return;
  }
  // A copy, so the picker opens on the time held at the click even if setTime() runs before it is
  // built.
  const QTime initial = time_;
  // A flag given by the screen is used in place of the row's own, so it must still exist at each
  // click.
  runAction(
      this, spec_.picking ? *spec_.picking : picking_,
      [this, initial] { return pickTime(this, initial); },
      [this](const std::optional<QTime> &picked) {
        // No value means nothing was picked: the old time stays and onEdited is not called.
        if (!picked) {
          return;
        }
        display(*picked);
        if (spec_.onEdited) {
          spec_.onEdited(*picked);
        }
      },
      [this](const ActionFailure &failure) {
        if (spec_.onPickFailed) {
          spec_.onPickFailed(failure.message);
        }
      });
}

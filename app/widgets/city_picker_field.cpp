/*
 * Shows a city's name in a read-only input and opens the city sheet when that input is clicked or
 * gets one of the opening keys. Mouse and key events reach the input rather than this widget, so
 * an event filter turns them into a pick. A chosen name is stored, drawn and then reported to the
 * callback; a city set from code is stored and drawn without a report.
 */
#include "widgets/city_picker_field.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "data/city_entry.h"
#include "widgets/city_picker_sheet.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString fieldLabel = QStringLiteral("Ciudad");
const QString fieldHint = QStringLiteral("Seleccionar ciudad");

bool opensThePicker(const QKeyEvent &event) {
  switch (event.key()) {
  case Qt::Key_Space:
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_F4:
    return true;
  // Plain Down is left to the input; only Alt+Down opens the sheet, as in a combo box.
  case Qt::Key_Down:
    return event.modifiers().testFlag(Qt::AltModifier);
  default:
    return false;
  }
}

} // namespace

CityPickerField::CityPickerField(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("cityPickerField"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  auto *label = new QLabel(fieldLabel, this);
  label->setObjectName(QStringLiteral("cityLabel"));
  setTextStyle(label, theme::TextStyle::labelLarge);
  layout->addWidget(label);

  // A read-only input, so that it looks and takes focus like every other field of a form, but
  // its text only ever comes from the sheet.
  input_ = new QLineEdit(this);
  input_->setObjectName(QStringLiteral("cityLineEdit"));
  input_->setAccessibleName(fieldLabel);
  input_->setReadOnly(true);
  input_->setPlaceholderText(fieldHint);
  input_->setCursor(Qt::PointingHandCursor);
  input_->addAction(materialIcon(QStringLiteral("place")), QLineEdit::LeadingPosition);
  QAction *arrow = input_->addAction(materialIcon(QStringLiteral("arrow_drop_down")),
                                     QLineEdit::TrailingPosition);
  // The arrow is a button of its own inside the input and takes its own clicks, which the filter
  // on the input does not see.
  connect(arrow, &QAction::triggered, this, [this] { pick(); });
  input_->installEventFilter(this);
  label->setBuddy(input_);
  layout->addWidget(input_);

  render();
}

CityPickerField::CityPickerField(std::optional<QString> city, ChangeCallback onChanged,
                                 QWidget *parent)
    : CityPickerField(parent) {
  onChanged_ = std::move(onChanged);
  // Setting the first city does not call the callback just stored; only a pick does.
  setCity(std::move(city));
}

void CityPickerField::setCity(std::optional<QString> city) {
  city_ = std::move(city);
  render();
}

bool CityPickerField::isEmpty() const {
  return !city_ || city_->trimmed().isEmpty();
}

void CityPickerField::setOnChanged(ChangeCallback onChanged) {
  onChanged_ = std::move(onChanged);
}

bool CityPickerField::eventFilter(QObject *watched, QEvent *event) {
  if (watched == input_) {
    // Acts on release and only inside the input, so a press that is dragged off the field cancels.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        input_->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
      pick();
      return true;
    }
    if (event->type() == QEvent::KeyPress && opensThePicker(*static_cast<QKeyEvent *>(event))) {
      pick();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QCoro::Task<> CityPickerField::pick() {
  // The sheet is modal, but a click and a key can both arrive before it is up.
  if (picking_) {
    co_return;
  }
  picking_ = true;
  // Tracks the field across the wait. Once it is null no member may be touched, not even to clear
  // the busy mark.
  const QPointer<CityPickerField> self(this);
  const std::optional<CityEntry> chosen = co_await showCityPicker(this);
  // The page holding the field may have closed while the sheet was open.
  if (!self) {
    co_return;
  }
  // Cleared before the result is looked at, so a dismissed sheet leaves the field ready to open
  // again.
  picking_ = false;
  if (!chosen) {
    co_return;
  }
  // The field is updated first, so a callback that reads the city already gets the new one.
  setCity(chosen->name);
  if (onChanged_) {
    onChanged_(chosen->name);
  }
}

void CityPickerField::render() {
  // A city of only spaces stays stored as given, but the input gets an empty text, since the hint
  // shows only then.
  input_->setText(isEmpty() ? QString() : *city_);
  // Setting the text leaves the cursor at its end; moving it back shows the start of a name too
  // long for the field.
  input_->setCursorPosition(0);
}

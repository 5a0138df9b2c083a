// Roles and names for the kit widgets that paint themselves, so that screen readers and UI
// automation see what a person sees.

#include "widgets/brand_mark.h"
#include "widgets/circular_progress.h"
#include "widgets/icon_label.h"
#include "widgets/snack_bar.h"
#include "widgets/stepper.h"
#include "widgets/switch_tile.h"
#include "widgets/tap_scale.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class RoleAccessible : public QAccessibleWidget {
public:
  RoleAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  QString text(QAccessible::Text t) const override {
    QString value = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && value.isEmpty()) {
      if (auto *snack = qobject_cast<SnackBarHost *>(widget())) {
        return snack->currentText();
      }
    }
    return value;
  }
};

class ProgressAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
  explicit ProgressAccessible(QWidget *widget)
      : QAccessibleWidget(widget, QAccessible::ProgressBar) {}
  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) {
      return static_cast<QAccessibleValueInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }
  QVariant currentValue() const override {
    const auto value = static_cast<CircularProgress *>(widget())->value();
    return value ? QVariant(int(*value * 100)) : QVariant();
  }
  void setCurrentValue(const QVariant &) override {}
  QVariant maximumValue() const override { return 100; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }
};

class SwitchAccessible : public QAccessibleWidget {
public:
  explicit SwitchAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::CheckBox) {
    addControllingSignal(QStringLiteral("toggled(bool)"));
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = static_cast<QAbstractButton *>(widget())->isChecked();
    return s;
  }
  QStringList actionNames() const override { return {toggleAction()}; }
  void doAction(const QString &action) override {
    // As a click: whoever listens to the click hears it.
    if ((action == toggleAction() || action == pressAction()) && widget()->isEnabled()) {
      static_cast<QAbstractButton *>(widget())->click();
    }
  }
};

class TapAccessible : public QAccessibleWidget {
public:
  explicit TapAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Button) {}
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString &action) override {
    if (action == pressAction()) {
      static_cast<TapScale *>(widget())->activate();
    }
  }
};

class StepperAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
  explicit StepperAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::SpinBox) {}
  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) {
      return static_cast<QAccessibleValueInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }
  QVariant currentValue() const override { return static_cast<Stepper *>(widget())->value(); }
  void setCurrentValue(const QVariant &value) override {
    static_cast<Stepper *>(widget())->setValue(value.toInt());
  }
  QVariant maximumValue() const override { return QVariant(); }
  QVariant minimumValue() const override { return QVariant(); }
  QVariant minimumStepSize() const override { return 1; }
};

// A kit button (a plain one, a chip, a segment, a view tab): both of its actions click it, as a
// person's press does, so whoever listens to the click hears a screen reader too. Qt's own
// "Toggle" would only flip the check mark of a checkable one and leave the view or the filter as
// it was. It reads the button's state when asked, since a button is made checkable after the
// face is first asked for.
class KitButtonAccessible : public QAccessibleWidget {
public:
  explicit KitButtonAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Button) {
    addControllingSignal(QStringLiteral("clicked(bool)"));
  }
  QString text(QAccessible::Text t) const override {
    QString value = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && value.isEmpty()) {
      value = button()->text();
      value.remove(QLatin1Char('&'));
    }
    return value;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = button()->isDown();
    s.checkable = button()->isCheckable();
    s.checked = button()->isChecked();
    return s;
  }
  QStringList actionNames() const override {
    QStringList names{pressAction()};
    if (button()->isCheckable()) {
      names << toggleAction();
    }
    return names << QAccessibleWidget::actionNames();
  }
  void doAction(const QString &action) override {
    if ((action == pressAction() || action == toggleAction()) && button()->isEnabled()) {
      button()->click();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

private:
  QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

// Check boxes and radio buttons keep Qt's own faces, and tool buttons theirs (with their menus).
bool isKitButton(QObject *object) {
  return qobject_cast<QAbstractButton *>(object) && !object->inherits("QCheckBox") &&
         !object->inherits("QRadioButton") && !object->inherits("QToolButton");
}

QAccessibleInterface *kitFactory(const QString &className, QObject *object) {
  if (!object || !object->isWidgetType()) {
    return nullptr;
  }
  auto *widget = static_cast<QWidget *>(object);
  if (className == QLatin1String("CircularProgress")) {
    return new ProgressAccessible(widget);
  }
  if (className == QLatin1String("BrandMark") || className == QLatin1String("IconLabel")) {
    return new RoleAccessible(widget, QAccessible::Graphic);
  }
  if (className == QLatin1String("Switch")) {
    return new SwitchAccessible(widget);
  }
  if (className == QLatin1String("TapScale") && static_cast<TapScale *>(widget)->isTappable()) {
    return new TapAccessible(widget);
  }
  if (className == QLatin1String("SnackBarHost")) {
    return new RoleAccessible(widget, QAccessible::AlertMessage);
  }
  if (className == QLatin1String("Stepper")) {
    return new StepperAccessible(widget);
  }
  if (className == QLatin1String("DialogShell") || className == QLatin1String("BottomSheet")) {
    return new RoleAccessible(widget, QAccessible::Dialog);
  }
  if (isKitButton(object)) {
    return new KitButtonAccessible(widget);
  }
  return nullptr;
}

void installKitAccessibility() {
  QAccessible::installFactory(kitFactory);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(installKitAccessibility)

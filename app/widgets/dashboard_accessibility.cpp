// Roles and values of the dashboard figures, which paint themselves: a screen reader hears the
// change of a badge, the percentage of a ring or bar and the label of a status pill.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

// A figure that shows how full something is; the widget gives its fill, 0 to 1, as the
// property "fraction".
class FractionAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
  explicit FractionAccessible(QWidget *widget)
      : QAccessibleWidget(widget, QAccessible::ProgressBar) {}
  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) {
      return static_cast<QAccessibleValueInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }
  QVariant currentValue() const override {
    return qRound(widget()->property("fraction").toDouble() * 100);
  }
  void setCurrentValue(const QVariant &) override {}
  QVariant maximumValue() const override { return 100; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface *dashboardFactory(const QString &className, QObject *object) {
  if (!object || !object->isWidgetType()) {
    return nullptr;
  }
  auto *widget = static_cast<QWidget *>(object);
  if (className == QLatin1String("CupoRing") || className == QLatin1String("MeterBar") ||
      className == QLatin1String("HeroGauge") || className == QLatin1String("OccupancyRow")) {
    return new FractionAccessible(widget);
  }
  if (className == QLatin1String("TrendBadge") || className == QLatin1String("StatusBadge")) {
    return new QAccessibleWidget(widget, QAccessible::StaticText);
  }
  if (className == QLatin1String("SparklineChart")) {
    return new QAccessibleWidget(widget, QAccessible::Chart);
  }
  if (className == QLatin1String("DashboardHero") || className == QLatin1String("KpiTileV2")) {
    return new QAccessibleWidget(widget, QAccessible::Grouping);
  }
  return nullptr;
}

void installDashboardAccessibility() {
  QAccessible::installFactory(dashboardFactory);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(installDashboardAccessibility)

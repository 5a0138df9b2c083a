#include "core/theme/style_role.h"

#include "core/theme/app_theme.h"

#include <QString>
#include <QVariant>
#include <QWidget>

namespace {

constexpr bool inEnumerationOrder() {
  for (std::size_t i = 0; i < theme::styleRoles.size(); ++i) {
    if (std::size_t(theme::styleRoles[i].role) != i + 1) {
      return false;
    }
  }
  return true;
}
static_assert(inEnumerationOrder(), "styleRoles follows the enumeration");

} // namespace

void setStyleRole(QWidget *widget, theme::StyleRole role) {
  if (!widget) {
    return;
  }
  // `none` leaves a null text, as on a widget that never had a role.
  const QVariant name = role == theme::StyleRole::none
                            ? QVariant(QString())
                            : QVariant(QString::fromLatin1(theme::styleRoleName(role)));
  if (widget->property("role") == name) {
    return;
  }
  widget->setProperty("role", name);
  // A widget not yet polished takes the look when it is; polishing it now would do it twice.
  if (widget->testAttribute(Qt::WA_WState_Polished)) {
    repolish(widget);
  }
}

/*
 * Joins the switch and the court drop-down into one scope. arrange derives the drop-down's
 * visibility from both, so it runs after the switch turns and after the courts change.
 */
#include "widgets/court_scope_field.h"

#include "widgets/court_drop_down.h"
#include "widgets/switch_tile.h"

#include <QVBoxLayout>

CourtScopeField::CourtScopeField(int gap, QWidget *parent)
    : QWidget(parent),
      switch_(new SwitchTile(QStringLiteral("Todas las canchas"), QString(), this)),
      courts_(new CourtDropDown(this)) {
  setObjectName(QStringLiteral("courtScopeField"));
  switch_->setObjectName(QStringLiteral("allCourtsSwitch"));
  switch_->setChecked(true);
  courts_->hide();
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(gap);
  column->addWidget(switch_);
  column->addWidget(courts_);
  connect(switch_, &SwitchTile::toggled, this, [this] {
    // The visibility is settled before scopeChanged, so listeners find the field already arranged.
    arrange();
    emit scopeChanged();
  });
  connect(courts_, &CourtDropDown::courtChosen, this, &CourtScopeField::scopeChanged);
}

void CourtScopeField::setCourts(const QList<CourtOut> &courts) {
  courts_->setCourts(courts);
  arrange();
}

bool CourtScopeField::everyCourt() const {
  return switch_->isChecked();
}

std::optional<QString> CourtScopeField::courtId() const {
  // Nothing is returned both for every court and for a court not yet picked; everyCourt tells the
  // two apart. Turning the switch on leaves the drop-down's own choice in place.
  return everyCourt() ? std::nullopt : courts_->courtId();
}

void CourtScopeField::arrange() {
  courts_->setVisible(!everyCourt() && courts_->hasCourts());
}

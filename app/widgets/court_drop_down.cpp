/*
 * Shows the courts in a drop-down that is rebuilt whenever their ids, names or order change. The
 * choice lives in courtId_, outside the drop-down, and is put back into each new one.
 */
#include "widgets/court_drop_down.h"

#include "widgets/value_drop_down.h"

#include <QComboBox>
#include <QVBoxLayout>

CourtDropDown::CourtDropDown(QWidget *parent) : QWidget(parent) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
}

void CourtDropDown::setCourts(const QList<CourtOut> &courts) {
  QList<QPair<QString, QString>> offered;
  for (const CourtOut &court : courts) {
    offered.append({court.id, court.name});
  }
  if (offered == offered_) {
    return;
  }
  offered_ = offered;
  // The choices of a drop-down are fixed: another list makes a new one.
  delete box_;
  box_ = nullptr;
  // With no courts there is no drop-down, but courtId_ stays, so the choice returns when a later
  // list holds that court.
  if (offered_.isEmpty()) {
    return;
  }
  QList<ValueDropDown::Choice> choices;
  for (const auto &[id, name] : offered_) {
    choices.append({id, name});
  }
  box_ = new ValueDropDown(QStringLiteral("Cancha"), choices, this);
  box_->setObjectName(QStringLiteral("courtDropDown"));
  const int chosen = courtId_ ? box_->comboBox()->findData(*courtId_) : -1;
  // Restoring the choice before connecting keeps it from being reported as a pick; -1 leaves
  // nothing selected.
  box_->comboBox()->setCurrentIndex(chosen);
  connect(box_, &ValueDropDown::valueChanged, this, [this](const QVariant &value) {
    courtId_ = value.toString();
    emit courtChosen(*courtId_);
  });
  layout_->addWidget(box_);
}

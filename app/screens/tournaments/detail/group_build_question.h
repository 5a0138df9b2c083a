#pragma once

#include <QCoro/QCoroTask>

class QWidget;

// The question before the groups are built, or built again: true only for the confirm button
// ("Armar grupos", "Rearmar"); "Cancelar", Escape or a click outside answer false.
QCoro::Task<bool> askToBuildGroups(QWidget *anchor, bool regroup);

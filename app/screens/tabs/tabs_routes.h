#pragma once

#include "screens/common/consumo_target.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

// The sheets of the tabs that pages of other areas open over themselves.

// Shows the sheet for the target and completes when it closes: with the tab to open for
// payment when "Ver / Cobrar" closed it, else with nothing.
QCoro::Task<std::optional<QString>> showAddConsumoSheet(QWidget *anchor, ConsumoTarget target);

// The detail of one tab, above whatever sheet or page `anchor` belongs to; completes when the
// sheet closes.
QCoro::Task<> showTabDetailSheet(QWidget *anchor, QString tabId);

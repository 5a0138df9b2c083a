#pragma once

#include <QString>

#include <functional>

class QWidget;

// "Cargar consumo" of the day view: asks whom to charge, then opens the add-consumption sheet
// for that target while the page is still shown. `openTab` gets the tab that the sheet's
// "Ver / Cobrar" asked to open.
void startWalkInCharge(QWidget *page, std::function<void(const QString &tabId)> openTab);

#pragma once

#include <QStringList>

class QWidget;

// What the person can change in a form, one entry per field in the order of the form's
// children: the texts, the switches and checks, the choices of drop-downs and the times. Two
// readings differ exactly when a field was changed in between.
QStringList formValuesOf(const QWidget *form);

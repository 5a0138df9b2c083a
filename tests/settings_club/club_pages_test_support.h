#pragma once

#include <QString>

class QWidget;
class TextField;

// Whether the window's message bar shows the text or has it waiting.
bool snackShows(QWidget *window, const QString &text);
// Replaces the field's text as a person does: select all, erase, type.
void replaceText(TextField *field, const QString &text);

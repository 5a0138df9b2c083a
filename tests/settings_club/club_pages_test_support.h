#pragma once

#include "support/window_messages.h"

#include <QString>

class OpenedScreen;
class QWidget;
class TextField;

// Replaces the field's text as a person does: select all, erase, type.
void replaceText(TextField *field, const QString &text);

// The settings page at `address` once what it edits was read; null when it never was.
QWidget *openLoaded(OpenedScreen &panel, const QString &address);

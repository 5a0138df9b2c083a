#pragma once

#include <QString>

#include <functional>

class AppBar;
class MaterialButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The frame of a form page: the top bar, then the form scrolling under it, capped at the
// forms' width.
void installFormPage(QWidget *body, AppBar *appBar, QWidget *form);

// A form's column scrolling under its top bar, capped at the forms' width, for a page that puts
// it inside its own frame (an AsyncContent that waits for the record to edit).
QScrollArea *scrollingForm(QWidget *form, AppBar *appBar);

// A form's top bar: its title and "Volver", back to the page the form was opened from.
AppBar *formAppBar(QWidget *screen, const QString &title, const QString &objectName);

// The filled save button at the foot of a form's column, with the room left below it.
MaterialButton *addFormSaveButton(QVBoxLayout *column, const QString &text,
                                  std::function<void()> onSave);

#pragma once

#include "core/state/async_value.h"
#include "screens/classes/class_form_deletion.h"
#include "widgets/async_content.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

class AppBar;
class MaterialButton;
class QVBoxLayout;
class QWidget;

// What a classes form shows around its fields.
struct ClassFormSpec {
  QString title;
  QString appBarName;
  QString saveLabel;
  std::function<void()> onSave;
  // For a form that edits a record of a list: what it says when the list lacks it, and what
  // loads the list again.
  AsyncContentEmpty missing;
  std::function<void()> onRetry;
};

// The frame of a classes form built into a screen's body: the top bar with "Volver", then the
// fields in a scrolling column at most 720 wide, ending in the save button. A form that edits
// waits behind the list's faces until the record is there, so that a save never sends the
// starting values over the stored ones.
class ClassFormFrame {
public:
  ClassFormFrame(QWidget *screen, QWidget *body, const ClassFormSpec &spec);

  AppBar *appBar() const { return appBar_; }
  QVBoxLayout *column() const { return column_; }
  AsyncContent *content() const { return content_; }
  MaterialButton *saveButton() const { return save_; }
  // Adds the save button after the fields; call once they are all in the column.
  void finish(const ClassFormSpec &spec);

  // A new record: the fields at once.
  void showFields();
  // An edited one: the fields once filled, else the list's faces, "missing" when the loaded
  // list lacks the record.
  template <class T>
  void showEdited(const AsyncValue<QList<T>> &list, bool filled,
                  const std::function<bool(const QList<T> &)> &lacksRecord) {
    if (filled) {
      showFields();
      return;
    }
    content_->render(
        list, [](const QList<T> &) {}, lacksRecord);
  }

private:
  AppBar *appBar_;
  QVBoxLayout *column_;
  AsyncContent *content_;
  MaterialButton *save_ = nullptr;
};

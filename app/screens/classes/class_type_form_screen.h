#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/class_records.h"
#include "repositories/classes_repository.h"

#include <QString>

#include <memory>
#include <optional>

class Chip;
class MoneyField;
class Page;
class QLabel;
class TextField;
class ValueDropDown;

// Creates a class type (no id) or edits and deletes the one with the given id: its modality
// (the group size, which names it), length and price per person. After a save or a delete it
// closes, back to the classes page.
class ClassTypeFormScreen : public Screen {
  Q_OBJECT

public:
  explicit ClassTypeFormScreen(std::optional<QString> typeId = std::nullopt,
                               QWidget *parent = nullptr);
  ~ClassTypeFormScreen() override;

  bool isEditing() const { return typeId_.has_value(); }
  // What a save would send now, when the price is readable.
  ClassTypeInput draft() const;
  int capacity() const { return capacity_; }

protected:
  void render() override;

private:
  void chooseCapacity(int capacity);
  void fillFrom(const ClassTypeOut &type);
  void save();
  void askToDelete();

  std::optional<QString> typeId_;
  Page *page_;
  QList<Chip *> modalities_;
  TextField *nameField_;
  ValueDropDown *durationBox_;
  MoneyField *priceField_;
  QLabel *note_;
  int capacity_ = 1;
  ActionBusy saving_;
  ActionBusy deleting_;
};

// The modality of a group size: "Individual", "En pareja", "Trío", "Cuarteto".
QString modalityName(int capacity);
// The note under the price for a group size.
QString classTypeFullNote(int capacity);

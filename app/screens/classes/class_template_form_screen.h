#pragma once

#include "core/ui/action.h"
#include "core/ui/keyed_list.h"
#include "core/ui/screen.h"
#include "screens/classes/class_template_draft.h"

#include <memory>

class Page;
class CoachLineRow;
class MaterialButton;
class MoneyField;
class QLabel;
class QPushButton;
class SegmentedButton;
class TimeRow;
class ValueDropDown;

// Creates a weekly class slot: its day, start and length, its class type, the coaches who give
// it each on a court of their own, the price per student and how it is sold. After the save it
// closes; the slots and the upcoming sessions are read again.
class ClassTemplateFormScreen : public Screen {
  Q_OBJECT

public:
  explicit ClassTemplateFormScreen(QWidget *parent = nullptr);
  ~ClassTemplateFormScreen() override;

  // What the form holds now.
  ClassTemplateDraft draft() const;
  QList<CoachLineRow *> lineRows() const;

protected:
  void render() override;

private:
  void chooseType(const QVariant &typeId);
  void changeLine(const CoachLineDraft &line);
  void removeLine(int key);
  void addLine();
  void save();

  Page *page_;
  ValueDropDown *dayBox_;
  TimeRow *startRow_;
  ValueDropDown *durationBox_;
  ValueDropDown *typeBox_;
  QLabel *noCoaches_;
  QWidget *lines_;
  std::unique_ptr<KeyedList<CoachLineDraft, CoachLineRow, int>> lineRows_;
  QPushButton *addLine_;
  MoneyField *priceField_;
  SegmentedButton *saleMode_;
  QLabel *saleModeNote_;
  QList<CoachLineDraft> drafts_;
  QList<ClassTypeOut> types_;
  int nextKey_ = 1;
  ActionBusy saving_;
  ActionBusy picking_;
};

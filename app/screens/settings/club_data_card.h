#pragma once

#include <QWidget>

class CityPickerField;
class MaterialButton;
class QBoxLayout;
class TextField;

// "Datos del club": the club's name, city and time zone with "Guardar datos del club". It only
// shows values; the page connects to its children.
class ClubDataCard : public QWidget {
  Q_OBJECT

public:
  explicit ClubDataCard(QWidget *parent = nullptr);

  // City and zone share a row on wide windows.
  void update(bool wide, bool saving);

  TextField *nameField() const { return name_; }
  CityPickerField *cityField() const { return city_; }
  TextField *timezoneField() const { return timezone_; }
  MaterialButton *saveButton() const { return save_; }

private:
  TextField *name_;
  CityPickerField *city_;
  TextField *timezone_;
  QBoxLayout *place_;
  MaterialButton *save_;
};

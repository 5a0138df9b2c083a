#pragma once

#include "core/ui/action.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

// A field that shows a city and lets a person pick another from the city sheet. It keeps only
// the city's name, which is what the service stores.
class CityPickerField : public QWidget {
  Q_OBJECT

public:
  using ChangeCallback = std::function<void(const QString &cityName)>;

  explicit CityPickerField(QWidget *parent = nullptr);
  CityPickerField(std::optional<QString> city, ChangeCallback onChanged, QWidget *parent = nullptr);

  // Shows the city as given; a missing city or one of only spaces shows the hint.
  void setCity(std::optional<QString> city);
  const std::optional<QString> &city() const { return city_; }
  bool isEmpty() const;

  // Called with the name of a city picked in the sheet, only while the field still exists.
  // The field shows the picked city itself as well.
  void setOnChanged(ChangeCallback onChanged);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void pick();
  void render();

  std::optional<QString> city_;
  ChangeCallback onChanged_;
  QLineEdit *input_ = nullptr;
  ActionBusy picking_;
};

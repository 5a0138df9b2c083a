#pragma once

#include "models/shop_records.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class MaterialButton;
class QLabel;

// One product of the add-consumption sheet: a tap on "Agregar" charges one unit, a long press
// on the button or the row asks how many. A disabled row does neither.
class ProductRow : public QWidget {
  Q_OBJECT
public:
  ProductRow(std::function<void()> onTap, std::function<void()> onLongPress,
             QWidget *parent = nullptr);

  void update(const ProductOut &product, bool enabled);

  MaterialButton *addButton() const { return add_; }
  QLabel *titleLabel() const { return title_; }
  QLabel *subtitleLabel() const { return subtitle_; }

protected:
  bool eventFilter(QObject *object, QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  void startHold();
  // Whether the press that just ended had become a long press.
  bool endHold();

  std::function<void()> onTap_;
  std::function<void()> onLongPress_;
  QLabel *title_;
  QLabel *subtitle_;
  MaterialButton *add_;
  QTimer hold_;
  bool held_ = false;
  bool enabled_ = true;
};

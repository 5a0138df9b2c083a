#pragma once

#include <QLabel>
#include <QWidget>

// One figure of the statistics: a small grey label above a large bold value, whose type grows
// smaller when the value would not fit the card's width.
class ShopStatsFigure : public QWidget {
  Q_OBJECT
public:
  ShopStatsFigure(const QString &label, const QString &objectName, QWidget *parent = nullptr);

  void setValue(const QString &value);
  QString value() const;
  QLabel *valueLabel() const { return value_; }

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void fit();

  QLabel *value_;
  int largest_ = 0;
};

#pragma once

#include <QAbstractButton>

// A checkable chip. Choice chips pick one of a few (put them in a QButtonGroup); filter chips
// toggle independently and show a check mark when selected.
class Chip : public QAbstractButton {
  Q_OBJECT
public:
  enum class Kind { choice, filter };

  Chip(const QString &text, Kind kind = Kind::choice, QWidget *parent = nullptr);
  Kind kind() const { return kind_; }
  void setIconName(const QString &iconName);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  Kind kind_;
  QString iconName_;
  bool hovered_ = false;
};

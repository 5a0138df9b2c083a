#pragma once

#include <QAbstractButton>
#include <QString>

// One slot of the brand palette: a block of its colour over its hex text, or an empty block
// with a "+" and "vacío" while the slot holds no colour. A click opens the slot's editor.
class ColorSwatch : public QAbstractButton {
  Q_OBJECT

public:
  explicit ColorSwatch(QWidget *parent = nullptr);

  void setSlotText(const QString &text);
  const QString &slotText() const { return text_; }
  // The slot's colour as drawn; invalid while it reads as none.
  QColor shownColor() const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString text_;
};

#pragma once

#include <QColor>
#include <QWidget>

// Where a booking came from ("manual", "turno_fijo", "app") as small coloured text without a
// box; an origin the panel does not know is shown as it comes, in grey.
class BookingOriginChip : public QWidget {
  Q_OBJECT
public:
  explicit BookingOriginChip(const QString &origin, QWidget *parent = nullptr);

  void setOrigin(const QString &origin);
  QString text() const { return text_; }
  QColor color() const { return color_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString text_;
  QColor color_;
};

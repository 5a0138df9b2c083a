#pragma once

#include <QColor>
#include <QWidget>

// The title row of a section of the now view: a short bar in the accent colour, the title in
// bold and a pill with the count, filled with the accent at the tint's opacity.
class NowSectionHeader : public QWidget {
  Q_OBJECT
public:
  NowSectionHeader(const QString &title, int count, const QColor &accent, const QColor &countColor,
                   double tintOpacity, QWidget *parent = nullptr);

  QString title() const { return title_; }
  int count() const { return count_; }
  QColor accent() const { return accent_; }
  QColor countColor() const { return countColor_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QFont titleFont() const;
  QFont countFont() const;
  QRectF pillRect() const;

  QString title_;
  int count_;
  QColor accent_;
  QColor countColor_;
  double tint_;
};

#pragma once

#include <QLabel>

// A label of one line that ends in "…" when the text does not fit.
class ElidedLabel : public QLabel {
public:
  using QLabel::QLabel;

  void setFullText(const QString &text);
  QString fullText() const { return full_; }
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void elide();

  QString full_;
};

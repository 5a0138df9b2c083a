#pragma once

#include <QLabel>

// A label of one line that ends in "…" when the text does not fit; the whole text is its
// tooltip and accessible name.
class ElidedLabel : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;
  void setFullText(const QString &text);
  QString fullText() const { return full_; }
  QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void elide();
  QString full_;
};

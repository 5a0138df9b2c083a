#pragma once

#include <QLabel>

// A label that ends in "…" when its text does not fit: on one line, or wrapped over at most a
// given number of lines. The whole text stays its tooltip and accessible name.
class ElidedLabel : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;
  void setFullText(const QString &text);
  QString fullText() const { return full_; }
  // More than one line wraps the text at word boundaries and cuts it after the last line.
  void setMaxLines(int lines);
  int maxLines() const { return maxLines_; }

  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return maxLines_ > 1; }
  int heightForWidth(int width) const override;

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void elide();
  QString cut(int width) const;
  QString full_;
  int maxLines_ = 1;
};

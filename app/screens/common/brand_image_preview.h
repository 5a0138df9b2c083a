#pragma once

#include "core/ui/load_sequencer.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

// How a brand image's frame is drawn, in logical pixels.
struct BrandPreviewMetrics {
  int side = 140;
  int radius = 16;
  int border = 2;
  int placeholderIcon = 56;
  int brokenIcon = 48;
  // Scaled to cover the whole frame (cut at its edges) rather than scaled down to fit in it.
  bool cover = false;
  // A frame taller than wide (a story's 9:16); 0 keeps it square.
  int height = 0;
};

// The frame that shows a club's brand image: the image just picked, else the one at the stored
// address, else a grey placeholder icon; an image that cannot be read shows a broken-image
// mark. Images are scaled to the frame as the metrics say, proportions kept; the frame's
// shape clips them.
class BrandImagePreview : public QWidget {
  Q_OBJECT

public:
  enum class Shape { roundedRectangle, circle };
  enum class Shows { placeholder, picked, stored, broken, fetching };

  BrandImagePreview(Shape shape, const QString &placeholderIcon,
                    const BrandPreviewMetrics &metrics = BrandPreviewMetrics(),
                    QWidget *parent = nullptr);

  void update(const std::optional<QByteArray> &picked, const std::optional<QString> &storedUrl);
  Shows shows() const { return shows_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void fetch(const QString &url);

  Shape shape_;
  QString placeholderIcon_;
  BrandPreviewMetrics metrics_;
  Shows shows_ = Shows::placeholder;
  std::optional<QByteArray> picked_;
  QString fetchedUrl_;
  QImage storedImage_;
  bool storedBroken_ = false;
  QImage image_;
  LoadSequencer fetches_;
};

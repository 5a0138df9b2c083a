#pragma once

#include "core/ui/load_sequencer.h"

#include <QString>
#include <QWidget>

#include <functional>

class AsyncContent;
class ProofZoomView;
class QLabel;

// A transfer proof's picture, fetched from its address without the panel's token; while it
// comes and when it cannot be had, the section's faces say so. On a card it is a strip cropped
// to the card's width, which a click opens; in the viewer it is the whole picture, to zoom and
// pan.
class ProofImagePreview : public QWidget {
  Q_OBJECT
public:
  enum class Look { strip, whole };

  explicit ProofImagePreview(std::function<void()> onOpen, Look look = Look::strip,
                             QWidget *parent = nullptr);

  // Fetches the picture when the address is another than the one shown.
  void setProofUrl(const QString &url);
  AsyncContent *content() const { return content_; }
  // The whole picture of the viewer's look; null on a card.
  ProofZoomView *zoomView() const { return zoom_; }

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void fit();

  std::function<void()> onOpen_;
  AsyncContent *content_;
  QLabel *image_ = nullptr;
  ProofZoomView *zoom_ = nullptr;
  QPixmap picture_;
  QString url_;
  LoadSequencer fetches_;
};

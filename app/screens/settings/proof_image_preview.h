#pragma once

#include "core/ui/load_sequencer.h"

#include <QString>
#include <QWidget>

#include <functional>

class AsyncContent;
class QLabel;

// A transfer proof's picture, fetched from its address without the panel's token, cropped to
// the card's width; while it comes and when it cannot be had, the section's faces say so. A
// click opens it.
class ProofImagePreview : public QWidget {
  Q_OBJECT
public:
  explicit ProofImagePreview(std::function<void()> onOpen, QWidget *parent = nullptr);

  // Fetches the picture when the address is another than the one shown.
  void setProofUrl(const QString &url);
  AsyncContent *content() const { return content_; }

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void fit();

  std::function<void()> onOpen_;
  AsyncContent *content_;
  QLabel *image_;
  QPixmap picture_;
  QString url_;
  LoadSequencer fetches_;
};

#pragma once

#include "core/ui/load_sequencer.h"

#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

// The picture filling the disc, cut to its circle.
void paintRoundPicture(QPainter &painter, const QRectF &disc, const QImage &picture);

// A person's round picture of the given radius, fetched from the address the service gives
// without the session's token, or the initial on a green tint while there is none (or it
// cannot be fetched).
class PersonAvatar : public QWidget {
  Q_OBJECT
public:
  explicit PersonAvatar(int radius, QWidget *parent = nullptr);

  void update(const QString &initial, const QString &url);
  QString initial() const { return initial_; }
  bool showsImage() const { return !image_.isNull(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  int radius_;
  QString initial_;
  QString url_;
  QImage image_;
  LoadSequencer fetches_;
};

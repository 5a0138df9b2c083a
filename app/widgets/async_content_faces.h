#pragma once

#include "widgets/async_content.h"

class CircularProgress;
class QFont;
class MaterialButton;
class QLabel;
class QWidget;

// The widgets of AsyncContent's faces, one size at a time.
namespace async_content_faces {

struct Failure {
  QWidget *face = nullptr;
  // Where the failure's own text goes: its text on a page, its tooltip elsewhere.
  QLabel *reason = nullptr;
  MaterialButton *retry = nullptr;
};

struct Empty {
  QWidget *face = nullptr;
  QLabel *title = nullptr;
  // Null where the message runs on after the title in one label.
  QLabel *message = nullptr;
};

// `text` cut after `lines` lines of `width` in `font`, the last one ending in an ellipsis.
QString cutToLines(const QString &text, const QFont &font, int width, int lines);

// The page that holds the ring, and the ring.
QWidget *loading(AsyncContent::Size size, const AsyncContentFace &face, CircularProgress **ring,
                 QWidget *parent);
Empty empty(AsyncContent::Size size, const AsyncContentFace &face, QWidget *parent);
// The words of an empty face that was already made.
void setEmptyWords(const Empty &empty, const QString &title, const QString &message);
Failure failure(AsyncContent::Size size, const AsyncContentFace &face, const QString &retryName,
                QWidget *parent);

} // namespace async_content_faces

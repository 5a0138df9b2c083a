#pragma once

#include "widgets/async_content.h"

class CircularProgress;
class EmptyStateCard;
class IconLabel;
class QFont;
class MaterialButton;
class QLabel;
class QWidget;

// The widgets of AsyncContent's faces, one size at a time.
namespace async_content_faces {

struct Failure {
  QWidget *face = nullptr;
  // The failure's title on a section or a sheet; on a page, where its message goes.
  QLabel *reason = nullptr;
  // Where the failure's message goes, under the title, on every size.
  QLabel *message = nullptr;
  MaterialButton *retry = nullptr;
  // On a page the card whose icon and title the words of a failure change; elsewhere the icon
  // beside the title (null without one), whose title is `reason`.
  EmptyStateCard *card = nullptr;
  IconLabel *icon = nullptr;
};

// The one icon of every failure face of `size`: a screen names the words, never the look.
QString failureIcon(AsyncContent::Size size);

// Shows on `failure` the title a failure chose; its message goes where the failure's own text
// would.
void reword(const Failure &failure, AsyncContent::Size size, const AsyncContentFace &words);

struct Empty {
  QWidget *face = nullptr;
  QLabel *title = nullptr;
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

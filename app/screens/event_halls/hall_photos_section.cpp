/*
 * Shows a note or a grid of photo squares, depending on whether the hall is stored. Each change
 * comes in through update, which switches between the two, rebuilds the squares if the photos
 * differ, and then hands out looks and enabled states. The squares are kept in thumbs_, and tiles
 * and closeButtons find their parts in them by object name, so the names set in photoThumb must
 * match those lookups. Taps go out through the two callbacks; nothing here changes the photos by
 * itself.
 */
#include "screens/event_halls/hall_photos_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/event_halls/hall_form_style.h"
#include "widgets/card_frame.h"
#include "widgets/flow_layout.h"
#include "widgets/icon_label.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace style = hall_form_style;

// No padding, so that the picture reaches the edges of its square, with the same corner radius as
// the tile inside.
CardMetrics squareMetrics() {
  CardMetrics metrics;
  metrics.radius = style::thumbRadius;
  metrics.padding = QMargins(0, 0, 0, 0);
  return metrics;
}

// One photo: its square with the picture's place and, at its top right, the button that
// deletes it.
QWidget *photoThumb(const EventHallPhotoOut &photo, int number,
                    const std::function<void(const EventHallPhotoOut &)> &onDelete) {
  // Made without a parent: the flow layout gives it one when rebuild adds it, just as the grid
  // below adopts the picture and the button.
  auto *thumb = new CardFrame(squareMetrics());
  thumb->setObjectName(QStringLiteral("hallPhotoThumb"));
  thumb->setAccessibleName(QStringLiteral("Foto ") + QString::number(number));
  thumb->setFixedSize(style::thumbSide, style::thumbSide);
  auto *grid = new QGridLayout(thumb);
  grid->setContentsMargins(0, 0, 0, 0);
  auto *picture = new HallPhotoTile(style::thumbSide, style::thumbRadius, style::thumbIcon);
  picture->setObjectName(QStringLiteral("hallPhotoTile"));
  grid->addWidget(picture, 0, 0);
  auto *close = new QToolButton();
  close->setObjectName(QStringLiteral("deletePhotoButton"));
  setKind(close, theme::ButtonKind::tonal);
  close->setIcon(materialIcon(QStringLiteral("close")));
  close->setIconSize(QSize(style::closeIcon, style::closeIcon));
  close->setFixedSize(style::closeSide, style::closeSide);
  close->setToolTip(QStringLiteral("Eliminar foto"));
  close->setAccessibleName(QStringLiteral("Eliminar foto ") + QString::number(number));
  close->setCursor(Qt::PointingHandCursor);
  // The photo and the callback are copied into the lambda, because the list they came from may be
  // gone by the time of the click. With the thumb as context, the connection ends when the thumb
  // does.
  QObject::connect(close, &QToolButton::clicked, thumb, [onDelete, photo] { onDelete(photo); });
  // The same cell as the picture. The button is added second, so it lies on top and gets the
  // clicks in its corner.
  grid->addWidget(close, 0, 0, Qt::AlignTop | Qt::AlignRight);
  return thumb;
}

} // namespace

HallPhotosSection::HallPhotosSection(std::function<void()> onAdd,
                                     std::function<void(const EventHallPhotoOut &)> onDelete,
                                     QWidget *parent)
    : QWidget(parent), onAdd_(std::move(onAdd)), onDelete_(std::move(onDelete)) {
  setObjectName(QStringLiteral("hallPhotosSection"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  CardMetrics noteMetrics;
  noteMetrics.background = theme::color(theme::colors::pageBackground);
  auto *note = new CardFrame(noteMetrics);
  note->setObjectName(QStringLiteral("photosAfterSaveNote"));
  auto *noteRow = new QHBoxLayout(note);
  noteRow->setContentsMargins(0, 0, 0, 0);
  noteRow->setSpacing(theme::spacing::md);
  noteRow->addWidget(new IconLabel(QStringLiteral("photo_library"), theme::sizes::icon,
                                   theme::color(theme::colors::hint)));
  auto *noteText = new QLabel(QStringLiteral("Guardá el salón para subir fotos."));
  noteText->setWordWrap(true);
  setMuted(noteText);
  noteRow->addWidget(noteText, 1);
  note_ = note;
  column->addWidget(note_);

  grid_ = new QWidget();
  grid_->setObjectName(QStringLiteral("hallPhotosGrid"));
  flow_ = new FlowLayout(grid_, theme::spacing::sm, theme::spacing::sm);
  flow_->setContentsMargins(0, 0, 0, 0);
  add_ = new QToolButton();
  add_->setObjectName(QStringLiteral("addPhotoTile"));
  setKind(add_, theme::ButtonKind::outlined);
  add_->setText(QStringLiteral("Agregar"));
  add_->setAccessibleName(QStringLiteral("Agregar foto"));
  add_->setIcon(materialIcon(QStringLiteral("add_photo_alternate")));
  add_->setIconSize(QSize(theme::sizes::icon, theme::sizes::icon));
  add_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  add_->setFixedSize(style::thumbSide, style::thumbSide);
  add_->setCursor(Qt::PointingHandCursor);
  // An empty callback is allowed here; the tap then does nothing.
  connect(add_, &QToolButton::clicked, this, [this] {
    if (onAdd_) {
      onAdd_();
    }
  });
  // The tile is in the flow from the start, so a hall without photos shows it even though update
  // never needs to rebuild for an empty list.
  flow_->addWidget(add_);
  column->addWidget(grid_);
}

void HallPhotosSection::update(bool stored, const QList<EventHallPhotoOut> &photos,
                               const QList<HallPhotoLook> &looks, bool busy) {
  note_->setVisible(!stored);
  grid_->setVisible(stored);
  // Few photos, rebuilt whole when they change: a square holds nothing of its own.
  if (photos != shown_) {
    rebuild(photos);
  }
  // Read after the rebuild, so that the looks go to the new squares and not to the removed ones.
  const QList<HallPhotoTile *> shownTiles = tiles();
  // Stops at the shorter list: with three squares and two looks, the third square keeps the look
  // it had, which is "none" for a new one.
  for (int index = 0; index < shownTiles.size() && index < looks.size(); ++index) {
    shownTiles.at(index)->setLook(looks.at(index));
  }
  // Done on every update, since buttons made by a rebuild start out enabled even while a write
  // runs.
  for (QToolButton *close : closeButtons()) {
    close->setEnabled(!busy);
  }
  add_->setEnabled(!busy);
}

QList<HallPhotoTile *> HallPhotosSection::tiles() const {
  QList<HallPhotoTile *> found;
  for (QWidget *thumb : thumbs_) {
    if (auto *tile = thumb->findChild<HallPhotoTile *>(QStringLiteral("hallPhotoTile"))) {
      found.append(tile);
    }
  }
  return found;
}

void HallPhotosSection::rebuild(const QList<EventHallPhotoOut> &photos) {
  shown_ = photos;
  for (QWidget *thumb : std::as_const(thumbs_)) {
    // Out of the flow at once, but deleted only when control is back in the event loop: a rebuild
    // set off by a thumb's own close button must not destroy that button during its click.
    flow_->removeWidget(thumb);
    thumb->deleteLater();
  }
  thumbs_.clear();
  // The add tile is taken out and put back after the loop, which keeps it last: photos A and B
  // give A, B, add.
  flow_->removeWidget(add_);
  int number = 0;
  for (const EventHallPhotoOut &photo : photos) {
    // Raised before use, so the numbers in the accessible names start at 1.
    QWidget *thumb = photoThumb(photo, ++number, onDelete_);
    thumbs_.append(thumb);
    flow_->addWidget(thumb);
  }
  flow_->addWidget(add_);
}

QList<QToolButton *> HallPhotosSection::closeButtons() const {
  QList<QToolButton *> buttons;
  for (QWidget *thumb : thumbs_) {
    if (auto *close = thumb->findChild<QToolButton *>(QStringLiteral("deletePhotoButton"))) {
      buttons.append(close);
    }
  }
  return buttons;
}

/*
 * Measures and paints one row of the students list. paintItem reads the StudentTile from the
 * index, places the avatar at the left and the chevron at the right, and stacks the name, the next
 * class and the chips between them. The vertical steps it takes repeat the sums in itemHeight, so
 * the two must change together. The words come from student_texts.
 */
#include "screens/classes/student_tile_delegate.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/classes/classes_style.h"
#include "screens/classes/student_texts.h"
#include "screens/classes/student_tile.h"
#include "widgets/kit_list_model.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

namespace style = classes_style;

} // namespace

StudentTileDelegate::StudentTileDelegate(QObject *parent)
    : ClassCardDelegate(parent),
      nameFont_(weighted(theme::font(theme::TextStyle::titleSmall), QFont::DemiBold)),
      smallFont_(theme::font(theme::TextStyle::bodySmall)),
      chipFont_(theme::font(theme::TextStyle::labelSmall)),
      initialFont_(weighted(theme::font(theme::TextStyle::titleMedium), QFont::Bold)) {
  // This replaces the theme's size for the chips; paintItem measures and draws them with this same
  // font, so their widths follow any change here.
  chipFont_.setPixelSize(style::studentChipPixelSize);
}

// The index isn't used: each row has the same height, whatever the student's data. This holds
// because the chips keep to one line and the name is shortened instead of wrapped.
int StudentTileDelegate::itemHeight(const QModelIndex &) const {
  const int column = lineHeight(nameFont_) + style::lineGap + lineHeight(smallFont_) +
                     theme::spacing::xs + style::studentChipHeight;
  return 2 * style::studentPadding + std::max(style::studentAvatar, column);
}

void StudentTileDelegate::paintItem(QPainter &painter, const QRect &box,
                                    const KitListItemState &state, const QModelIndex &index) const {
  QVariant holder;
  const StudentTile *tile = valueOf<StudentTile>(index, holder);
  if (!tile) {
    return;
  }
  const ClassStudentSummaryOut &student = tile->student;
  paintPlainCard(painter, box, state);
  // Smooths the avatar's circle and the rounded ends of the chips.
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect inner = box.adjusted(style::studentPadding, style::studentPadding,
                                   -style::studentPadding, -style::studentPadding);

  // Centres the avatar vertically: an inner height of 70 and an avatar of 44 leave 13 pixels above
  // it.
  const QRect avatar(inner.left(), inner.top() + (inner.height() - style::studentAvatar) / 2,
                     style::studentAvatar, style::studentAvatar);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::withAlpha(theme::colors::primary, style::avatarTint));
  painter.drawEllipse(avatar);
  painter.setFont(initialFont_);
  painter.setPen(theme::color(theme::colors::primary));
  painter.drawText(avatar, Qt::AlignCenter, studentListInitial(student.displayName));

  const QRect chevronBox = paintChevron(painter, inner, inner.height());

  // QRect::right() is the last column inside the avatar, so 1 is added before the gap: an avatar
  // 44 wide starting at 12 has its right at 55, and the gap starts at 56.
  const int left = avatar.right() + 1 + style::tileGap;
  const int width = chevronBox.left() - theme::spacing::sm - left;
  int y = inner.top();
  painter.setFont(nameFont_);
  painter.setPen(theme::color(theme::colors::onSurface));
  painter.drawText(
      QRect(left, y, width, lineHeight(nameFont_)), Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetrics(nameFont_).elidedText(studentName(student.displayName), Qt::ElideRight, width));
  y += lineHeight(nameFont_) + style::lineGap;
  painter.setFont(smallFont_);
  painter.setPen(theme::color(theme::colors::secondaryText));
  painter.drawText(QRect(left, y, width, lineHeight(smallFont_)), Qt::AlignLeft | Qt::AlignVCenter,
                   studentNextClassText(student.nextClassAt));
  y += lineHeight(smallFont_) + theme::spacing::xs;

  painter.setFont(chipFont_);
  const QFontMetrics chipMetrics(chipFont_);
  int x = left;
  for (const QString &chip : studentChips(student)) {
    const int chipWidth = chipMetrics.horizontalAdvance(chip) + 2 * style::studentChipPadding;
    // Chips that don't fit are dropped, not wrapped or cut. With left 60 and width 200 the limit
    // is 260: chips of 70 and 100 with a gap of 6 end at 130 and 236, and a third of 60 would end
    // at 302, so the loop stops. One that ends exactly at the limit is still drawn. Stopping also
    // drops any shorter chip that follows, so the earlier chips take precedence.
    if (x + chipWidth > left + width) {
      break;
    }
    const QRectF chipBox(x, y, chipWidth, style::studentChipHeight);
    QPainterPath path;
    // A radius of half the height makes the ends full semicircles.
    path.addRoundedRect(chipBox, style::studentChipHeight / 2.0, style::studentChipHeight / 2.0);
    painter.fillPath(path, theme::color(theme::colors::pageBackground));
    painter.setPen(theme::color(theme::colors::outline));
    painter.drawPath(path);
    painter.setPen(theme::color(theme::colors::secondaryText));
    painter.drawText(chipBox, Qt::AlignCenter, chip);
    x += chipWidth + style::studentChipGap;
  }
}

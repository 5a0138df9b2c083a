/*
 * Paints a row of checkable buttons and reports which one was clicked. The selection belongs to
 * the owner: a click emits destinationChosen, and the highlight moves only when the owner calls
 * setSelectedIndex. Each item draws its own pill, icon and label from its checked and focus state.
 */
#include "widgets/bottom_navigation_bar.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"

#include <QHBoxLayout>
#include <QPainter>

BottomNavigationItem::BottomNavigationItem(const BottomNavigationDestination &destination,
                                           QWidget *parent)
    : QAbstractButton(parent), destination_(destination) {
  setText(destination.label);
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BottomNavigationItem::paintEvent(QPaintEvent *) {
  using namespace theme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool on = isChecked();
  // Centred across the item: at a width of 90 the pill runs from 13 to 77.
  const QRectF pill((width() - 64) / 2.0, 8, 64, 32);
  if (on || hasFocus()) {
    // Focus draws the outline and selection the fill, so an item with focus that is not selected
    // shows an empty ring.
    p.setPen(hasFocus() ? QPen(color(colors::primary), 1.5) : Qt::NoPen);
    p.setBrush(on ? withAlpha(colors::primary, 0.12) : QColor(Qt::transparent));
    p.drawRoundedRect(pill, 16, 16);
  }
  const QColor ink = on ? color(colors::primary) : color(colors::hint);
  // A destination without a selected icon keeps its usual one and changes only in colour.
  const QString icon = on && !destination_.selectedIconName.isEmpty()
                           ? destination_.selectedIconName
                           : destination_.iconName;
  p.setPen(ink);
  p.setFont(materialIconFont(sizes::navigationIcon));
  p.drawText(pill, Qt::AlignCenter, materialIconText(icon));
  // The painter still holds the icon font, so the label starts again from the widget's own.
  QFont f = font();
  f.setPixelSize(11);
  f.setWeight(on ? QFont::Bold : QFont::Medium);
  p.setFont(f);
  p.drawText(QRectF(0, 44, width(), 18), Qt::AlignHCenter | Qt::AlignTop, text());
}

BottomNavigationBar::BottomNavigationBar(const QList<BottomNavigationDestination> &destinations,
                                         QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("bottomNavigationBar"));
  setAccessibleName(QStringLiteral("Navegación"));
  setFixedHeight(theme::sizes::bottomBarHeight);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(0);
  for (int i = 0; i < destinations.size(); ++i) {
    auto *item = new BottomNavigationItem(destinations.at(i), this);
    item->setObjectName(QStringLiteral("bottomNavigation%1Button").arg(i));
    items_ << item;
    row->addWidget(item);
    // A checkable button has already toggled itself when clicked arrives. With item 0 selected, a
    // click on item 2 is undone before the signal goes out, and a click on item 0 does not leave
    // it unchecked.
    connect(item, &QAbstractButton::clicked, this, [this, i] {
      // The bar shows what its owner selects; a click only reports the choice.
      items_.at(i)->setChecked(i == selected_);
      emit destinationChosen(i);
    });
  }
}

// An index that matches no item, such as the initial -1, leaves them all unchecked. It does not
// emit destinationChosen, so the owner can call it while handling that signal.
void BottomNavigationBar::setSelectedIndex(int index) {
  selected_ = index;
  for (int i = 0; i < items_.size(); ++i) {
    items_.at(i)->setChecked(i == index);
  }
}

void BottomNavigationBar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), theme::color(theme::colors::surface));
  // Drawn after the background, which would otherwise cover this line.
  p.fillRect(QRect(0, 0, width(), 1), theme::color(theme::colors::outline));
}

/*
 * Builds a row of joined checkable buttons over an exclusive button group whose ids are the
 * segment positions. A click and setCurrentIndex both end in the group's toggle signal, which is
 * passed on as currentIndexChanged. The group holds the selection, so there is no separate index
 * to keep in step.
 */
#include "widgets/segmented_button.h"

#include "widgets/material_button.h"

#include <QHBoxLayout>
#include <QPushButton>

void SegmentButton::paintEvent(QPaintEvent *event) {
  QPushButton::paintEvent(event);
  // A segment between two others has square sides.
  paintFocusRing(this,
                 property("segment").toString() == QLatin1String("middle") ? 0 : height() / 2);
}

SegmentedButton::SegmentedButton(const QStringList &labels, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("segmentedButton"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  group_.setExclusive(true);
  for (int i = 0; i < labels.size(); ++i) {
    auto *button = new SegmentButton(this);
    button->setObjectName(QStringLiteral("segment%1Button").arg(i));
    button->setCheckable(true);
    button->setText(labels.at(i));
    button->setCursor(Qt::PointingHandCursor);
    enterPressesFocusedButtons();
    QString position = QStringLiteral("middle");
    if (labels.size() == 1) {
      position = QStringLiteral("only");
    } else if (i == 0) {
      position = QStringLiteral("first");
    } else if (i == labels.size() - 1) {
      position = QStringLiteral("last");
    }
    button->setProperty("segment", position);
    group_.addButton(button, i);
    row->addWidget(button);
  }
  if (!labels.isEmpty()) {
    group_.button(0)->setChecked(true);
  }
  connect(&group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    // Going from segment 0 to 2 toggles both, 0 off and 2 on; only the second is reported, and
    // clearing with -1 reports nothing.
    if (checked) {
      emit currentIndexChanged(id);
    }
  });
}

void SegmentedButton::setCurrentIndex(int index) {
  // An index without a button gives null, so anything out of range except -1 is ignored.
  if (QAbstractButton *button = group_.button(index)) {
    button->setChecked(true);
  } else if (index == -1 && group_.checkedButton()) {
    // An exclusive group never lets its last checked button go.
    group_.setExclusive(false);
    group_.checkedButton()->setChecked(false);
    // Put back at once, or later clicks could check several segments.
    group_.setExclusive(true);
  }
}

QPushButton *SegmentedButton::segment(int index) const {
  return qobject_cast<QPushButton *>(group_.button(index));
}

#pragma once

#include <QList>

class Chip;
class QButtonGroup;
class QWidget;

// The story designs as a strip of chips, one per design in `group` by its index, that scrolls
// sideways when the window is narrower than the strip.
QWidget *storyTemplateChips(QButtonGroup *group, QList<Chip *> &chips);

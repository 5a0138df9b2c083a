#pragma once

#include "screens/tournaments/stories/story_templates.h"
#include "screens/tournaments/stories/story_texts.h"

#include <QCoro/QCoroTask>
#include <QVariant>

#include <functional>

class QWidget;

// The sheet "Editar textos": one line per zone of the design, in its order, starting with the
// story's text for the zone (its sample when there is none). Every keystroke hands the zone's
// key and the line's text to `changed`, so the preview follows the typing; there is nothing to
// confirm, the sheet is dismissed when done.
QCoro::Task<QVariant> showStoryTextEditor(QWidget *anchor, QList<TextZone> zones, StoryTexts texts,
                                          std::function<void(QString, QString)> changed);

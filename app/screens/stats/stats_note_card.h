#pragma once

#include "widgets/card_frame.h"

class QLabel;

// A quiet card with an information icon and one line, for a part of the page with nothing to
// show in the period.
class StatsNoteCard : public CardFrame {
  Q_OBJECT
public:
  explicit StatsNoteCard(const QString &text, QWidget *parent = nullptr);
  QLabel *textLabel() const { return text_; }

private:
  QLabel *text_;
};

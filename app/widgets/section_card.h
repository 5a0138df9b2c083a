#pragma once

#include "widgets/card_frame.h"

// The white section card of most pages: radius 20, outline, a soft shadow and an inner padding
// (20 on most pages).
class SectionCard : public CardFrame {
  Q_OBJECT
public:
  explicit SectionCard(QWidget *child, int padding = 20, QWidget *parent = nullptr);
  QWidget *child() const { return child_; }

private:
  QWidget *child_;
};

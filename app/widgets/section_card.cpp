/*
 * Puts an optional child in a card frame, moving the frame's own margins into the layout so they
 * count once.
 */
#include "widgets/section_card.h"

#include <QVBoxLayout>

SectionCard::SectionCard(QWidget *child, int padding, QWidget *parent)
    : CardFrame(CardMetrics::section(padding), parent), child_(child) {
  setObjectName(QStringLiteral("sectionCard"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(contentsMargins());
  setContentsMargins(0, 0, 0, 0);
  if (child_) {
    layout->addWidget(child_);
  }
}

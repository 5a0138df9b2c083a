#pragma once

#include "screens/onboarding/draft_court.h"

#include <QList>
#include <QWidget>

#include <functional>

class ListTileCard;
class MaterialButton;
class QVBoxLayout;

// The price bands of a court being described: a note while there are none, one card per band
// in the order added, and the button that adds one. It only shows them and calls back.
class DraftBandsList : public QWidget {
  Q_OBJECT

public:
  DraftBandsList(std::function<void()> onAdd, std::function<void(int)> onRemove,
                 QWidget *parent = nullptr);

  void update(const QList<DraftRule> &bands);
  QList<ListTileCard *> cards() const { return cards_; }
  MaterialButton *addButton() const { return addButton_; }

private:
  std::function<void(int)> onRemove_;
  QWidget *emptyNote_;
  QVBoxLayout *cardsColumn_;
  QList<ListTileCard *> cards_;
  MaterialButton *addButton_;
};

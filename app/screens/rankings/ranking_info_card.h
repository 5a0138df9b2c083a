#pragma once

#include "widgets/card_frame.h"

#include <functional>

class MaterialButton;
class QToolButton;

// How the ranking's rating works, in an amber card the staff close with the cross or
// "Entendido"; both call the close action.
class RankingInfoCard : public CardFrame {
  Q_OBJECT
public:
  explicit RankingInfoCard(std::function<void()> close, QWidget *parent = nullptr);

  QToolButton *closeButton() const { return close_; }
  MaterialButton *understoodButton() const { return understood_; }

private:
  QToolButton *close_;
  MaterialButton *understood_;
};

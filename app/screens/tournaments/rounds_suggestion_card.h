#pragma once

#include "screens/tournaments/americano_settings.h"

#include <QWidget>

#include <functional>

class CardFrame;
class IconLabel;
class MaterialButton;
class QLabel;

// The card under the americano's rounds: how many rounds give every player every partner, for
// the players expected, against the rounds chosen; "Usar N rondas" takes the suggestion.
class RoundsSuggestionCard : public QWidget {
  Q_OBJECT
public:
  explicit RoundsSuggestionCard(std::function<void(int)> useRounds, QWidget *parent = nullptr);

  void update(const RoundsSuggestion &suggestion, int currentRounds);
  QLabel *textLabel() const { return text_; }
  IconLabel *icon() const { return icon_; }
  MaterialButton *useButton() const { return use_; }
  // Whether the chosen rounds already give the full rotation.
  bool isComplete() const { return complete_; }

private:
  CardFrame *card_;
  IconLabel *icon_;
  QLabel *text_;
  MaterialButton *use_;
  std::function<void(int)> useRounds_;
  int suggested_ = 0;
  bool complete_ = false;
};

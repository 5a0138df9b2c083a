#pragma once

#include "core/ui/screen.h"

#include <QList>

class TapScale;

// The first step of a new tournament: one card per kind, each opening the form of that kind
// on top, so that going back returns here.
class TournamentTypePickerScreen : public Screen {
  Q_OBJECT
public:
  explicit TournamentTypePickerScreen(QWidget *parent = nullptr);

  const QList<TapScale *> &kindCards() const { return cards_; }

protected:
  void render() override {}

private:
  void open(const QString &kind);

  QList<TapScale *> cards_;
};

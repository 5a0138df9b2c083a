#pragma once

#include "models/tournament_records.h"

#include <QList>
#include <QWidget>

class MaterialButton;
class QLabel;
class QVBoxLayout;
class PrizeRow;
template <class Item, class W, class Key> class KeyedList;

// Up to three prizes of a tournament, each a placement and a description. It shows the list it
// is given and hands out every change as a whole new list; the owner stores it.
class TournamentPrizesEditor : public QWidget {
  Q_OBJECT
public:
  struct Item {
    int index = 0;
    TournamentPrize prize;
  };

  explicit TournamentPrizesEditor(QWidget *parent = nullptr);
  ~TournamentPrizesEditor() override;

  void update(const QList<TournamentPrize> &prizes);
  MaterialButton *addButton() const { return add_; }
  QLabel *captionLabel() const { return caption_; }
  QList<PrizeRow *> rows() const;

  // The lowest placement of 1 to 3 that no prize holds, appended with an empty description;
  // nothing when all three are held.
  static QList<TournamentPrize> withPrizeAdded(const QList<TournamentPrize> &prizes);

signals:
  void changed(const QList<TournamentPrize> &prizes);

private:
  void replace(int index, const TournamentPrize &prize);

  QList<TournamentPrize> prizes_;
  MaterialButton *add_;
  QLabel *caption_;
  QVBoxLayout *column_;
  KeyedList<Item, PrizeRow, QString> *rows_;
};

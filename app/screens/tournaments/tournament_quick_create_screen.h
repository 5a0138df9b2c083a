#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "screens/tournaments/quick_create_rules.h"

#include <QList>

class Chip;
class MaterialButton;
class QLabel;
class QVBoxLayout;
class QuickPairCard;
class TextField;
template <class Item, class W, class Key> class KeyedList;

// Builds a tournament in one step from a name, a format and its pairs, to load the results of
// one already played; then its agenda takes over.
class TournamentQuickCreateScreen : public Screen {
  Q_OBJECT
public:
  struct PairItem {
    int index = 0;
    quick_create::Pair pair;
  };

  explicit TournamentQuickCreateScreen(QWidget *parent = nullptr);
  ~TournamentQuickCreateScreen() override;

  const QString &kind() const { return kind_; }
  const QList<quick_create::Pair> &pairs() const { return pairs_; }
  void setPairsCount(int count);
  QList<QuickPairCard *> pairCards() const;
  QLabel *errorLabel() const { return error_; }

protected:
  void render() override;

private:
  void submit();
  void showError(const QString &text);

  QString kind_ = QStringLiteral("single_elimination");
  QList<quick_create::Pair> pairs_;
  TextField *name_;
  QList<Chip *> kindChips_;
  QLabel *kindDescription_;
  QLabel *count_;
  MaterialButton *minus_;
  MaterialButton *plus_;
  QVBoxLayout *pairsColumn_;
  KeyedList<PairItem, QuickPairCard, QString> *cards_;
  QWidget *errorBox_;
  QLabel *error_;
  MaterialButton *cancel_;
  MaterialButton *create_;
  ActionBusy creating_;
  bool leaving_ = false;
};

#pragma once

#include "core/ui/screen.h"
#include "screens/tournaments/quick_create_rules.h"

#include <QList>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TextField;

// One place of a quick tournament's pair: a name typed at the desk or, from two characters on,
// a user of the app picked from the player directory. It searches only for what the field holds
// now, so an answer to an earlier text never shows.
class PlayerSlot : public Screen {
  Q_OBJECT
public:
  explicit PlayerSlot(const QString &label, QWidget *parent = nullptr);

  // The place as the owner holds it; the field follows when it says otherwise.
  void setPlace(const quick_create::Place &place);
  TextField *field() const { return field_; }
  QLabel *lineLabel() const { return line_; }
  QToolButton *clearButton() const { return clear_; }
  QList<QPushButton *> results() const;

signals:
  void userChosen(const PlayerDirectoryItem &user);
  void nameEdited(const QString &name);
  void cleared();

protected:
  void render() override;

private:
  void showResults(const QList<PlayerDirectoryItem> &players);

  quick_create::Place place_;
  TextField *field_;
  QToolButton *clear_;
  QLabel *line_;
  QWidget *resultsBox_;
  QVBoxLayout *results_;
  QList<PlayerDirectoryItem> shown_;
};

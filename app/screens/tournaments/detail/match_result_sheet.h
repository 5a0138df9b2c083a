#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "screens/tournaments/detail/match_format.h"
#include "screens/tournaments/detail/result_sets.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class AuthErrorPanel;
class MaterialButton;
class PickerRow;
class QLabel;
class QVBoxLayout;
class TextField;

// What the result sheet is opened for.
struct MatchResultRequest {
  // Empty when no club is selected.
  QString clubId;
  QString tournamentId;
  TournamentMatchOut match;
  TournamentOut tournament;
};

// The result of one match: the games of each set, checked against the padel rules of its
// format before anything is sent, how long it lasted and when it was played. A save that the
// service took refreshes the tournament's matches, bracket, groups and standings also when the
// sheet was closed while it waited.
class MatchResultSheet : public Screen {
  Q_OBJECT
public:
  // `close` ends the sheet: true after a save, false for "Cancelar".
  MatchResultSheet(MatchResultRequest request, std::function<void(bool)> close,
                   QWidget *parent = nullptr);

  const MatchFormat &format() const { return format_; }
  int rowCount() const { return int(rows_.size()); }
  TextField *gamesField(int row, bool pairA) const;
  // The line's caption: "Set 2", or "Super TB".
  QString rowCaption(int row) const;
  std::optional<QDateTime> playedAt() const { return playedAt_; }
  QString errorText() const;
  bool isSaving() const { return saving_.isBusy(); }

protected:
  void render() override;

private:
  struct Row {
    QWidget *line;
    QLabel *caption;
    TextField *a;
    TextField *b;
    bool superTiebreak;
  };
  void addRow(const SetRowText &text);
  void pickPlayedAt();
  void save();

  MatchResultRequest request_;
  std::function<void(bool)> close_;
  MatchFormat format_;
  QVBoxLayout *rowsLayout_;
  QList<Row> rows_;
  MaterialButton *addSetButton_ = nullptr;
  TextField *duration_;
  PickerRow *playedAtRow_;
  AuthErrorPanel *error_;
  MaterialButton *cancelButton_;
  MaterialButton *saveButton_;
  std::optional<QDateTime> playedAt_;
  std::optional<QString> errorMessage_;
  ActionBusy saving_;
  ActionBusy picking_;
};

// Opens the sheet over `anchor`: true after a save, false for "Cancelar", none when it was
// dismissed another way.
QCoro::Task<std::optional<bool>> showMatchResultSheet(QWidget *anchor, MatchResultRequest request);

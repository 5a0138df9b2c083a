#pragma once

#include "models/tournament_match_records.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class IconLabel;
class MaterialButton;
class Pill;
class QLabel;

// One match of the list: what it needs to show beside the match itself.
struct MatchRowItem {
  TournamentMatchOut match;
  std::optional<TournamentSlotOut> slot;
  QHash<QString, QString> courtNames;
};

// One match of the tournament: its two pairs (the winner marked), court, time, duration, group
// and score, and the way to its result. A tap anywhere on it opens the result.
class MatchRow : public QWidget {
  Q_OBJECT
public:
  explicit MatchRow(std::function<void(const TournamentMatchOut &)> open,
                    QWidget *parent = nullptr);

  void update(const MatchRowItem &item);
  const TournamentMatchOut &match() const { return match_; }
  QString pairAText() const;
  QString pairBText() const;
  bool pairAWon() const { return pairAWon_; }
  bool pairBWon() const { return pairBWon_; }
  // The chips shown, in order.
  QStringList chipTexts() const;
  MaterialButton *resultButton() const { return result_; }
  // Opens the match's result, as a tap on the row does.
  void activate();

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  struct Side {
    QLabel *name;
    IconLabel *trophy;
  };
  Side side(QWidget *parent);
  void showSide(const Side &side, const QString &name, bool won);

  std::function<void(const TournamentMatchOut &)> open_;
  TournamentMatchOut match_;
  Side pairA_;
  Side pairB_;
  QList<Pill *> chips_;
  Pill *resultBadge_;
  MaterialButton *result_;
  bool pairAWon_ = false;
  bool pairBWon_ = false;
};

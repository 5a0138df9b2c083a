#pragma once

#include "core/ui/screen.h"
#include "models/booking_records.h"
#include "models/court_records.h"
#include "screens/common/consumo_target.h"
#include "screens/today/today_session_rules.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class ElidedLabel;
class QLabel;
class QToolButton;
class StatusBadge;
class TodayInitialBadge;

// One player on the court: who it is, what the player's open tab owes, and a way to charge.
class TodayPlayerRow : public QWidget {
  Q_OBJECT
public:
  explicit TodayPlayerRow(const today::SessionPlayer &player, QWidget *parent = nullptr);
  void setTab(const std::optional<TabSummaryOut> &tab);
  const today::SessionPlayer &player() const { return player_; }
  const std::optional<TabSummaryOut> &tab() const { return tab_; }

  TodayInitialBadge *avatar() const { return avatar_; }
  ElidedLabel *nameLabel() const { return name_; }
  // Shown only while the player has an open tab.
  StatusBadge *tabChip() const { return chip_; }
  QToolButton *chargeButton() const { return charge_; }

signals:
  void tabOpened(const QString &tabId);
  void chargeRequested();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  today::SessionPlayer player_;
  std::optional<TabSummaryOut> tab_;
  TodayInitialBadge *avatar_;
  ElidedLabel *name_;
  StatusBadge *chip_;
  QToolButton *charge_;
};

// The booking being played on a court: when, from where, and each player with what the
// player owes. The booking and the court are those it opened with; the tabs follow the service.
class CourtSessionSheet : public Screen {
  Q_OBJECT
public:
  CourtSessionSheet(BookingOut booking, CourtOut court, QWidget *parent = nullptr);

  QLabel *timeLine() const { return timeLine_; }
  // The boxed line shown in place of the players, empty when players show.
  QString infoText() const;
  QList<TodayPlayerRow *> rows() const { return rows_; }

signals:
  void tabOpened(const QString &tabId);
  void consumoRequested(const ConsumoTarget &target);

protected:
  void render() override;

private:
  BookingOut booking_;
  CourtOut court_;
  QLabel *timeLine_;
  QLabel *info_ = nullptr;
  QList<TodayPlayerRow *> rows_;
};

// Shows the sheet above `anchor`'s page and completes when it closes. A tab's chip opens the
// tab above it; a row's cart opens the add-consumption sheet above it.
QCoro::Task<> showCourtSessionSheet(QWidget *anchor, BookingOut booking, CourtOut court);

#pragma once

#include "models/court_records.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class ValueDropDown;
class QVBoxLayout;

// The drop-down "Cancha" over the club's courts, by name in the list's order and valued by id.
// It follows the list as it loads again and keeps the chosen court, which is nothing at first.
class CourtDropDown : public QWidget {
  Q_OBJECT
public:
  explicit CourtDropDown(QWidget *parent = nullptr);

  void setCourts(const QList<CourtOut> &courts);
  bool hasCourts() const { return !offered_.isEmpty(); }
  std::optional<QString> courtId() const { return courtId_; }
  // Null while there is no court to offer.
  ValueDropDown *dropDown() const { return box_; }

signals:
  // The person picked a court.
  void courtChosen(const QString &courtId);

private:
  QVBoxLayout *layout_;
  ValueDropDown *box_ = nullptr;
  QList<QPair<QString, QString>> offered_;
  std::optional<QString> courtId_;
};

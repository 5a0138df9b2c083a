#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include <functional>

class ElidedLabel;
class QToolButton;
class StatusBadge;

// What one row of the registrations list shows.
struct RegistrationTileItem {
  QString id{};
  QString label{};
  QColor color{};
  QString status{};
  bool americano = false;
  bool cancellable = false;
  // The pair's group windows; empty for none.
  QString windowsLine{};
  // An action of the page runs: nothing more may start from the row.
  bool busy = false;
};

// One registration: its colour mark, its name, the windows it chose, its status and, while
// it may still be cancelled, the button that asks to cancel it.
class RegistrationTile : public QFrame {
  Q_OBJECT
public:
  RegistrationTile(const RegistrationTileItem &item, std::function<void(const QString &)> cancel,
                   QWidget *parent = nullptr);

  void update(const RegistrationTileItem &item);
  const RegistrationTileItem &item() const { return item_; }
  ElidedLabel *nameLabel() const { return name_; }
  ElidedLabel *windowsLabel() const { return windows_; }
  StatusBadge *badge() const { return badge_; }
  QToolButton *cancelButton() const { return cancel_; }

private:
  RegistrationTileItem item_;
  QWidget *mark_;
  ElidedLabel *name_;
  ElidedLabel *windows_;
  StatusBadge *badge_;
  QToolButton *cancel_;
};

#pragma once

#include <QWidget>

class QLabel;
class CardFrame;
class IconLabel;

// Shown when a list is empty or a load failed: an icon tile, a title, a message and an optional
// action, centred in a card at most 520 wide.
class EmptyStateCard : public QWidget {
  Q_OBJECT
public:
  EmptyStateCard(const QString &iconName, const QString &title, const QString &message,
                 QWidget *action = nullptr, QWidget *parent = nullptr);

  void setIconName(const QString &iconName);
  QString iconName() const;
  QLabel *titleLabel() const { return title_; }
  QLabel *messageLabel() const { return message_; }
  QWidget *action() const { return action_; }
  CardFrame *card() const { return card_; }

private:
  CardFrame *card_;
  IconLabel *icon_;
  QLabel *title_;
  QLabel *message_;
  QWidget *action_;
};

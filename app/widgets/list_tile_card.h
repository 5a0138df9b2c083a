#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class IconBadge;
class IconLabel;
class QHBoxLayout;
class QLabel;
class QToolButton;

// A card holding one list row: a round icon badge, a title over a subtitle, an optional amount
// and a red delete icon button at the end. It only shows values and calls back.
class ListTileCard : public QWidget {
  Q_OBJECT
public:
  ListTileCard(const QString &iconName, const QColor &iconColor, const QString &deleteTooltip,
               std::function<void()> onDelete, QWidget *parent = nullptr);

  void setTexts(const QString &title, const QString &subtitle);
  // An empty amount hides it.
  void setAmount(const QString &amount);
  // A mark at the end in place of the delete button, for a row that cannot be deleted here.
  void setTrailingIcon(const QString &iconName, const QColor &color);

  QLabel *titleLabel() const { return title_; }
  QLabel *subtitleLabel() const { return subtitle_; }
  QLabel *amountLabel() const { return amount_; }
  QToolButton *deleteButton() const { return delete_; }

private:
  QLabel *title_;
  QLabel *subtitle_;
  QLabel *amount_;
  QToolButton *delete_;
  QHBoxLayout *row_;
  IconLabel *trailing_ = nullptr;
};

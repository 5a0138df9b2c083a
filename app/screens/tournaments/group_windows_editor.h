#pragma once

#include "core/ui/action.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>

#include <optional>

class ListTileCard;
class MaterialButton;
class QAbstractButton;
class QLabel;
class QVBoxLayout;
class FlowLayout;
template <class Item, class W, class Key> class KeyedList;

// The day-and-time windows offered to a groups tournament's group phase. It holds no windows of
// its own: it shows the list it is given and hands out every change as the whole new list,
// sorted by day and start.
class GroupWindowsEditor : public QWidget {
  Q_OBJECT
public:
  struct Values {
    QJsonArray windows;
    QDate startDate;
    QDate endDate;
    int matchDurationMinutes = 90;
    int groupSize = 4;
  };
  struct Row {
    QString key;
    QJsonObject window;
  };

  explicit GroupWindowsEditor(QWidget *parent = nullptr);
  ~GroupWindowsEditor() override;

  void update(const Values &values);
  MaterialButton *addButton() const { return add_; }
  QList<ListTileCard *> windowCards() const;
  QList<QAbstractButton *> suggestionChips() const;
  // Opens the pickers for a new window, or for the window of that card.
  void pickWindow(const std::optional<QJsonObject> &existing);

signals:
  void changed(const QJsonArray &windows);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QString nextId();
  void showSuggestions();

  Values values_;
  QLabel *datesMissing_;
  QLabel *noWindows_;
  QWidget *cardsBox_;
  QVBoxLayout *cards_;
  KeyedList<Row, ListTileCard, QString> *rows_;
  QWidget *chipsBox_;
  FlowLayout *chips_;
  MaterialButton *add_;
  ActionBusy picking_;
  int counter_ = 0;
};

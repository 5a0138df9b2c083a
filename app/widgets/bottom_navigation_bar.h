#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

// One destination of the bottom bar: its label and its icons when not selected and selected.
struct BottomNavigationDestination {
  QString label;
  QString iconName;
  QString selectedIconName;
};

class BottomNavigationItem : public QAbstractButton {
  Q_OBJECT
public:
  BottomNavigationItem(const BottomNavigationDestination &destination, QWidget *parent);
  const BottomNavigationDestination &destination() const { return destination_; }
  QSize sizeHint() const override { return {72, 68}; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  BottomNavigationDestination destination_;
};

// The 68-high bar of the narrow layout: destinations with outline icons, the selected one with
// its filled icon in a green pill.
class BottomNavigationBar : public QWidget {
  Q_OBJECT
public:
  explicit BottomNavigationBar(const QList<BottomNavigationDestination> &destinations,
                               QWidget *parent = nullptr);

  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  BottomNavigationItem *item(int index) const { return items_.value(index); }
  int count() const { return int(items_.size()); }

signals:
  // A person chose a destination (also the selected one again).
  void destinationChosen(int index);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QList<BottomNavigationItem *> items_;
  int selected_ = -1;
};

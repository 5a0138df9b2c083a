#pragma once

#include <QWidget>

#include <functional>

struct ManagementItem;

// One page of the hub as a tile: its icon on a square of its accent, its title, up to two
// lines of what it holds, and a chevron. It only shows its item and calls back when tapped.
class ManagementTile : public QWidget {
  Q_OBJECT

public:
  ManagementTile(const ManagementItem &item, std::function<void()> onTap,
                 QWidget *parent = nullptr);
};

#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class ColumnsLayout;
class ManagementTile;

// The hub's "Gestión" card: a tile for each settings page, in a grid of three columns on wide
// windows (each tile 3.1 times as wide as high) and one under the other on narrower ones. A tap
// hands the page's address to `onOpen`.
class ManagementSection : public QWidget {
  Q_OBJECT

public:
  explicit ManagementSection(std::function<void(const QString &route)> onOpen,
                             QWidget *parent = nullptr);

  void setGrid(bool grid);
  int columns() const;
  const QList<ManagementTile *> &tiles() const { return tiles_; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void fitTiles();

  ColumnsLayout *layout_;
  QList<ManagementTile *> tiles_;
  bool grid_ = false;
};

#include "screens/settings/management_section.h"

#include "screens/settings/management_items.h"
#include "screens/settings/management_tile.h"
#include "screens/settings/settings_style.h"
#include "widgets/columns_layout.h"
#include "widgets/section_card.h"
#include "widgets/section_title.h"

#include <QEvent>
#include <QVBoxLayout>

#include <cmath>

ManagementSection::ManagementSection(std::function<void(const QString &route)> onOpen,
                                     QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("managementSection"));
  auto *content = new QWidget();
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new SectionTitle(QStringLiteral("tune"), QStringLiteral("Gestión")));
  auto *tilesBox = new QWidget(content);
  tilesBox->setObjectName(QStringLiteral("managementTiles"));
  layout_ = new ColumnsLayout(settings_style::gridSpacing, tilesBox);
  layout_->setContentsMargins(0, 0, 0, 0);
  for (const ManagementItem &item : managementItems()) {
    auto *tile = new ManagementTile(item, [onOpen, route = item.route] { onOpen(route); });
    // Named after its address below the hub: "managementTile_whatsapp_conversations".
    QString place = item.route.section(u'/', 2, -1);
    tile->setObjectName(QStringLiteral("managementTile_") + place.replace(u'/', u'_'));
    layout_->addWidget(tile);
    tiles_.append(tile);
  }
  column->addWidget(tilesBox);
  tilesBox->installEventFilter(this);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new SectionCard(content));
  setGrid(false);
}

void ManagementSection::setGrid(bool grid) {
  if (grid == grid_ && layout_->columns() == (grid ? settings_style::gridColumns : 1)) {
    return;
  }
  grid_ = grid;
  layout_->setColumns(grid ? settings_style::gridColumns : 1);
  layout_->setSpacing(grid ? settings_style::gridSpacing : settings_style::columnSpacing);
  fitTiles();
}

int ManagementSection::columns() const {
  return layout_->columns();
}

bool ManagementSection::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Resize && watched == layout_->parentWidget()) {
    fitTiles();
  }
  return QWidget::eventFilter(watched, event);
}

// In the grid a tile's height follows its width; in the column it is what the tile needs.
void ManagementSection::fitTiles() {
  const QWidget *box = layout_->parentWidget();
  const int columns = layout_->columns();
  const int cell = (box->width() - (columns - 1) * layout_->spacing()) / columns;
  for (ManagementTile *tile : std::as_const(tiles_)) {
    if (grid_ && cell > 0) {
      tile->setFixedHeight(int(std::lround(cell / settings_style::tileAspectRatio)));
    } else {
      tile->setMinimumHeight(0);
      tile->setMaximumHeight(QWIDGETSIZE_MAX);
    }
  }
}

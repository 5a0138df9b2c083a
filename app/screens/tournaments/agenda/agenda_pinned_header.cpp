#include "screens/tournaments/agenda/agenda_pinned_header.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/agenda/tournament_agenda_grid.h"
#include "widgets/painted_parts_accessible.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>

#include <cmath>

AgendaPinnedHeader::AgendaPinnedHeader(TournamentAgendaGrid *grid, QScrollArea *scroll)
    : QWidget(scroll->viewport()), grid_(grid), viewport_(scroll->viewport()) {
  // Before its name is set: naming it tells a screen reader about it, which then keeps the
  // reading it met it with.
  installPaintedPartsAccessibility<AgendaPinnedHeader>();
  setObjectName(QStringLiteral("agendaPinnedHeader"));
  setAccessibleName(QStringLiteral("Canchas"));
  viewport_->installEventFilter(this);
  follow();
}

void AgendaPinnedHeader::follow() {
  // The grid lies under it at the same left edge and width: no horizontal scrolling.
  setGeometry(0, 0, viewport_->width(), int(std::ceil(grid_->bodyTop())));
  raise();
  update();
}

bool AgendaPinnedHeader::eventFilter(QObject *watched, QEvent *event) {
  if (watched == viewport_ && event->type() == QEvent::Resize) {
    follow();
  }
  return QWidget::eventFilter(watched, event);
}

void AgendaPinnedHeader::paintEvent(QPaintEvent *) {
  if (grid_->courtHeaderCount() == 0) {
    return;
  }
  QPainter p(this);
  // The corner over the hours stays clear: the first hour's label rises into it.
  const double columnsLeft = grid_->courtHeaderRect(0).left();
  p.fillRect(QRectF(columnsLeft, 0, width() - columnsLeft, height()),
             theme::color(theme::colors::pageBackground));
  p.setRenderHint(QPainter::Antialiasing);
  grid_->paintHeader(p);
}

int AgendaPinnedHeader::paintedPartCount() const {
  return grid_->courtHeaderCount();
}

QRect AgendaPinnedHeader::paintedPartRect(int index) const {
  return grid_->courtHeaderRect(index).toAlignedRect();
}

QString AgendaPinnedHeader::paintedPartText(int index, QAccessible::Text type) const {
  return type == QAccessible::Name ? grid_->courtHeaderText(index) : QString();
}

#include "screens/classes/upcoming_sessions_list.h"

#include "core/theme/theme_tokens.h"
#include "screens/classes/classes_style.h"
#include "screens/classes/session_figures.h"
#include "screens/classes/session_tile.h"
#include "screens/classes/session_tile_delegate.h"
#include "widgets/kit_list_model.h"

#include <QResizeEvent>

#include <algorithm>

namespace {

const QString keyPrefix = QStringLiteral("session:");

// As the card reads: its start, then its places, waiting players, price and revenue.
QString describe(const KitListRow &row, int role) {
  const auto tile = row.value.value<SessionTile>();
  const ClassSessionWithStatsOut &session = tile.session;
  if (role == Qt::AccessibleTextRole) {
    return sessionCardDate(session.startsAt);
  }
  QStringList parts{sessionPlacesText(session)};
  if (const std::optional<QString> waiting = sessionCardWaitlistText(session)) {
    parts << *waiting;
  }
  parts << sessionPriceText(session) << sessionRevenueText(session);
  return parts.join(QStringLiteral(", "));
}

} // namespace

UpcomingSessionsList::UpcomingSessionsList(std::function<void(const QString &)> onOpen,
                                           QWidget *parent)
    : KitListView(parent), onOpen_(std::move(onOpen)) {
  setObjectName(QStringLiteral("upcomingSessionsList"));
  setAccessibleName(QStringLiteral("Próximas clases"));
  auto *delegate = new SessionTileDelegate(this);
  // 6 above and below every card.
  delegate->setRowSpacing(theme::spacing::md);
  setItemDelegate(delegate);
  rows()->setDescriber(describe);
  connect(this, &KitListView::itemActivated, this, [this](const QString &key) {
    if (key.startsWith(keyPrefix) && onOpen_) {
      onOpen_(key.mid(keyPrefix.size()));
    }
  });
  centre();
}

QString UpcomingSessionsList::keyOf(const QString &sessionId) {
  return keyPrefix + sessionId;
}

void UpcomingSessionsList::setSessions(const QList<ClassSessionWithStatsOut> &sessions) {
  QList<KitListRow> list;
  list.reserve(sessions.size());
  for (const ClassSessionWithStatsOut &session : sessions) {
    list.append(
        {keyOf(session.id), KitListRow::Kind::item, QVariant::fromValue(SessionTile{session})});
  }
  rows()->setRows(std::move(list));
}

const ClassSessionWithStatsOut *UpcomingSessionsList::sessionOf(const QString &sessionId) const {
  const SessionTile *tile = rows()->valueOf<SessionTile>(keyOf(sessionId));
  return tile ? &tile->session : nullptr;
}

void UpcomingSessionsList::resizeEvent(QResizeEvent *event) {
  KitListView::resizeEvent(event);
  centre();
}

void UpcomingSessionsList::centre() {
  // The cards keep 16 from the sides and stay within the tabs' width, centred.
  const int side = std::max(classes_style::tileSide,
                            (width() - classes_style::tabsMaxWidth) / 2 + classes_style::tileSide);
  setContentRoom(side, theme::spacing::md, theme::spacing::md);
}

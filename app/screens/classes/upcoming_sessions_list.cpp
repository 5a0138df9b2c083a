/*
 * Turns the upcoming sessions into keyed rows and gives the base list what it needs to paint,
 * describe and open them. Each row holds a whole session wrapped in a SessionTile, so its
 * accessible text and the lookup by id read what the row itself carries. Both setSessions and
 * sessionOf build their keys through keyOf, and the lookup works only while they agree.
 */
#include "screens/classes/upcoming_sessions_list.h"

#include "core/theme/theme_tokens.h"
#include "screens/classes/classes_style.h"
#include "screens/classes/session_figures.h"
#include "screens/classes/session_tile.h"
#include "screens/classes/session_tile_delegate.h"
#include "widgets/kit_list_model.h"

namespace {

// Session "42" has the key "session:42". The base list gets the same prefix in its Spec, so the
// two cannot drift apart.
const QString keyPrefix = QStringLiteral("session:");

// As the card reads: its start, then its places, waiting players, price and revenue.
QString describe(const KitListRow &row, int role) {
  const auto tile = row.value.value<SessionTile>();
  const ClassSessionWithStatsOut &session = tile.session;
  if (role == Qt::AccessibleTextRole) {
    return sessionCardDate(session.startsAt);
  }
  // The waiting part is left out whole when there is none, so the joined text has no empty item
  // between commas.
  QStringList parts{sessionPlacesText(session)};
  if (const std::optional<QString> waiting = sessionCardWaitlistText(session)) {
    parts << *waiting;
  }
  parts << sessionPriceText(session) << sessionRevenueText(session);
  return parts.join(QStringLiteral(", "));
}

} // namespace

// 6 above and below every card.
UpcomingSessionsList::UpcomingSessionsList(std::function<void(const QString &)> onOpen,
                                           QWidget *parent)
    : ClassCardList(Spec{.keyPrefix = keyPrefix,
                         .maxWidth = classes_style::tabsMaxWidth,
                         .top = theme::spacing::md,
                         .bottom = theme::spacing::md,
                         .rowSpacing = theme::spacing::md},
                    new SessionTileDelegate(), std::move(onOpen), parent) {
  setObjectName(QStringLiteral("upcomingSessionsList"));
  setAccessibleName(QStringLiteral("Próximas clases"));
  rows()->setDescriber(describe);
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

// The pointer reaches into the row's own value rather than a copy made here. Read it at once:
// setSessions replaces the rows.
const ClassSessionWithStatsOut *UpcomingSessionsList::sessionOf(const QString &sessionId) const {
  const SessionTile *tile = rows()->valueOf<SessionTile>(keyOf(sessionId));
  return tile ? &tile->session : nullptr;
}

/*
 * Shows the club's ranking as a list that loads more while scrolling, below its filters and an
 * explanation that can be dismissed. A filter or the explanation's flag only changes a member and
 * schedules a render. render() then watches the ranking for the current key() and rebuilds the
 * rows: a podium, the placed players and a loading row. A row is opened by its key, and for the
 * podium also by the press position that eventFilter() noted before.
 */
#include "screens/rankings/club_ranking_screen.h"

#include "core/state/weak_container.h"
#include "core/theme/theme_tokens.h"
#include "providers/preferences_providers.h"
#include "screens/common/open_on_top.h"
#include "screens/players/players_routes.h"
#include "screens/rankings/ranking_filters.h"
#include "screens/rankings/ranking_info_card.h"
#include "screens/rankings/ranking_labels.h"
#include "screens/rankings/ranking_row_delegate.h"
#include "screens/rankings/rankings_style.h"
#include "widgets/async_content.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/page.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// The empty face stands for a ranking that was answered without players, which the last callback
// in render() decides; a failed read has a face of its own.
AsyncContentFaces rankingFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("rankingLoadingProgress");
  faces.empty = {QStringLiteral("emoji_events"), QStringLiteral("Todavía no hay ranking"),
                 QStringLiteral("Cuando los jugadores acumulen al menos 3 partidos en este "
                                "club, aparecen acá."),
                 QStringLiteral("rankingEmptyFace")};
  faces.failure.objectName = QStringLiteral("rankingErrorCard");
  return faces;
}

// Gives each row its text for assistive tools and leaves other roles empty. The order of the
// checks matters: the loading row has no value and the podium has its own type, so only a
// PlacedRankingEntry is left at the end. Any other type would read there as a default-made entry.
QString describe(const KitListRow &row, int role) {
  if (role != Qt::AccessibleTextRole) {
    return QString();
  }
  if (row.key == RankingRowDelegate::loadingKey()) {
    return QStringLiteral("Cargando más jugadores");
  }
  if (row.value.metaType() == QMetaType::fromType<RankingPodium>()) {
    QStringList places;
    const RankingPodium podium = row.value.value<RankingPodium>();
    for (qsizetype i = 0; i < podium.places.size(); ++i) {
      places.append(QString::number(i + 1) + QStringLiteral(". ") +
                    rankingName(podium.places.at(i)));
    }
    return QStringLiteral("Podio: ") + places.join(QStringLiteral(", "));
  }
  const auto placed = row.value.value<PlacedRankingEntry>();
  return QString::number(placed.position) + QStringLiteral(". ") + rankingName(placed.entry) +
         QStringLiteral(", ") + rankingRating(placed.entry.rating) + QStringLiteral(" Elo, ") +
         rankingMatches(placed.entry.events);
}

} // namespace

ClubRankingScreen::ClubRankingScreen(QWidget *parent)
    : Screen(parent), info_(new RankingInfoCard([this] { markInfoSeen(); })),
      filters_(
          new RankingFilters(RankingFilters::Actions{.onGender =
                                                         [this](std::optional<QString> gender) {
                                                           gender_ = std::move(gender);
                                                           scheduleRender();
                                                         },
                                                     .onCategory =
                                                         [this](std::optional<int> category) {
                                                           category_ = category;
                                                           scheduleRender();
                                                         }})),
      list_(new KitListView()) {
  setObjectName(QStringLiteral("clubRankingScreen"));
  // The filters and the explanation stay on the page whatever the ranking answers, so its own
  // faces are the list's, not the page's.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::list,
                            .name = QStringLiteral("ranking"),
                            .title = QStringLiteral("Ranking"),
                            .contentName = QStringLiteral("rankingPageContent"),
                            .maxWidth = rankings_style::pageMaxWidth,
                            .links = {PageButton{.label = QStringLiteral("Cómo se calcula"),
                                                 .icon = QStringLiteral("help_outline"),
                                                 .name = QStringLiteral("rankingHelpHeaderButton"),
                                                 .onClick = [this] { expandInfo(); },
                                                 .barName = QStringLiteral("rankingHelpButton")}},
                            .watches = [this](WidgetRef &watched) {
                              // Only the ranking for the current filters is read again; those held
                              // under other keys are left alone.
                              watched.invalidate(clubPlayerRankingProvider(key()));
                            }});
  // Stays hidden until the stored flag has been read, so the card does not flash up for someone
  // who dismissed it earlier.
  info_->setVisible(false);

  list_->setObjectName(QStringLiteral("rankingList"));
  list_->setAccessibleName(QStringLiteral("Ranking"));
  list_->setItemDelegate(new RankingRowDelegate(list_));
  list_->rows()->setDescriber(describe);
  list_->setContentRoom(0, 0, theme::spacing::xl);
  // A Qt scroll area receives its mouse events on the viewport, so a filter on the list itself
  // would not see the presses.
  list_->viewport()->installEventFilter(this);
  connect(list_, &KitListView::itemActivated, this, [this](const QString &key) { open(key); });
  connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });

  content_ = new AsyncContent(list_, AsyncContent::Size::section, rankingFaces());
  content_->setObjectName(QStringLiteral("rankingContent"));
  content_->setOnRetry([this] { refresh(); });

  QVBoxLayout *column = page_->column();
  column->setSpacing(theme::spacing::md);
  column->addWidget(info_);
  column->addWidget(filters_);
  column->addWidget(content_, 1);
  loadInfoSeen();
}

// infoSeen_ has three states: no value until the store is read, false to show the card, true to
// hide it. A store without the key reads as false, so the card shows until it is dismissed.
void ClubRankingScreen::loadInfoSeen() {
  const std::shared_ptr<QSettings> preferences = ref().read(preferencesProvider);
  // A store that cannot be read keeps the card hidden rather than showing it on every visit.
  if (!preferences || preferences->status() != QSettings::NoError) {
    return;
  }
  infoSeen_ = preferences->value(infoSeenKey(), false).toBool();
  scheduleRender();
}

void ClubRankingScreen::markInfoSeen() {
  infoSeen_ = true;
  scheduleRender();
  // The card goes whether or not the store keeps the flag.
  if (const std::shared_ptr<QSettings> preferences = ref().read(preferencesProvider)) {
    preferences->setValue(infoSeenKey(), true);
    // Writes the flag out now instead of leaving it to QSettings' own later sync.
    preferences->sync();
  }
}

// Changes only the flag in memory. The stored one stays, so a card dismissed before and opened
// again from the help button is hidden on the next visit.
void ClubRankingScreen::expandInfo() {
  infoSeen_ = false;
  scheduleRender();
}

// Goes through the page, so that the ranking to read again is named in one place, the page's
// watches.
void ClubRankingScreen::refresh() {
  page_->reload();
}

// Notes where a press fell and passes the event on, so the list still handles it. open() needs
// this because itemActivated brings a key but no position.
bool ClubRankingScreen::eventFilter(QObject *watched, QEvent *event) {
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
    pressX_ = static_cast<QMouseEvent *>(event)->position().toPoint().x();
  }
  return Screen::eventFilter(watched, event);
}

void ClubRankingScreen::open(const QString &key) {
  if (key == RankingRowDelegate::loadingKey()) {
    return;
  }
  // A player's row is keyed by the user id, so the key serves as it is. The podium is a single row
  // for up to three players and has to be resolved to one of them.
  QString userId = key;
  if (key == RankingRowDelegate::podiumKey()) {
    const auto ranking = ref().read(clubPlayerRankingProvider(this->key()));
    const auto *state = ranking.valueOrNull();
    // A key press opens the first place; a click the place under it.
    const int place =
        pressX_ < 0 ? 1 : RankingRowDelegate::podiumPlaceAt(pressX_, list_->viewport()->width());
    // The ranking may have no value by now, or fewer players than the podium has places. Places
    // count from 1: with two players, a click on place 3 stops here, while place 2 reads index 1.
    if (!state || state->items.size() < place) {
      return;
    }
    userId = state->items.at(place - 1).userId;
  }
  // Forgets the press once used; otherwise a later opening of the podium by key would be taken for
  // a click at the old position.
  pressX_ = -1;
  // Over the ranking, so that back finds its filters, its scroll and the pages it loaded.
  openOnTop(this, routes::playerDetail(userId));
}

void ClubRankingScreen::onScroll() {
  QScrollBar *bar = list_->verticalScrollBar();
  // Loading starts before the very end. With a maximum of 3000 and, say, 400 px ahead, 2599 still
  // returns and 2600 goes on.
  if (bar->value() < bar->maximum() - loadAheadPx) {
    return;
  }
  // After a failed page, scrolling loads nothing more; otherwise each small move near the end
  // would send the failing request again.
  if (ref().read(clubPlayerRankingProvider(key())).hasError()) {
    return;
  }
  const WeakContainer container(ref().container());
  // The key is captured by value, so a page asked for under one set of filters goes to that
  // ranking even if the filters change before the action runs. The container is held weakly, so
  // the request does not keep it alive.
  runAction(
      this, loadingMore_,
      [container, key = key()] {
        return container.call(clubPlayerRankingProvider(key), &ClubPlayerRankingNotifier::loadMore);
      },
      [] {},
      // A page that fails is kept in the ranking's own state, which shows it.
      [](const ActionFailure &) {});
}

void ClubRankingScreen::render() {
  // A flag without a value hides the card just as true does.
  info_->setVisible(infoSeen_.has_value() && !*infoSeen_);
  filters_->update(category_, gender_);
  const auto ranking = ref().watch(clubPlayerRankingProvider(key()));
  const bool filtered = category_.has_value() || gender_.has_value();
  page_->showSections(!ranking.hasValue() || ranking.isRefreshing());
  content_->render(
      ranking,
      [&](const PaginatedListState<PlayerRankingEntry> &state) {
        // Decides which parts to show from the number of players, the filters and whether more
        // pages exist; its rows are indexes into state.items.
        const RankingLayout layout =
            rankingLayout(int(state.items.size()), filtered, state.hasMore);
        QList<KitListRow> rows;
        if (layout.podium) {
          // mid() stops at the end of the list, so fewer than three players give a shorter podium
          // and not an error.
          rows.append({RankingRowDelegate::podiumKey(), KitListRow::Kind::item,
                       QVariant::fromValue(RankingPodium{state.items.mid(0, 3)})});
        }
        for (int index : layout.rows) {
          const PlayerRankingEntry &entry = state.items.at(index);
          // The position comes from the index in the whole list and not from the row's place on
          // screen: the player at index 3 is number 4, also when the podium shows the first three
          // in one row.
          rows.append({entry.userId, KitListRow::Kind::item,
                       QVariant::fromValue(PlacedRankingEntry{index + 1, entry})});
        }
        // With an error no further page is on its way, as onScroll() stops too, so a loading row
        // would wait for nothing.
        if (layout.loadingRow && !ranking.hasError()) {
          rows.append({RankingRowDelegate::loadingKey(), KitListRow::Kind::item, QVariant()});
        }
        list_->rows()->setRows(std::move(rows));
      },
      [](const PaginatedListState<PlayerRankingEntry> &state) { return state.items.isEmpty(); });
}

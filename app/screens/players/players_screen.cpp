/*
 * Runs the player directory: the search field and the city chips make up a query, and the list
 * shows what the provider for that query holds. Typing, after a pause, and chip clicks change
 * searchText_ or city_ and schedule a render, which watches the provider for the new query and
 * refills the rows. Scrolling near the end asks the same provider for its next page. The
 * constructor builds the fixed widgets once; chips are rebuilt only when the cities on offer
 * change.
 */
#include "screens/players/players_screen.h"

#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/debouncer.h"
#include "providers/club_providers.h"
#include "screens/common/remote_image_cache.h"
#include "screens/players/player_directory_delegate.h"
#include "screens/players/players_routes.h"
#include "screens/players/players_style.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/page.h"
#include "widgets/text_field.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// How many players' faces the directory keeps at a time.
constexpr int faceCacheSize = 200;

AsyncContentFaces directoryFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("playersLoadingProgress");
  // This title is only a start: render() replaces it with words that name the current search.
  faces.empty = {QStringLiteral("group"), QStringLiteral("No hay jugadores para mostrar."),
                 QString(), QStringLiteral("noPlayersFace")};
  faces.failure = {QStringLiteral("cloud_off"), QStringLiteral("No pudimos cargar los jugadores"),
                   QStringLiteral("Revisá tu conexión e intentá de nuevo en unos segundos."),
                   QStringLiteral("playersErrorCard")};
  return faces;
}

QString describe(const KitListRow &row, int role) {
  // The loading row carries an empty QVariant, so it has to be recognised by its key before a
  // player is read from the value.
  if (row.key == PlayerDirectoryDelegate::loadingKey()) {
    return role == Qt::AccessibleTextRole ? QStringLiteral("Cargando más jugadores") : QString();
  }
  const auto item = row.value.value<PlayerDirectoryItem>();
  return role == Qt::AccessibleTextRole ? directoryName(item) : directoryLocation(item);
}

} // namespace

PlayersScreen::PlayersScreen(QWidget *parent)
    : Screen(parent),
      search_(new TextField(QStringLiteral("Buscar por nombre, email o teléfono..."))),
      chipRow_(new QHBoxLayout()), chipGroup_(new QButtonGroup(this)), list_(new KitListView()),
      debounce_(new Debouncer(searchPauseMs, this)) {
  setObjectName(QStringLiteral("playersScreen"));
  // The search and the city stay on the page whatever the directory answers, so its own faces
  // are the list's, not the page's.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::list,
                            .name = QStringLiteral("players"),
                            .title = QStringLiteral("Jugadores"),
                            .contentName = QStringLiteral("playersPageContent"),
                            .maxWidth = players_style::detailMaxWidth,
                            .watches = [this](WidgetRef &watched) {
                              // query() is evaluated when this runs, not when the page is built,
                              // so a reload drops the directory for the search and city in force
                              // at that moment.
                              watched.invalidate(playersDirectoryProvider(query()));
                            }});

  search_->setObjectName(QStringLiteral("playerSearchTextField"));
  search_->setLeadingIcon(QStringLiteral("search"));
  search_->setAccessibleName(QStringLiteral("Buscar jugadores"));
  clear_ = search_->setTrailingAction(QStringLiteral("close"), QStringLiteral("Borrar búsqueda"),
                                      [this] {
                                        // textEdited reports only the user's own edits, so
                                        // clearing from code has to call the handler itself.
                                        search_->setText(QString());
                                        onSearchChanged(QString());
                                      });
  clear_->setObjectName(QStringLiteral("clearSearchButton"));
  clear_->setVisible(false);
  connect(search_->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString &text) { onSearchChanged(text); });

  chipGroup_->setExclusive(true);
  chipRow_->setContentsMargins(0, 0, 0, 0);
  chipRow_->setSpacing(theme::spacing::sm);
  // "Todas" and the club's city at most: one row always holds them.
  auto *chips = new QWidget();
  chips->setObjectName(QStringLiteral("cityChipsRow"));
  chips->setLayout(chipRow_);
  chips->setFixedHeight(players_style::chipRowHeight);

  list_->setObjectName(QStringLiteral("playersList"));
  list_->setAccessibleName(QStringLiteral("Jugadores"));
  // The faces are fetched as their rows are painted, and the list repaints as they come.
  auto *faces = new RemoteImageCache(faceCacheSize, list_);
  connect(faces, &RemoteImageCache::arrived, list_->viewport(),
          [list = list_] { list->viewport()->update(); });
  list_->setItemDelegate(new PlayerDirectoryDelegate(faces, list_));
  list_->rows()->setDescriber(describe);
  list_->setContentRoom(0, theme::spacing::xs, theme::spacing::lg);
  connect(list_, &KitListView::itemActivated, this, [this](const QString &userId) {
    // The loading row is an item like the others and can be activated too, but its key is no
    // player's id.
    if (userId != PlayerDirectoryDelegate::loadingKey()) {
      Router::of(this).go(routes::playerDetail(userId));
    }
  });
  connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });

  content_ = new AsyncContent(list_, AsyncContent::Size::page, directoryFaces());
  content_->setObjectName(QStringLiteral("playersContent"));
  content_->setOnRetry([this] { page_->reload(); });

  QVBoxLayout *column = page_->column();
  column->setSpacing(theme::spacing::md);
  column->addWidget(search_);
  column->addWidget(chips);
  column->addWidget(content_, 1);
}

PlayersDirectoryQuery PlayersScreen::query() const {
  // This value is the provider's key: render() and onScroll() must both build it here to reach the
  // same directory. No search becomes an empty q.
  return PlayersDirectoryQuery{.q = searchText_.value_or(QString()), .city = city_};
}

bool PlayersScreen::isSearchPending() const {
  return debounce_->isPending();
}

void PlayersScreen::refresh() {
  page_->reload();
}

// The clear button follows the text at once, while the search waits for the pause. The text is
// captured by value because the call runs later.
void PlayersScreen::onSearchChanged(const QString &text) {
  clear_->setVisible(!text.isEmpty());
  debounce_->call([this, text] {
    searchText_ = directorySearchText(text);
    scheduleRender();
  });
}

// Takes the club's city as the filter once, as soon as the club has loaded. A flag is needed
// because an empty city_ may also mean that the user chose "Todas", which later renders must not
// undo.
void PlayersScreen::ensureCityInitialized() {
  if (cityInitialized_) {
    return;
  }
  const auto detail = ref().watch(clubDetailProvider);
  if (const std::optional<ClubOut> club = loadedClub(detail)) {
    city_ = clubCityFilter(club->city);
    // Set even when the club has no usable city, so the choice is settled from then on.
    cityInitialized_ = true;
  }
}

void PlayersScreen::selectCity(const std::optional<QString> &city) {
  if (city == city_) {
    return;
  }
  city_ = city;
  scheduleRender();
}

void PlayersScreen::renderChips() {
  const std::optional<ClubOut> club = loadedClub(ref().watch(clubDetailProvider));
  const QList<CityChipValue> wanted =
      cityChips(city_, club ? std::optional<QString>(club->city) : std::nullopt);
  if (wanted == shownChips_) {
    return;
  }
  // Only the cities are compared, not the selection. Going from "Rosario" to "Todas" in a Rosario
  // club keeps the same two chips and merely moves the check. On the first render shownChips_ is
  // empty while wanted holds at least "Todas", so the chips get built.
  const bool sameCities = [&] {
    if (wanted.size() != shownChips_.size()) {
      return false;
    }
    for (qsizetype i = 0; i < wanted.size(); ++i) {
      if (wanted.at(i).city != shownChips_.at(i).city) {
        return false;
      }
    }
    return true;
  }();
  if (!sameCities) {
    for (Chip *chip : chips_) {
      chipGroup_->removeButton(chip);
      // deleteLater() waits for the event loop, so a chip is not destroyed in the middle of its
      // own signal.
      chip->deleteLater();
    }
    chips_.clear();
    // Empties the layout, the trailing stretch included. Deleting a layout item does not delete
    // its widget, which is why the chips are disposed of separately above.
    while (QLayoutItem *item = chipRow_->takeAt(0)) {
      delete item;
    }
    for (const CityChipValue &value : wanted) {
      auto *chip = new Chip(value.label);
      chip->setObjectName(value.city ? QStringLiteral("cityChip")
                                     : QStringLiteral("allCitiesChip"));
      chip->setAccessibleName(value.label);
      if (value.city) {
        chip->setIconName(QStringLiteral("place"));
      }
      chipGroup_->addButton(chip);
      const std::optional<QString> city = value.city;
      connect(chip, &QAbstractButton::clicked, this, [this, city] { selectCity(city); });
      chipRow_->addWidget(chip);
      chips_.append(chip);
    }
    chipRow_->addStretch(1);
  }
  // chips_ matches wanted in length and order by now, whether rebuilt or kept. setChecked() does
  // not emit clicked, so selectCity() is not called from here.
  for (qsizetype i = 0; i < wanted.size(); ++i) {
    chips_.at(i)->setChecked(wanted.at(i).selected);
  }
  shownChips_ = wanted;
}

void PlayersScreen::onScroll() {
  QScrollBar *bar = list_->verticalScrollBar();
  // With a maximum of 2000 the next page is asked for from 1700 on.
  if (bar->value() < bar->maximum() - loadAheadPx) {
    return;
  }
  // After a failed page the list waits for "Reintentar": the rows moving under a failure would
  // otherwise ask again by themselves.
  if (ref().read(playersDirectoryProvider(query())).hasError()) {
    return;
  }
  // The action holds a weak container and a copy of the query instead of the screen, so the page
  // it loads goes to the directory that was scrolled, even if the filters change meanwhile.
  const WeakContainer container(ref().container());
  runAction(
      this, loadingMore_,
      [container, key = query()] {
        return container.call(playersDirectoryProvider(key), &PlayersDirectoryNotifier::loadMore);
      },
      [] {},
      // A page that fails is kept in the list's own state, which shows it with "Reintentar".
      [](const ActionFailure &) {});
}

void PlayersScreen::render() {
  // Has to come first: it may set city_, which both the chips and query() read below. Otherwise
  // the render that first sees the club would still watch the unfiltered directory.
  ensureCityInitialized();
  renderChips();
  const auto directory = ref().watch(playersDirectoryProvider(query()));
  content_->setEmptyWords(noPlayersText(searchText_));
  page_->showSections(!directory.hasValue() || directory.isRefreshing());
  content_->render(
      directory,
      [&](const PaginatedListState<PlayerDirectoryItem> &state) {
        QList<KitListRow> rows;
        // One more than the players, for the loading row: 20 players with more to come make 21
        // rows.
        rows.reserve(state.items.size() + 1);
        for (const PlayerDirectoryItem &item : state.items) {
          rows.append({item.userId, KitListRow::Kind::item, QVariant::fromValue(item)});
        }
        // After a failed page the failure line offers "Reintentar" in place of a loading row.
        if (state.hasMore && !directory.hasError()) {
          rows.append({PlayerDirectoryDelegate::loadingKey(), KitListRow::Kind::item, QVariant()});
        }
        list_->rows()->setRows(std::move(rows));
      },
      [](const PaginatedListState<PlayerDirectoryItem> &state) { return state.items.isEmpty(); });
}

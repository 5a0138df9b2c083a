/*
 * Lets the desk choose whom to charge: someone at the club now, an open tab, a player found by
 * search, or a new tab under the typed name. Typing leads to `onChanged`, which schedules a render
 * and, after a pause, a player search; the search fills `results_` and schedules another render.
 * `render` builds the three lists from the providers, `results_` and the typed text, and leaves
 * out of the later lists what the first one already shows. Choosing emits `chosen` with a target,
 * and `askWalkInTarget` wraps the content in a dialog and returns that target or nothing.
 */
#include "screens/today/walk_in_dialog.h"

#include "core/format/money_format.h"
#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "core/ui/action.h"
#include "core/ui/debouncer.h"
#include "models/tournament_live.h"
#include "providers/booking_providers.h"
#include "providers/bookings_state_providers.h"
#include "providers/selected_club_provider.h"
#include "providers/tabs_providers.h"
#include "providers/tournament_providers.h"
#include "screens/today/walk_in_presence.h"
#include "widgets/circular_progress.h"
#include "widgets/dialog_shell.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int dialogWidth = 380;
// These limits count rows after filtering, so a longer query can bring up people and tabs that did
// not fit before.
constexpr int shownPeople = 6;
constexpr int shownTabs = 3;
constexpr int keptPlayers = 5;
constexpr int searchMinimumLength = 2;
constexpr int lineIconSize = 20;
// Past this the lists scroll inside the dialog.
constexpr int maxListsHeight = 420;

// A provider without a value counts as an empty list, so render() can draw the other sections
// meanwhile.
template <class T> QList<T> loadedOrEmpty(const AsyncValue<QList<T>> &value) {
  const QList<T> *list = value.valueOrNull();
  return list ? *list : QList<T>();
}

QLabel *caption(const QString &text, const QString &objectName) {
  auto *label = new QLabel(text);
  label->setObjectName(objectName);
  setTextStyle(label, theme::TextStyle::labelMedium);
  return label;
}

// One choice of the dialog: its icon, two lines of text and an amount; a click chooses it.
QPushButton *choiceButton(const QString &iconName, const QColor &iconColor, const QString &title,
                          const QString &subtitle, const QString &amount) {
  auto *button = new QPushButton();
  button->setObjectName(QStringLiteral("walkInChoiceButton"));
  button->setAccessibleName(title);
  button->setFlat(true);
  setKind(button, theme::ButtonKind::text);
  auto *row = new QHBoxLayout(button);
  row->setContentsMargins(theme::spacing::sm, theme::spacing::xs, theme::spacing::sm,
                          theme::spacing::xs);
  auto *icon = new IconLabel(iconName, lineIconSize, iconColor);
  icon->setObjectName(QStringLiteral("walkInChoiceIcon"));
  row->addWidget(icon);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(0);
  auto *name = new QLabel(title);
  name->setObjectName(QStringLiteral("walkInChoiceTitle"));
  name->setTextFormat(Qt::PlainText);
  setTextStyle(name, theme::TextStyle::titleSmall);
  texts->addWidget(name);
  if (!subtitle.isEmpty()) {
    auto *under = new QLabel(subtitle);
    under->setObjectName(QStringLiteral("walkInChoiceSubtitle"));
    under->setTextFormat(Qt::PlainText);
    setTextStyle(under, theme::TextStyle::bodySmall);
    texts->addWidget(under);
  }
  // Adding the inner layout also makes its labels children of the button, which the loop over the
  // children below relies on.
  row->addLayout(texts, 1);
  if (!amount.isEmpty()) {
    auto *figure = new QLabel(amount);
    figure->setObjectName(QStringLiteral("walkInChoiceAmount"));
    setTextStyle(figure, theme::TextStyle::labelLarge);
    row->addWidget(figure);
  }
  // The labels and the icon cover the button, so they let the mouse through; otherwise a click on
  // the text would not reach it. This has to come after the last child is added.
  for (QWidget *child : button->findChildren<QWidget *>()) {
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // A push button takes its size from its own text and icon, not from a layout inside it. This one
  // has neither, so without a minimum height its lines would be cut off.
  button->setMinimumHeight(row->sizeHint().height());
  return button;
}

} // namespace

WalkInDialog::WalkInDialog(QWidget *parent)
    : Screen(parent), name_(new TextField(QStringLiteral("Nombre o jugador"))),
      progress_(new CircularProgress()), debounce_(new Debouncer(searchDelayMs, this)),
      scroll_(new QScrollArea()), lists_(new QWidget()),
      presentCaption_(
          caption(QStringLiteral("En el club ahora"), QStringLiteral("presentCaptionLabel"))),
      presentRows_(new QVBoxLayout()),
      tabsCaption_(caption(QStringLiteral("Cuentas abiertas"), QStringLiteral("tabsCaptionLabel"))),
      tabsRows_(new QVBoxLayout()),
      playersCaption_(caption(QStringLiteral("Jugadores"), QStringLiteral("playersCaptionLabel"))),
      playersRows_(new QVBoxLayout()),
      newTabButton_(filledButton(QStringLiteral("Cuenta nueva"), QStringLiteral("newTabButton"))) {
  setObjectName(QStringLiteral("WalkInDialog"));
  auto *outer = new QVBoxLayout(body());
  outer->setContentsMargins(0, 0, 0, 0);
  auto *fieldRow = new QHBoxLayout();
  name_->setObjectName(QStringLiteral("walkInNameTextField"));
  name_->setAccessibleName(name_->label());
  name_->setHint(QStringLiteral("Ej: Juan (cancha 3)"));
  fieldRow->addWidget(name_, 1);
  progress_->setObjectName(QStringLiteral("walkInSearchProgress"));
  progress_->hide();
  fieldRow->addWidget(progress_, 0, Qt::AlignVCenter);
  outer->addLayout(fieldRow);

  // Long lists scroll inside the dialog rather than pushing its buttons off the window.
  auto *column = new QVBoxLayout(lists_);
  column->setContentsMargins(0, 0, 0, 0);
  // The order here is the order on screen; each caption sits directly above its own rows, and
  // showSection() later fills or hides the pair.
  for (auto [label, rows] :
       {std::pair{presentCaption_, presentRows_}, std::pair{tabsCaption_, tabsRows_},
        std::pair{playersCaption_, playersRows_}}) {
    rows->setSpacing(0);
    column->addWidget(label);
    column->addLayout(rows);
  }
  // Takes up spare height, so short lists stay at the top instead of spreading out.
  column->addStretch(1);
  scroll_->setObjectName(QStringLiteral("walkInScroll"));
  scroll_->setWidget(lists_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  outer->addWidget(scroll_, 1);
  auto *actions = new QHBoxLayout();
  actions->addStretch(1);
  auto *cancel = textButton(QStringLiteral("Cancelar"), QStringLiteral("cancelButton"));
  actions->addWidget(cancel);
  actions->addWidget(newTabButton_);
  outer->addLayout(actions);
  connect(cancel, &QPushButton::clicked, this, &WalkInDialog::cancelled);

  connect(name_, &TextField::textEdited, this, &WalkInDialog::onChanged);
  // Enter always means a new tab with the typed name, even when the lists show a match.
  connect(name_, &TextField::returnPressed, this, &WalkInDialog::chooseNewTab);
  connect(newTabButton_, &QPushButton::clicked, this, &WalkInDialog::chooseNewTab);
  QLineEdit *edit = name_->lineEdit();
  // Focus is set on the next turn of the event loop, once the constructor and its caller are done.
  // With the field as context, the call is dropped if the field is gone by then.
  QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
  scheduleRender();
}

// Works out all three lists anew on each pass. The order matters: the people present are gone
// through first, because the tabs and users they account for are then skipped in the other two
// lists.
void WalkInDialog::render() {
  const QString query = name_->text().trimmed();
  const QString filter = query.toLower();
  const QDateTime now = Clock::now();

  PresenceSources sources;
  // The key is today's local midnight rather than the current moment, so every pass on the same
  // day asks for the same bookings.
  sources.bookings = loadedOrEmpty(
      ref().watch(bookingsForDateProvider(QDateTime(now.toLocalTime().date(), QTime(0, 0)))));
  sources.activeCourts = ref().watch(activeCourtsSortedProvider);
  sources.tournaments = loadedOrEmpty(ref().watch(tournamentsListProvider));
  // Matches are asked for only where a tournament is live, which spares a request for each of the
  // others.
  for (const TournamentOut &tournament : sources.tournaments) {
    if (isTournamentLive(tournament, now)) {
      sources.matchesByTournament.insert(
          tournament.id, loadedOrEmpty(ref().watch(tournamentMatchesProvider(tournament.id))));
    }
  }
  const QList<TabSummaryOut> open = loadedOrEmpty(ref().watch(openTabsProvider));
  const QHash<QString, TabSummaryOut> openByUser = ref().watch(openTabsByUserProvider);

  QList<Line> present;
  QSet<QString> pairedTabs;
  QSet<QString> presentUsers;
  for (const PresentPlayer &person : presentPlayersNear(sources, now)) {
    // Checked before the filter, so the limit applies to matching people. Those past it are not
    // marked as shown, and their tab can still appear in the list below.
    if (present.size() == shownPeople) {
      break;
    }
    if (!filter.isEmpty() && !person.name.toLower().contains(filter)) {
      continue;
    }
    const std::optional<TabSummaryOut> tab = tabFor(person, open, openByUser);
    // Remembers the tab by its id, so that one account is not offered twice, once under the person
    // and once as an open tab.
    if (tab) {
      pairedTabs.insert(tab->id);
    }
    if (person.userId) {
      presentUsers.insert(*person.userId);
    }
    // The amount is what is still owed: a total of 5000 cents with 2000 paid shows 3000 cents.
    // Without a tab it is empty, and the row then has no amount label.
    present.append(
        Line{person.name + QLatin1Char('|') + person.placeText,
             person.tournamentId ? QStringLiteral("emoji_events") : QStringLiteral("sports_tennis"),
             person.onCourt ? theme::colors::positive : theme::colors::hint, person.name,
             person.placeText,
             tab ? formatMoneyCents(tab->totalCents - tab->paidCents, tab->currency) : QString(),
             presentPlayerTarget(person, tab)});
  }
  QList<Line> tabs;
  // Open tabs are listed only once something is typed; with an empty field the dialog shows just
  // the people present and any search results.
  if (!filter.isEmpty()) {
    for (const TabSummaryOut &tab : open) {
      if (tabs.size() == shownTabs) {
        break;
      }
      if (!pairedTabs.contains(tab.id) && tab.displayName.toLower().contains(filter)) {
        tabs.append(Line{tab.id, QStringLiteral("receipt_long"), theme::colors::secondary,
                         tab.displayName, QString(), formatMoneyCents(tab.totalCents, tab.currency),
                         openTabTarget(tab)});
      }
    }
  }
  // The results are not filtered by the text again, since the search has already matched them. A
  // player who is listed as present is left out.
  QList<Line> players;
  for (const PlayerSearchResult &player : results_) {
    if (!presentUsers.contains(player.userId)) {
      players.append(Line{player.userId, QStringLiteral("person"), theme::colors::secondaryText,
                          player.displayName, player.email.value_or(QString()), QString(),
                          searchedPlayerTarget(player)});
    }
  }
  showSection(presentCaption_, presentRows_, present);
  showSection(tabsCaption_, tabsRows_, tabs);
  showSection(playersCaption_, playersRows_, players);
  // The area grows with its content up to the limit: lists 300 high ask for 300, lists 600 high
  // ask for 420 and scroll.
  scroll_->setMinimumHeight(std::min(lists_->sizeHint().height(), maxListsHeight));
  progress_->setVisible(searching_);
  // Follows the same rule as chooseNewTab(): a new tab needs a name that is not just spaces.
  newTabButton_->setEnabled(!query.isEmpty());
}

// Brings one section in line with its list, hiding the caption when the list is empty. The keys of
// the last pass are kept as a property on the rows' layout, so each section remembers its own.
void WalkInDialog::showSection(QLabel *label, QVBoxLayout *rows, const QList<Line> &lines) {
  label->setVisible(!lines.isEmpty());
  QStringList keys;
  for (const Line &line : lines) {
    keys << line.key + QLatin1Char('|') + line.amount + QLatin1Char('|') + line.subtitle;
  }
  // Rows are made again only when what they show changed, never under a click on every pass.
  if (rows->property("keys").toStringList() == keys && rows->count() == lines.size()) {
    return;
  }
  rows->setProperty("keys", keys);
  // takeAt() hands the item over to the caller, and deleting the item does not delete its widget,
  // so both are deleted.
  while (QLayoutItem *item = rows->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const Line &line : lines) {
    QPushButton *button = choiceButton(line.iconName, theme::color(line.iconColor), line.title,
                                       line.subtitle, line.amount);
    // The target is copied into the handler, because the list of lines is gone by the time of a
    // click.
    connect(button, &QPushButton::clicked, this,
            [this, target = line.target] { emit chosen(target); });
    rows->addWidget(button);
  }
}

// Runs on each edit. The pending search is cancelled first, so only the text left after a pause is
// searched. Spaces around it do not count: " a " has one character and clears the results, while
// "ab" is searched.
void WalkInDialog::onChanged(const QString &text) {
  scheduleRender();
  debounce_->cancel();
  const QString query = text.trimmed();
  if (query.size() >= searchMinimumLength) {
    debounce_->call([this, query] { search(query); });
  } else {
    results_.clear();
  }
}

void WalkInDialog::search(const QString &query) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // Players are searched within a club, so without a selected one no request is made.
  if (!clubId) {
    return;
  }
  searching_ = true;
  scheduleRender();
  const std::shared_ptr<BookingsRepository> bookings = ref().read(bookingsRepositoryProvider);
  // The request holds its own copies of the repository pointer, the club and the text, so later
  // changes to the field or the selected club do not affect it.
  runAction(
      this, [bookings, club = *clubId, query] { return bookings->searchPlayers(club, query); },
      [this, query](const QList<PlayerSearchResult> &found) {
        // An answer for an older text is dropped, so out-of-order answers show nothing stale.
        if (name_->text().trimmed() == query) {
          results_ = found.mid(0, keptPlayers);
        }
        searching_ = false;
        scheduleRender();
      },
      [this](const ActionFailure &) {
        results_.clear();
        searching_ = false;
        scheduleRender();
      });
}

// Also reached by Enter, which the disabled button does not stop, so the name is checked here
// again.
void WalkInDialog::chooseNewTab() {
  const QString name = name_->text().trimmed();
  if (!name.isEmpty()) {
    emit chosen(newTabTarget(name));
  }
}

// Shows the dialog and suspends until it closes. Choosing finishes the shell with the target
// packed in a QVariant; cancelling dismisses it.
QCoro::Task<std::optional<ConsumoTarget>> askWalkInTarget(QWidget *anchor) {
  auto *shell = new DialogShell(anchor, dialogWidth);
  shell->setObjectName(QStringLiteral("walkInDialog"));
  shell->setTitle(QStringLiteral("Cargar consumo"));
  auto *content = new WalkInDialog(shell->panel());
  shell->contentLayout()->addWidget(content);
  QObject::connect(content, &WalkInDialog::chosen, shell, [shell](const ConsumoTarget &target) {
    shell->finish(QVariant::fromValue(target));
  });
  QObject::connect(content, &WalkInDialog::cancelled, shell, [shell] { shell->dismiss(); });
  QCoro::Task<QVariant> showing = awaitOverlay(shell);
  const QVariant result = co_await std::move(showing);
  // A result that holds no target means that nobody was chosen, which the caller gets as nullopt
  // rather than as a failure.
  if (!result.canConvert<ConsumoTarget>()) {
    co_return std::nullopt;
  }
  co_return result.value<ConsumoTarget>();
}

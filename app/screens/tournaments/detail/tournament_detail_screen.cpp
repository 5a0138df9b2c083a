/*
 * Runs the detail page of one tournament: it builds the sections once, then updates them from
 * providers on each render and carries out the actions they ask for. The render pass finds the
 * tournament in the club's list, keeps a copy in tournament_ and hands it to the sections that its
 * kind and status call for. Section callbacks lead back to methods here, which open a sheet,
 * change route or start a write. Writes share busy_ and name the data they touch, and a new render
 * then shows the outcome.
 */
#include "screens/tournaments/detail/tournament_detail_screen.h"

#include "core/errors/error_message.h"
#include "core/router/router.h"
#include "core/state/record_of.h"
#include "core/state/weak_container.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/lasting_action.h"
#include "providers/court_providers.h"
#include "providers/selected_club_provider.h"
#include "providers/tournament_providers.h"
#include "screens/tournaments/detail/bracket_section.h"
#include "screens/tournaments/detail/fixture_preview.h"
#include "screens/tournaments/detail/group_build_question.h"
#include "screens/tournaments/detail/match_progress.h"
#include "screens/tournaments/detail/match_result_sheet.h"
#include "screens/tournaments/detail/scheduling_card.h"
#include "screens/tournaments/detail/steady_scroll_area.h"
#include "screens/tournaments/detail/tournament_champion.h"
#include "screens/tournaments/detail/tournament_hero.h"
#include "screens/tournaments/detail/tournament_info_card.h"
#include "screens/tournaments/detail/tournament_matches_section.h"
#include "screens/tournaments/detail/tournament_progress_card.h"
#include "screens/tournaments/detail/tournament_standings_sections.h"
#include "screens/tournaments/detail/tournament_status.h"
#include "screens/tournaments/registrations/candidates_section.h"
#include "screens/tournaments/registrations/registrations_section.h"
#include "screens/tournaments/sharing/announcements_manager_card.h"
#include "screens/tournaments/sharing/tournament_share_tv_sheet.h"
#include "screens/tournaments/stories/story_promo_card.h"
#include "screens/tournaments/tournament_update_copy.h"
#include "screens/tournaments/tournament_write_effects.h"
#include "screens/tournaments/tournaments_routes.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Empty and failure are separate faces: the first is for a list that loaded without this
// tournament, the second for a list that could not be read.
AsyncContentFaces pageFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("tournamentLoading");
  faces.empty = {QStringLiteral("search_off"), QStringLiteral("Torneo no encontrado"), QString(),
                 QStringLiteral("tournamentNotFound")};
  faces.failure = {QStringLiteral("cloud_off"), QStringLiteral("No se pudo cargar el torneo"),
                   QString(), QStringLiteral("tournamentLoadError")};
  faces.retryObjectName = QStringLiteral("tournamentRetryButton");
  return faces;
}

// The tournament as the service keeps it, with only its status changed.
TournamentUpdateInput publishedCopy(const TournamentOut &tournament) {
  TournamentUpdateInput change = tournamentUpdateCopy(tournament);
  change.status = QStringLiteral("open");
  return change;
}

} // namespace

// Builds each section up front; render() later only updates, shows or hides them. The page comes
// first, because the app bar, the content and the sections' parent are all taken from it.
TournamentDetailScreen::TournamentDetailScreen(QString tournamentId, QWidget *parent)
    : Screen(parent), tournamentId_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("tournamentDetailScreen"));
  // Refers to the member, as the parameter has already been moved from.
  const QString &id = tournamentId_;
  // F5 reads again everything a write of this page may have touched, and the courts it names.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::detail,
                            .name = QStringLiteral("tournament"),
                            .title = QStringLiteral("Torneo"),
                            .maxWidth = std::nullopt,
                            .watches = watching(
                                tournamentsListProvider, tournamentMatchesProvider(id),
                                tournamentBracketProvider(id), tournamentSlotsProvider(id),
                                tournamentGroupsProvider(id), tournamentLeagueStandingsProvider(id),
                                tournamentAmericanoStandingsProvider(id),
                                tournamentRegistrationsProvider(id), courtsListProvider),
                            .makeScrollArea = [] { return new SteadyScrollArea(); },
                            .faces = pageFaces()});
  appBar_ = page_->appBar();
  content_ = page_->content();
  QScrollArea *scroll = page_->scrollArea();
  scroll->setObjectName(QStringLiteral("tournamentScroll"));
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The keys a desktop's people go back with do what the arrow does.
  auto *back = new QAction(QStringLiteral("Volver"), this);
  back->setShortcut(QKeySequence::Back);
  // The shortcut works only while the focus is on this screen or inside it, so it does not answer
  // for another window.
  back->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(back, &QAction::triggered, this, [this] { Router::of(this).back(); });
  addAction(back);
  // Escape in a field only leaves the field, so what is typed there is not lost with the page.
  auto *escape = new QAction(QStringLiteral("Volver"), this);
  escape->setShortcut(QKeySequence(Qt::Key_Escape));
  escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QAction::triggered, this, [this] {
    // With no focused widget the casts below give null, and Escape goes back.
    QWidget *focused = QApplication::focusWidget();
    if (qobject_cast<QLineEdit *>(focused) || qobject_cast<QTextEdit *>(focused) ||
        qobject_cast<QPlainTextEdit *>(focused)) {
      focused->clearFocus();
      return;
    }
    Router::of(this).back();
  });
  addAction(escape);
  // Both actions stay in the bar all the time; render() enables them only while the tournament is
  // there.
  tvAction_ = appBar_->addAction(QStringLiteral("tv"), QStringLiteral("Mostrar en TV"),
                                 QStringLiteral("showOnTvButton"), [this] { openTvSheet(); });
  editAction_ = appBar_->addAction(QStringLiteral("edit"), QStringLiteral("Editar torneo"),
                                   QStringLiteral("editTournamentButton"), [this] {
                                     Router::of(this).go(routes::tournamentEdit(tournamentId_));
                                   });

  QWidget *page = scroll->widget();
  QVBoxLayout *sections = page_->column();
  sections->setSpacing(theme::spacing::md);
  hero_ = new TournamentHero(page);
  hero_->setOnShowOnTv([this] { openTvSheet(); });
  progress_ = new TournamentProgressCard(page);
  info_ = new TournamentInfoCard(page);
  // The tournament is looked up at the click, not captured here, so the copy published is the one
  // last rendered.
  info_->setOnPublish([this] {
    if (tournament_) {
      publish(*tournament_);
    }
  });
  story_ = new StoryPromoCard(page);
  scheduling_ = new SchedulingCard([this] { openAgenda(); }, page);
  matches_ = new TournamentMatchesSection(page);
  // Each retry invalidates just the provider of its own section, so the other sections keep what
  // they show.
  matches_->content()->setOnRetry(
      [this] { ref().invalidate(tournamentMatchesProvider(tournamentId_)); });
  // The fixture preview offers two ways to the matches: building groups asks first, generating
  // matches starts at once.
  matches_->fixture()->setOnBuildGroups([this](bool regroup) { buildGroups(regroup); });
  matches_->fixture()->setOnGenerateMatches([this] { generateMatches(); });
  matches_->setOnOpenResult([this](const TournamentMatchOut &match) { openResultSheet(match); });
  matches_->setOnReschedule([this] { reschedule(); });
  bracket_ =
      new BracketSection([this] { openAgenda(); },
                         [this](const BracketSlotOut &slot) { openBracketMatch(slot); }, page);
  groups_ = new GroupsSection([this] { generatePlayoff(); }, page);
  groups_->content()->setOnRetry(
      [this] { ref().invalidate(tournamentGroupsProvider(tournamentId_)); });
  league_ = new LeagueTableSection(page);
  league_->content()->setOnRetry(
      [this] { ref().invalidate(tournamentLeagueStandingsProvider(tournamentId_)); });
  americano_ = new AmericanoRankingSection(page);
  americano_->content()->setOnRetry(
      [this] { ref().invalidate(tournamentAmericanoStandingsProvider(tournamentId_)); });
  bracket_->content()->setOnRetry(
      [this] { ref().invalidate(tournamentBracketProvider(tournamentId_)); });
  // This section and the registrations get busy_ itself, not the flag renderTournament reads from
  // it, along with a way to ask for a new render.
  candidates_ = new CandidatesSection(
      busy_, [this] { scheduleRender(); }, page);
  registrations_ = new RegistrationsSection(
      busy_, [this] { scheduleRender(); }, page);
  announcements_ = new AnnouncementsManagerCard(tournamentId_, page);

  using S = TournamentSection;
  // The sections in the page's order; those another part of the panel will fill are named
  // here, where they will stand, and take no room until then.
  sections_ = {{S::banner, hero_},           {S::progress, progress_},
               {S::details, info_},          {S::scheduling, scheduling_},
               {S::matches, matches_},       {S::groups, groups_},
               {S::bracket, bracket_},       {S::americanoStandings, americano_},
               {S::leagueStandings, league_}};
  sections_.insert(S::availablePlayers, candidates_);
  sections_.insert(S::registrations, registrations_);
  sections_.insert(S::story, story_);
  sections_.insert(S::announcements, announcements_);
  // This list, not sections_, sets the order on the page. A new section has to be in both: one
  // missing here would get no place in the layout.
  for (const S section : {S::banner, S::progress, S::details, S::story, S::scheduling,
                          S::availablePlayers, S::registrations, S::announcements, S::matches,
                          S::groups, S::bracket, S::americanoStandings, S::leagueStandings}) {
    if (QWidget *widget = sections_.value(section)) {
      sections->addWidget(widget);
    }
  }
  // Takes up the spare height, so short pages keep their sections at the top.
  sections->addStretch(1);
}

// Lists what the page shows now, in the order tournamentSections gives; it is empty while the page
// shows anything but its data.
QList<TournamentSection> TournamentDetailScreen::shownSections() const {
  QList<TournamentSection> shown;
  if (content_->phase() != AsyncContent::Phase::data || !tournament_) {
    return shown;
  }
  for (const TournamentSection section :
       tournamentSections(tournament_->kind, tournament_->status)) {
    QWidget *widget = sections_.value(section);
    // isHidden() tells only whether the section itself was hidden, whereas isVisible() would also
    // be false while the screen is not on display. This leaves out, for instance, the progress
    // card of a tournament without matches. A section that has no widget is still listed.
    if (!widget || !widget->isHidden()) {
      shown << section;
    }
  }
  return shown;
}

// Handles the record as a whole and leaves the sections to renderTournament. The copy in
// tournament_ is what the callbacks use between renders, so it has to follow what the page shows.
void TournamentDetailScreen::render() {
  const AsyncValue<std::optional<TournamentOut>> record =
      recordOf(ref().watch(tournamentsListProvider), tournamentId_);
  const std::optional<TournamentOut> *found = record.valueOrNull();
  // Two things can be missing: the list may have no value yet, or it may have one without this
  // tournament.
  const bool shown = found && *found;
  tvAction_->setEnabled(shown);
  editAction_->setEnabled(shown);
  if (!shown) {
    // Without this reset the callbacks could still act on a tournament that is no longer in the
    // list.
    tournament_.reset();
    appBar_->setTitle(QStringLiteral("Torneo"));
  }
  // The last function tells the page when a loaded record counts as empty, which is when the
  // tournament was not found.
  page_->render(
      record,
      [this](const std::optional<TournamentOut> &loaded) {
        if (loaded) {
          tournament_ = *loaded;
          appBar_->setTitle(tournament_->name);
          renderTournament(*tournament_);
        }
      },
      [](const std::optional<TournamentOut> &loaded) { return !loaded.has_value(); });
}

// Picks the source of the champion by kind: the ranking for an americano, the league table for a
// league or super_n, and the drawn bracket for the others. A table that has not loaded gives no
// champion for now; as it is watched, its arrival brings another render.
std::optional<QString> TournamentDetailScreen::championOf(const TournamentOut &tournament,
                                                          const std::optional<BracketOut> &drawn) {
  // Before the end, whoever leads a table is not yet a champion.
  if (tournament.status != u"finished") {
    return std::nullopt;
  }
  if (tournament.kind == u"americano") {
    const auto table = ref().watch(tournamentAmericanoStandingsProvider(tournamentId_));
    const std::optional<AmericanoStandingsOut> *shown = table.valueOrNull();
    return shown && *shown ? americanoChampion(**shown) : std::nullopt;
  }
  if (tournament.kind == u"league" || tournament.kind == u"super_n") {
    const auto table = ref().watch(tournamentLeagueStandingsProvider(tournamentId_));
    const std::optional<LeagueStandingsOut> *shown = table.valueOrNull();
    return shown && *shown ? leagueChampion(**shown) : std::nullopt;
  }
  // The bracket comes as an argument because renderTournament has already watched it.
  return drawn ? bracketChampion(*drawn) : std::nullopt;
}

// Passes one tournament on to its sections. The bracket, the matches and the busy flag are read
// once at this level and shared, so sections drawn in the same pass agree with each other. Data
// that only one section needs is watched next to its update.
void TournamentDetailScreen::renderTournament(const TournamentOut &tournament) {
  const bool busy = busy_.isBusy();
  const QList<TournamentSection> present = tournamentSections(tournament.kind, tournament.status);
  // Goes over all the sections, not just the present ones, so that those of an earlier status
  // disappear when it changes. The progress card's own setVisible runs later and has the last word
  // on that card.
  for (auto it = sections_.cbegin(); it != sections_.cend(); ++it) {
    it.value()->setVisible(present.contains(it.key()));
  }
  // Watched whatever the kind, since the hero and the fixture preview use it besides the bracket
  // section.
  const AsyncValue<std::optional<BracketOut>> bracket =
      ref().watch(tournamentBracketProvider(tournamentId_));
  const std::optional<BracketOut> drawn = bracketOrNone(bracket);
  renderSection(hero_, [&] { hero_->update(tournament, championOf(tournament, drawn)); });

  const AsyncValue<QList<TournamentMatchOut>> matches =
      ref().watch(tournamentMatchesProvider(tournamentId_));
  // Points into `matches`, so it must not be used once that local is gone. Null means no list yet,
  // which is different from a list that loaded empty.
  const QList<TournamentMatchOut> *matchList = matches.valueOrNull();
  // Without matches (or before they come) the card takes no room.
  progress_->setVisible(matchList && !matchList->isEmpty());
  if (matchList && !matchList->isEmpty()) {
    renderSection(progress_, [&] { progress_->update(matchProgress(*matchList)); });
  }
  renderSection(info_, [&] { info_->update(tournament, busy); });
  if (present.contains(TournamentSection::availablePlayers)) {
    renderSection(candidates_, [&] { candidates_->update(tournament); });
  }
  renderSection(registrations_, [&] { registrations_->update(tournament); });
  if (present.contains(TournamentSection::story)) {
    story_->setTournament(tournament);
  }

  renderSection(matches_, [&] {
    // Until the slots arrive the list is drawn with none, and matches then show just their own
    // time and court.
    const QList<TournamentSlotOut> slotList =
        ref().watch(tournamentSlotsProvider(tournamentId_)).valueOr(QList<TournamentSlotOut>());
    MatchListInput list{.slotsById = {},
                        .courtNames = {},
                        .scheduled = tournament.status == u"scheduled",
                        .busy = busy};
    // Keyed by id so that a match can find its slot without a search.
    for (const TournamentSlotOut &slot : slotList) {
      list.slotsById.insert(slot.id, slot);
    }
    for (const CourtOut &court : ref().watch(courtsListProvider).valueOr(QList<CourtOut>())) {
      list.courtNames.insert(court.id, court.name);
    }
    // Comes after the loop over the courts, because it copies the names gathered there.
    FixturePreviewInput fixture{.bracket = drawn,
                                .courtNames = list.courtNames,
                                .courtSlots = slotList,
                                .registrations = {},
                                .tournament = tournament,
                                .busy = busy};
    // Only while there are no matches does the fixture need who registered.
    if (matchList && matchList->isEmpty()) {
      fixture.registrations = ref()
                                  .watch(tournamentRegistrationsProvider(tournamentId_))
                                  .valueOr(QList<TournamentRegistrationOut>());
    }
    // Gets the whole async value, not only the list, so the section can tell loading and failure
    // from having no matches.
    matches_->update(matches, fixture, list);
  });
  // Groups and tables are watched here only when the kind and status have such a section, so the
  // others do not ask for them in this pass.
  if (present.contains(TournamentSection::groups)) {
    renderSection(groups_, [&] {
      groups_->update(ref().watch(tournamentGroupsProvider(tournamentId_)),
                      GroupWindow::listFromSettings(tournament.settings), busy);
    });
  }
  if (present.contains(TournamentSection::leagueStandings)) {
    renderSection(league_, [&] {
      league_->update(ref().watch(tournamentLeagueStandingsProvider(tournamentId_)));
    });
  }
  if (present.contains(TournamentSection::americanoStandings)) {
    renderSection(americano_, [&] {
      americano_->update(ref().watch(tournamentAmericanoStandingsProvider(tournamentId_)));
    });
  }
  // Takes the undigested value, as `drawn` alone could not tell a bracket that failed to load from
  // one not drawn yet.
  if (present.contains(TournamentSection::bracket)) {
    renderSection(bracket_,
                  [&] { bracket_->update(bracket, isTournamentClosed(tournament.status)); });
  }
}

// Reached from the app bar and from the hero, so the check for a loaded tournament stands here and
// not in each caller.
void TournamentDetailScreen::openTvSheet() {
  if (!tournament_) {
    return;
  }
  // Club, id and name are copied as the sheet is asked for, so a render that replaces tournament_
  // meanwhile does not change them.
  askThen(
      this, tvSheet_,
      [clubId = ref().read(selectedClubIdProvider).value_or(QString()), id = tournamentId_,
       name = tournament_->name](QWidget *anchor) {
        return showTournamentShareTvSheet(anchor, clubId, id, name);
      },
      // The sheet hands nothing back.
      [] {}, [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

void TournamentDetailScreen::openAgenda() {
  Router::of(this).go(routes::tournamentAgenda(tournamentId_));
}

// Opens the tournament by sending back its own data with the status "open". Like the other writes
// here, it collects all it needs first, starts the action and asks for a render at once.
void TournamentDetailScreen::publish(const TournamentOut &tournament) {
  const auto repository = ref().read(tournamentsRepositoryProvider);
  const QString clubId = ref().read(selectedClubIdProvider).value_or(QString());
  // The effects hold the container weakly, so a write in progress does not keep it alive.
  const WeakContainer container(ref().container());
  // Made before the action starts: the argument refers to tournament_, which a later render may
  // replace or clear.
  const TournamentUpdateInput change = publishedCopy(tournament);
  // The request captures copies and not the screen, so it needs nothing from the page while it
  // runs; only the callbacks for the outcome use `this`.
  runLastingAction(
      this, busy_,
      [repository, clubId, id = tournamentId_, change] {
        return repository->updateTournament(clubId, id, change);
      },
      tournamentChangeEffects(container),
      // The badge turning "Abierto" says it went through.
      [this](const TournamentOut &) { scheduleRender(); },
      [this](const ActionFailure &failure) {
        // A failed request does not prove that nothing changed, so the text is chosen with
        // tournamentWriteMayHaveBeenTaken, which covers a write the service may have carried out.
        showSnackBar(this, writeFailureText(failure, tournamentWriteMayHaveBeenTaken));
        scheduleRender();
      });
  // The sections get the busy flag only through a render, so one is requested now and another when
  // the action ends.
  scheduleRender();
}

// Asks first, then has the service schedule the tournament. `regroup` changes only the question
// and the final message; the request is the same in both cases.
void TournamentDetailScreen::buildGroups(bool regroup) {
  const auto repository = ref().read(tournamentsRepositoryProvider);
  const QString clubId = ref().read(selectedClubIdProvider).value_or(QString());
  const WeakContainer container(ref().container());
  const QString id = tournamentId_;
  // The groups are among the reloaded data because this write creates or replaces them, along with
  // the list, the matches and the agenda.
  askThenAct(
      this, busy_, [regroup](QWidget *anchor) { return askToBuildGroups(anchor, regroup); },
      [repository, clubId, id] { return repository->scheduleTournament(clubId, id); },
      tournamentWriteEffects<QList<TournamentMatchOut>>(
          container, id, {.list = true, .matches = true, .agenda = true, .groups = true}),
      [this, regroup](const QList<TournamentMatchOut> &) {
        showSnackBar(this, regroup ? QStringLiteral("Grupos rearmados. Revisá la agenda: los "
                                                    "partidos nuevos toman los turnos etiquetados "
                                                    "que ya existían.")
                                   : QStringLiteral("Grupos armados. Ahora podés programar los "
                                                    "partidos en la agenda."));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, writeFailureText(failure, tournamentWriteMayHaveBeenTaken));
        scheduleRender();
      });
  scheduleRender();
}

// Sends the same request as buildGroups, but without a question and without reloading the groups.
void TournamentDetailScreen::generateMatches() {
  const auto repository = ref().read(tournamentsRepositoryProvider);
  const QString clubId = ref().read(selectedClubIdProvider).value_or(QString());
  const WeakContainer container(ref().container());
  const QString id = tournamentId_;
  runLastingAction(
      this, busy_, [repository, clubId, id] { return repository->scheduleTournament(clubId, id); },
      tournamentWriteEffects<QList<TournamentMatchOut>>(
          container, id, {.list = true, .matches = true, .agenda = true}),
      [this](const QList<TournamentMatchOut> &) {
        // The message appears as soon as the write succeeds; the rows themselves come with the
        // reloaded matches.
        showSnackBar(this, QStringLiteral("Partidos generados"));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, writeFailureText(failure, tournamentWriteMayHaveBeenTaken));
        scheduleRender();
      });
  scheduleRender();
}

// Has the service clear the matches it will build again and free their slots. It cannot be undone,
// so it goes through a destructive confirmation before anything is sent.
void TournamentDetailScreen::reschedule() {
  const auto repository = ref().read(tournamentsRepositoryProvider);
  const QString clubId = ref().read(selectedClubIdProvider).value_or(QString());
  const WeakContainer container(ref().container());
  const QString id = tournamentId_;
  askThenAct(
      this, busy_,
      [](QWidget *anchor) {
        return confirmDestructive(
            anchor, QStringLiteral("¿Reconfigurar los partidos?"),
            QStringLiteral("Se borran los partidos que el torneo vuelve a armar y se liberan las "
                           "franjas de la agenda que queden sin partido. No se puede deshacer."),
            QStringLiteral("Reconfigurar"));
      },
      [repository, clubId, id] { return repository->reschedule(clubId, id); },
      // Matches went and slots were freed: every part of the page that shows them reloads.
      tournamentWriteEffects<QJsonObject>(
          container, id,
          {.matches = true, .agenda = true, .groups = true, .bracket = true, .standings = true}),
      [this](const QJsonObject &answer) {
        // The counts go through QVariant because QJsonValue::toString() gives an empty text for a
        // number. An answer with 12 and 3 reads "12 partidos eliminados, 3 franjas liberadas"; a
        // missing key leaves its place blank.
        showSnackBar(
            this, QStringLiteral("Reconfigurado: %1 partidos eliminados, %2 franjas "
                                 "liberadas")
                      .arg(answer.value(QStringLiteral("removed_matches")).toVariant().toString(),
                           answer.value(QStringLiteral("freed_slots")).toVariant().toString()));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, writeFailureText(failure, tournamentWriteMayHaveBeenTaken));
        scheduleRender();
      });
  scheduleRender();
}

// Creates the playoff from the groups without asking first. It reloads just the matches and the
// bracket, the two things it adds to.
void TournamentDetailScreen::generatePlayoff() {
  const auto repository = ref().read(tournamentsRepositoryProvider);
  const QString clubId = ref().read(selectedClubIdProvider).value_or(QString());
  const WeakContainer container(ref().container());
  const QString id = tournamentId_;
  runLastingAction(
      this, busy_, [repository, clubId, id] { return repository->generatePlayoff(clubId, id); },
      tournamentWriteEffects<QList<TournamentMatchOut>>(container, id,
                                                        {.matches = true, .bracket = true}),
      // The new bracket under the groups says it went through.
      [this](const QList<TournamentMatchOut> &) { scheduleRender(); },
      [this](const ActionFailure &failure) {
        // Failure is the one outcome that needs a message here, as it leaves nothing new to see on
        // the page.
        showSnackBar(this, writeFailureText(failure, tournamentWriteMayHaveBeenTaken));
        scheduleRender();
      });
  scheduleRender();
}

// Goes from a bracket slot to the full match behind it, which the result sheet needs. The slot
// carries just the id, so the match is looked up in the loaded list; if the list is not there or
// lacks that id, the tap does nothing.
void TournamentDetailScreen::openBracketMatch(const BracketSlotOut &slot) {
  // Read rather than watched, because this answers a tap and is not part of a render. The value
  // stays in a local since `list` points into it.
  const AsyncValue<QList<TournamentMatchOut>> matches =
      ref().read(tournamentMatchesProvider(tournamentId_));
  const QList<TournamentMatchOut> *list = matches.valueOrNull();
  if (!list || !slot.tournamentMatchId) {
    return;
  }
  const auto found = std::find_if(list->begin(), list->end(), [&](const TournamentMatchOut &match) {
    return match.id == *slot.tournamentMatchId;
  });
  if (found != list->end()) {
    openResultSheet(*found);
  }
}

// Common end of the taps on a row of the list and on a bracket match. Both checks come before the
// sheet opens: it needs the tournament, and a result needs two pairs.
void TournamentDetailScreen::openResultSheet(const TournamentMatchOut &match) {
  if (!tournament_) {
    return;
  }
  // Matches can exist before their pairs are known, so the person gets a reason instead of a tap
  // without effect.
  if (!match.pairAId || !match.pairBId) {
    showSnackBar(this, QStringLiteral("Este partido todavía no tiene las dos parejas asignadas"));
    return;
  }
  // Holds copies of the match and the tournament, so the sheet does not depend on lists that may
  // reload while it is open.
  const MatchResultRequest request{.clubId = ref().read(selectedClubIdProvider).value_or(QString()),
                                   .tournamentId = tournamentId_,
                                   .match = match,
                                   .tournament = *tournament_};
  // The answer has three cases: nothing, false and true. Only true means a result was saved, so
  // closing the sheet shows no message.
  askThen(
      this, resultSheet_,
      [request](QWidget *anchor) { return showMatchResultSheet(anchor, request); },
      [this](const std::optional<bool> &saved) {
        // The sheet already refreshed what the result changes.
        if (saved && *saved) {
          showSnackBar(this, QStringLiteral("Resultado guardado"));
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

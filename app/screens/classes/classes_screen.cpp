/*
 * Runs the classes page: a bar of five tabs over a stack of pages, where the tab index picks the
 * page, what render() watches and what a reload invalidates. Tabs report clicks through callbacks;
 * the screen then opens a route or writes through the classes repository. A successful write
 * invalidates the providers it touches, and the next render passes their values to the shown tab.
 * Writes need a selected club and return silently without one. Busy flags, one per slot or coach
 * and one for each other kind of action, track what is running.
 */
#include "screens/classes/classes_screen.h"

#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/ui/ask_then_act.h"
#include "providers/classes_providers.h"
#include "providers/club_providers.h"
#include "providers/court_providers.h"
#include "providers/player_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/classes/class_list_texts.h"
#include "screens/classes/class_templates_tab.h"
#include "screens/classes/class_types_tab.h"
#include "screens/classes/classes_routes.h"
#include "screens/classes/classes_write_effects.h"
#include "screens/classes/coach_search_sheet.h"
#include "screens/classes/coaches_tab.h"
#include "screens/classes/plans_tab.h"
#include "screens/classes/upcoming_tab.h"
#include "screens/settings/settings_routes.h"
#include "widgets/app_bar.h"
#include "widgets/confirm_destructive.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The order must follow the Tab enum, because the index of a title in the bar is compared with
// those constants.
const QStringList tabTitles{QStringLiteral("Próximas"), QStringLiteral("Tipos"),
                            QStringLiteral("Horarios"), QStringLiteral("Profesores"),
                            QStringLiteral("Mensuales")};

// Gives an empty list when there is no value yet, so a tab can be drawn before its secondary data
// has arrived.
template <class T> QList<T> listOrEmpty(const AsyncValue<QList<T>> &value) {
  const QList<T> *list = value.valueOrNull();
  return list ? *list : QList<T>();
}

// Uses find() rather than operator[], so that asking about a key does not add a flag for it.
bool busyIn(const std::map<QString, ActionBusy> &flags, const QString &key) {
  const auto found = flags.find(key);
  return found != flags.end() && found->second.isBusy();
}

} // namespace

ClassesScreen::ClassesScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("classesScreen"));
  // F5 takes the place of pulling the list down: it reloads the tab shown behind what it shows.
  // Each tab scrolls on its own, under the one bar of tabs.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::detail,
                            .name = QStringLiteral("classes"),
                            .title = QStringLiteral("Clases"),
                            .watches = [this](WidgetRef &) { reloadShownTab(); },
                            .scrolls = false});
  page_->appBar()->addAction(QStringLiteral("people"), QStringLiteral("Alumnos"),
                             QStringLiteral("studentsButton"),
                             [this] { open(routes::classStudents()); });

  tabs_ = new QTabBar();
  tabs_->setObjectName(QStringLiteral("classesTabBar"));
  tabs_->setAccessibleName(QStringLiteral("Secciones de clases"));
  tabs_->setUsesScrollButtons(true);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  tabs_->setDocumentMode(true);
  for (const QString &title : tabTitles) {
    tabs_->addTab(title);
  }

  pages_ = new QStackedWidget();
  pages_->setObjectName(QStringLiteral("classesTabPages"));
  upcoming_ =
      new UpcomingTab([this](const QString &sessionId) { open(routes::classSession(sessionId)); },
                      [this] { ref().invalidate(upcomingClassSessionsProvider); });
  types_ = new ClassTypesTab([this](const QString &typeId) { open(routes::classType(typeId)); },
                             [this] { open(routes::newClassType()); },
                             [this] { ref().invalidate(classTypesProvider); });
  templates_ =
      new ClassTemplatesTab([this](const ClassSlotTemplateOut &slot) { switchTemplate(slot); },
                            [this](const ClassSlotTemplateOut &slot) { deleteTemplate(slot); },
                            [this] { open(routes::newClassTemplate()); },
                            [this] {
                              // The templates tab is drawn from three providers and any of them
                              // may have failed, so a retry asks for all three again.
                              ref().invalidate(classTemplatesProvider);
                              ref().invalidate(classTypesProvider);
                              ref().invalidate(courtsListProvider);
                            });
  coaches_ = new CoachesTab([this](const ClubCoachOut &coach) { removeCoach(coach); },
                            [this] { addCoach(); });
  plans_ = new PlansTab([this](const QString &planId) { open(routes::classPlan(planId)); },
                        [this] { open(routes::newClassPlan()); },
                        [this] { ref().invalidate(classMembershipPlansProvider); },
                        [this] { savePolicy(); });
  // Stacked in the order of the Tab enum, since the tab bar's index is used as the page's index.
  for (QWidget *tab : QList<QWidget *>{upcoming_, types_, templates_, coaches_, plans_}) {
    pages_->addWidget(tab);
  }
  // Connected after the tabs and pages are in place: QTabBar already emits currentChanged when its
  // first tab is added, at which point pages_ is not yet set. The render is needed on each switch
  // because render() only updates the shown tab.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    pages_->setCurrentIndex(index);
    scheduleRender();
  });

  QVBoxLayout *column = page_->column();
  column->setSpacing(0);
  column->addWidget(tabs_);
  column->addWidget(pages_, 1);
}

// Watches only the providers of the current tab, so the data of the others is not asked for here
// until they are opened.
void ClassesScreen::render() {
  switch (tabs_->currentIndex()) {
  case upcomingIndex: {
    const auto sessions = ref().watch(upcomingClassSessionsProvider);
    page_->showSections(sessions.isLoading());
    upcoming_->update(sessions);
    break;
  }
  case typesIndex: {
    const auto types = ref().watch(classTypesProvider);
    page_->showSections(types.isLoading());
    types_->update(types);
    break;
  }
  case templatesIndex: {
    const auto templates = ref().watch(classTemplatesProvider);
    const auto types = ref().watch(classTypesProvider);
    const auto courts = ref().watch(courtsListProvider);
    // Only the templates count as loading. Types and courts that are still missing go in as empty
    // lists, and a later render fills them in.
    page_->showSections(templates.isLoading());
    templates_->update(templates, listOrEmpty(types), listOrEmpty(courts));
    break;
  }
  case coachesIndex: {
    const auto coaches = ref().watch(clubCoachesProvider);
    page_->showSections(true);
    coaches_->update(coaches);
    break;
  }
  case plansIndex: {
    const auto plans = ref().watch(classMembershipPlansProvider);
    page_->showSections(plans.isLoading());
    // The busy flag goes along with the data, so the tab can tell when a policy save is running.
    plans_->update(plans, ref().watch(clubDetailProvider), savingPolicy_.isBusy());
    break;
  }
  default:
    break;
  }
}

// Invalidates only the main data of the shown tab. On the templates tab, types and courts are left
// as they are, unlike in that tab's own retry.
void ClassesScreen::reloadShownTab() {
  switch (tabs_->currentIndex()) {
  case upcomingIndex:
    ref().invalidate(upcomingClassSessionsProvider);
    break;
  case typesIndex:
    ref().invalidate(classTypesProvider);
    break;
  case templatesIndex:
    ref().invalidate(classTemplatesProvider);
    break;
  case plansIndex:
    ref().invalidate(classMembershipPlansProvider);
    plans_->refillUntouched();
    ref().invalidate(clubDetailProvider);
    break;
  default:
    // The coaches are asked for again only after an add or a remove.
    break;
  }
}

// All navigation from this screen shares opening_, so rows, floating buttons and the students
// button count as one action. The router is looked up beforehand and captured, and the result of
// the push is ignored.
void ClassesScreen::open(const QString &location) {
  Router *router = &Router::of(this);
  runAction(
      this, opening_, [router, location] { return router->push(location); },
      [](const QVariant &) {},
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

// Renders after the message so that the shown tab is drawn again from the providers and the busy
// flags as they stand after the failure.
void ClassesScreen::tellFailure(const ActionFailure &failure) {
  showSnackBar(this, writeFailureText(failure, classWriteMayHaveBeenTaken));
  scheduleRender();
}

// Sends the opposite of the state in the slot it was given: an active slot is saved with active =
// false. Success also reloads the upcoming sessions, not just the templates.
void ClassesScreen::switchTemplate(const ClassSlotTemplateOut &slot) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(classesRepositoryProvider);
  const WeakContainer container(ref().container());
  // operator[] creates the flag on first use. Switching and deleting the same slot share one flag,
  // while different slots can be written at the same time.
  runLastingAction(
      this, templateBusy_[slot.id],
      [repository, clubId = *clubId, id = slot.id, active = !slot.active] {
        return repository->updateTemplate(clubId, id, active);
      },
      reloadEffects<ClassSlotTemplateOut>(container, classTemplatesProvider,
                                          upcomingClassSessionsProvider),
      [this](const ClassSlotTemplateOut &) { scheduleRender(); },
      [this](const ActionFailure &failure) { tellFailure(failure); });
}

// Asks for confirmation first and writes only after it. The club, the slot's id and the repository
// are copied into the action, so it does not depend on the slot reference, which may be gone once
// the dialog closes.
void ClassesScreen::deleteTemplate(const ClassSlotTemplateOut &slot) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(classesRepositoryProvider);
  const WeakContainer container(ref().container());
  askThenAct(
      this, templateBusy_[slot.id],
      [](QWidget *anchor) {
        return confirmDestructive(anchor, QStringLiteral("Eliminar horario"),
                                  QStringLiteral("Si hay clases reservadas, no se podrá eliminar."),
                                  QStringLiteral("Eliminar"));
      },
      [repository, clubId = *clubId, id = slot.id]() -> QCoro::Task<bool> {
        // The captures live in the lambda object, not in the coroutine's frame. They are read
        // before the co_await; reading one after it would need the lambda to be still alive.
        QCoro::Task<> deleting = repository->deleteTemplate(clubId, id);
        co_await std::move(deleting);
        // The repository call yields no value, so true stands for success and gives
        // reloadEffects<bool> and the success callback their argument.
        co_return true;
      },
      reloadEffects<bool>(container, classTemplatesProvider, upcomingClassSessionsProvider),
      [this](bool) { scheduleRender(); },
      [this](const ActionFailure &failure) { tellFailure(failure); });
}

// Reads the hours from the plans tab's field, so it goes on only while that tab shows the club's
// policy. Unreadable input ends in a message, with nothing sent and no busy flag set.
void ClassesScreen::savePolicy() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || !plans_->showsClubPolicy()) {
    return;
  }
  const std::optional<int> hours = parseCancellationHours(plans_->hoursField()->text());
  // Tests whether there is a value, not the number itself, so 0 hours passes and is saved.
  if (!hours) {
    showSnackBar(this, QStringLiteral("Ingresá un valor entre 0 y 168"));
    return;
  }
  const auto repository = ref().read(classesRepositoryProvider);
  runLastingAction(
      this, savingPolicy_,
      [repository, clubId = *clubId, hours = *hours] {
        return answeredTrue(repository->updateCancellationHours(clubId, hours));
      },
      reloadEffects<bool>(WeakContainer(ref().container()), clubDetailProvider),
      [this](bool) {
        showSnackBar(this, QStringLiteral("Política actualizada"));
        scheduleRender();
      },
      [this](const ActionFailure &failure) { tellFailure(failure); });
  // Renders right after the start so that the plans tab gets the busy flag at once; the success
  // and failure callbacks render again when the save is over.
  scheduleRender();
}

// The picker's answer becomes the userId parameter of the write. One flag covers the whole action,
// because the user is not known until the picker closes and so cannot serve as a key.
void ClassesScreen::addCoach() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto players = ref().read(playersRepositoryProvider);
  const auto repository = ref().read(classesRepositoryProvider);
  const WeakContainer container(ref().container());
  askThenAct(
      this, addingCoach_, [players](QWidget *anchor) { return pickCoachUser(anchor, players); },
      [repository, clubId = *clubId](QString userId) -> QCoro::Task<bool> {
        // userId is a by-value parameter, so it is kept in the coroutine's frame, unlike the
        // captured club and repository.
        QCoro::Task<> adding = repository->addClubCoach(clubId, userId);
        co_await std::move(adding);
        co_return true;
      },
      reloadEffects<bool>(container, clubCoachesProvider), [this](bool) { scheduleRender(); },
      [this](const ActionFailure &failure) { tellFailure(failure); });
}

void ClassesScreen::removeCoach(const ClubCoachOut &coach) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // Stops before the dialog is built when a removal of the same coach is already running; other
  // coaches are not held back.
  if (!clubId || busyIn(coachBusy_, coach.userId)) {
    return;
  }
  const auto repository = ref().read(classesRepositoryProvider);
  const WeakContainer container(ref().container());
  // Built before the dialog opens and captured by value, so it does not rely on the coach
  // reference. A coach without a display name is asked about as "¿Sacar a Profesor del plantel?".
  const QString message = QStringLiteral("¿Sacar a ") +
                          coach.displayName.value_or(QStringLiteral("Profesor")) +
                          QStringLiteral(" del plantel?");
  askThenAct(
      this, coachBusy_[coach.userId],
      [message](QWidget *anchor) {
        return confirmDestructive(anchor, QStringLiteral("Quitar profesor"), message,
                                  QStringLiteral("Quitar"));
      },
      [repository, clubId = *clubId, userId = coach.userId]() -> QCoro::Task<bool> {
        QCoro::Task<> removing = repository->removeClubCoach(clubId, userId);
        co_await std::move(removing);
        co_return true;
      },
      reloadEffects<bool>(container, clubCoachesProvider), [this](bool) { scheduleRender(); },
      [this](const ActionFailure &failure) { tellFailure(failure); });
}

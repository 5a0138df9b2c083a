# Runs the source checks over small trees, each with one planted file, and fails unless every
# planted violation is caught and every clean tree passes.
#   cmake -DPERL=... -DSCRIPTS=... -DMAP=... -DWORK=... -P planted_violations.cmake

set(failures "")

# plant(<case> <layers|shapes|waits|faces|frames|captures|numbers|effects|words> <pass|fail> <file>
#       <content>
#       [<expected text>])
function(plant name check outcome file content)
  set(expected "${ARGV5}")
  set(tree "${WORK}/${name}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${file}" "${content}")
  if(check STREQUAL "layers")
    set(command "${PERL}" "${SCRIPTS}/check-layers" "${MAP}" "${tree}")
  elseif(check STREQUAL "faces")
    set(command "${PERL}" "${SCRIPTS}/check-screen-faces" "${tree}")
  elseif(check STREQUAL "frames")
    # The reads by hand are of operations the panel's own providers fetch.
    set(command "${PERL}" "${SCRIPTS}/check-page-frames" --providers "${SCRIPTS}/../app/providers"
      "${tree}")
  elseif(check STREQUAL "words")
    set(command "${PERL}" "${SCRIPTS}/check-failure-words" "${tree}")
  elseif(check STREQUAL "numbers")
    set(command "${PERL}" "${SCRIPTS}/check-typed-numbers" "${tree}")
  elseif(check STREQUAL "effects")
    set(command "${PERL}" "${SCRIPTS}/check-write-effects" "${tree}")
  elseif(check STREQUAL "captures")
    set(command "${PERL}" "${SCRIPTS}/check-container-captures" "${tree}")
  elseif(check STREQUAL "waits")
    set(command "${PERL}" "${SCRIPTS}/check-test-waits" --skip "${tree}/win_host" "${tree}")
  else()
    set(command "${PERL}" "${SCRIPTS}/check-coroutine-shapes" "${tree}")
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(outcome STREQUAL "pass" AND NOT result EQUAL 0)
    list(APPEND failures "${name}: a clean tree failed:\n${output}")
  elseif(outcome STREQUAL "fail" AND result EQUAL 0)
    list(APPEND failures "${name}: the planted violation passed")
  elseif(outcome STREQUAL "fail" AND NOT output MATCHES "${expected}")
    list(APPEND failures "${name}: no \"${expected}\" in:\n${output}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# The layer walls.
plant(kit_sees_core_and_models layers pass widgets/kit_button.cpp [=[
#include "widgets/kit_button.h"
#include "core/theme/app_theme.h"
#include "models/club_records.h"
]=])
plant(kit_includes_repository layers fail widgets/kit_button.cpp [=[
#include "repositories/clubs_repository.h"
]=] "widgets may not include \"repositories/clubs_repository.h\"")
plant(foundation_includes_widgets_core layers fail core/state/provider_thing.cpp [=[
#include "core/ui/screen.h"
]=] "core/state may not include \"core/ui/screen.h\"")
# The climbing includes are put together here, so that this file does not hold one itself.
set(up "..")
plant(screen_climbs_to_repository layers fail screens/auth/login_thing.cpp
  "#include \"${up}/${up}/repositories/auth_repository.h\"\n" "by climbing out of its folder")
plant(screen_climbs_to_sibling layers fail screens/auth/login_thing.cpp
  "#include \"${up}/shell/main_shell.h\"\n" "by climbing out of its folder")
plant(screen_uses_network layers fail screens/shell/report_thing.cpp [=[
#include <QObject>
void send() { QNetworkAccessManager manager; }
]=] "uses HTTP")
plant(kit_includes_http_client layers fail widgets/upload_thing.cpp [=[
#include "core/http/http_client.h"
]=] "uses HTTP")
plant(screen_reads_client_provider layers fail screens/shell/report_thing.cpp [=[
auto client = container.read(authedHttpClientProvider);
]=] "uses HTTP")

# The wall between the areas of the screens.
plant(area_through_routes_and_common layers pass screens/bookings/widgets/hub_thing.cpp [=[
#include "screens/bookings/bookings_hub_screen.h"
#include "screens/common/court_time.h"
#include "screens/fiscal/fiscal_routes.h"
#include "screens/route_building.h"
]=])
plant(root_puts_areas_together layers pass screens/app_thing.cpp [=[
#include "screens/shell/main_shell.h"
#include "screens/today/today_screen.h"
]=])
plant(area_includes_inside_of_another layers fail screens/today/walk_in_thing.cpp [=[
#include "screens/tabs/tabs_routes.h"
#include "screens/tabs/add_consumo_sheet.h"
]=] "walk_in_thing.cpp:2: area today may not include \"screens/tabs/add_consumo_sheet.h\"")
plant(area_includes_routes_of_wrong_area layers fail screens/pricing/price_thing.cpp [=[
#include "screens/courts/pricing_routes.h"
]=] "area pricing may not include \"screens/courts/pricing_routes.h\"")
plant(shared_piece_includes_area layers fail screens/common/shared_thing.cpp [=[
#include "screens/shell/shell_routes.h"
]=] "screens/common may not include \"screens/shell/shell_routes.h\"")

# The coroutine shapes.
plant(named_before_the_wait shapes pass thing.cpp [=[
QCoro::Task<> run(std::shared_ptr<Pending> pending) {
  Pending::Awaiter joined{pending};
  const QString path = QStringLiteral("/x");
  QCoro::Task<> dialog = showDialog(anchor, [](DialogShell &) {});
  // co_await Pending::Awaiter{pending}; in a comment is no code
  const char *text = "co_await Awaiter{x}";
  if (co_await std::move(dialog)) {
    call(QStringLiteral("after the wait"), [] {});
  }
  co_await client->get(path, items[0]);
  co_return co_await joined;
}
]=])
plant(braced_awaiter shapes fail thing.cpp [=[
QCoro::Task<int> run(std::shared_ptr<Pending> pending) {
  co_return co_await Pending::Awaiter{pending};
}
]=] "a braced temporary is awaited")
plant(string_literal_in_await shapes fail thing.cpp [=[
QCoro::Task<> run(HttpClient &client) {
  co_await client.get(
      QStringLiteral("/support"));
}
]=] "thing.cpp:2: QStringLiteral inside the awaited expression")
plant(lambda_in_await shapes fail thing.cpp [=[
QCoro::Task<> run(QWidget *anchor) {
  co_await showDialog(anchor, [](DialogShell &dialog) { dialog.setTitle(title); });
}
]=] "a lambda inside the awaited expression")

# The tests' waits.
plant(test_with_scaled_waits waits pass area/test_thing.cpp [=[
#include "support/test_waits.h"
// QTest::qWaitFor( and #include <QTest> in a comment are no code
void waits() { QTRY_VERIFY(done); (void)waitUntil([] { return true; }); }
]=])
plant(test_includes_qtest waits fail area/test_thing.cpp [=[
#include <QTest>
]=] "test_thing.cpp:1: includes <QTest> itself")
plant(test_includes_qttest_module waits fail area/test_thing.cpp [=[
#include "support/fake_service.h"
#include <QtTest/QtTest>
]=] "test_thing.cpp:2: includes <QtTest/QtTest> itself")
plant(test_waits_with_qt_bound waits fail area/test_thing.cpp [=[
bool ready() { return QTest::qWaitFor([] { return true; }, 1000); }
]=] "QTest::qWaitFor: wait with waitUntil")
plant(skipped_folder_may_include_qtest waits pass win_host/test_host.cpp [=[
#include <QTest>
]=])

# The screens' faces.
plant(screen_takes_its_faces_from_the_kit faces pass screens/today/walk_in_dialog.cpp [=[
// new CircularProgress() in a comment is no code
content_ = new AsyncContent(list, AsyncContent::Size::section, faces, this);
faces.failure = {QStringLiteral("wifi_off"), QStringLiteral("No se pudo cargar."), {}, {}};
emptyCard_ = new EmptyStateCard(QStringLiteral("inbox"), QStringLiteral("No hay nada"),
                                QString(), nullptr, this);
progress_ = new CircularProgress();
]=])
plant(screen_builds_a_loading_ring faces fail screens/tabs/thing_sheet.cpp [=[
void build() {
  progress_ = new CircularProgress();
}
]=] "thing_sheet.cpp:2: a loading ring built by hand")
plant(screen_builds_a_progress_bar faces fail screens/courts/thing_screen.cpp [=[
bar_ = new QProgressBar(this);
]=] "thing_screen.cpp:1: a progress bar built by hand")
plant(screen_builds_a_failure_card faces fail screens/courts/thing_screen.cpp [=[
errorCard_ = new EmptyStateCard(QStringLiteral("cloud_off"),
                                QStringLiteral("Falló"), QString(), retry, this);
]=] "thing_screen.cpp:1: a failure card built by hand")
plant(screen_builds_a_failure_label faces fail screens/today/thing_section.cpp [=[
auto *failed = new QLabel(QStringLiteral("No se pudieron cargar las cuentas."), this);
]=] "thing_section.cpp:1: a failure label built by hand")
plant(screen_builds_a_failure_banner faces fail screens/stats/thing_screen.cpp [=[
notice_ = new Banner(
    Banner::Content{.tone = Banner::Tone::warning,
                    .iconName = QStringLiteral("cloud_off"),
                    .title = QStringLiteral("No se pudieron actualizar las cifras")});
]=] "thing_screen.cpp:1: a failure banner built by hand")
plant(screen_draws_a_failure_icon faces fail screens/today/thing_panel.cpp [=[
row->addWidget(new IconLabel(QStringLiteral("wifi_off"), 18, hint, this));
]=] "thing_panel.cpp:1: a failure icon drawn by hand")
plant(screen_says_a_refresh_failed_through_the_kit faces pass screens/stats/thing_screen.cpp [=[
notice_ = new StaleNotice(QStringLiteral("thingStaleRetryButton"));
banner_ = new Banner(Banner::Content{.tone = Banner::Tone::success, .iconName = QStringLiteral("mail")});
]=])
plant(allowed_ring_only_where_named faces fail screens/today/walk_in_dialog_extra.cpp [=[
progress_ = new CircularProgress();
]=] "a loading ring built by hand")
# What the screens' lambdas keep across a wait.
plant(weak_container_and_values captures pass screens/tabs/thing.cpp [=[
// [container] and [this] in a comment are no code
void Thing::go() {
  const WeakContainer shared(ref().container());
  ProviderContainer &now = ref().container();
  now.invalidate(openTabsProvider);
  runAction(this, busy_, [shared, id = id_] { return shared.future(tabProvider(id)); },
            [this](const TabOut &tab) { show(tab); },
            [this](const ActionFailure &failure) { showError(failure.message); });
  askThen(this, asking_, [title = title_](QWidget *anchor) { return pick(anchor, title); },
          [this](bool picked) { chosen_ = picked; }, [](const ActionFailure &) {});
  const auto text = items_[index_];
}
]=])
plant(lambda_keeps_container_pointer captures fail screens/tabs/thing.cpp [=[
void Thing::go() {
  ProviderContainer *container = &ref().container();
  runAction(this, busy_, [container] { return reload(container); }, [] {},
            [](const ActionFailure &) {});
}
]=] "thing.cpp:3: a lambda captures the container \"container\"")
plant(lambda_keeps_container_reference captures fail screens/tabs/thing.cpp [=[
QCoro::Task<> later(ProviderContainer &container, Gate gate) {
  auto reload = [&container] { container.invalidate(openTabsProvider); };
}
]=] "thing.cpp:2: a lambda captures the container \"container\"")
plant(init_capture_of_container captures fail screens/tabs/thing.cpp [=[
auto start() {
  return [repository, container = &ref_.container()] { return save(repository, container); };
}
]=] "thing.cpp:2: a lambda captures the container")
plant(start_captures_the_widget captures fail screens/tabs/thing.cpp [=[
void Thing::go() {
  runAction(
      this, busy_,
      [this] { return repository_->save(draft()); },
      [this] { done(); }, [this](const ActionFailure &failure) { showError(failure.message); });
}
]=] "thing.cpp:2: the start of runAction captures the widget")
plant(request_after_question_captures_the_widget captures fail screens/tabs/thing.cpp [=[
void Thing::remove() {
  askThenAct(this, removing_, [](QWidget *anchor) { return confirm(anchor); },
             [this] { return repository_->remove(id_); }, [this] { done(); },
             [this](const ActionFailure &failure) { showError(failure.message); });
}
]=] "thing.cpp:2: the request of askThenAct captures the widget")

# How the screens read typed numbers.
plant(screen_reads_typed_numbers_through_the_helpers numbers pass screens/shop/thing_form.cpp [=[
const std::optional<qint64> cents = priceField_->cents();
const std::optional<int> stock = parseWholeNumber(stockField_->text());
const int chosen = dayBox_->value().toInt();
const double shown = animation_->currentValue().toDouble();
]=])
plant(screen_converts_a_fields_text numbers fail screens/event_halls/thing_form.cpp [=[
void Thing::read() {
  bool read = false;
  const int capacity = capacityField_->text().trimmed().toInt(&read);
}
]=] "thing_form.cpp:3: a number read from typed text by hand")
plant(screen_converts_typed_pesos numbers fail screens/settings/thing_rules.cpp [=[
qint64 depositCents(const Fields &fields) {
  bool ok = false;
  const qint64 pesos = fields.depositPesos.trimmed().toLongLong(&ok);
  return ok ? pesos * 100 : 0;
}
]=] "thing_rules.cpp:3: a number read from typed text by hand")
plant(screen_converts_a_typed_text numbers fail screens/tabs/thing_dialog.cpp [=[
const double amount = typed.toDouble(&ok);
]=] "thing_dialog.cpp:1: a number read from typed text by hand")

# The pages' frames.
plant(page_declared_on_the_kit frames pass screens/courts/thing_screen.cpp [=[
page_ = new Page(this, body(), ref(), PageSpec{.kind = PageKind::list});
// Not like this: new AppBar(title)
]=])
plant(own_layout_named_with_its_reason frames pass screens/today/today_screen.cpp [=[
auto *bar = new AppBar(QStringLiteral("Hoy"));
auto *scroll = new QScrollArea();
]=])
plant(page_watches_what_a_provider_holds frames pass screens/settings/thing_screen.cpp [=[
const auto config = ref().watch(clubFiscalConfigProvider);
runAction(this, saving_, [clubs, id, body] { return clubs->updateFiscalConfig(id, body); });
// Not like this: clubs->getFiscalConfig(id)
]=])
plant(page_reads_by_hand_what_a_provider_holds frames fail screens/settings/thing_screen.cpp [=[
int x = 0;
runAction(this, loading_, [clubs, id] { return clubs->getFiscalConfig(id); });
]=] "thing_screen.cpp:2: ClubsRepository::getFiscalConfig read by hand")
plant(read_by_hand_named_with_its_reason frames pass screens/shop/product_import_batches.cpp [=[
QCoro::Task<QList<ProductOut>> reading = repository->listProducts(clubId);
]=])
plant(page_builds_its_top_bar frames fail screens/courts/thing_screen.cpp [=[
auto *bar = new AppBar(QStringLiteral("Canchas"));
]=] "thing_screen.cpp:1: a top bar built by hand")
plant(page_builds_its_scroll frames fail screens/shop/thing_screen.cpp [=[
int x = 0;
auto *scroll = new QScrollArea();
]=] "thing_screen.cpp:2: a scroll area built by hand")
plant(page_caps_its_column frames fail screens/stats/thing_screen.cpp [=[
layout->addWidget(new ResponsivePage(page, 960));
]=] "thing_screen.cpp:1: a capped column built by hand")
plant(page_sets_its_back_arrow frames fail screens/settings/thing_screen.cpp [=[
bar->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"), name, goBack);
]=] "thing_screen.cpp:1: a back arrow set by hand")

# The writes' lasting effects.
plant(writes_with_lasting_effects effects pass screens/courts/thing_form.cpp [=[
// runAction(this, busy_, [r] { return r->saveCourt(d); }, ...) in a comment is no code
void ThingForm::save() {
  runLastingAction(
      this, saving_, [repository, draft] { return repository->saveCourt(draft); },
      reloadEffects<CourtOut>(WeakContainer(ref().container()), courtsListProvider),
      [this](const CourtOut &) { close(); },
      [this](const ActionFailure &failure) { showError(failure.message); });
  runAction(this, loading_, [repository] { return repository->getCourts(); },
            [this](const QList<CourtOut> &courts) { show(courts); },
            [this](const ActionFailure &failure) { showError(failure.message); });
  refresh_ = new RefreshAction(this, [this] { ref().invalidate(courtsListProvider); });
}
LastingEffects<bool> thingEffects(WeakContainer container) {
  return LastingEffects<bool>{.succeeded = [container](bool) { reload(container); },
                              .maybeTaken = readAgain(container, courtsListProvider)};
}
]=])
plant(write_without_lasting_effects effects fail screens/courts/thing_form.cpp [=[
void ThingForm::save() {
  runAction(
      this, saving_, [repository, draft] { return repository->saveCourt(draft); },
      [this](const CourtOut &) { close(); },
      [this](const ActionFailure &failure) { showError(failure.message); });
}
]=] "thing_form.cpp:2: ThingForm::save: the write saveCourt has no lasting effects")
plant(effects_silent_on_maybe_taken effects fail screens/courts/thing_form.cpp [=[
void ThingForm::remove() {
  askThenAct(
      this, removing_, [](QWidget *anchor) { return confirm(anchor); },
      [repository, id] { return repository->deleteCourt(id); },
      LastingEffects<CourtOut>{.succeeded = [container](const CourtOut &) { reload(container); }},
      [this](const CourtOut &) { close(); },
      [this](const ActionFailure &failure) { showError(failure.message); });
}
]=] "thing_form.cpp:5: ThingForm::remove: lasting effects that say nothing of a write that may")
plant(invalidation_in_a_widget_callback effects fail screens/courts/thing_form.cpp [=[
void ThingForm::save() {
  runLastingAction(
      this, saving_, [repository, draft] { return repository->saveCourt(draft); },
      courtsReloadEffects<CourtOut>(container),
      [this](const CourtOut &) {
        ref().invalidate(courtsListProvider);
        close();
      },
      [this](const ActionFailure &failure) { showError(failure.message); });
}
]=] "thing_form.cpp:2: ThingForm::save: runLastingAction invalidates shared data in a widget")
# How the screens word a failure.
plant(failure_shown_as_its_words words pass screens/courts/thing_screen.cpp [=[
[this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
content_->showFace(AsyncContent::Phase::error, failureWords(value.error()));
// Not like this: "Error: " + failure.message
]=])
plant(failure_labelled_by_hand words fail screens/shop/thing_screen.cpp [=[
void Thing::failed(const ActionFailure &failure) {
  showSnackBar(this, QStringLiteral("Error: ") + failure.message);
}
]=] "thing_screen.cpp:2: a failure labelled \"Error: \" by hand")
plant(failure_text_labelled_by_hand words fail widgets/thing_card.cpp [=[
label_->setText(QStringLiteral("Error: ") + extractErrorMessage(error));
]=] "thing_card.cpp:1: a failure labelled \"Error: \" by hand")

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "every planted violation was caught; the clean trees passed")

/*
 * Checks where the session and the selected club send a visitor, and how the router's notifier
 * keeps a club selected. The first part is a table: cases() pairs a session state and a club state
 * with one expected target per entry of locations, and redirect() puts each pair through
 * loadedClub and redirectLocation without touching the container. The other tests go through a
 * ProviderContainer rebuilt by init() for each run, with an in-memory storage behind the secure
 * store and both API addresses pointing at the fake service. They read the notifier and the
 * selected club from that container, so a change made through one provider is observed through
 * another.
 */
#include "core/state/state.h"
#include "providers/auth_controller.h"
#include "providers/club_providers.h"
#include "providers/http_client_providers.h"
#include "providers/router_providers.h"
#include "providers/secure_store_provider.h"
#include "providers/selected_club_provider.h"
#include "support/fake_service.h"
#include "support/in_memory_secure_storage.h"
#include "support/log_capture.h"
#include "support/service_json.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonObject>
#include <QSignalSpy>

#include <memory>
#include <stdexcept>

namespace {

// The order is part of the contract: every expected list in cases() is read by the same index.
// Adding an address here means adding a target at the same position in each case, or
// redirect_data() would index past the end of a list.
const QStringList locations{
    QStringLiteral("/"),           QStringLiteral("/boot"),
    QStringLiteral("/login"),      QStringLiteral("/register"),
    QStringLiteral("/onboarding"), QStringLiteral("/onboarding?club=1"),
    QStringLiteral("/today"),
};

// The user id is the one signedIn() gives the account, so the membership belongs to the user who
// is signed in.
ClubMemberOut role(const QString &name, const QString &clubId) {
  return ClubMemberOut{QStringLiteral("u-1"), clubId, name, QDateTime::currentDateTimeUtc()};
}

// Fills token, account and roles together. The "token without account" case builds its state by
// hand because a token with no user must still lead to sign-in.
AuthState signedIn(QList<ClubMemberOut> roles) {
  AuthState state;
  state.accessToken = QStringLiteral("token");
  state.user = UserOut{QStringLiteral("u-1"), QStringLiteral("ana@club.example"), true,
                       QDateTime::currentDateTimeUtc()};
  state.roles = std::move(roles);
  return state;
}

// Goes through ClubOut::fromJson rather than setting fields, so the onboarding flag reaches the
// rules the way a service answer would bring it.
ClubOut club(bool onboardingCompleted) {
  return ClubOut::fromJson(
      clubJson({{QStringLiteral("name"), QStringLiteral("Club Uno")},
                {QStringLiteral("onboarding_completed"), onboardingCompleted}}));
}

using Session = AsyncValue<AuthState>;
using ClubState = AsyncValue<std::optional<ClubOut>>;

std::exception_ptr failure() {
  return std::make_exception_ptr(std::runtime_error("sin conexión"));
}

struct Case {
  const char *name;
  Session session;
  ClubState club;
  // Where each of `locations` leads, in its order; "-" stays.
  QStringList expected;
};

// The club matters once a manager is signed in. With an unfinished club everything leads to
// "/onboarding?club=1", and only that address, at index 5, stays. With a finished club that same
// index leads to "/today", as does plain "/onboarding" at index 4. With no usable record both
// onboarding addresses stay, since nothing yet says which of the two situations applies.
QList<Case> cases() {
  // One manager session serves the club cases, so their rows differ in the club state alone. It is
  // also the earlier data attached to the failed session, which proves that old roles do not keep
  // anyone signed in.
  const Session manager = Session::data(signedIn({role(QStringLiteral("admin_club"), "c-1")}));
  const QString stay = QStringLiteral("-");
  const QString login = QStringLiteral("/login");
  const QString onboarding = QStringLiteral("/onboarding");
  const QString clubOnboarding = QStringLiteral("/onboarding?club=1");
  const QString today = QStringLiteral("/today");
  const ClubState noClub = ClubState::data(std::nullopt);
  return {
      {"loading", Session::loading(), noClub, {stay, stay, stay, stay, stay, stay, stay}},
      {"signed out",
       Session::data(AuthState{}),
       noClub,
       {login, login, stay, stay, login, login, login}},
      // A failed session counts as signed out, even with the data it had before.
      {"session failed",
       Session::failure(failure()).withPrevious(manager),
       noClub,
       {login, login, stay, stay, login, login, login}},
      {"token without account",
       Session::data(AuthState{QStringLiteral("token"), {}, {}}),
       noClub,
       {login, login, stay, stay, login, login, login}},
      {"signed in, no manageable club",
       Session::data(signedIn({role(QStringLiteral("coach"), QStringLiteral("c-1"))})),
       noClub,
       {onboarding, onboarding, onboarding, onboarding, stay, onboarding, onboarding}},
      {"manager, no club selected", manager, noClub, {stay, today, today, stay, stay, stay, stay}},
      {"manager, club loading",
       manager,
       ClubState::loading(),
       {stay, today, today, stay, stay, stay, stay}},
      // A reload after a save goes on with the record it had, so nothing jumps meanwhile.
      {"manager, club reloading",
       manager,
       ClubState::loading().withPrevious(ClubState::data(club(false))),
       {clubOnboarding, clubOnboarding, clubOnboarding, clubOnboarding, clubOnboarding, stay,
        clubOnboarding}},
      {"manager, completed club reloading",
       manager,
       ClubState::loading().withPrevious(ClubState::data(club(true))),
       {stay, today, today, stay, today, today, stay}},
      // A failed reload counts as no record, whatever it had before.
      {"manager, club reload failed",
       manager,
       ClubState::failure(failure()).withPrevious(ClubState::data(club(true))),
       {stay, today, today, stay, stay, stay, stay}},
      {"manager, club failed",
       manager,
       ClubState::failure(failure()),
       {stay, today, today, stay, stay, stay, stay}},
      {"manager, onboarding not completed",
       manager,
       ClubState::data(club(false)),
       {clubOnboarding, clubOnboarding, clubOnboarding, clubOnboarding, clubOnboarding, stay,
        clubOnboarding}},
      {"manager, onboarding completed",
       manager,
       ClubState::data(club(true)),
       {stay, today, today, stay, today, today, stay}},
  };
}

} // namespace

// QTest columns and QFETCH find their types through the metatype system. The macro specializes a
// Qt template, so it has to stand at global scope, outside the unnamed namespace that holds the
// aliases.
Q_DECLARE_METATYPE(Session)
Q_DECLARE_METATYPE(ClubState)

class TestRedirectRules : public QObject {
  Q_OBJECT

  FakeService fake_;
  // The tests keep their own handle on the storage that the SecureStore shares, so they can read
  // what was written or make it fail.
  std::shared_ptr<InMemorySecureStorage> storage_;
  std::unique_ptr<ProviderContainer> container_;

  std::shared_ptr<RouterNotifier> routerNotifier() {
    return container_->read(routerNotifierProvider);
  }
  // Reads the provider afresh on each call. QTRY_COMPARE depends on that, because it evaluates the
  // expression again until the value arrives.
  std::optional<QString> selected() { return container_->read(selectedClubIdProvider); }

private slots:
  void init() {
    // A new storage and container for each data row, so a club selected in one row cannot be found
    // by the next. The fake service is a plain member and lives on across rows.
    storage_ = std::make_shared<InMemorySecureStorage>();
    const QString address = fake_.url(QStringLiteral("/api"));
    container_ = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        secureStoreProvider.overrideWithValue(std::make_shared<SecureStore>(storage_)),
        authedApiBaseUrlProvider.overrideWithValue(address),
        unauthedApiBaseUrlProvider.overrideWithValue(address),
    });
  }
  void cleanup() {
    // The container goes first, so its providers are gone before the test gives up the storage
    // they write to.
    container_.reset();
    storage_.reset();
  }

  void redirect_data() {
    QTest::addColumn<Session>("session");
    QTest::addColumn<ClubState>("clubState");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("expected");
    // Crosses cases with locations, one row per pair. The row name joins both, for example "signed
    // out at /today", so a failure names the case and the address.
    for (const Case &entry : cases()) {
      for (qsizetype i = 0; i < locations.size(); ++i) {
        QTest::addRow("%s at %s", entry.name, qPrintable(locations[i]))
            << entry.session << entry.club << locations[i] << entry.expected[i];
      }
    }
  }
  void redirect() {
    QFETCH(Session, session);
    QFETCH(ClubState, clubState);
    QFETCH(QString, location);
    QFETCH(QString, expected);
    // An empty optional means that the visitor stays, which the table writes as "-". The two must
    // not be confused with a redirect to the same address.
    const std::optional<QString> next =
        redirectLocation(session, loadedClub(clubState), RouteState::parse(location));
    QCOMPARE(next.value_or(QStringLiteral("-")), expected);
  }

  void ensureClubSelected_data() {
    QTest::addColumn<QStringList>("roles");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Each entry is role:club. The coach role does not manage a club, so with nothing selected c-0
    // is skipped and c-1 is taken; c-2 is accepted as a selection because staff_recepcion does
    // manage.
    const QStringList mixed{QStringLiteral("coach:c-0"), QStringLiteral("admin_club:c-1"),
                            QStringLiteral("staff_recepcion:c-2")};
    QTest::newRow("none selected: the first manageable") << mixed << QString() << "c-1";
    QTest::newRow("one of the account's clubs stays") << mixed << "c-2"
                                                      << "c-2";
    QTest::newRow("another account's club is replaced") << mixed << "c-9"
                                                        << "c-1";
    QTest::newRow("tournament admin manages")
        << QStringList{QStringLiteral("tournament_admin:c-5")} << QString() << "c-5";
    QTest::newRow("no manageable club: nothing")
        << QStringList{QStringLiteral("coach:c-0")} << QString() << QString();
  }
  void ensureClubSelected() {
    QFETCH(QStringList, roles);
    QFETCH(QString, before);
    QFETCH(QString, after);
    // An empty "before" means no earlier selection, so select() is not called at all; selecting an
    // empty id would be a different starting state.
    if (!before.isEmpty()) {
      runTask(container_->notifier(selectedClubIdProvider).select(before));
    }
    QList<ClubMemberOut> members;
    for (const QString &entry : roles) {
      // section() splits at the first colon: "coach:c-0" gives the role "coach" and the club
      // "c-0".
      members << role(entry.section(QLatin1Char(':'), 0, 0), entry.section(QLatin1Char(':'), 1));
    }
    // The call returns no task to wait for, so the selection is polled. The storage is compared
    // straight after, which requires the id to be stored by the time the selection shows it.
    routerNotifier()->ensureClubSelected(signedIn(members));
    QTRY_COMPARE(selected().value_or(QString()), after);
    QCOMPARE(storage_->values.value(QStringLiteral("club_selected_club_id")), after);
  }

  // The selection runs in the background, where no caller could catch an error. A storage failure
  // must therefore end in the log and leave nothing selected.
  void failedSelectionIsLoggedNotThrown() {
    // Capturing starts before the call, so the message cannot slip out before anyone listens.
    LogCapture log;
    storage_->failing = true;
    routerNotifier()->ensureClubSelected(
        signedIn({role(QStringLiteral("admin_club"), QStringLiteral("c-1"))}));
    QTRY_VERIFY(
        !log.startingWith(QStringLiteral("[Router] no se pudo seleccionar el club")).isEmpty());
    QCOMPARE(selected(), std::nullopt);
  }

  void notifiesWhenTheSelectedClubChanges() {
    // Holding the shared pointer keeps the notifier alive while the spy is connected to it.
    const auto notifier = routerNotifier();
    QSignalSpy changed(notifier.get(), &RefreshListenable::changed);
    runTask(container_->notifier(selectedClubIdProvider).select(QStringLiteral("c-1")));
    // At least one signal is asked for, not exactly one, so extra notifications are allowed.
    QTRY_VERIFY(changed.count() >= 1);
  }

  void firstSubscriptionStartsTheRestore() {
    // Providers are created on first read. This check has to come before routerNotifier(),
    // otherwise it could not show that reading the notifier is what brings the auth controller to
    // life.
    QVERIFY(!container_->exists(authControllerProvider));
    routerNotifier();
    QVERIFY(container_->exists(authControllerProvider));
    // Nothing stored: the restore ends signed out, and the rule sends everyone to sign-in.
    QTRY_VERIFY(!container_->read(authControllerProvider).isLoading());
    // Asked after loading has ended, because a loading session redirects nobody and the result
    // would be empty.
    QCOMPARE(routerNotifier()->redirect(RouteState::parse(QStringLiteral("/today"))),
             std::optional<QString>(QStringLiteral("/login")));
  }
};

QTEST_MAIN(TestRedirectRules)
#include "test_redirect_rules.moc"

// The club's player search dialog in its three variants, against the fake service.
#include "core/http/build_http_client.h"
#include "repositories/matches_repository.h"
#include "screens/common/player_search_dialog.h"
#include "screens/common/player_search_panel.h"
#include "support/fake_service.h"
#include "support/find_child.h"
#include "support/task_runner.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/modal_overlay.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QToolButton>

#include <memory>

namespace {

// Each fake reply is registered under this path, and its `c1` must match the club id that open()
// puts in the request, or the search meets no reply.
const QString searchPath = QStringLiteral("/clubs/c1/players/search");

// An empty email leaves the key out altogether, so a player without one arrives as a missing field
// and not as an empty string.
QJsonObject player(const QString &id, const QString &name, const QString &email = QString()) {
  QJsonObject json{{"user_id", id}, {"display_name", name}};
  if (!email.isEmpty()) {
    json.insert("email", email);
  }
  return json;
}

// The order matters: shownIds() is compared with u1, u2, u3, and the tap test clicks row 1 and
// expects u2. Only u1 has an email, which the accessibility check reads from row 0.
const QJsonArray threePlayers{player("u1", "Ana Paz", "ana@example.com"), player("u2", "Andrés"),
                              player("u3", "Anabela")};

// Ids keep the order of the panel's results, so a comparison checks the order of the rows as well
// as who is in them.
QStringList shownIds(PlayerSearchPanel *panel) {
  QStringList ids;
  for (const PlayerSearchResult &result : panel->results()) {
    ids.append(result.userId);
  }
  return ids;
}

} // namespace

// QTest::addColumn and QFETCH carry the variant inside a QVariant, which needs this declaration;
// it has to stand outside any namespace and before the first use below.
Q_DECLARE_METATYPE(PlayerSearchVariant)

class TestPlayerSearchDialog : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;
  // Parent of the dialog and the place where open() looks for the panel.
  std::unique_ptr<QWidget> window_;
  // The answer of the search opened last: an empty optional once it is closed without a choice.
  std::unique_ptr<PendingTask<std::optional<PlayerSearchResult>>> dialog_;

  // Starts the dialog, keeps its task in `dialog_` and waits for the panel to turn up under
  // `window_`. Returns null if it never does, so callers check the result first. It takes the
  // first panel found, so one from an earlier call must be gone before it is called again.
  PlayerSearchPanel *open(PlayerSearchVariant variant, QSet<QString> excluded = {}) {
    const auto client = buildHttpClient(fake_->baseUrl(), QStringLiteral("tok"));
    PlayerSearchRequest request{std::make_shared<MatchesRepository>(client), QStringLiteral("c1"),
                                std::move(excluded), variant};
    dialog_ = std::make_unique<PendingTask<std::optional<PlayerSearchResult>>>(
        searchClubPlayer(window_.get(), std::move(request)));
    // The result of the wait can be dropped because this pointer stays null when the time runs
    // out.
    PlayerSearchPanel *panel = nullptr;
    (void)waitUntil([&] {
      panel = window_->findChild<PlayerSearchPanel *>();
      return panel != nullptr;
    });
    return panel;
  }

  // Keys go in one at a time after the text already there, so the panel sees each step: "an"
  // passes through "a", and a later "a" makes "ana".
  static void type(PlayerSearchPanel *panel, const QString &text) {
    QTest::keyClicks(panel->queryField(), text);
  }

private slots:
  // Qt Test calls this before each data row, so no row sees another's replies or requests. The
  // window has to be exposed before focus, geometry and mouse clicks can be relied on.
  void init() {
    fake_ = std::make_unique<FakeService>();
    window_ = std::make_unique<QWidget>();
    window_->resize(800, 600);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  // The task goes first, then the window with its widgets, and the service last, so that it
  // outlives whatever may still be talking to it.
  void cleanup() {
    dialog_.reset();
    window_.reset();
    fake_.reset();
  }

  // `debounced` tells whether the request waits for a pause in the typing; adding players sends it
  // at once. The hint for short text also differs, longer only for match creation.
  void twoCharactersStartTheSearch_data() {
    QTest::addColumn<PlayerSearchVariant>("variant");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<bool>("debounced");
    QTest::newRow("match creation")
        << PlayerSearchVariant::matchCreation
        << QStringLiteral("Escribí al menos 2 caracteres para buscar") << true;
    QTest::newRow("open match creation") << PlayerSearchVariant::openMatchCreation
                                         << QStringLiteral("Escribí al menos 2 caracteres") << true;
    QTest::newRow("add players") << PlayerSearchVariant::addPlayers
                                 << QStringLiteral("Escribí al menos 2 caracteres") << false;
  }
  // Walks the text from empty to "a" to "an" and back to "a", checking at each step what is shown
  // and what has been sent.
  void twoCharactersStartTheSearch() {
    QFETCH(PlayerSearchVariant, variant);
    QFETCH(QString, shortText);
    QFETCH(bool, debounced);
    fake_->on("GET", searchPath).reply(200, threePlayers);
    PlayerSearchPanel *panel = open(variant);
    QVERIFY(panel);
    QVERIFY(panel->queryField()->hasFocus());
    QCOMPARE(panel->queryField()->placeholderText(),
             QStringLiteral("Buscar por nombre, email o teléfono..."));
    QCOMPARE(panel->message(), shortText);
    type(panel, QStringLiteral("a"));
    QCOMPARE(panel->message(), shortText);
    QVERIFY(!panel->isSearching());
    type(panel, QStringLiteral("n"));
    // A search counts as running from the second character, even while its request still waits for
    // the pause. These checks come before QTRY_COMPARE runs the event loop, so the answer cannot
    // have replaced the loading phase yet.
    QVERIFY(panel->isSearching());
    QCOMPARE(panel->content()->phase(), AsyncContent::Phase::loading);
    QCOMPARE(panel->isSearchPending(), debounced);
    if (debounced) {
      // Nothing is sent before the pause ends.
      QCOMPARE(fake_->requests().size(), 0);
    }
    QTRY_COMPARE(shownIds(panel), (QStringList{"u1", "u2", "u3"}));
    QCOMPARE(panel->content()->phase(), AsyncContent::Phase::data);
    // One request in all: the single "a" sent nothing.
    QCOMPARE(fake_->requests().size(), 1);
    QCOMPARE(fake_->lastRequest().queryValue("q"), QStringLiteral("an"));

    // Back to one character: the list goes.
    QTest::keyClick(panel->queryField(), Qt::Key_Backspace);
    // Checked without waiting, since the list is emptied by the key press itself and not by an
    // answer.
    QVERIFY(panel->results().isEmpty());
    QCOMPARE(panel->message(), shortText);
  }

  // The search is a card over the dimmed window: the window's corner (where the logo sits) stays
  // in sight, away from the close button, and each row says who it is to a screen reader.
  void theSearchIsACardAndItsRowsAreNamed() {
    fake_->on("GET", searchPath).reply(200, threePlayers);
    PlayerSearchPanel *panel = open(PlayerSearchVariant::addPlayers);
    QVERIFY(panel);
    FIND_CHILD(ModalOverlay, overlay, window_.get(), "playerSearchDialog");
    const QRect card = overlay->panel()->geometry();
    QVERIFY(card.width() < window_->width());
    QVERIFY(card.height() < window_->height());
    const QRect logoCorner(0, 0, 64, 64);
    QVERIFY(!card.intersects(logoCorner));
    FIND_CHILD(QToolButton, close, panel, "closeButton");
    // The button's position is relative to its parent, so it is mapped to the window, where the
    // corner is measured.
    QVERIFY(!QRect(close->mapTo(window_.get(), QPoint()), close->size()).intersects(logoCorner));
    type(panel, QStringLiteral("an"));
    QTRY_COMPARE(panel->results().size(), 3);
    FIND_CHILD(KitListView, list, panel, "playerSearchResultsList");
    const QModelIndex first = list->model()->index(0, 0);
    QCOMPARE(first.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Ana Paz"));
    QCOMPARE(first.data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("ana@example.com"));
  }

  // `sent` holds the queries in the order expected. Typing "an " quickly passes two searchable
  // texts: the variants with a pause send only the last, adding players sends both.
  void aQuickThirdCharacter_data() {
    QTest::addColumn<PlayerSearchVariant>("variant");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("match creation")
        << PlayerSearchVariant::matchCreation << QStringList{QStringLiteral("an ")};
    QTest::newRow("open match creation")
        << PlayerSearchVariant::openMatchCreation << QStringList{QStringLiteral("an ")};
    QTest::newRow("add players") << PlayerSearchVariant::addPlayers
                                 << QStringList{QStringLiteral("an"), QStringLiteral("an ")};
  }
  void aQuickThirdCharacter() {
    QFETCH(PlayerSearchVariant, variant);
    QFETCH(QStringList, sent);
    fake_->on("GET", searchPath).reply(200, threePlayers);
    PlayerSearchPanel *panel = open(variant);
    QVERIFY(panel);
    // The text goes as typed, its space included.
    type(panel, QStringLiteral("an "));
    QTRY_COMPARE(panel->results().size(), 3);
    // When adding players, the answer to "an" may already have filled the list, so three results
    // do not prove that "an " was sent. The request count is waited for too: 2 there, 1 in the
    // other rows.
    QVERIFY(fake_->waitForRequests(int(sent.size())));
    QStringList asked;
    for (const RecordedRequest &request : fake_->requests()) {
      asked.append(request.queryValue("q"));
    }
    QCOMPARE(asked, sent);
  }

  // The service still answers all three players; u2 is taken out on the panel's side.
  void excludedPlayersAreNeverListed() {
    fake_->on("GET", searchPath).reply(200, threePlayers);
    PlayerSearchPanel *panel = open(PlayerSearchVariant::addPlayers, {"u2"});
    QVERIFY(panel);
    type(panel, QStringLiteral("an"));
    QTRY_COMPARE(shownIds(panel), (QStringList{"u1", "u3"}));
    // The list's own rows are counted too, so an excluded player cannot linger there while
    // results() leaves it out: 3 answered less 1 is 2.
    QCOMPARE(panel->list()->rows()->rowCount(), 2);

    // An answer of only excluded players finds no one.
    fake_->on("GET", searchPath).reply(200, QJsonArray{player("u2", "Andrés")});
    type(panel, QStringLiteral("d"));
    QTRY_COMPARE(panel->message(), QStringLiteral("Sin resultados"));
    QVERIFY(panel->results().isEmpty());
  }

  // `says` is true where a failure empties the list and shows a message; in the other variants the
  // earlier results stay.
  void aFailedSearch_data() {
    QTest::addColumn<PlayerSearchVariant>("variant");
    QTest::addColumn<bool>("says");
    QTest::newRow("match creation") << PlayerSearchVariant::matchCreation << true;
    QTest::newRow("open match creation") << PlayerSearchVariant::openMatchCreation << false;
    QTest::newRow("add players") << PlayerSearchVariant::addPlayers << false;
  }
  void aFailedSearch() {
    QFETCH(PlayerSearchVariant, variant);
    QFETCH(bool, says);
    fake_->on("GET", searchPath).reply(200, threePlayers);
    // Replies are used in the order given: the first answers "an", this failure answers "ana".
    fake_->on("GET", searchPath).reply(500, QJsonObject{{"detail", "Falla"}});
    PlayerSearchPanel *panel = open(variant);
    QVERIFY(panel);
    type(panel, QStringLiteral("an"));
    QTRY_COMPARE(panel->results().size(), 3);
    type(panel, QStringLiteral("a"));
    // Searching is already on from the key press, so this wait cannot end before the second
    // request has been sent and answered.
    QTRY_VERIFY(!panel->isSearching());
    QCOMPARE(fake_->requests().size(), 2);
    if (says) {
      QCOMPARE(panel->message(), QStringLiteral("Error al buscar"));
      QVERIFY(panel->results().isEmpty());
    } else {
      // The earlier list stays, and nothing says the search failed.
      QCOMPARE(panel->results().size(), 3);
      QCOMPARE(panel->content()->phase(), AsyncContent::Phase::data);
      QCOMPARE(panel->message(), QString());
    }
    // A failed search must not finish the dialog, whatever the variant shows.
    QVERIFY(!dialog_->isDone());
  }

  // An answer to an earlier text never replaces what was asked for since, nor the short text's
  // empty list.
  void onlyTheLatestAnswerIsShown() {
    // Adding players is used here because it has no pause: a request is out for each text, and the
    // first can be held while others follow.
    fake_->on("GET", searchPath).hold().reply(200, QJsonArray{player("old", "Antiguo")});
    fake_->on("GET", searchPath).reply(200, threePlayers);
    PlayerSearchPanel *panel = open(PlayerSearchVariant::addPlayers);
    QVERIFY(panel);
    type(panel, QStringLiteral("an"));
    // The request must have reached the service before the text is cut, or there would be no late
    // answer to drop.
    QTRY_COMPARE(fake_->heldCount(), 1);
    // Cut below two characters while the first answer is held.
    QTest::keyClick(panel->queryField(), Qt::Key_Backspace);
    QCOMPARE(panel->message(), QStringLiteral("Escribí al menos 2 caracteres"));
    fake_->release();
    type(panel, QStringLiteral("n"));
    QTRY_COMPARE(shownIds(panel), (QStringList{"u1", "u2", "u3"}));
    // Two requests were sent but one answer was shown: the held one was released and dropped.
    QCOMPARE(panel->shownAnswers(), 1);

    // A slower answer to "an" after "ana" was asked for is dropped too.
    fake_->on("GET", searchPath).hold().reply(200, QJsonArray{player("old", "Antiguo")});
    fake_->on("GET", searchPath).reply(200, QJsonArray{player("u1", "Ana Paz")});
    QTest::keyClick(panel->queryField(), Qt::Key_Backspace);
    type(panel, QStringLiteral("n"));
    QTRY_COMPARE(fake_->heldCount(), 1);
    type(panel, QStringLiteral("a"));
    QTRY_COMPARE(shownIds(panel), (QStringList{"u1"}));
    fake_->release();
    type(panel, QStringLiteral("a"));
    // The shown answers are those to the second "an", "ana" and "anaa", which makes 3. Had the
    // released answer been shown, its "old" player or a higher count would give it away.
    QTRY_COMPARE(panel->shownAnswers(), 3);
    QCOMPARE(shownIds(panel), (QStringList{"u1"}));
  }

  void aTapAnswersThePlayerAndCloseAnswersNothing() {
    fake_->on("GET", searchPath).reply(200, threePlayers);
    PlayerSearchPanel *panel = open(PlayerSearchVariant::matchCreation);
    QVERIFY(panel);
    type(panel, QStringLiteral("an"));
    QTRY_COMPARE(panel->results().size(), 3);
    KitListView *list = panel->list();
    // The row's rectangle and the click on it mean something only once the list is on screen.
    QTRY_VERIFY(list->isVisible());
    const QModelIndex second = list->model()->index(1, 0);
    const QRect where = list->visualRect(second);
    QVERIFY(where.isValid());
    // visualRect() answers in viewport coordinates, so the click goes to the viewport and not to
    // the list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where.center());
    QTRY_VERIFY(dialog_->isDone());
    QVERIFY(dialog_->value().has_value());
    QCOMPARE(dialog_->value()->userId, QStringLiteral("u2"));
    QCOMPARE(dialog_->value()->displayName, QStringLiteral("Andrés"));

    panel = nullptr;
    // open() would pick up the first dialog's panel if it were still under the window.
    QTRY_VERIFY(!window_->findChild<PlayerSearchPanel *>());
    panel = open(PlayerSearchVariant::openMatchCreation);
    QVERIFY(panel);
    QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(dialog_->isDone());
    QVERIFY(!dialog_->value().has_value());
  }
};

// Supplies main() with an application object, which the widgets need. The moc file is included
// below because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestPlayerSearchDialog)
#include "test_player_search_dialog.moc"

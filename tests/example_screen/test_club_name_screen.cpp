// The example that docs/screens.md walks through: a data screen that shows the selected club's
// record through AsyncContent, fills its form once, saves through the repository, invalidates
// what changed and tells the person how it went.
#include "core/http/build_http_client.h"
#include "core/state/state.h"
#include "core/theme/app_theme.h"
#include "core/ui/action.h"
#include "core/ui/fill_once.h"
#include "core/ui/screen.h"
#include "providers/club_providers.h"
#include "providers/http_client_providers.h"
#include "providers/secure_store_provider.h"
#include "providers/selected_club_provider.h"
#include "support/fake_service.h"
#include "support/in_memory_secure_storage.h"
#include "support/task_runner.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QJsonObject>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace {

// --- the screen --------------------------------------------------------------------------

class ClubNameScreen : public Screen {
public:
  explicit ClubNameScreen(QWidget *parent = nullptr) : Screen(parent) {
    setObjectName(QStringLiteral("clubNameScreen"));
    // Lasting widgets, made once: the form and what holds state of its own.
    auto *form = new QWidget();
    auto *formColumn = new QVBoxLayout(form);
    nameField_ = new TextField(QStringLiteral("Nombre del club"));
    nameField_->setObjectName(QStringLiteral("clubNameTextField"));
    nameField_->setAccessibleName(nameField_->label());
    saveButton_ = filledButton(QStringLiteral("Guardar"), QStringLiteral("saveButton"));
    saveButton_->setAccessibleName(saveButton_->text());
    formColumn->addWidget(nameField_);
    formColumn->addWidget(saveButton_);
    formColumn->addStretch(1);

    // One widget for loading, no club, failure with "Reintentar", and the form.
    content_ = new AsyncContent(form,
                                AsyncContentEmpty{QStringLiteral("store"),
                                                  QStringLiteral("Ningún club elegido"),
                                                  QStringLiteral("Elegí un club para editarlo.")},
                                body());
    content_->setOnRetry([this] { ref().invalidate(clubDetailProvider); });
    auto *column = new QVBoxLayout(body());
    column->addWidget(content_);

    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
    connect(nameField_, &TextField::textChanged, this, [this] { scheduleRender(); });
  }

protected:
  void render() override {
    const AsyncValue<std::optional<ClubOut>> club = ref().watch(clubDetailProvider);
    // The first record fills the form; a reload after the save leaves what was typed alone.
    fill_.apply(club, [this](const std::optional<ClubOut> &record) {
      if (record) {
        nameField_->setText(record->name);
      }
    });
    content_->render(
        club, [](const std::optional<ClubOut> &) {},
        [](const std::optional<ClubOut> &record) { return !record.has_value(); });
    saveButton_->setEnabled(!nameField_->text().trimmed().isEmpty());
    saveButton_->setBusy(saving_.isBusy());
  }

private:
  void save() {
    const std::optional<ClubOut> club = loadedClub(ref().read(clubDetailProvider));
    if (!club) {
      return;
    }
    // What the wait needs is taken before it; the screen is reached only from the callbacks,
    // which run only while it exists. A second click while saving starts nothing.
    const std::shared_ptr<ClubsRepository> repository = ref().read(clubsRepositoryProvider);
    const ClubUpdateInput change{
        .name = nameField_->text().trimmed(), .city = club->city, .timezone = club->timezone};
    runAction(
        this, saving_,
        [repository, id = club->id, change] { return repository->updateClub(id, change); },
        [this](const ClubOut &) {
          // The record changed on the service: whoever shows it reloads (keeping it meanwhile).
          ref().invalidate(clubDetailProvider);
          showSnackBar(this, QStringLiteral("Guardamos el nombre del club."));
          scheduleRender();
        },
        [this](const ActionFailure &failure) {
          showSnackBar(this, QStringLiteral("Error: ") + failure.message);
          scheduleRender();
        });
    scheduleRender();
  }

  TextField *nameField_;
  MaterialButton *saveButton_;
  AsyncContent *content_;
  FillOnce fill_;
  ActionBusy saving_;
};

// --- its test ----------------------------------------------------------------------------

QJsonObject clubJson(const QString &name) {
  return QJsonObject{{QStringLiteral("id"), QStringLiteral("c-1")},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("city"), QStringLiteral("Rosario")},
                     {QStringLiteral("timezone"), QStringLiteral("America/Argentina/Buenos_Aires")},
                     {QStringLiteral("created_at"), QStringLiteral("2025-03-01T12:00:00Z")}};
}

// A container whose clients talk to a fake service on loopback, with club c-1 selected.
struct Panel {
  FakeService fake;
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<ProviderScope> scope;

  Panel() {
    const QString address = fake.baseUrl();
    container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        secureStoreProvider.overrideWithValue(
            std::make_shared<SecureStore>(std::make_shared<InMemorySecureStorage>())),
        authedHttpClientProvider.overrideWith(
            [address](Ref &) { return buildHttpClient(address, QStringLiteral("t1")); }),
    });
    scope = std::make_unique<ProviderScope>(*container);
    runTask(container->notifier(selectedClubIdProvider).select(QStringLiteral("c-1")));
  }
  ~Panel() {
    scope.reset();
    container.reset();
  }
};

} // namespace

class TestClubNameScreen : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  void savesTheNameAndReloads_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("reloads");
    QTest::newRow("saved") << 200 << clubJson(QStringLiteral("Padel Norte Sur"))
                           << QStringLiteral("Guardamos el nombre del club.") << 1;
    QTest::newRow("refused") << 409
                             << QJsonObject{{QStringLiteral("detail"),
                                             QStringLiteral("Ese nombre ya existe")}}
                             << QStringLiteral("Error: Ese nombre ya existe") << 0;
  }
  void savesTheNameAndReloads() {
    QFETCH(int, status);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, message);
    QFETCH(int, reloads);
    Panel panel;
    panel.fake.on(QStringLiteral("GET"), QStringLiteral("/clubs/c-1"))
        .reply(200, clubJson(QStringLiteral("Padel Norte")));
    panel.fake.on(QStringLiteral("PUT"), QStringLiteral("/clubs/c-1")).reply(status, answer);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *screen = new ClubNameScreen();
    layout->addWidget(screen);
    window.resize(600, 400);
    window.show();

    auto *content = screen->findChild<AsyncContent *>();
    auto *name = screen->findChild<TextField *>(QStringLiteral("clubNameTextField"));
    auto *save = screen->findChild<MaterialButton *>(QStringLiteral("saveButton"));
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    QCOMPARE(name->text(), QStringLiteral("Padel Norte"));

    name->lineEdit()->end(false);
    QTest::keyClicks(name->lineEdit(), QStringLiteral(" Sur"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(&window)->currentText(), message);
    const QList<RecordedRequest> puts =
        panel.fake.requestsTo(QStringLiteral("PUT"), QStringLiteral("/clubs/c-1"));
    QCOMPARE(puts.size(), 1);
    QCOMPARE(puts.first().jsonObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("Padel Norte Sur"));
    QTRY_COMPARE(panel.fake.requestsTo(QStringLiteral("GET"), QStringLiteral("/clubs/c-1")).size(),
                 1 + reloads);
    QTRY_VERIFY(!save->isBusy());
    // What was typed stays, whatever the reload brings.
    QCOMPARE(name->text(), QStringLiteral("Padel Norte Sur"));
    QCOMPARE(content->phase(), AsyncContent::Phase::data);
  }

  void aFailedLoadOffersRetry() {
    Panel panel;
    panel.fake.on(QStringLiteral("GET"), QStringLiteral("/clubs/c-1")).reply(503);
    panel.fake.on(QStringLiteral("GET"), QStringLiteral("/clubs/c-1"))
        .reply(200, clubJson(QStringLiteral("Padel Norte")));
    ClubNameScreen screen;
    screen.show();
    auto *content = screen.findChild<AsyncContent *>();
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::error);
    QTest::mouseClick(content->findChild<MaterialButton *>(QStringLiteral("retryButton")),
                      Qt::LeftButton);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    QCOMPARE(screen.findChild<TextField *>(QStringLiteral("clubNameTextField"))->text(),
             QStringLiteral("Padel Norte"));
  }
};

QTEST_MAIN(TestClubNameScreen)
#include "test_club_name_screen.moc"

// The example that docs/screens.md walks through: a data screen that shows the selected club's
// record through AsyncContent, fills its form once, saves through the repository, invalidates
// what changed and tells the person how it went.
#include "core/ui/action.h"
#include "core/ui/fill_once.h"
#include "core/ui/screen.h"
#include "providers/club_providers.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QJsonObject>
#include <QLineEdit>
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
    content_->setObjectName(QStringLiteral("clubNameContent"));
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
          showSnackBar(this, failure.message);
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

const QString clubPath = QStringLiteral("/api/clubs/club-demo");

} // namespace

// The screen on the real panel, signed in to the stand-in's demo club: the stand-in answers as
// the service would, refuses when told to, and logs what the panel sent.
class TestClubNameScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void savesTheNameAndReloads_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("reloads");
    QTest::newRow("saved") << 200 << QStringLiteral("Guardamos el nombre del club.") << 1;
    QTest::newRow("refused") << 409 << QStringLiteral("Ese nombre ya existe") << 0;
  }
  void savesTheNameAndReloads() {
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(int, reloads);
    if (status != 200) {
      const QJsonObject refusal{{QStringLiteral("detail"), QStringLiteral("Ese nombre ya existe")}};
      QVERIFY(standin_->fail(clubPath, status, refusal, QStringLiteral("PUT"), 1));
    }
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    QVERIFY(opened.push([] { return new ClubNameScreen(); }));
    QWidget *screen = opened.screen();
    FIND_CHILD(AsyncContent, content, screen, "clubNameContent");
    FIND_CHILD(TextField, name, screen, "clubNameTextField");
    FIND_CHILD(MaterialButton, save, screen, "saveButton");
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    QCOMPARE(name->text(), QStringLiteral("Club Demo"));
    QVERIFY(standin_->clearRequests());

    name->lineEdit()->end(false);
    QTest::keyClicks(name->lineEdit(), QStringLiteral(" Sur"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(), message);
    const QList<QJsonObject> puts = bodiesOf(*standin_, QStringLiteral("PUT"), clubPath);
    QCOMPARE(puts.size(), 1);
    QCOMPARE(puts.first().value(QStringLiteral("name")).toString(),
             QStringLiteral("Club Demo Sur"));
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("GET"), clubPath).size(), reloads);
    QTRY_VERIFY(!save->isBusy());
    // What was typed stays, whatever the reload brings.
    QCOMPARE(name->text(), QStringLiteral("Club Demo Sur"));
    QCOMPARE(content->phase(), AsyncContent::Phase::data);
  }

  void aFailedLoadOffersRetry() {
    // The club's record fails once, before anything of the panel has read it.
    QVERIFY(standin_->fail(clubPath, 503, QJsonValue::Undefined, QStringLiteral("GET"), 1));
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    QVERIFY(opened.push([] { return new ClubNameScreen(); }));
    FIND_CHILD(AsyncContent, content, opened.screen(), "clubNameContent");
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::error);
    FIND_CHILD(MaterialButton, retry, content, "retryButton");
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    FIND_CHILD(TextField, name, opened.screen(), "clubNameTextField");
    QCOMPARE(name->text(), QStringLiteral("Club Demo"));
  }
};

QTEST_MAIN(TestClubNameScreen)
#include "test_club_name_screen.moc"

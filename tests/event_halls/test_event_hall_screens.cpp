// The halls list and the hall form on the real panel against the stand-in's demo club: the cards,
// a hall created with its week, a week that fails and is sent again, an edited hall filled only
// once it is loaded, and its photos through the image picker.
#include "core/platform/image_picker.h"
#include "core/platform/platform_registry.h"
#include "screens/event_halls/event_hall_form_screen.h"
#include "screens/event_halls/event_halls_routes.h"
#include "screens/event_halls/event_halls_screen.h"
#include "screens/event_halls/hall_card.h"
#include "screens/event_halls/hall_photo_tile.h"
#include "screens/event_halls/hall_photos_section.h"
#include "support/demo_standin.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/scripted_image_picker.h"
#include "support/test_waits.h"
#include "support/typed_amounts.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/page_header.h"
#include "widgets/pill.h"
#include "widgets/refresh_action.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// Request filters, fault rules and body lookups all build on this path. One hall's own address is
// this path, a slash and its id, so a rule or count on the bare path concerns the collection and
// leaves a single hall's PATCH or PUT out.
const QString hallsPath = QStringLiteral("/api/clubs/club-demo/event-halls");
const QString quincho = QStringLiteral("club-demo-hall-1");

// Hands back what the test put in, as a person choosing a file would.
QString snackText(const OpenedScreen &opened) {
  // Without a host the text is empty instead of a crash, so a polling comparison can go on asking
  // until a snack bar appears.
  SnackBarHost *host = SnackBarHost::of(opened.window());
  return host ? host->currentText() : QString();
}

// The logged requests as "METHOD path", oldest first, of the paths under the prefix.
QStringList requestLines(StandinProcess &standin, const QString &prefix) {
  QStringList lines;
  for (const QJsonValue &request : standin.requests()) {
    // The prefix test is on the path alone. With the halls path it takes in the collection, single
    // halls, their schedules and their photos, and reads as well as writes, so callers that care
    // about writes filter the lines by method.
    const QString path = request[QStringLiteral("path")].toString();
    if (path.startsWith(prefix))
      lines << request[QStringLiteral("method")].toString() + QLatin1Char(' ') + path;
  }
  return lines;
}

// The images posted to one hall's photos address, in the order of the log. The log carries bodies
// as base64, so decoding them gives back the exact bytes sent and a test may compare sizes to the
// byte.
QList<QByteArray> uploadedImages(StandinProcess &standin, const QString &hallId) {
  QList<QByteArray> images;
  for (const QJsonValue &request : standin.requests()) {
    if (request[QStringLiteral("method")] == QLatin1String("POST") &&
        request[QStringLiteral("path")] == hallsPath + QLatin1Char('/') + hallId + "/photos")
      images << QByteArray::fromBase64(
          request[QStringLiteral("body_base64")].toString().toLatin1());
  }
  return images;
}

// A picture of one flat colour compresses to far less than 2 MB even at 2560x1600, so a test using
// it exercises the limit on dimensions and not the one on file size.
QByteArray jpegOfWidth(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 95);
  return bytes;
}

// Replaces what the field holds through editing steps and key events instead of setText, so the
// field reacts as it does to a person. An empty text just leaves the field emptied.
void typeInto(QLineEdit *edit, const QString &text) {
  edit->selectAll();
  edit->del();
  if (!text.isEmpty())
    QTest::keyClicks(edit, text);
}

} // namespace

class TestEventHallScreens : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  // Shared with the platform registry: the test sets the next answer and reads the number of calls
  // on the same object that the form asks for a picture.
  std::shared_ptr<ScriptedImagePicker> picker_;

  // Gives the form only once its content has reached the data phase, or null when the screen is
  // another one or five seconds pass. Callers must check the pointer themselves, because QVERIFY
  // returns without a value and cannot be used in a function that returns one.
  static EventHallFormScreen *filledForm(OpenedScreen &opened) {
    auto *form = opened.screenAs<EventHallFormScreen>();
    if (!form)
      return nullptr;
    auto *content = form->findChild<AsyncContent *>(QStringLiteral("hallFormContent"));
    const bool shown =
        content && waitUntil([&] { return content->phase() == AsyncContent::Phase::data; }, 5000);
    return shown ? form : nullptr;
  }

  // How many of the club's halls on the stand-in bear that name, the inactive ones too.
  int storedHallsNamed(const QString &name) {
    const QJsonArray stored =
        standin_.send("GET", "/api/clubs/club-demo/event-halls?include_inactive=true")
            .json()
            .toArray();
    int named = 0;
    for (const QJsonValue &hall : stored)
      named += hall[QStringLiteral("name")] == name ? 1 : 0;
    return named;
  }

private slots:
  // The picker is registered before a test opens any screen, so the form finds the scripted one
  // whenever it looks it up.
  void init() {
    QVERIFY(standin_.start());
    picker_ = std::make_shared<ScriptedImagePicker>();
    platform::registry().set<ImagePicker>(picker_);
  }
  void cleanup() {
    platform::registry().reset<ImagePicker>();
    standin_.stop();
  }

  void theListShowsEveryHall() {
    OpenedScreen opened = openScreen(*standin_, routes::eventHalls());
    QVERIFY(opened);
    auto *screen = opened.screenAs<EventHallsScreen>();
    QVERIFY(screen);
    // Loading is asynchronous, so the test polls for the data phase first. The plain comparisons
    // after it do not wait and would fail against a list still loading.
    QTRY_COMPARE(screen->frame()->content()->phase(), AsyncContent::Phase::data);
    QCOMPARE(screen->frame()->header()->subtitleLabel()->text(),
             QStringLiteral("2 salones cargados"));
    const QList<HallCard *> cards = screen->cards();
    QCOMPARE(cards.size(), 2);
    // The dot groups thousands and the amounts are whole units, not cents: a price typed as 15000
    // in the creation test is sent as 1500000 cents and would read $15.000 here.
    QCOMPARE(cards.at(0)->priceLabel()->text(), QStringLiteral("$25.000 por hora · Seña $30.000"));
    QCOMPARE(cards.at(0)->detailsLabel()->text(),
             QStringLiteral("Hasta 40 personas · Parrilla, heladera, mesas y sillas"));
    QCOMPARE(cards.at(0)->statePill()->text(), QStringLiteral("Activo"));
    // The inactive hall is listed like the others, with only its hourly price.
    QCOMPARE(cards.at(1)->statePill()->text(), QStringLiteral("Inactivo"));
    QCOMPARE(cards.at(1)->priceLabel()->text(), QStringLiteral("$40.000 por hora"));
    // isHidden asks whether the label itself was hidden, so the check does not pass merely because
    // some parent is not on screen.
    QVERIFY(cards.at(1)->detailsLabel()->isHidden());
    // The first photo comes from its address; a hall without photos shows the celebration.
    QTRY_COMPARE(cards.at(0)->picture()->kind(), HallPhotoLook::Kind::shown);
    QCOMPARE(cards.at(1)->picture()->kind(), HallPhotoLook::Kind::none);

    // The hall is deleted behind the app's back, so the open list still has two cards until the
    // refresh below reads the halls again. The 204 makes sure that a later count of one comes from
    // a real deletion.
    QCOMPARE(standin_.send("DELETE", "/api/clubs/club-demo/event-halls/club-demo-hall-2").status,
             204);
    screen->frame()->refresh()->trigger();
    QTRY_COMPARE(screen->frame()->header()->subtitleLabel()->text(),
                 QStringLiteral("1 salón cargado"));
    QCOMPARE(screen->cards().size(), 1);

    // The click goes to this inner widget of the card, at its centre since no position is given.
    // The card left must be the first demo hall, as the route awaited next carries its id.
    auto *press = screen->cards().first()->findChild<QWidget *>(QStringLiteral("hallCardTapScale"));
    QVERIFY(press);
    QTest::mouseClick(press, Qt::LeftButton);
    QVERIFY(opened.waitAt(routes::eventHallEdit(quincho)));
  }

  void noHallInvitesTheFirst() {
    // Both halls go before the screen opens, so its very first load is the empty one. An empty
    // answer still ends in the data phase, and the subtitle then invites instead of counting.
    for (const QString &id : {quincho, QStringLiteral("club-demo-hall-2")})
      QCOMPARE(standin_.send("DELETE", "/api/clubs/club-demo/event-halls/" + id).status, 204);
    OpenedScreen opened = openScreen(*standin_, routes::eventHalls());
    QVERIFY(opened);
    auto *screen = opened.screenAs<EventHallsScreen>();
    QVERIFY(screen);
    QTRY_COMPARE(screen->frame()->content()->phase(), AsyncContent::Phase::data);
    QCOMPARE(screen->frame()->header()->subtitleLabel()->text(),
             QStringLiteral("Alquilá tu salón o quincho para eventos por la app"));
    FIND_CHILD(QWidget, empty, screen, "noHallsCard");
    QVERIFY(empty->isVisible());
    FIND_CHILD(MaterialButton, add, screen, "addHallButton");
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(opened.waitAt(routes::newEventHall()));
  }

  void aNewHallIsCreatedThenGetsItsWeek() {
    OpenedScreen opened = openScreen(*standin_, routes::newEventHall());
    QVERIFY(opened);
    EventHallFormScreen *form = filledForm(opened);
    QVERIFY(form);
    FIND_CHILD(TextField, name, form, "hallNameTextField");
    FIND_CHILD(MoneyField, price, form, "hallPriceMoneyField");
    FIND_CHILD(MaterialButton, save, form, "saveHallButton");
    FIND_CHILD(HallPhotosSection, photos, form, "hallPhotosSection");
    QCOMPARE(save->text(), QStringLiteral("Crear salón"));
    // No photo before the first save.
    QVERIFY(!photos->addTile()->isVisibleTo(form));
    // Cleared once the form has loaded and before anything is pressed, so the log holds what the
    // two presses below cause and nothing from opening the form.
    QVERIFY(standin_->clearRequests());

    // The blanks around the name are typed on purpose: the request further down must carry the
    // name without them.
    QTest::keyClicks(name->lineEdit(), QStringLiteral("  Terraza "));
    // This first press has no price and must be refused. Since the log is not cleared again, the
    // single POST counted later also proves that the refusal sent nothing.
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(snackText(opened), QStringLiteral("Ingresá un precio por hora válido."));
    QTest::keyClicks(price->lineEdit(), QStringLiteral("15000"));
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(waitForPage<EventHallsScreen>(*opened));

    const QList<QJsonObject> posts = bodiesOf(*standin_, "POST", hallsPath);
    QCOMPARE(posts.size(), 1);
    const QJsonObject sent = posts.first();
    QCOMPARE(sent.value("name").toString(), QStringLiteral("Terraza"));
    // Amounts travel in cents: 15000 typed times 100 is 1500000.
    QCOMPARE(sent.value("price_per_hour_cents").toInteger(), 1500000);
    // An untouched deposit goes as the number 0, while the untouched texts and the capacity below
    // go as null. The key must be there with a null value; leaving it out fails the check.
    QCOMPARE(sent.value("deposit_cents").toInteger(), 0);
    for (const char *key : {"description", "capacity", "amenities"}) {
      QVERIFY2(sent.contains(key) && sent.value(key).isNull(), key);
    }
    // Nobody touched these fields, so the values are the defaults of a new hall: an hour at least,
    // in steps of an hour, cancellable up to 24 hours before, and active.
    QCOMPARE(sent.value("min_booking_minutes").toInt(), 60);
    QCOMPARE(sent.value("booking_increment_minutes").toInt(), 60);
    QCOMPARE(sent.value("cancellation_cutoff_hours").toInt(), 24);
    QCOMPARE(sent.value("is_active").toBool(), true);

    const QStringList lines = requestLines(*standin_, hallsPath);
    // The list reads the halls again after the save, so the reads are dropped before the writes
    // are counted. Their order matters: the week's address needs the id that only the answer to
    // the POST gives.
    const QStringList writes = lines.filter(QRegularExpression("^(POST|PUT|PATCH) "));
    QCOMPARE(writes.size(), 2);
    QCOMPARE(writes.at(0), "POST " + hallsPath);
    QVERIFY2(writes.at(1).startsWith("PUT " + hallsPath + "/") &&
                 writes.at(1).endsWith("/schedules"),
             qPrintable(writes.at(1)));
    // Drops the four characters of "PUT " and leaves the address, new id included.
    const QString schedulesPath = writes.at(1).mid(4);
    const QJsonArray week =
        bodiesOf(*standin_, "PUT", schedulesPath).first().value("schedules").toArray();
    QCOMPARE(week.size(), 7);
    // Entry 2 stands for day_of_week 2, so the week is sent in day order from 0. The outer
    // parentheses keep the commas inside the braces from being read as further macro arguments.
    QCOMPARE(week.at(2).toObject(), (QJsonObject{{"day_of_week", 2},
                                                 {"open_time", "09:00"},
                                                 {"close_time", "23:00"},
                                                 {"is_open", true}}));
  }

  // The week fails after the hall was created: the form goes on as that hall's editor, and the
  // next save edits it and sends the week again, with no second hall.
  void aFailedWeekIsSentAgainOnTheSameHall() {
    OpenedScreen opened = openScreen(*standin_, routes::newEventHall());
    QVERIFY(opened);
    EventHallFormScreen *form = filledForm(opened);
    QVERIFY(form);
    FIND_CHILD(TextField, name, form, "hallNameTextField");
    FIND_CHILD(MoneyField, price, form, "hallPriceMoneyField");
    FIND_CHILD(MaterialButton, save, form, "saveHallButton");
    FIND_CHILD(AppBar, bar, form, "hallFormAppBar");
    // The wildcard is there because the new hall's id is not known yet. The rule takes PUT only
    // and just once, so the POST that creates the hall passes, the first week fails, and the week
    // sent by the second save gets through.
    QVERIFY(standin_->fail(hallsPath + "/*", 500,
                           QJsonObject{{"detail", "No pudimos guardar los horarios"}}, "PUT", 1));
    QVERIFY(standin_->clearRequests());
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Terraza"));
    QTest::keyClicks(price->lineEdit(), QStringLiteral("15000"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(snackText(opened), QStringLiteral("No pudimos guardar los horarios"));
    // The second press must wait for the first save to end, and the form's state is read only once
    // it has settled.
    QTRY_VERIFY(!form->isBusy());
    QVERIFY(form->isEditing());
    // The form shows what it became on its next render.
    QTRY_COMPARE(bar->title(), QStringLiteral("Editar salón"));
    QTRY_COMPARE(save->text(), QStringLiteral("Guardar cambios"));
    // With no id this gives an empty text, so the next check reports the failure instead of
    // reading an empty optional.
    const QString hallId = form->hallId().value_or(QString());
    QVERIFY(!hallId.isEmpty());
    // The list shows the hall that now exists.
    QTRY_VERIFY(countOf(*standin_, "GET", hallsPath) >= 1);

    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(waitForPage<EventHallsScreen>(*opened));
    // Over both presses there is one creation, one edit by the second press, and two weeks: the
    // log counts the failed PUT as well as the one that went through.
    QCOMPARE(bodiesOf(*standin_, "POST", hallsPath).size(), 1);
    QCOMPARE(bodiesOf(*standin_, "PATCH", hallsPath + "/" + hallId).size(), 1);
    QCOMPARE(bodiesOf(*standin_, "PUT", hallsPath + "/" + hallId + "/schedules").size(), 2);
    QCOMPARE(storedHallsNamed(QStringLiteral("Terraza")), 1);
  }

  // The service made the hall but its answer was lost: the form closes over the halls read
  // again and says so, so that a second press of its save button cannot make a second hall.
  void aNewHallWhoseAnswerWasLostIsMadeOnce() {
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    OpenedScreen opened = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                            routes::eventHalls());
    QVERIFY(opened);
    QVERIFY(waitForPage<EventHallsScreen>(*opened));
    QVERIFY(opened.go(routes::newEventHall()));
    EventHallFormScreen *form = filledForm(opened);
    QVERIFY(form);
    FIND_CHILD(TextField, name, form, "hallNameTextField");
    FIND_CHILD(MoneyField, price, form, "hallPriceMoneyField");
    FIND_CHILD(MaterialButton, found, form, "saveHallButton");
    // The form may close and take its button with it while the test waits. The guarded pointer
    // then turns null, where a plain one would dangle at the check below.
    QPointer<MaterialButton> save = found;
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Terraza"));
    QTest::keyClicks(price->lineEdit(), QStringLiteral("15000"));
    proxy.loseAnswer("POST", hallsPath, QByteArray());
    QTest::mouseClick(save, Qt::LeftButton);
    // Waiting for the cut first makes sure that the notice is about the lost answer and that the
    // fault really took place.
    QTRY_COMPARE(proxy.cutCount(), 1);
    QTRY_COMPARE(snackText(opened), QStringLiteral("Puede que se haya guardado: revisá los "
                                                   "salones antes de volver a intentarlo."));
    // A person who did not stop at the notice presses the button again, where it is still there.
    if (save && save->isVisible()) {
      QTRY_VERIFY(!save->isBusy());
      QTest::mouseClick(save, Qt::LeftButton);
    }
    QVERIFY(waitForPage<EventHallsScreen>(*opened));
    QCOMPARE(countOf(*standin_, "POST", hallsPath), 1);
    QCOMPARE(storedHallsNamed(QStringLiteral("Terraza")), 1);
  }

  // Until its hall is loaded the form is not there to save: the defaults never reach it.
  void anEditedHallWaitsForItsRecord() {
    // The delay of 1.5 seconds leaves time to see the loading phase, yet ends well within the five
    // seconds that the polling checks wait by default. It holds back one GET only.
    QVERIFY(standin_->delay(hallsPath, 1500, "GET", 1));
    OpenedScreen opened = openScreen(*standin_, routes::eventHallEdit(quincho));
    QVERIFY(opened);
    auto *form = opened.screenAs<EventHallFormScreen>();
    QVERIFY(form);
    FIND_CHILD(AsyncContent, content, form, "hallFormContent");
    FIND_CHILD(MaterialButton, save, form, "saveHallButton");
    // Checked without waiting, as the loading phase is the very thing to catch. The button already
    // exists as a child but must not be visible within the form.
    QCOMPARE(content->phase(), AsyncContent::Phase::loading);
    QVERIFY(!save->isVisibleTo(form));
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    FIND_CHILD(TextField, name, form, "hallNameTextField");
    FIND_CHILD(MoneyField, deposit, form, "hallDepositMoneyField");
    QCOMPARE(name->text(), QStringLiteral("Quincho"));
    QCOMPARE(deposit->text(), QStringLiteral("30.000"));
    FIND_CHILD(ValueDropDown, minimum, form, "minimumLengthDropDown");
    // 180 differs from the default of 60 that a new hall gets, so it can only have come from the
    // stored record.
    QCOMPARE(minimum->value().toInt(), 180);
    // Monday is stored closed.
    QVERIFY(!form->week().at(0).isOpen);
    QVERIFY(form->week().at(1).isOpen);
    // The upload test builds on these two stored photos when it expects three after a success and
    // two after a refusal.
    QCOMPARE(form->photos().size(), 2);
  }

  void storedValuesOutsideTheChoicesStay() {
    const QJsonObject hall{{"name", "Galería"},
                           {"description", QJsonValue::Null},
                           {"capacity", QJsonValue::Null},
                           {"price_per_hour_cents", 1000000},
                           {"deposit_cents", 0},
                           {"min_booking_minutes", 90},
                           {"booking_increment_minutes", 30},
                           {"cancellation_cutoff_hours", 36},
                           {"amenities", QJsonValue::Null},
                           {"is_active", true}};
    const StandinReply created = standin_.send("POST", "/api/clubs/club-demo/event-halls", hall);
    QCOMPARE(created.status, 201);
    const QString id = created.object().value("id").toString();
    OpenedScreen opened = openScreen(*standin_, routes::eventHallEdit(id));
    QVERIFY(opened);
    EventHallFormScreen *form = filledForm(opened);
    QVERIFY(form);
    // Reads the numbers behind the entries, not their labels, so order and duplicates are checked
    // apart from the wording.
    const auto items = [](ValueDropDown *box) {
      QList<int> values;
      for (int index = 0; index < box->comboBox()->count(); ++index)
        values << box->comboBox()->itemData(index).toInt();
      return values;
    };
    FIND_CHILD(ValueDropDown, minimum, form, "minimumLengthDropDown");
    FIND_CHILD(ValueDropDown, cutoff, form, "cutoffDropDown");
    // The stored 90 takes its place in order between 60 and 120 instead of being added at the end,
    // just as 36 falls between 24 and 48 below.
    QCOMPARE(items(minimum), (QList<int>{60, 90, 120, 180, 240, 300, 360}));
    QCOMPARE(minimum->comboBox()->currentText(), QStringLiteral("90 min"));
    QCOMPARE(items(cutoff), (QList<int>{12, 24, 36, 48, 72}));
    QCOMPARE(cutoff->comboBox()->currentText(), QStringLiteral("36 horas antes"));
    // A deposit of 0 loads as an empty field.
    FIND_CHILD(MoneyField, deposit, form, "hallDepositMoneyField");
    QCOMPARE(deposit->text(), QString());
    // The draft must hold the stored numbers too, so that merely opening the hall does not move
    // them to a neighbouring choice.
    QCOMPARE(form->draft().minBookingMinutes, 90);
    QCOMPARE(form->draft().cancellationCutoffHours, 36);
  }

  // The price and the deposit read an amount as every money field does, or the save stops with
  // the field's reason and nothing is sent: an unreadable deposit is never sent as none.
  void theHallsAmountsAreReadOrRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qint64>("cents");
    for (const char *field : {"hallPriceMoneyField", "hallDepositMoneyField"}) {
      for (const TypedAmount &amount : typedAmounts()) {
        // Each field is crossed with each typed amount, and the row name shows both. An amount
        // without cents is one to refuse; -1 marks it, as no accepted amount is negative.
        QTest::addRow("%s: %s", field, amount.name) << QString::fromLatin1(field) << amount.typed
                                                    << amount.refusal << amount.cents.value_or(-1);
      }
    }
  }
  void theHallsAmountsAreReadOrRefused() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(qint64, cents);
    OpenedScreen opened = openScreen(*standin_, routes::eventHallEdit(quincho));
    QVERIFY(opened);
    EventHallFormScreen *form = filledForm(opened);
    QVERIFY(form);
    auto *amount = form->findChild<MoneyField *>(field);
    QVERIFY(amount);
    // Only the field under test changes. The other amount keeps its stored value, so a refusal can
    // come from this one alone.
    typeInto(amount->lineEdit(), typed);
    QVERIFY(standin_->clearRequests());
    FIND_CHILD(MaterialButton, save, form, "saveHallButton");
    QTest::mouseClick(save, Qt::LeftButton);
    // The refusal branch: the same reason must appear in the snack bar and at the field, and the
    // list of writes must be empty. Reads are let through, because they change nothing.
    if (cents < 0) {
      QTRY_COMPARE(snackText(opened), message);
      QCOMPARE(amount->errorText(), message);
      QCOMPARE(requestLines(*standin_, hallsPath).filter(QRegularExpression("^(POST|PUT|PATCH) ")),
               QStringList());
      return;
    }
    QVERIFY(waitForPage<EventHallsScreen>(*opened));
    const QList<QJsonObject> patches = bodiesOf(*standin_, "PATCH", hallsPath + "/" + quincho);
    QCOMPARE(patches.size(), 1);
    const char *key =
        field == QLatin1String("hallPriceMoneyField") ? "price_per_hour_cents" : "deposit_cents";
    QCOMPARE(patches.first().value(key).toInteger(), cents);
  }

  void emptiedFieldsAreSentAsNull() {
    OpenedScreen opened = openScreen(*standin_, routes::eventHallEdit(quincho));
    QVERIFY(opened);
    EventHallFormScreen *form = filledForm(opened);
    QVERIFY(form);
    FIND_CHILD(TextField, capacity, form, "hallCapacityTextField");
    FIND_CHILD(TextField, amenities, form, "hallAmenitiesTextField");
    FIND_CHILD(MoneyField, deposit, form, "hallDepositMoneyField");
    FIND_CHILD(QWidget, description, form, "hallDescriptionField");
    auto *descriptionEdit = description->findChild<QPlainTextEdit *>();
    QVERIFY(descriptionEdit);
    descriptionEdit->clear();
    typeInto(capacity->lineEdit(), QString());
    // Three blanks count as empty: they must go as null and not as a text of spaces.
    typeInto(amenities->lineEdit(), QStringLiteral("   "));
    // The deposit is the exception among the emptied fields. It goes as 0, not null.
    typeInto(deposit->lineEdit(), QString());
    QVERIFY(standin_->clearRequests());
    FIND_CHILD(MaterialButton, save, form, "saveHallButton");
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(waitForPage<EventHallsScreen>(*opened));
    const QList<QJsonObject> patches = bodiesOf(*standin_, "PATCH", hallsPath + "/" + quincho);
    QCOMPARE(patches.size(), 1);
    for (const char *key : {"description", "capacity", "amenities"}) {
      QVERIFY2(patches.first().contains(key) && patches.first().value(key).isNull(), key);
    }
    QCOMPARE(patches.first().value("deposit_cents").toInteger(), 0);
    // The untouched minimum is in the PATCH as well, with its stored 180, so the edit carries more
    // than the changed fields.
    QCOMPARE(patches.first().value("min_booking_minutes").toInt(), 180);
    // The week is sent along with an edit even when nobody touched it. Its first day was stored
    // closed and must stay closed, not fall back to the open default of a new hall.
    QCOMPARE(bodiesOf(*standin_, "PUT", hallsPath + "/" + quincho + "/schedules")
                 .first()
                 .value("schedules")
                 .toArray()
                 .at(0)
                 .toObject()
                 .value("is_open")
                 .toBool(),
             false);
  }

  void aPhotoIsUploadedWithinItsLimit_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("sent");
    // 2 MB here means 2 x 1024 x 1024 = 2097152 bytes. That size still passes and 2097153 does
    // not, so the limit itself is allowed.
    QTest::newRow("exactly 2 MB") << 2097152 << true;
    QTest::newRow("one byte more") << 2097153 << false;
  }
  void aPhotoIsUploadedWithinItsLimit() {
    QFETCH(int, size);
    QFETCH(bool, sent);
    OpenedScreen opened = openScreen(*standin_, routes::eventHallEdit(quincho));
    QVERIFY(opened);
    EventHallFormScreen *form = filledForm(opened);
    QVERIFY(form);
    FIND_CHILD(HallPhotosSection, photos, form, "hallPhotosSection");
    QVERIFY(standin_->clearRequests());
    // A picture that fits goes as it is: only its file's size counts.
    picker_->next = pictureOfSize(size);
    QTest::mouseClick(photos->addTile(), Qt::LeftButton);
    QTRY_COMPARE(snackText(opened),
                 sent ? QStringLiteral("Foto subida.")
                      : QStringLiteral("La imagen es demasiado grande (máx. 2 MB)."));
    QTRY_VERIFY(!form->isBusy());
    // One press asks the picker once, and a picture that is too large does not open it again.
    QCOMPARE(picker_->calls, 1);
    const QList<QByteArray> uploaded = uploadedImages(*standin_, quincho);
    QCOMPARE(uploaded.size(), sent ? 1 : 0);
    QCOMPARE(form->photos().size(), sent ? 3 : 2);
    if (sent) {
      // The size must match to the byte: a picture within the limits is sent unchanged, not
      // encoded again.
      QCOMPARE(uploaded.first().size(), size);
      QCOMPARE(photos->closeButtons().size(), 3);
      // Its address serves the picture uploaded, shown in its square.
      QTRY_COMPARE(photos->tiles().last()->kind(), HallPhotoLook::Kind::shown);
      QTRY_COMPARE(photos->tiles().first()->kind(), HallPhotoLook::Kind::shown);
    }
  }

  void aWidePhotoIsFittedBeforeItGoes() {
    OpenedScreen opened = openScreen(*standin_, routes::eventHallEdit(quincho));
    QVERIFY(opened);
    EventHallFormScreen *form = filledForm(opened);
    QVERIFY(form);
    FIND_CHILD(HallPhotosSection, photos, form, "hallPhotosSection");
    QVERIFY(standin_->clearRequests());
    picker_->next = jpegOfWidth(2560, 1600);
    QTest::mouseClick(photos->addTile(), Qt::LeftButton);
    QTRY_COMPARE(snackText(opened), QStringLiteral("Foto subida."));
    const QList<QByteArray> uploaded = uploadedImages(*standin_, quincho);
    QCOMPARE(uploaded.size(), 1);
    const QImage image = QImage::fromData(uploaded.first());
    // Both sides are halved, 2560 to 1280 and 1600 to 800, so the proportions stay. An upload that
    // could not be decoded would give a null image and fail here as well.
    QCOMPARE(image.size(), QSize(1280, 800));
    // A person who cancels the picker sends nothing.
    picker_->next.reset();
    QTest::mouseClick(photos->addTile(), Qt::LeftButton);
    // The order of these waits matters. The form is also idle before the picker has been asked, so
    // the second call has to be seen first; only then does an idle form with still one upload
    // prove that cancelling sent nothing.
    QTRY_COMPARE(picker_->calls, 2);
    QTRY_VERIFY(!form->isBusy());
    QCOMPARE(uploadedImages(*standin_, quincho).size(), 1);
  }
};

// QTEST_MAIN supplies the application object that widgets need and runs the private slots, with
// init and cleanup around each data row. The moc file has to be included after the class because a
// Q_OBJECT class declared in a source file has its generated code compiled there.
QTEST_MAIN(TestEventHallScreens)
#include "test_event_hall_screens.moc"

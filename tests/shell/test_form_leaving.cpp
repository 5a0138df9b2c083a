// The forms that edit a stored record, on the real panel against the stand-in: a changed field
// is never dropped without a question, whichever way the person leaves, and Enter in a field
// saves as the save button does.
#include "core/router/router.h"
#include "screens/bookings/bookings_routes.h"
#include "screens/classes/classes_routes.h"
#include "screens/event_halls/event_halls_routes.h"
#include "screens/open_matches/open_matches_routes.h"
#include "screens/settings/settings_routes.h"
#include "screens/shop/shop_routes.h"
#include "support/demo_standin.h"
#include "support/find_child.h"
#include "support/opened_screen.h"
#include "support/page_leaving.h"
#include "support/standin_log.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>

#include <optional>

namespace {

// A form that edits one record of the demo club.
struct EditedForm {
  // Both the location openScreen starts from and the one a kept form must still be at after the
  // question is answered with no.
  QString address;
  // Where the back arrow leads, and the side navigation's entry of the form's section.
  QString above;
  // The key of the side navigation entry, passed to leavePageBy for both ways. Where it leads is
  // held apart from where back leads because the two differ for the hall form.
  QString entry;
  QString entryLeadsTo;
  QString contentName;
  // Object name of the text field the test types into. The demo record must have a non-empty value
  // there, or the test stops before it changes anything.
  QString fieldName;
};

// Picks the form by the name used in the data rows. Whatever is neither "product" nor "hall" gets
// the class type form, so a new row needs its own branch before the last return.
EditedForm editedForm(const QString &which) {
  if (which == QLatin1String("product")) {
    return {routes::productEdit(QStringLiteral("club-demo-product-demo-1")),
            routes::shop(),
            QStringLiteral("shop"),
            routes::shop(),
            QStringLiteral("productFormContent"),
            QStringLiteral("productNameTextField")};
  }
  // The one form whose two ways out end on different pages: back goes to the list of halls, while
  // the "settings" entry goes to the settings page.
  if (which == QLatin1String("hall")) {
    return {routes::eventHallEdit(QStringLiteral("club-demo-hall-1")),
            routes::eventHalls(),
            QStringLiteral("settings"),
            routes::settings(),
            QStringLiteral("hallFormContent"),
            QStringLiteral("hallNameTextField")};
  }
  return {routes::classType(QStringLiteral("club-demo-class-type-2")),
          routes::classes(),
          QStringLiteral("classes"),
          routes::classes(),
          QStringLiteral("asyncContent"),
          QStringLiteral("classTypeNameTextField")};
}

} // namespace

class TestFormLeaving : public QObject {
  Q_OBJECT

  DemoStandin standin_;

private slots:
  // The seam is reached through free functions and not through this object, so a question recorded
  // by one row would still be there in the next and spoil its lastRequest checks.
  void init() {
    QVERIFY(standin_.start());
    confirm_destructive_seam::reset();
  }
  // Runs after a failed row too. A failed check returns from the test function at once, so
  // resetting at the end of the test body would be skipped.
  void cleanup() {
    confirm_destructive_seam::reset();
    standin_.stop();
  }

  // Three forms, two ways and three outcomes give 18 rows. "hall, back, kept", for example, has
  // changed = true, answer = false and leaves = false: the question is asked, refused, and the
  // form stays.
  void leavingAChangedFormAsksFirst_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<std::optional<bool>>("answer");
    QTest::addColumn<bool>("leaves");
    for (const char *form : {"product", "hall", "class type"}) {
      for (const char *way : {"back", "side navigation"}) {
        // No answer is prepared here because an unchanged form must leave without asking.
        QTest::addRow("%s, %s, unchanged", form, way)
            << form << way << false << std::optional<bool>() << true;
        QTest::addRow("%s, %s, kept", form, way)
            << form << way << true << std::optional<bool>(false) << false;
        QTest::addRow("%s, %s, dropped", form, way)
            << form << way << true << std::optional<bool>(true) << true;
      }
    }
  }
  void leavingAChangedFormAsksFirst() {
    QFETCH(QString, form);
    QFETCH(QString, way);
    QFETCH(bool, changed);
    QFETCH(std::optional<bool>, answer);
    QFETCH(bool, leaves);
    const EditedForm edited = editedForm(form);
    OpenedScreen opened = openScreen(*standin_, edited.address);
    QVERIFY(opened);
    // Leaving destroys the screen, and the guarded pointer turns null when that happens, which is
    // what the rows that leave wait for.
    QPointer<QWidget> screen = opened.screen();
    auto *content = screen->findChild<AsyncContent *>(edited.contentName);
    QVERIFY(content);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    auto *name = screen->findChild<TextField *>(edited.fieldName);
    QVERIFY(name);
    // An empty field would mean the record's name had not reached the form, and the later
    // comparison with the stored text would prove little.
    QVERIFY(!name->text().isEmpty());
    const QString stored = name->text();
    if (changed) {
      // Moves the cursor to the end without selecting, so the typed text is appended to the stored
      // name and does not replace it.
      name->lineEdit()->end(false);
      QTest::keyClicks(name->lineEdit(), QStringLiteral(" 2"));
    }
    // Has to be set before leaving, since it is the leaving that brings up the question.
    confirm_destructive_seam::setNextAnswer(answer);
    const bool back = way == QLatin1String("back");
    QVERIFY(leavePageBy(screen, opened.window(), way, edited.entry));
    if (leaves) {
      QVERIFY(opened.waitAt(back ? edited.above : edited.entryLeadsTo));
      QTRY_VERIFY(screen.isNull());
    } else {
      // Waits for the question first. Without it the checks below would also pass if the attempt
      // to leave had simply not been handled yet.
      QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
      QCOMPARE(opened.router().location(), edited.address);
      QVERIFY(screen && screen->isVisible());
      // Staying is not enough: what the person typed must still be in the field.
      QCOMPARE(name->text(), stored + QStringLiteral(" 2"));
    }
    // Checks both directions: a changed form must have asked, even when it was then left, and an
    // unchanged one must not have.
    QCOMPARE(confirm_destructive_seam::lastRequest().has_value(), changed);
    if (changed) {
      QCOMPARE(confirm_destructive_seam::lastRequest()->title,
               QStringLiteral("¿Descartar los cambios?"));
    }
  }

  // A form of a new record asks too once the person typed or chose in it; what it loaded by
  // itself (the courts, the first court's slots) is no change of theirs.
  void leavingATouchedNewFormAsksFirst_data() {
    // Two forms, two ways and three outcomes give 12 rows, with the same columns as for the edited
    // forms.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<std::optional<bool>>("answer");
    QTest::addColumn<bool>("leaves");
    for (const char *form : {"manual booking", "open match"}) {
      for (const char *way : {"back", "side navigation"}) {
        QTest::addRow("%s, %s, untouched", form, way)
            << form << way << false << std::optional<bool>() << true;
        QTest::addRow("%s, %s, kept", form, way)
            << form << way << true << std::optional<bool>(false) << false;
        QTest::addRow("%s, %s, dropped", form, way)
            << form << way << true << std::optional<bool>(true) << true;
      }
    }
  }
  void leavingATouchedNewFormAsksFirst() {
    QFETCH(QString, form);
    QFETCH(QString, way);
    QFETCH(bool, changed);
    QFETCH(std::optional<bool>, answer);
    QFETCH(bool, leaves);
    const bool booking = form == QLatin1String("manual booking");
    const QString address = booking ? routes::newBooking() : routes::newOpenMatch();
    // Back and the section's entry both lead to the page of the section.
    const QString above = booking ? routes::bookingsHub() : routes::openMatches();
    OpenedScreen opened = openScreen(*standin_, address);
    QVERIFY(opened);
    QPointer<QWidget> screen = opened.screen();
    QVERIFY(screen);
    FIND_CHILD(ValueDropDown, courts, screen, "courtDropDown");
    // The lists must be filled before the form is left, so that the untouched rows show that
    // values the form loaded itself do not raise the question.
    QTRY_VERIFY(courts->comboBox()->count() > 0);
    if (booking) {
      FIND_CHILD(ValueDropDown, slotBox, screen, "slotDropDown");
      QTRY_VERIFY(slotBox->comboBox()->count() > 0);
    }
    if (changed) {
      // The two forms are touched differently on purpose of coverage: the booking by typing a
      // name, the match by choosing a chip.
      if (booking) {
        FIND_CHILD(TextField, name, screen, "customerNameTextField");
        QTest::keyClicks(name->lineEdit(), QStringLiteral("Ana"));
      } else {
        FIND_CHILD(QAbstractButton, mixed, screen, "mixtoChip");
        QTest::mouseClick(mixed, Qt::LeftButton);
        // Confirms the click took effect, so a missing question later cannot be blamed on a chip
        // that was never chosen.
        QVERIFY(mixed->isChecked());
      }
    }
    confirm_destructive_seam::setNextAnswer(answer);
    QVERIFY(leavePageBy(screen, opened.window(), way,
                        booking ? QStringLiteral("bookings") : QStringLiteral("matches")));
    if (leaves) {
      QVERIFY(opened.waitAt(above));
      QTRY_VERIFY(screen.isNull());
    } else {
      QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
      QCOMPARE(opened.router().location(), address);
      QVERIFY(screen && screen->isVisible());
    }
    QCOMPARE(confirm_destructive_seam::lastRequest().has_value(), changed);
  }

  // The name is changed but Enter is pressed in the image address field, so the PATCH must carry
  // the form's other fields and not just the focused one.
  void enterInTheProductsLastFieldSavesIt() {
    const QString path =
        QStringLiteral("/api/clubs/club-demo/store-products/club-demo-product-demo-1");
    OpenedScreen opened =
        openScreen(*standin_, routes::productEdit(QStringLiteral("club-demo-product-demo-1")));
    QVERIFY(opened);
    QPointer<QWidget> screen = opened.screen();
    FIND_CHILD(AsyncContent, content, screen, "productFormContent");
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    FIND_CHILD(TextField, name, screen, "productNameTextField");
    FIND_CHILD(TextField, imageUrl, screen, "productImageUrlTextField");
    name->lineEdit()->end(false);
    QTest::keyClicks(name->lineEdit(), QStringLiteral(" helada"));
    const QString named = name->text();
    // Empties the log after typing and before Enter, so the single PATCH found below was sent
    // after this point.
    QVERIFY(standin_->clearRequests());
    imageUrl->lineEdit()->setFocus();
    QTest::keyClick(imageUrl->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), path).size(), 1);
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), path)
                 .first()
                 .value(QStringLiteral("name"))
                 .toString(),
             named);
    // Saved: the form closes without asking about what it just sent.
    QVERIFY(opened.waitAt(routes::shop()));
    // No answer was prepared for this test; the changed name counts as saved once sent, so closing
    // must not raise the question.
    QVERIFY(!confirm_destructive_seam::lastRequest().has_value());
  }
};

// Supplies main() for the test. The .moc include after it is needed because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestFormLeaving)
#include "test_form_leaving.moc"

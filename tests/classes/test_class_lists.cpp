// What the classes tabs write for their rows, the cancellation hours they accept, the names the
// forms propose and the order in which the weekly slot form refuses a draft.
#include "screens/classes/class_list_texts.h"
#include "screens/classes/class_plan_form_screen.h"
#include "screens/classes/class_template_draft.h"
#include "screens/classes/class_type_form_screen.h"
#include "support/test_waits.h"

namespace {

// Builds a weekly slot whose type is always k1 and whose price is 1,200,000 cents, shown as
// "$12.000" in the expected texts. Only the coaches and the sale mode vary between rows.
ClassSlotTemplateOut slotWith(QList<TemplateCoachLineOut> coaches, const QString &saleMode) {
  ClassSlotTemplateOut slot;
  slot.id = QStringLiteral("t1");
  slot.classTypeId = QStringLiteral("k1");
  slot.pricePerPersonCents = 1200000;
  slot.saleMode = saleMode;
  slot.coaches = std::move(coaches);
  return slot;
}

// The line's id is derived from the court, so "c1" gives "l-c1". A null coach means that the line
// has no coach name to show.
TemplateCoachLineOut line(const QString &court, std::optional<QString> coach) {
  return {QStringLiteral("l-") + court, court, std::move(coach)};
}

// Either side may be missing, as in a form row that is only half filled in; such a line does not
// count as complete.
CoachLineDraft draftLine(int key, std::optional<QString> coach, std::optional<QString> court) {
  return {key, std::move(coach), std::move(court)};
}

// The smallest draft that templateInputOf accepts: a type, a price and one line with both coach
// and court. Day, start, length and sale mode keep the struct's own defaults, so tests can spoil
// one part at a time or check those defaults.
ClassTemplateDraft completeDraft() {
  ClassTemplateDraft draft;
  draft.classTypeId = QStringLiteral("k1");
  draft.priceCents = 500000;
  draft.lines = {draftLine(0, QStringLiteral("coach-1"), QStringLiteral("court-1"))};
  return draft;
}

} // namespace

// Lets a draft travel through QVariant as a test table column. The macro specialises a template of
// Qt's, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ClassTemplateDraft)

class TestClassLists : public QObject {
  Q_OBJECT

private slots:
  void templateSubtitle_data() {
    QTest::addColumn<QList<TemplateCoachLineOut>>("coaches");
    QTest::addColumn<QString>("saleMode");
    QTest::addColumn<bool>("typeKnown");
    QTest::addColumn<QString>("subtitle");
    // 1,200,000 cents are 12,000 pesos, with a dot for the thousands. Selling both ways is the
    // plain case and adds no "Solo" ending.
    QTest::newRow("both, one coach on a known court")
        << QList<TemplateCoachLineOut>{line(QStringLiteral("c1"), QStringLiteral("Diego"))}
        << QStringLiteral("both") << true
        << QStringLiteral("Grupal · Diego (Cancha 1) · $12.000 p/p");
    // Court c9 is not among the courts passed in, so it reads "Sin cancha", and the missing name
    // falls back to "Profesor". Neither makes the line disappear.
    QTest::newRow("monthly, a court gone and a coach without a name")
        << QList<TemplateCoachLineOut>{line(QStringLiteral("c1"), QStringLiteral("Diego")),
                                       line(QStringLiteral("c9"), std::nullopt)}
        << QStringLiteral("monthly") << true
        << QStringLiteral("Grupal · Diego (Cancha 1) · Profesor (Sin cancha) · $12.000 p/p · Solo "
                          "mensual");
    QTest::newRow("single, a type deleted, no coach")
        << QList<TemplateCoachLineOut>{} << QStringLiteral("single") << false
        << QStringLiteral("Tipo eliminado · Sin profesor · $12.000 p/p · Solo suelta");
  }
  void templateSubtitle() {
    QFETCH(QList<TemplateCoachLineOut>, coaches);
    QFETCH(QString, saleMode);
    QFETCH(bool, typeKnown);
    QFETCH(QString, subtitle);
    ClassTypeOut type;
    type.id = QStringLiteral("k1");
    type.name = QStringLiteral("Grupal");
    CourtOut court;
    court.id = QStringLiteral("c1");
    court.name = QStringLiteral("Cancha 1");
    const QList<ClassTypeOut> types = typeKnown ? QList<ClassTypeOut>{type} : QList<ClassTypeOut>{};
    // The leading :: is required: inside the class the plain name finds this test slot and hides
    // the function under test.
    QCOMPARE(::templateSubtitle(slotWith(coaches, saleMode), types, {court}), subtitle);
  }

  // An hours value of -1 stands for a refusal, since the parser then answers an empty optional.
  // Accepted values run from 0 to 168, that is 7 × 24, both ends included.
  void cancellationHours_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("hours");
    QTest::newRow("none") << QStringLiteral("0") << 0;
    QTest::newRow("a week") << QStringLiteral("168") << 168;
    QTest::newRow("spaces around") << QStringLiteral(" 48 ") << 48;
    QTest::newRow("past a week") << QStringLiteral("169") << -1;
    QTest::newRow("below none") << QStringLiteral("-1") << -1;
    QTest::newRow("a word") << QStringLiteral("doce") << -1;
    QTest::newRow("empty") << QString() << -1;
    // Refused outright, not rounded or cut to 1.
    QTest::newRow("a fraction") << QStringLiteral("1.5") << -1;
  }
  void cancellationHours() {
    QFETCH(QString, typed);
    QFETCH(int, hours);
    QCOMPARE(parseCancellationHours(typed).value_or(-1), hours);
  }

  void namesTheFormsPropose() {
    QCOMPARE(planNameFor(1), QStringLiteral("Mensual 1x semana"));
    QCOMPARE(planNameFor(3), QStringLiteral("Mensual 3x semana"));
    QCOMPARE(modalityName(2), QStringLiteral("En pareja"));
    // The capacity appears twice in the note, as "4 p" and as the multiplier "$4×", so both places
    // must follow the argument.
    QCOMPARE(classTypeFullNote(4),
             QStringLiteral("Cuando el horario use este tipo, cada inscripto paga este monto. Si "
                            "se llena (4 p), recaudás $4× el precio."));
  }

  void coachRating_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("average");
    QTest::addColumn<QString>("text");
    // The count decides first: with no reviews the 4.8 is ignored.
    QTest::newRow("no reviews, whatever the average") << 0 << 4.8 << QStringLiteral("Sin reseñas");
    QTest::newRow("three without an average") << 3 << -1.0 << QStringLiteral("★ - (3)");
    // The double nearest to 4.55 lies slightly below it, so formatting it directly to one decimal
    // would give 4.5. The expected 4,6 asks for the half to be rounded up as a person would do it.
    QTest::newRow("one decimal, a comma") << 23 << 4.55 << QStringLiteral("★ 4,6 (23)");
  }
  void coachRating() {
    QFETCH(int, count);
    QFETCH(double, average);
    QFETCH(QString, text);
    ClubCoachOut coach;
    coach.ratingCount = count;
    // A negative average is the table's way of saying there is none; ratingAvg is then left unset
    // and the text shows a dash.
    if (average >= 0)
      coach.ratingAvg = average;
    QCOMPARE(coachRatingText(coach), text);
  }

  // Each draft keeps the faults that are checked later as well as its own, so the message that
  // comes back proves the order. The first one lacks type, lines and price, and still only the
  // type is mentioned.
  void aDraftIsRefusedInOrder_data() {
    QTest::addColumn<ClassTemplateDraft>("draft");
    QTest::addColumn<QString>("refusal");
    ClassTemplateDraft noType = completeDraft();
    noType.classTypeId.reset();
    noType.lines = {};
    noType.priceCents.reset();
    QTest::newRow("the type first") << noType << QStringLiteral("Elegí el tipo de clase");
    ClassTemplateDraft noLine = completeDraft();
    // A coach without a court: the list is not empty, but it holds no complete line.
    noLine.lines = {draftLine(0, QStringLiteral("coach-1"), std::nullopt)};
    noLine.priceCents.reset();
    QTest::newRow("then a complete line")
        << noLine << QStringLiteral("Asigná al menos un profesor con su cancha");
    ClassTemplateDraft sameCourt = completeDraft();
    // Two different coaches on court-1. Both lines are complete, so the draft passes the previous
    // check and stops at the repeated court, before its missing price is looked at.
    sameCourt.lines = {draftLine(0, QStringLiteral("coach-1"), QStringLiteral("court-1")),
                       draftLine(1, QStringLiteral("coach-2"), QStringLiteral("court-1"))};
    sameCourt.priceCents.reset();
    QTest::newRow("then no court twice")
        << sameCourt << QStringLiteral("No repitas la misma cancha en este horario");
    ClassTemplateDraft noPrice = completeDraft();
    noPrice.priceCents.reset();
    QTest::newRow("then a price") << noPrice << QStringLiteral("Ingresá un precio válido");
  }
  void aDraftIsRefusedInOrder() {
    QFETCH(ClassTemplateDraft, draft);
    QFETCH(QString, refusal);
    const auto checked = templateInputOf(draft);
    // templateInputOf answers a variant holding either the refusal text or the input to send.
    // Checking the alternative first turns a mismatch into a test failure, where std::get alone
    // would throw.
    QVERIFY(std::holds_alternative<QString>(checked));
    QCOMPARE(std::get<QString>(checked), refusal);
  }

  // Pins the defaults of an untouched draft as they are sent, and what happens to its lines on the
  // way. Changing a default in ClassTemplateDraft shows up here.
  void aDraftAsOpenedSendsMondayAtSixForNinetyMinutes() {
    ClassTemplateDraft draft = completeDraft();
    // An incomplete first line goes; the same coach on another court stays.
    draft.lines = {draftLine(0, QStringLiteral("coach-1"), std::nullopt),
                   draftLine(1, QStringLiteral("coach-1"), QStringLiteral("court-2")),
                   draftLine(2, QStringLiteral("coach-1"), QStringLiteral("court-3"))};
    const auto checked = templateInputOf(draft);
    QVERIFY(std::holds_alternative<NewClassTemplateInput>(checked));
    const auto slot = std::get<NewClassTemplateInput>(checked);
    // Days count from 0, which is Monday.
    QCOMPARE(slot.dayOfWeek, 0);
    QCOMPARE(slot.startTime, QStringLiteral("18:00"));
    QCOMPARE(slot.durationMinutes, 90);
    QCOMPARE(slot.saleMode, QStringLiteral("both"));
    QCOMPARE(slot.pricePerPersonCents, qint64(500000));
    // Three lines go in and two come out in their original order. Coach-1 appears on both, which
    // is allowed: only a repeated court is refused.
    QCOMPARE(slot.coachLines.size(), 2);
    QCOMPARE(slot.coachLines.at(0).courtId, QStringLiteral("court-2"));
    QCOMPARE(slot.coachLines.at(1).courtId, QStringLiteral("court-3"));
  }

  void theStartKeepsItsLeadingZero() {
    ClassTemplateDraft draft = completeDraft();
    // Both parts need padding: 7 and 5 must become "07:05", not "7:5".
    draft.start = QTime(7, 5);
    // Zero is a price like any other and goes through; only an absent price is refused.
    draft.priceCents = 0;
    const auto slot = std::get<NewClassTemplateInput>(templateInputOf(draft));
    QCOMPARE(slot.startTime, QStringLiteral("07:05"));
    QCOMPARE(slot.pricePerPersonCents, qint64(0));
  }
};

QTEST_MAIN(TestClassLists)
#include "test_class_lists.moc"

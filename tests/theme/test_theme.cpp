/*
 * Checks that the application theme reaches real widgets: the palette, the generated style sheet,
 * the text style fonts and the icon glyphs. The theme is applied once to the application before
 * the first test, and the later tests read its effect from shown labels and buttons or compare the
 * style sheet text with the lists of styles and roles. Widgets are restyled while on screen, so a
 * setter that stored a value without refreshing the look would fail. The application font is
 * shared state, and a test that changes it has to put it back.
 */
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/theme/style_sheet.h"
#include "core/theme/theme_tokens.h"
#include "support/test_waits.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

// Qt Test carries column values in a QVariant, so an enumeration used in addColumn and QFETCH has
// to be known to the meta-type system.
Q_DECLARE_METATYPE(theme::TextStyle)
Q_DECLARE_METATYPE(theme::ButtonKind)

namespace {

// What the window shows at the centre of a widget (the widget's own grab would leave out the
// background behind a transparent button).
QColor centreColour(QWidget *widget) {
  const QImage image = widget->window()->grab().toImage();
  // The window's image has its origin at the window's corner, so the widget's own centre is
  // translated to window coordinates first.
  const QPoint centre = widget->mapTo(widget->window(), widget->rect().center());
  return image.pixelColor(centre);
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table instead,
// and its namesake runs once per row.
class TestTheme : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  void appliesFusionPaletteAndFont() {
    QCOMPARE(QApplication::palette().color(QPalette::Highlight),
             theme::color(theme::colors::primary));
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             theme::color(theme::colors::pageBackground));
    // The family is compared only where Inter is registered, so a machine without the font still
    // passes.
    if (QFontDatabase::families().contains(QStringLiteral("Inter"))) {
      QCOMPARE(QApplication::font().family(), QStringLiteral("Inter"));
    }
    QVERIFY(!qApp->styleSheet().isEmpty());
  }

  void styleSheetHasEveryTextStyleAndNoPlaceholder() {
    const QString sheet = buildStyleSheet();
    // A leftover "%{" means a token in the sheet's template was not replaced by its value.
    QVERIFY(!sheet.contains(QStringLiteral("%{")));
    for (const theme::TextStyleSpec &style : theme::textStyles) {
      QVERIFY2(sheet.contains(QStringLiteral("[textStyle=\"%1\"]").arg(style.name)), style.name);
    }
  }

  // A role is written once, in the role list; a role no rule selects would draw nothing.
  void styleSheetSelectsEveryRole() {
    const QString sheet = buildStyleSheet();
    for (const theme::StyleRoleSpec &role : theme::styleRoles) {
      // With MultilineOption, ^ matches at each line start, so the selector must open its line, as
      // in QLabel[role="error"] { or QLabel[role="error"]:hover, and be followed by a comma or a
      // brace. A role that appears only further along a line does not count.
      const QRegularExpression selector(
          QStringLiteral("^\\w+\\[role=\"%1\"\\](:\\w+)?\\s*[,{]").arg(role.name),
          QRegularExpression::MultilineOption);
      QVERIFY2(selector.match(sheet).hasMatch(), role.name);
    }
  }

  void rolesChangeTheLookOfAShownLabel() {
    QWidget window;
    auto *label = new QLabel(QStringLiteral("Hola"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    setStyleRole(label, theme::StyleRole::error);
    QCOMPARE(label->property("role").toString(), QStringLiteral("error"));
    QCOMPARE(label->palette().color(QPalette::WindowText), theme::color(theme::colors::error));
    // The label still has the error look here, so this also shows that a new role replaces the
    // earlier one.
    setStyleRole(label, theme::StyleRole::cardAmount);
    QCOMPARE(label->font().pixelSize(), 16);
    QCOMPARE(label->palette().color(QPalette::WindowText), theme::color(theme::colors::primary));
    // Taking the role away must bring back the plain text colour, not leave the cardAmount colour
    // behind.
    setStyleRole(label, theme::StyleRole::none);
    QCOMPARE(label->property("role").toString(), QString());
    QCOMPARE(label->palette().color(QPalette::WindowText), theme::color(theme::colors::onSurface));
  }

  void themeIsBuiltAfresh() {
    AppTheme first = appTheme();
    // Emptying one copy must not show in the next call. If appTheme handed out shared state, the
    // second sheet would be empty too.
    first.styleSheet.clear();
    QVERIFY(!appTheme().styleSheet.isEmpty());
  }

  void kindsSelectButtonLooks_data() {
    QTest::addColumn<theme::ButtonKind>("kind");
    QTest::addColumn<QColor>("background");
    QTest::newRow("filled") << theme::ButtonKind::filled << theme::color(theme::colors::primary);
    QTest::newRow("danger") << theme::ButtonKind::danger << theme::color(theme::colors::error);
    // The outlined button shows the page through its middle, hence the window's background as the
    // expected colour.
    QTest::newRow("outlined") << theme::ButtonKind::outlined
                              << theme::color(theme::colors::pageBackground);
  }
  void kindsSelectButtonLooks() {
    QFETCH(theme::ButtonKind, kind);
    QFETCH(QColor, background);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // The empty text keeps glyphs away from the centre pixel, which is the one being compared.
    auto *button = new QPushButton(QString(), &window);
    layout->addWidget(button);
    window.resize(200, 100);
    window.show();
    // The button gets another kind first, so the row checks a change of kind on a shown button and
    // not only the first assignment.
    setKind(button, theme::ButtonKind::text);
    setKind(button, kind);
    QCOMPARE(centreColour(button), background);
    QCOMPARE(button->minimumSizeHint().height() >= theme::sizes::buttonHeight, true);
  }

  void textStylesAndMutedChangeLabels() {
    QWidget window;
    auto *label = new QLabel(QStringLiteral("Hola"), &window);
    window.show();
    setTextStyle(label, theme::TextStyle::headlineLarge);
    QCOMPARE(label->font().pixelSize(), 28);
    QCOMPARE(label->font().weight(), QFont::ExtraBold);
    // An exact comparison works here because -0.5 is a whole number of 1/64 steps, namely 32.
    QCOMPARE(label->font().letterSpacing(), -0.5);
    QCOMPARE(label->palette().color(QPalette::WindowText), theme::color(theme::colors::navy));
    setTextStyle(label, theme::TextStyle::bodyMedium);
    QCOMPARE(label->font().pixelSize(), 14);
    // Muting changes the colour alone: the size set by bodyMedium stays at 14.
    setMuted(label);
    QCOMPARE(label->font().pixelSize(), 14);
    QCOMPARE(label->palette().color(QPalette::WindowText),
             theme::color(theme::colors::secondaryText));
  }

  // Every style, in the enumeration's order, and its font for painted text.
  void fontsFollowTheTextStyles_data() {
    QTest::addColumn<theme::TextStyle>("style");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<double>("letterSpacing");
    QTest::newRow("headlineLarge") << theme::TextStyle::headlineLarge << 28 << 800 << -0.5;
    QTest::newRow("headlineMedium") << theme::TextStyle::headlineMedium << 24 << 700 << -0.3;
    QTest::newRow("headlineSmall") << theme::TextStyle::headlineSmall << 20 << 700 << -0.2;
    QTest::newRow("titleLarge") << theme::TextStyle::titleLarge << 18 << 700 << 0.0;
    QTest::newRow("titleMedium") << theme::TextStyle::titleMedium << 16 << 600 << 0.0;
    QTest::newRow("titleSmall") << theme::TextStyle::titleSmall << 14 << 600 << 0.0;
    QTest::newRow("bodyLarge") << theme::TextStyle::bodyLarge << 16 << 400 << 0.0;
    QTest::newRow("bodyMedium") << theme::TextStyle::bodyMedium << 14 << 400 << 0.0;
    QTest::newRow("bodySmall") << theme::TextStyle::bodySmall << 12 << 400 << 0.0;
    QTest::newRow("labelLarge") << theme::TextStyle::labelLarge << 14 << 600 << 0.0;
    QTest::newRow("labelMedium") << theme::TextStyle::labelMedium << 12 << 500 << 0.0;
    QTest::newRow("labelSmall") << theme::TextStyle::labelSmall << 11 << 500 << 0.0;
  }
  void fontsFollowTheTextStyles() {
    QFETCH(theme::TextStyle, style);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    QFETCH(double, letterSpacing);
    // The entry found for a style must name that same style, which catches a table whose order has
    // drifted from the enumeration.
    QCOMPARE(theme::spec(style).style, style);
    const QFont font = theme::font(style);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(int(font.weight()), weight);
    // Qt keeps the spacing in steps of 1/64 pixel.
    QVERIFY2(qAbs(font.letterSpacing() - letterSpacing) < 0.02,
             qPrintable(QString::number(font.letterSpacing())));
    if (QFontDatabase::families().contains(QStringLiteral("Inter"))) {
      QCOMPARE(font.family(), QStringLiteral("Inter"));
    }
    // A label given the style shows the same size and weight as the painted text.
    QWidget window;
    auto *label = new QLabel(QStringLiteral("Hola"), &window);
    setTextStyle(label, style);
    window.show();
    // Style sheet fonts arrive when a widget is polished, so polishing is forced before the font
    // is read.
    label->ensurePolished();
    QCOMPARE(label->font().pixelSize(), pixelSize);
    QCOMPARE(int(label->font().weight()), weight);
  }

  // The fonts of the text styles are kept between calls, and built again for a new
  // application font.
  void textStyleFontsFollowTheApplicationFont() {
    const QFont before = QApplication::font();
    // This call also builds the upright font, so the italic one below can only come from a
    // rebuild.
    QVERIFY(!theme::font(theme::TextStyle::bodyMedium).italic());
    QFont italic = before;
    italic.setItalic(true);
    QApplication::setFont(italic);
    const QFont during = theme::font(theme::TextStyle::bodyMedium);
    // The font is restored before any check on the result, because a failing check leaves the
    // function at once and the italic font would leak into later tests.
    QApplication::setFont(before);
    QVERIFY(during.italic());
    QCOMPARE(during.pixelSize(), 14);
    QCOMPARE(int(during.weight()), 400);
    QVERIFY(!theme::font(theme::TextStyle::bodyMedium).italic());
  }

  void looksUpIconsByName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("codepoint");
    QTest::newRow("lock") << "lock" << 0xe897u;
    QTest::newRow("visibility_off") << "visibility_off" << 0xe8f5u;
    QTest::newRow("sports_tennis") << "sports_tennis" << 0xea32u;
    QTest::newRow("leaderboard") << "leaderboard" << 0xf20cu;
    // A name that is not in the table gives codepoint 0, and a null icon with it.
    QTest::newRow("unknown") << "no_such_icon" << 0u;
  }
  void looksUpIconsByName() {
    QFETCH(QString, name);
    QFETCH(uint, codepoint);
    QCOMPARE(uint(materialIconCodepoint(name)), codepoint);
    QCOMPARE(materialIcon(name).isNull(), codepoint == 0);
  }

  void drawsIconsInTheirColour() {
    const QImage image =
        materialIcon(QStringLiteral("check"), Qt::red).pixmap(QSize(32, 32)).toImage();
    bool sawRed = false;
    for (int y = 0; y < image.height() && !sawRed; ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // One nearly opaque, nearly pure red pixel is enough. The thresholds pass over the
        // half-transparent pixels at the glyph's edges.
        if (c.alpha() > 200 && c.red() > 200 && c.green() < 60) {
          sawRed = true;
          break;
        }
      }
    }
    QVERIFY(sawRed);
  }
};

// Builds the QApplication that qApp refers to, then runs the slots. The moc output is included
// below because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestTheme)
#include "test_theme.moc"

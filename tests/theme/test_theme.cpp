#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_sheet.h"
#include "core/theme/theme_tokens.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// What the window shows at the centre of a widget (the widget's own grab would leave out the
// background behind a transparent button).
QColor centreColour(QWidget *widget) {
  const QImage image = widget->window()->grab().toImage();
  const QPoint centre = widget->mapTo(widget->window(), widget->rect().center());
  return image.pixelColor(centre);
}

} // namespace

class TestTheme : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  void appliesFusionPaletteAndFont() {
    QCOMPARE(QApplication::palette().color(QPalette::Highlight),
             theme::color(theme::colors::primary));
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             theme::color(theme::colors::pageBackground));
    if (QFontDatabase::families().contains(QStringLiteral("Inter"))) {
      QCOMPARE(QApplication::font().family(), QStringLiteral("Inter"));
    }
    QVERIFY(!qApp->styleSheet().isEmpty());
  }

  void styleSheetHasEveryTextStyleAndNoPlaceholder() {
    const QString sheet = buildStyleSheet();
    QVERIFY(!sheet.contains(QStringLiteral("%{")));
    for (const theme::TextStyle &style : theme::textStyles) {
      QVERIFY2(sheet.contains(QStringLiteral("[textStyle=\"%1\"]").arg(style.name)), style.name);
    }
  }

  void themeIsBuiltAfresh() {
    AppTheme first = appTheme();
    first.styleSheet.clear();
    QVERIFY(!appTheme().styleSheet.isEmpty());
  }

  void kindsSelectButtonLooks_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QColor>("background");
    QTest::newRow("filled") << "filled" << theme::color(theme::colors::primary);
    QTest::newRow("danger") << "danger" << theme::color(theme::colors::error);
    QTest::newRow("outlined") << "outlined" << theme::color(theme::colors::pageBackground);
  }
  void kindsSelectButtonLooks() {
    QFETCH(QString, kind);
    QFETCH(QColor, background);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QString(), &window);
    layout->addWidget(button);
    window.resize(200, 100);
    window.show();
    setKind(button, QStringLiteral("text"));
    setKind(button, kind);
    QCOMPARE(centreColour(button), background);
    QCOMPARE(button->minimumSizeHint().height() >= theme::sizes::buttonHeight, true);
  }

  void textStylesAndMutedChangeLabels() {
    QWidget window;
    auto *label = new QLabel(QStringLiteral("Hola"), &window);
    window.show();
    setTextStyle(label, QStringLiteral("headlineLarge"));
    QCOMPARE(label->font().pixelSize(), 28);
    QCOMPARE(label->font().weight(), QFont::ExtraBold);
    QCOMPARE(label->font().letterSpacing(), -0.5);
    QCOMPARE(label->palette().color(QPalette::WindowText), theme::color(theme::colors::navy));
    setTextStyle(label, QStringLiteral("bodyMedium"));
    QCOMPARE(label->font().pixelSize(), 14);
    setMuted(label);
    QCOMPARE(label->font().pixelSize(), 14);
    QCOMPARE(label->palette().color(QPalette::WindowText),
             theme::color(theme::colors::secondaryText));
  }

  void looksUpIconsByName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("codepoint");
    QTest::newRow("lock") << "lock" << 0xe897u;
    QTest::newRow("visibility_off") << "visibility_off" << 0xe8f5u;
    QTest::newRow("sports_tennis") << "sports_tennis" << 0xea32u;
    QTest::newRow("leaderboard") << "leaderboard" << 0xf20cu;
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
        if (c.alpha() > 200 && c.red() > 200 && c.green() < 60) {
          sawRed = true;
          break;
        }
      }
    }
    QVERIFY(sawRed);
  }
};

QTEST_MAIN(TestTheme)
#include "test_theme.moc"

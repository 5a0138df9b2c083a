/*
 * Checks how the page widgets adapt to the width of their window: the size classes with their
 * paddings and caps, the place of the header's actions, and the centring of page bodies, forms and
 * empty-state cards. Widgets are put in a real shown window of a chosen width, and the resulting
 * geometry is measured. First measurements are mostly polled, because layouts settle through the
 * event loop.
 */
#include "core/theme/app_theme.h"
#include "support/test_waits.h"
#include "widgets/card_frame.h"
#include "widgets/empty_state_card.h"
#include "widgets/material_button.h"
#include "widgets/page_header.h"
#include "widgets/responsive_page.h"
#include "widgets/screen_size.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

// Lets ScreenSize travel through the QVariant-based test data; it has to come before the first
// addColumn or QFETCH of that type.
Q_DECLARE_METATYPE(ScreenSize)

namespace {

// A shown top-level window of the given width holding one widget.
std::unique_ptr<QWidget> windowWith(QWidget *content, int width, int height = 700) {
  auto window = std::make_unique<QWidget>();
  auto *layout = new QVBoxLayout(window.get());
  // Without margins the content is exactly as wide as the window, so the widths in the tests apply
  // to it directly.
  layout->setContentsMargins(0, 0, 0, 0);
  // Aligned only vertically: the widget keeps its preferred height but still fills the full width.
  layout->addWidget(content, 0, Qt::AlignTop);
  window->resize(width, height);
  window->show();
  return window;
}

} // namespace

class TestPageFrame : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  void classifiesWindowWidths_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<ScreenSize>("expected");
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("maxWidth");
    // A fractional width just under the limit must not be rounded up into the tablet class.
    QTest::newRow("699.9") << 699.9 << ScreenSize::phone << 16 << unboundedWidth;
    QTest::newRow("700") << 700.0 << ScreenSize::tablet << 24 << unboundedWidth;
    QTest::newRow("1099") << 1099.0 << ScreenSize::tablet << 24 << unboundedWidth;
    QTest::newRow("1100") << 1100.0 << ScreenSize::desktop << 32 << 1160;
    QTest::newRow("1439") << 1439.0 << ScreenSize::desktop << 32 << 1160;
    QTest::newRow("1440") << 1440.0 << ScreenSize::wide << 40 << 1360;
    // Comparisons with NaN are false, so this row pins down that such a width ends in the smallest
    // class.
    QTest::newRow("not a number") << std::nan("") << ScreenSize::phone << 16 << unboundedWidth;
  }
  void classifiesWindowWidths() {
    QFETCH(double, width);
    QFETCH(ScreenSize, expected);
    QFETCH(int, padding);
    QFETCH(int, maxWidth);
    const ScreenSize size = screenSizeOf(width);
    QCOMPARE(size, expected);
    QCOMPARE(responsivePadding(size), padding);
    QCOMPARE(responsiveMaxContentWidth(size), maxWidth);
    QCOMPARE(isCompact(size), !isWideOrAbove(size));
    QCOMPARE(isPhone(size), expected == ScreenSize::phone);
  }

  void headerPlacesActionsByWindowWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("beside");
    QTest::newRow("1099 under the title") << 1099 << false;
    QTest::newRow("1100 beside the title") << 1100 << true;
  }
  void headerPlacesActionsByWindowWidth() {
    QFETCH(int, width);
    QFETCH(bool, beside);
    auto *action = filledButton(QStringLiteral("Nueva reserva"), QStringLiteral("newButton"));
    auto *header = new PageHeader(QStringLiteral("Reservas"), QStringLiteral("Hoy"), {action});
    auto window = windowWith(header, width);
    QTRY_COMPARE(header->actionsBesideTitle(), beside);
    QTRY_VERIFY(action->isVisible());
    // Both rectangles are mapped into the header's coordinates, since title and button may have
    // different parents and their own geometries would not be comparable.
    const QRect title(header->titleLabel()->mapTo(header, QPoint(0, 0)),
                      header->titleLabel()->size());
    const QRect button(action->mapTo(header, QPoint(0, 0)), action->size());
    if (beside) {
      QVERIFY(button.left() > title.right());
      QCOMPARE(header->layout()->contentsMargins().bottom(), 20);
    } else {
      QVERIFY(button.top() > header->subtitleLabel()->mapTo(header, QPoint(0, 0)).y());
      QCOMPARE(header->layout()->contentsMargins().bottom(), 16);
    }
    // Compact buttons in the header: 40 high, only as wide as their label.
    QCOMPARE(action->height(), 40);
    QVERIFY(action->width() < width / 2);
  }

  void headerFollowsAWindowResize() {
    auto *header = new PageHeader(QStringLiteral("Reservas"), QString(),
                                  {textButton(QStringLiteral("Filtrar"), "filterButton")});
    auto window = windowWith(header, 1200);
    QTRY_VERIFY(header->actionsBesideTitle());
    // Crosses the 1100 limit downwards while the window is shown, so the header has to rearrange
    // itself and not just choose a layout once.
    window->resize(800, 700);
    QTRY_VERIFY(!header->actionsBesideTitle());
  }

  void headerWithoutActionsHasNoRow() {
    auto *header = new PageHeader(QStringLiteral("Jugadores"), QStringLiteral("Todos"));
    auto window = windowWith(header, 1300);
    QVERIFY(header->actionsRow() == nullptr);
    // At 1300 a header with actions would have them beside the title and a margin of 20; without
    // actions it stays at 16.
    QCOMPARE(header->layout()->contentsMargins().bottom(), 16);
  }

  void pageCentresAndPadsItsBody_data() {
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("expectedLeft");
    QTest::addColumn<int>("expectedWidth");
    // (1300 - 900) / 2 = 200 to centre, plus the desktop padding of 32, gives 232; the body gets
    // 900 - 64 = 836. The padding follows the window's width, since 900 alone would be a tablet
    // with 24.
    QTest::newRow("max 900 in 1300") << 1300 << 900 << 200 + 32 << 900 - 2 * 32;
    QTest::newRow("phone fills the window") << 600 << 0 << 16 << 600 - 2 * 16;
    QTest::newRow("tablet fills the window") << 900 << 0 << 24 << 900 - 2 * 24;
    QTest::newRow("desktop capped at 1160") << 1400 << 0 << 120 + 32 << 1160 - 2 * 32;
    // (1600 - 1360) / 2 = 120, plus the wide padding of 40, gives 160; the body gets 1360 - 80 =
    // 1280.
    QTest::newRow("wide capped at 1360") << 1600 << 0 << 120 + 40 << 1360 - 2 * 40;
  }
  void pageCentresAndPadsItsBody() {
    QFETCH(int, windowWidth);
    QFETCH(int, maxWidth);
    QFETCH(int, expectedLeft);
    QFETCH(int, expectedWidth);
    auto *body = new QLabel(QStringLiteral("contenido"));
    // A 0 in the data stands for no cap of its own, which leaves the cap of the size class in
    // force.
    auto *page =
        new ResponsivePage(body, maxWidth > 0 ? std::optional<int>(maxWidth) : std::nullopt);
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // Added without alignment, unlike in windowWith, so the page fills the window's height as
    // well.
    layout->addWidget(page);
    window->resize(windowWidth, 700);
    window->show();
    QTRY_COMPARE(body->geometry().left(), expectedLeft);
    QCOMPARE(body->width(), expectedWidth);
    QCOMPARE(body->geometry().top(), 16);
  }

  void formIsCappedAt720() {
    auto *body = new QLabel(QStringLiteral("formulario"));
    auto *form = new ResponsiveForm(body);
    auto window = windowWith(form, 1500);
    // At 1500 the window is in the wide class with a padding of 40, so 640 remain for the body.
    QTRY_COMPARE(body->width(), 720 - 2 * 40);
  }

  void emptyStateCardEndsWithItsAction_data() {
    QTest::addColumn<bool>("withAction");
    QTest::newRow("without action") << false;
    QTest::newRow("with action") << true;
  }
  void emptyStateCardEndsWithItsAction() {
    QFETCH(bool, withAction);
    QWidget *action =
        withAction ? filledButton(QStringLiteral("Reintentar"), "retryButton") : nullptr;
    auto *card = new EmptyStateCard(QStringLiteral("inbox"), QStringLiteral("Sin reservas"),
                                    QStringLiteral("<b>No</b> hay reservas para hoy."), action);
    auto window = windowWith(card, 900);
    // The message holds a <b> tag, which must be shown literally.
    QCOMPARE(card->messageLabel()->textFormat(), Qt::PlainText);
    QVERIFY(card->card()->width() <= 520 + 16);
    // Everything it holds lies inside the painted card.
    QTRY_VERIFY(card->messageLabel()->isVisible());
    const QRect painted = card->card()->cardRect();
    // The casts give the list one element type, as a braced list of different pointer types cannot
    // be deduced. The action is null in the row without one and is skipped.
    for (QWidget *part : {static_cast<QWidget *>(card->titleLabel()),
                          static_cast<QWidget *>(card->messageLabel()), action}) {
      if (part) {
        QVERIFY(painted.contains(QRect(part->mapTo(card->card(), QPoint(0, 0)), part->size())));
      }
    }
    if (withAction) {
      QTRY_VERIFY(action->isVisible());
      // Mapping y = height gives the first row below the label, so the difference to the button's
      // top is the exact gap.
      const int messageBottom =
          card->messageLabel()->mapTo(card->card(), QPoint(0, card->messageLabel()->height())).y();
      QCOMPARE(action->mapTo(card->card(), QPoint(0, 0)).y() - messageBottom, 20);
    } else {
      QVERIFY(card->action() == nullptr);
    }
  }
};

QTEST_MAIN(TestPageFrame)
#include "test_page_frame.moc"

// Page headers at 1280 × 720 on the real panel against the stand-in's demo club: the words
// under a page's title read on one line beside its buttons, which go on in a second row rather
// than squeeze them.
#include "screens/shop/shop_routes.h"
#include "screens/shop/shop_screen.h"
#include "support/demo_standin.h"
#include "support/find_child.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/page_header.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>

class TestPageHeaderFit : public QObject {
  Q_OBJECT

  DemoStandin standin_;

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void theShopsSubtitleReadsOnOneLine() {
    OpenedScreen opened = openScreen(*standin_, routes::shop(), DemoUser::admin, 1280, 720);
    QVERIFY(opened);
    auto *screen = waitForPage<ShopScreen>(*opened);
    QVERIFY(screen);
    FIND_CHILD(PageHeader, header, screen, "shopHeader");
    QTRY_VERIFY(header->isVisible());
    QLabel *subtitle = header->subtitleLabel();
    QCOMPARE(subtitle->text(), QStringLiteral("Productos que tu club vende por la app"));
    QTRY_VERIFY(subtitle->isVisible());
    const int line = subtitle->fontMetrics().lineSpacing();
    FIND_CHILD(AsyncContent, content, screen, "shopContent");
    QTRY_VERIFY(content->phase() != AsyncContent::Phase::loading);
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/header_shots");
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/shop_1280x720.png")));
    // One line is all the words need at the width they are given.
    QTRY_VERIFY2(subtitle->heightForWidth(subtitle->width()) < 2 * line,
                 qPrintable(QStringLiteral("%1 px wide").arg(subtitle->width())));
    // The buttons stay within the header, all of them shown.
    QVERIFY(header->actionsRow());
    for (QWidget *button :
         header->actionsRow()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
      if (button->isVisibleTo(header)) {
        const QRect shown(button->mapTo(header, QPoint(0, 0)), button->size());
        QVERIFY2(header->rect().contains(shown), qPrintable(button->objectName()));
      }
    }
  }
};

QTEST_MAIN(TestPageHeaderFit)
#include "test_page_header_fit.moc"

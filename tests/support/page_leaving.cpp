/*
 * Finds the control a person would use and clicks it only if it is visible, so true means the
 * click was sent, not that the page has gone.
 */
#include "support/page_leaving.h"

#include "screens/shell/main_shell.h"
#include "support/test_waits.h"
#include "widgets/side_navigation.h"

#include <QToolButton>

bool leavePageBy(QWidget *page, QWidget *window, const QString &way, const QString &entry) {
  if (way == QLatin1String("back")) {
    auto *arrow = page ? page->findChild<QToolButton *>(QStringLiteral("backButton")) : nullptr;
    if (!arrow || !arrow->isVisible()) {
      return false;
    }
    QTest::mouseClick(arrow, Qt::LeftButton);
    return true;
  }
  // A missing window or shell is carried on as null and ends in the false below.
  auto *shell = window ? window->findChild<MainShell *>(QStringLiteral("mainShell")) : nullptr;
  SideNavigationEntry *shown = shell ? shell->sideNavigation()->entry(entry) : nullptr;
  if (!shown || !shown->isVisible()) {
    return false;
  }
  QTest::mouseClick(shown, Qt::LeftButton);
  return true;
}

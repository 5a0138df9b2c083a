#include "support/test_waits.h"

#include <QObject>

// QTRY_ counts its bound in steps of 50 ms, each one wait of the loop, so a condition that holds
// on its n-th reading tells how many steps the bound allowed without depending on the clock.
class WaitScaleTest : public QObject {
  Q_OBJECT

private slots:
  void boundsAreMultipliedByTheFactor() {
    QCOMPARE(scaledWait(1000), 3000);
    QCOMPARE(scaledWait(0), 0);
  }

  void aHugeBoundStaysAnInt() { QCOMPARE(scaledWait(2'000'000'000), 2'147'483'647); }

  // A bound of 1000 ms is 20 steps unscaled and 60 with the factor: a condition that first holds
  // on its 31st reading fails unscaled ("would have been sufficient") and passes here.
  void tryWaitsOutlastTheirNominalBound() {
    int readings = 0;
    QTRY_VERIFY_WITH_TIMEOUT(++readings > 30, 1000);
    QVERIFY(readings > 30);
  }

  void tryCompareOutlastsItsDefaultBound() {
    // 5000 ms is 100 steps unscaled.
    int readings = 0;
    QTRY_COMPARE(++readings > 105, true);
  }
};

QTEST_GUILESS_MAIN(WaitScaleTest)
#include "test_wait_scale.moc"

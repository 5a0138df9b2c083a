// The viewer of a transfer proof, opened from the WhatsApp inbox on the real panel against the
// stand-in's demo club: a proof far taller than the window is shown whole, to zoom and pan.
#include "core/platform/platform_registry.h"
#include "screens/settings/proof_card.h"
#include "screens/settings/proof_image_preview.h"
#include "screens/settings/proof_zoom_view.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/whatsapp_inbox_screen.h"
#include "support/demo_standin.h"
#include "support/fake_link_launcher.h"
#include "support/opened_screen.h"
#include "support/overlay_waits.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QWheelEvent>

#include <memory>

namespace {

const QString viewerClubPath = QStringLiteral("/api/clubs/club-demo");
const QString viewerPaymentsPath = viewerClubPath + QStringLiteral("/payments");
// A deposit sent by transfer whose proof came through WhatsApp.
const QString viewedPaymentId = QStringLiteral("club-demo-payment-5");
constexpr int proofWidth = 360;
constexpr int proofHeight = 2400;

// A proof as a phone saves it: narrow and tall, the amount and the account in a band at its foot.
QByteArray tallProof() {
  QImage image(proofWidth, proofHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font = painter.font();
  font.setPixelSize(28);
  painter.setFont(font);
  painter.drawText(QRect(0, 0, proofWidth, 120), Qt::AlignCenter,
                   QStringLiteral("Comprobante de transferencia"));
  painter.fillRect(QRect(0, proofHeight - 240, proofWidth, 240), QColor(0x1B, 0x7A, 0x3D));
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, proofHeight - 240, proofWidth, 240), Qt::AlignCenter,
                   QStringLiteral("$ 15.000\nclub.demo.padel"));
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

ProofCard *viewedCard(QWidget *inbox) {
  for (ProofCard *card : inbox->findChildren<ProofCard *>()) {
    if (card->isVisibleTo(inbox) && card->findChild<QWidget *>(QStringLiteral("proofLineLabel")) &&
        card->findChild<MaterialButton *>(QStringLiteral("viewProofButton"))) {
      return card;
    }
  }
  return nullptr;
}

} // namespace

class TestProofViewer : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // Gives the transfer the tall picture as its proof, as the service would list it.
  bool giveTallProof() {
    // The stand-in keeps any picture it is sent as the club's logo, at an address of its own.
    const StandinReply uploaded = standin_->client().send(
        "POST", viewerClubPath + QStringLiteral("/logo/upload"), tallProof(),
        {{"Content-Type", "application/octet-stream"},
         {"Authorization", "Bearer " + standin_.adminToken.toUtf8()}});
    const QString address = uploaded.json().toObject().value(QStringLiteral("logo_url")).toString();
    if (uploaded.status != 200 || address.isEmpty()) {
      return false;
    }
    QJsonArray payments = standin_.send("GET", viewerPaymentsPath).json().toArray();
    bool found = false;
    for (qsizetype index = 0; index < payments.size(); ++index) {
      QJsonObject payment = payments.at(index).toObject();
      if (payment.value(QStringLiteral("id")).toString() == viewedPaymentId) {
        payment.insert(QStringLiteral("transfer_proof_url"), address);
        payments.replace(index, payment);
        found = true;
      }
    }
    return found && standin_->fail(viewerPaymentsPath + QStringLiteral("*"), 200, payments,
                                   QStringLiteral("GET"));
  }

private slots:
  void init() {
    QVERIFY(standin_.start());
    platform::registry().set<LinkLauncher>(std::make_shared<FakeLinkLauncher>());
  }
  void cleanup() {
    platform::registry().reset<LinkLauncher>();
    standin_.stop();
  }

  // "Ver comprobante" shows the whole of a proof six times taller than it is wide, its foot
  // too; the wheel zooms in on a part of it and a double click shows it whole again.
  void aTallProofShowsWholeAndZooms() {
    QVERIFY(giveTallProof());
    OpenedScreen panel = openScreen(*standin_, routes::whatsappInbox());
    QVERIFY(panel);
    auto *inbox = waitForPage<WhatsappInboxScreen>(*panel);
    QVERIFY(inbox);
    ProofCard *card = nullptr;
    QTRY_VERIFY((card = viewedCard(inbox)) != nullptr);
    FIND_CHILD(MaterialButton, view, card, "viewProofButton");
    QTest::mouseClick(view, Qt::LeftButton);

    DialogShell *viewer = nullptr;
    QTRY_VERIFY((viewer = panel.window()->findChild<DialogShell *>(QStringLiteral("proofViewer"))));
    waitCentred(viewer);
    FIND_CHILD(ProofImagePreview, picture, viewer, "proofImagePreview");
    QTRY_COMPARE(picture->content()->phase(), AsyncContent::Phase::data);
    ProofZoomView *zoom = picture->zoomView();
    QVERIFY(zoom);
    QTRY_VERIFY(zoom->isVisible());
    // Far more than a strip: most of the window's height.
    QTRY_VERIFY(zoom->height() > panel.window()->height() / 2);
    const QRectF whole(0, 0, proofWidth, proofHeight);
    QTRY_VERIFY(zoom->shownPart().height() > proofHeight - 1);
    QVERIFY(zoom->shownPart().width() > proofWidth - 1);
    QVERIFY(zoom->zoom() < 1);

    const QString shots =
        QCoreApplication::applicationDirPath() + QStringLiteral("/proof_viewer_shots");
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(panel.window()->grab().save(shots + QStringLiteral("/tall_proof.png")));

    const double fitted = zoom->zoom();
    const QPointF centre = zoom->viewport()->rect().center();
    for (int notch = 0; notch < 6; ++notch) {
      QWheelEvent wheel(centre, zoom->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(zoom->viewport(), &wheel);
    }
    QTRY_VERIFY(zoom->zoom() > fitted * 2);
    QVERIFY(zoom->shownPart().height() < proofHeight / 2);
    QVERIFY(!zoom->isFittedWhole());
    QTest::mouseDClick(zoom->viewport(), Qt::LeftButton);
    QTRY_VERIFY(zoom->isFittedWhole());
    QTRY_VERIFY(zoom->shownPart().height() > proofHeight - 1);
    QVERIFY(whole.contains(zoom->shownPart()));
  }
};

QTEST_MAIN(TestProofViewer)
#include "test_proof_viewer.moc"

#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/fiscal_records.h"
#include "screens/settings/fiscal_config_rules.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class FiscalConfigFields;
class FiscalConnectionCard;
class FiscalEmittersCard;
class MaterialButton;
class Page;
class SwitchTile;

// "Facturación ARCA": the club's electronic-invoicing settings, which the service uses to issue
// invoices with ARCA whenever a payment is collected, sent back whole on "Guardar"; the extra
// emitters; and the connection check, the test invoice and the way to the documents. Nothing
// is sent before the stored settings were read, so a failed read never stores the defaults
// over them; the certificate and key leave the page as soon as the service took them. The
// settings and the emitters are watched: F5 and a save elsewhere reach the page.
class FiscalConfigScreen : public Screen {
  Q_OBJECT

public:
  explicit FiscalConfigScreen(QWidget *parent = nullptr);
  ~FiscalConfigScreen() override;

  const FiscalConfigDraft &draft() const { return draft_; }
  const FiscalConfigStatus &status() const { return status_; }
  bool isLoaded() const { return shown_.has_value(); }
  FiscalEmittersCard *emittersCard() const { return emittersCard_; }
  // A save, a load, a check or a test of the page is on its way.
  bool isWorking() const;

protected:
  void render() override;

private:
  // Shows what the service holds; the fields only where its values changed since shown.
  void showStored(const ClubFiscalConfigOut &stored);
  // Sends the page's settings; `then` hears whether the service stored them. With no club
  // selected nothing happens at all.
  void save(std::optional<bool> enabled = std::nullopt, std::function<void(bool saved)> then = {});
  void verify();
  void testInvoice();
  void issueTestInvoice(bool confirmedProduction);
  void pickStartDate();
  void openAgencyPage(bool testCertificates);
  void openEmitterForm(const std::optional<FiscalEmitterOut> &emitter);
  void deleteEmitter(const FiscalEmitterOut &emitter);
  void showResult(bool ok, const QString &text);
  bool pageBusy() const;

  Page *page_;
  FiscalConfigFields *fields_;
  FiscalEmittersCard *emittersCard_;
  FiscalConnectionCard *connection_;
  SwitchTile *enabled_;
  MaterialButton *save_;

  FiscalConfigDraft draft_;
  FiscalConfigStatus status_;
  // The stored settings last shown: none until the first read arrived, and until then
  // nothing can be sent.
  std::optional<ClubFiscalConfigOut> shown_;
  bool reading_ = false;
  // The next settings read replace what the fields hold (the first read, a reload, a save).
  bool refill_ = true;
  // The check and the test from the tap until their last step ended, their saves included.
  bool verifying_ = false;
  bool testing_ = false;
  ActionBusy saving_;
  ActionBusy verifyCall_;
  ActionBusy askingTest_;
  ActionBusy testCall_;
  ActionBusy pickingDay_;
  ActionBusy editingEmitter_;
  ActionBusy deleting_;
};

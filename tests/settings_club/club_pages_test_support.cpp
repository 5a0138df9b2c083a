/*
 * Types into text fields and opens settings pages ready for editing. openLoaded navigates first,
 * then picks the wait for that address: payments, WhatsApp and fiscal pages are polled through
 * their own loaded state, other addresses through the generic page wait.
 */
#include "club_pages_test_support.h"

#include "screens/fiscal/fiscal_routes.h"
#include "screens/settings/fiscal_config_screen.h"
#include "screens/settings/payments_settings_screen.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/transfer_card.h"
#include "screens/settings/whatsapp_config_screen.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QLineEdit>

// Key events make QLineEdit emit textEdited, which setText does not. An empty text leaves the
// field erased.
void replaceText(TextField *field, const QString &text) {
  field->lineEdit()->selectAll();
  QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
  QTest::keyClicks(field->lineEdit(), text);
}

QWidget *openLoaded(OpenedScreen &panel, const QString &address) {
  if (!panel || !panel.go(address)) {
    return nullptr;
  }
  if (address == routes::paymentsSettings()) {
    auto *page = waitForPage<PaymentsSettingsScreen>(*panel);
    auto *transfers = page ? page->findChild<TransferCard *>() : nullptr;
    // Policy and transfer card load separately, so both must have arrived before a test edits
    // either.
    const bool read = transfers && waitUntil([&] {
                        return page->isPolicyLoaded() &&
                               transfers->content()->phase() == AsyncContent::Phase::data;
                      });
    return read ? page : nullptr;
  }
  if (address == routes::whatsappSettings()) {
    auto *page = waitForPage<WhatsappConfigScreen>(*panel);
    return page && waitUntil([&] { return page->isLoaded(); }) ? page : nullptr;
  }
  if (address == routes::fiscalConfig()) {
    auto *page = waitForPage<FiscalConfigScreen>(*panel);
    // A loaded page can still be busy, so the wait also needs isWorking to be false.
    return page && waitUntil([&] { return page->isLoaded() && !page->isWorking(); }) ? page
                                                                                     : nullptr;
  }
  return waitForLoadedPage<QWidget>(*panel);
}

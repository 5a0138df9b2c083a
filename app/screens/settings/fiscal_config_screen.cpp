#include "screens/settings/fiscal_config_screen.h"

#include "core/errors/error_message.h"
#include "core/platform/clock.h"
#include "core/platform/link_launcher.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/club_providers.h"
#include "providers/club_settings_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/fiscal_question.h"
#include "screens/common/fiscal_write_effects.h"
#include "screens/fiscal/fiscal_routes.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/club_pages_style.h"
#include "screens/settings/fiscal_config_fields.h"
#include "screens/settings/fiscal_connection_card.h"
#include "screens/settings/fiscal_emitter_form_screen.h"
#include "screens/settings/fiscal_emitters_card.h"
#include "screens/settings/fiscal_form_parts.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/date_time_pickers.h"
#include "widgets/material_button.h"
#include "widgets/multi_line_field.h"
#include "widgets/page.h"
#include "widgets/section_card.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

#include <chrono>

namespace {

// The tax agency's public site, where its certificate pages are.
const QString agencySite = QStringLiteral("https://www.afip.gob.ar");

QString errorText(const ActionFailure &failure) {
  return extractErrorMessage(failure.error);
}

} // namespace

FiscalConfigScreen::FiscalConfigScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("fiscalConfigScreen"));
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::values,
                            .name = QStringLiteral("fiscalConfig"),
                            .title = QStringLiteral("Facturación ARCA"),
                            .contentName = QStringLiteral("fiscalConfigContent"),
                            .maxWidth = club_pages_style::pageMaxWidth,
                            .watches = [this](WidgetRef &page) {
                              refill_ = true;
                              page.invalidate(clubFiscalConfigProvider);
                              page.invalidate(fiscalEmittersProvider);
                            }});
  QVBoxLayout *column = page_->column();
  column->setSpacing(theme::spacing::lg);

  fields_ = new FiscalConfigFields(
      draft_, column,
      FiscalConfigFields::Calls{.changed = [this] { scheduleRender(); },
                                .pickStartDate = [this] { pickStartDate(); },
                                .openAgencyPage = [this](bool test) { openAgencyPage(test); }},
      this);
  emittersCard_ = new FiscalEmittersCard(FiscalEmittersCard::Calls{
      .add = [this] { openEmitterForm(std::nullopt); },
      .edit = [this](const FiscalEmitterOut &emitter) { openEmitterForm(emitter); },
      .remove = [this](const FiscalEmitterOut &emitter) { deleteEmitter(emitter); }});
  column->addWidget(emittersCard_);
  connection_ = new FiscalConnectionCard(FiscalConnectionCard::Calls{
      .verify = [this] { verify(); },
      .testInvoice = [this] { testInvoice(); },
      .documents =
          [this] {
            // The documents page is pushed over this one, which waits below it.
            QCoro::Task<QVariant> shown = Router::of(this).push(routes::fiscalDocuments());
            Q_UNUSED(shown);
          }});
  column->addWidget(connection_);

  auto *last = new QWidget();
  auto *lastColumn = new QVBoxLayout(last);
  lastColumn->setContentsMargins(0, 0, 0, 0);
  lastColumn->setSpacing(theme::spacing::md);
  enabled_ = new SwitchTile(QStringLiteral("Facturación activada"),
                            QStringLiteral("Emitir comprobantes automáticamente al cobrar"));
  enabled_->setObjectName(QStringLiteral("invoicingEnabledSwitch"));
  enabled_->layout()->setContentsMargins(0, 0, 0, 0);
  connect(enabled_, &SwitchTile::toggled, this, [this](bool checked) {
    // The switch shows the stored value until the service took the new one.
    scheduleRender();
    save(checked);
  });
  lastColumn->addWidget(enabled_);
  save_ = filledButton(QStringLiteral("Guardar"), QStringLiteral("saveButton"));
  save_->setIconName(QStringLiteral("save"));
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  lastColumn->addLayout(atRight(save_));
  auto *lastCard = new SectionCard(last);
  lastCard->setObjectName(QStringLiteral("fiscalSwitchCard"));
  column->addWidget(lastCard);
  column->addStretch(1);
}

FiscalConfigScreen::~FiscalConfigScreen() = default;

bool FiscalConfigScreen::isWorking() const {
  return pageBusy() || verifying_ || testing_;
}

bool FiscalConfigScreen::pageBusy() const {
  return saving_.isBusy() || reading_;
}

void FiscalConfigScreen::showStored(const ClubFiscalConfigOut &stored) {
  if (shown_ && *shown_ == stored && !refill_) {
    return;
  }
  FiscalConfigDraft read;
  FiscalConfigStatus status;
  applyStoredConfig(read, status, stored);
  status_ = status;
  // The switch shows the stored value; the fields only on a reload the person asked for and
  // after a save, so that a check after a refused save leaves the edit there to fix.
  draft_.enabled = read.enabled;
  if (refill_) {
    refill_ = false;
    draft_ = read;
    fields_->fill();
  }
  shown_ = stored;
}

void FiscalConfigScreen::save(std::optional<bool> enabled, std::function<void(bool)> then) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || saving_.isBusy()) {
    return;
  }
  const auto done = [then](bool saved) {
    if (then) {
      then(saved);
    }
  };
  if (!shown_) {
    // Settings never read are never overwritten: the page shows nothing to save until then.
    done(false);
    return;
  }
  if (refusedPastedCredentials(fields_->certField(), fields_->keyField())) {
    // The stored certificate stays: only support replaces one, and never with this.
    scheduleRender();
    done(false);
    return;
  }
  if (isHalfOfCredentials(draft_.certPem, draft_.keyPem)) {
    showSnackBar(this, fiscal_texts::halfCredentials);
    done(false);
    return;
  }
  // The caps go only with the monotributo, and then only as the amounts they read as.
  if (const std::optional<QString> problem =
          draft_.condicionIva == monotributo ? capsProblem(draft_.topePesos, draft_.externaPesos)
                                             : std::nullopt) {
    showSnackBar(this, *problem);
    done(false);
    return;
  }
  const std::shared_ptr<ClubsRepository> clubs = ref().read(clubsRepositoryProvider);
  const QJsonObject body = fiscalConfigPayload(draft_, enabled);
  const WeakContainer container(ref().container());
  runLastingAction(
      this, saving_, [clubs, id = *clubId, body] { return clubs->updateFiscalConfig(id, body); },
      // The day view's notice of the monotributo cap reads the cap saved here.
      reloadEffects<ClubFiscalConfigOut>(container, clubFiscalConfigProvider,
                                         fiscalBillingStatusProvider),
      [this, done](const ClubFiscalConfigOut &) {
        refill_ = true;
        // The credentials went to the service: they never stay on screen after it took them.
        draft_.certPem.clear();
        draft_.keyPem.clear();
        fields_->fill();
        showSnackBar(this, fiscal_texts::saved, std::chrono::seconds(4));
        scheduleRender();
        done(true);
      },
      [this, done](const ActionFailure &failure) {
        showSnackBar(this, errorText(failure));
        scheduleRender();
        done(false);
      });
  scheduleRender();
}

void FiscalConfigScreen::showResult(bool ok, const QString &text) {
  SnackBarMessage message;
  message.text = text;
  message.success = ok;
  message.error = !ok;
  SnackBarHost::of(this)->enqueue(message);
}

void FiscalConfigScreen::verify() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || verifying_ || pageBusy()) {
    return;
  }
  const std::shared_ptr<ClubsRepository> clubs = ref().read(clubsRepositoryProvider);
  verifying_ = true;
  scheduleRender();
  // A refused or failed save has told its own message: the check then runs against what the
  // service holds.
  save(std::nullopt, [this, clubs, id = *clubId](bool) {
    const auto finished = [this] {
      verifying_ = false;
      scheduleRender();
    };
    // The check changes the status the service reports; what is typed stays unless the
    // stored values changed.
    runLastingAction(
        this, verifyCall_, [clubs, id] { return clubs->verifyFiscalConfig(id); },
        reloadEffects<FiscalVerification>(WeakContainer(ref().container()),
                                          clubFiscalConfigProvider),
        [this, finished](const FiscalVerification &verification) {
          showResult(verification.ok, verificationText(verification));
          finished();
        },
        [this, finished](const ActionFailure &failure) {
          showResult(false, errorText(failure));
          finished();
        });
    scheduleRender();
  });
  if (!saving_.isBusy() && !verifyCall_.isBusy()) {
    // The save started nothing (no club): the check ends with it.
    verifying_ = false;
  }
  scheduleRender();
}

void FiscalConfigScreen::testInvoice() {
  if (!ref().read(selectedClubIdProvider) || testing_ || pageBusy()) {
    return;
  }
  testing_ = true;
  scheduleRender();
  if (draft_.ambiente != produccion) {
    issueTestInvoice(false);
    return;
  }
  // Asked before anything is saved: in production the test is a real invoice.
  askThen(
      this, askingTest_,
      [](QWidget *anchor) {
        return askFiscalQuestion(
            anchor, FiscalQuestion{.objectName = QStringLiteral("productionTestDialog"),
                                   .title = QStringLiteral("Factura real"),
                                   .message = QStringLiteral(
                                       "El ambiente es Producción: la prueba emite una factura "
                                       "REAL de $1 que queda en tu Libro IVA. ¿Emitir igual?"),
                                   .declineLabel = QStringLiteral("Cancelar"),
                                   .confirmLabel = QStringLiteral("Emitir factura real")});
      },
      [this](bool confirmed) {
        if (confirmed) {
          issueTestInvoice(true);
        } else {
          testing_ = false;
          scheduleRender();
        }
      },
      [this](const ActionFailure &failure) {
        testing_ = false;
        showSnackBar(this, errorText(failure));
        scheduleRender();
      });
}

void FiscalConfigScreen::issueTestInvoice(bool confirmedProduction) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    testing_ = false;
    scheduleRender();
    return;
  }
  const std::shared_ptr<ClubsRepository> clubs = ref().read(clubsRepositoryProvider);
  save(std::nullopt, [this, clubs, id = *clubId, confirmedProduction](bool) {
    // In production the test is a real invoice: one whose answer was lost is looked for among
    // the documents before another is offered.
    runLastingAction(
        this, testCall_,
        [clubs, id, confirmedProduction] { return clubs->testInvoice(id, confirmedProduction); },
        fiscalDocumentEffects<FiscalDocumentOut>(WeakContainer(ref().container()), std::nullopt),
        [this](const FiscalDocumentOut &document) {
          testing_ = false;
          showSnackBar(this, testInvoiceText(document));
          scheduleRender();
        },
        [this](const ActionFailure &failure) {
          testing_ = false;
          showSnackBar(this, failure.mayHaveBeenTaken ? fiscalDocumentMayHaveBeenIssued
                                                      : errorText(failure));
          scheduleRender();
        });
    scheduleRender();
  });
  scheduleRender();
}

void FiscalConfigScreen::pickStartDate() {
  const int year = Clock::today().year();
  const QDate initial = draft_.startDate.value_or(Clock::today());
  askThen(
      this, pickingDay_,
      [initial, year](QWidget *anchor) {
        return pickDate(anchor, initial, QDate(year - 2, 1, 1), QDate(year + 1, 1, 1));
      },
      [this](const std::optional<QDate> &day) {
        if (day) {
          draft_.startDate = *day;
        }
        scheduleRender();
      },
      [this](const ActionFailure &failure) { showSnackBar(this, errorText(failure)); });
}

void FiscalConfigScreen::openAgencyPage(bool testCertificates) {
  const QString address =
      agencySite + (testCertificates ? QStringLiteral("/ws/WSASS/")
                                     : QStringLiteral("/ws/documentacion/certificados.asp"));
  const std::shared_ptr<LinkLauncher> launcher = platform::registry().get<LinkLauncher>();
  const QString failed = QStringLiteral("No se pudo abrir el navegador. Entrá a ") + address;
  runAction(
      this,
      [launcher, address]() -> QCoro::Task<bool> {
        if (!launcher) {
          co_return false;
        }
        QCoro::Task<bool> opening =
            launcher->launch(QUrl(address), LinkLauncher::Mode::ExternalApplication);
        co_return co_await std::move(opening);
      },
      [this, failed](bool opened) {
        if (!opened) {
          showSnackBar(this, failed);
        }
      },
      [this, failed](const ActionFailure &) { showSnackBar(this, failed); });
}

void FiscalConfigScreen::openEmitterForm(const std::optional<FiscalEmitterOut> &emitter) {
  askThen(
      this, editingEmitter_,
      [emitter](QWidget *anchor) { return editFiscalEmitter(anchor, emitter); },
      // The form's save reloads the emitters and the billing status itself.
      [](bool) {},
      [this](const ActionFailure &failure) { showSnackBar(this, errorText(failure)); });
}

void FiscalConfigScreen::deleteEmitter(const FiscalEmitterOut &emitter) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const std::shared_ptr<ClubsRepository> clubs = ref().read(clubsRepositoryProvider);
  const QString message =
      QStringLiteral("¿Quitar \"") + emitter.label +
      QStringLiteral("\"? Lo que facturaba pasa al emisor principal. Si ya emitió comprobantes "
                     "no se puede quitar: deshabilitalo desde Editar.");
  askThenAct(
      this, deleting_,
      [message](QWidget *anchor) {
        return confirmDestructive(anchor, QStringLiteral("Quitar emisor"), message,
                                  QStringLiteral("Quitar"));
      },
      [clubs, id = *clubId, emitterId = emitter.id] {
        return answeredTrue(clubs->deleteFiscalEmitter(id, emitterId));
      },
      reloadEffects<bool>(WeakContainer(ref().container()), fiscalEmittersProvider,
                          fiscalBillingStatusProvider),
      [](bool) {},
      [this](const ActionFailure &failure) { showSnackBar(this, errorText(failure)); });
}

void FiscalConfigScreen::render() {
  const AsyncValue<std::optional<ClubFiscalConfigOut>> config =
      ref().watch(clubFiscalConfigProvider);
  const AsyncValue<QList<FiscalEmitterOut>> emitters = ref().watch(fiscalEmittersProvider);
  if (const std::optional<ClubFiscalConfigOut> *stored = config.valueOrNull();
      stored && *stored && !config.isLoading()) {
    showStored(**stored);
  }
  reading_ = config.isLoading();
  page_->render(
      config, [](const std::optional<ClubFiscalConfigOut> &) {},
      [](const std::optional<ClubFiscalConfigOut> &stored) { return !stored; });
  if (!shown_) {
    return;
  }
  fields_->update(status_);
  // A failed read of the emitters keeps the list as it was shown, without a word.
  if (const QList<FiscalEmitterOut> *listed = emitters.valueOrNull()) {
    emittersCard_->update(*listed);
  }
  connection_->update(FiscalConnectionCard::Values{.fiscalStatus = status_.fiscalStatus,
                                                   .lastError = status_.lastError,
                                                   .verifying = verifying_,
                                                   .testing = testing_,
                                                   .pageBusy = pageBusy()});
  {
    const QSignalBlocker quiet(enabled_);
    enabled_->setChecked(draft_.enabled);
  }
  enabled_->setEnabled(!saving_.isBusy());
  save_->setBusy(saving_.isBusy());
  save_->setEnabled(!pageBusy());
}

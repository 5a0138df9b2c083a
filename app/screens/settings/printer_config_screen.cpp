/*
 * Edits the settings of the ticket printer, prints a test ticket and shows the tickets still
 * waiting. The stored settings fill form_ once and again on a requested reload; in between, the
 * widgets write the person's edits into form_. save() and testPrint() both check the form with
 * storable() and write it with store(), and a test is sent only after that write succeeded. The
 * activation switch saves at once, while the other settings wait for one of the two buttons. The
 * waiting tickets belong to the shared printer service, whose signals schedule a redraw here.
 */
#include "screens/settings/printer_config_screen.h"

#include "core/printing/usb_printer_io.h"
#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/printer_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/printer_queue_panel.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/usb_printer_picker.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/page_header.h"
#include "widgets/segmented_button.h"
#include "widgets/snack_bar.h"
#include "widgets/stepper.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString usbTransport = QStringLiteral("usb");
const QString networkTransport = QStringLiteral("network");

QLabel *caption(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  // QLabel's default format guesses whether a text is rich text; this shows the words exactly as
  // given.
  label->setTextFormat(Qt::PlainText);
  setTextStyle(label, theme::TextStyle::titleSmall);
  return label;
}

SwitchTile *switchRow(const QString &title, const QString &subtitle, const QString &objectName) {
  auto *tile = new SwitchTile(title, subtitle);
  tile->setObjectName(objectName);
  tile->layout()->setContentsMargins(0, 0, 0, 0);
  return tile;
}

// The switch shows what the page holds; what the page is told is no change of the person's.
void showChecked(SwitchTile *tile, bool checked) {
  const QSignalBlocker quiet(tile);
  tile->setChecked(checked);
}

} // namespace

PrinterConfigScreen::PrinterConfigScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("printerConfigScreen"));
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::values,
                            .name = QStringLiteral("printer"),
                            .title = QStringLiteral("Impresora de comandas"),
                            .contentName = QStringLiteral("printerContent"),
                            .maxWidth = 720,
                            .watches = [this](WidgetRef &page) {
                              // Set before the provider is invalidated, so that the reloaded
                              // settings replace the form. Without it render() would leave form_
                              // as it was and the reload would change nothing in the fields.
                              refill_ = true;
                              page.invalidate(printerSettingsProvider);
                            }});
  page_->header()->setSubtitle(QStringLiteral("Tickets automáticos al cargar consumos y cobrar"));

  QVBoxLayout *printer = nullptr;
  page_->column()->addWidget(titledCard(QStringLiteral("print"),
                                        QStringLiteral("Impresora térmica"),
                                        QStringLiteral("thermalPrinterCard"), printer));
  auto *about = new QLabel(
      QStringLiteral("Comandera ESC/POS por USB (elegí la impresora instalada en esta PC) o por "
                     "red (cargá su IP). Imprime la comanda al cargar un consumo y, si querés, "
                     "el ticket al cobrar."));
  about->setTextFormat(Qt::PlainText);
  about->setWordWrap(true);
  setTextStyle(about, theme::TextStyle::bodySmall);
  printer->addWidget(about);
  enabled_ = switchRow(QStringLiteral("Impresión activada"),
                       QStringLiteral("Imprimir tickets automáticamente"),
                       QStringLiteral("printingEnabledSwitch"));
  connect(enabled_, &SwitchTile::toggled, this, [this](bool checked) {
    // The switch moves only once the service stored the change.
    scheduleRender();
    // The new value travels as an argument and form_.settings.enabled is left alone. The redraw
    // scheduled above therefore puts the switch back to the old value until store() writes the
    // stored one into the form.
    save(checked);
  });
  printer->addWidget(enabled_);

  printer->addWidget(caption(QStringLiteral("Conexión"), nullptr));
  transport_ = new SegmentedButton({QStringLiteral("USB"), QStringLiteral("Red")});
  transport_->setObjectName(QStringLiteral("transportSegmentedButton"));
  connect(transport_, &SegmentedButton::currentIndexChanged, this, [this](int index) {
    form_.settings.transport = index == 0 ? usbTransport : networkTransport;
    // Needed because render() shows either the USB picker or the address row, depending on the
    // transport.
    scheduleRender();
  });
  printer->addWidget(transport_);
  picker_ = new UsbPrinterPicker(
      [this](const QString &name) {
        form_.settings.printerName = name;
        scheduleRender();
      },
      [this] { listPrinters(); });
  printer->addWidget(picker_);
  network_ = new QWidget();
  auto *networkRow = new QHBoxLayout(network_);
  networkRow->setContentsMargins(0, 0, 0, 0);
  networkRow->setSpacing(theme::spacing::md);
  host_ = new TextField(QStringLiteral("IP de la impresora"));
  host_->setObjectName(QStringLiteral("printerHostTextField"));
  host_->setHint(QStringLiteral("Ej: 192.168.1.50"));
  host_->lineEdit()->setInputMethodHints(Qt::ImhUrlCharactersOnly);
  host_->lineEdit()->setAccessibleName(host_->label());
  // No redraw is asked for: the field already shows the text, and render() does not read hostText
  // outside a refill.
  connect(host_, &TextField::textEdited, this,
          [this](const QString &text) { form_.hostText = text; });
  networkRow->addWidget(host_, 2);
  port_ = new TextField(QStringLiteral("Puerto"));
  port_->setObjectName(QStringLiteral("printerPortTextField"));
  port_->setHint(QStringLiteral("9100"));
  port_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
  // The validator limits the text to at most five digits and nothing more: 99999 and an empty
  // field both pass. Whether the port is acceptable is for portProblem() to say.
  port_->lineEdit()->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,5}")), port_->lineEdit()));
  port_->lineEdit()->setAccessibleName(port_->label());
  connect(port_, &TextField::textEdited, this, [this](const QString &text) {
    form_.portText = text;
    // The problem shows while typing, but it blocks a save only when the printer is on the
    // network; see storable().
    port_->setErrorText(portProblem(text).value_or(QString()));
  });
  networkRow->addWidget(port_, 1);
  printer->addWidget(network_);

  printer->addWidget(caption(QStringLiteral("Papel"), nullptr));
  paper_ = new SegmentedButton({QStringLiteral("58 mm"), QStringLiteral("80 mm")});
  paper_->setObjectName(QStringLiteral("paperSegmentedButton"));
  connect(paper_, &SegmentedButton::currentIndexChanged, this,
          [this](int index) { form_.settings.paperWidthMm = index == 0 ? 58 : 80; });
  printer->addWidget(paper_);

  QVBoxLayout *what = nullptr;
  page_->column()->addWidget(titledCard(QStringLiteral("receipt_long"),
                                        QStringLiteral("Qué imprimir"),
                                        QStringLiteral("whatToPrintCard"), what));
  onCharge_ = switchRow(QStringLiteral("Comanda al cargar un consumo"),
                        QStringLiteral("Para la barra/cocina: qué se pidió y de qué cuenta"),
                        QStringLiteral("printOnChargeSwitch"));
  connect(onCharge_, &SwitchTile::toggled, this, [this](bool checked) {
    form_.settings.printOnCharge = checked;
    // render() shows the row with the copies only while this setting is on.
    scheduleRender();
  });
  what->addWidget(onCharge_);
  copiesRow_ = new QWidget();
  auto *copiesLayout = new QHBoxLayout(copiesRow_);
  copiesLayout->setContentsMargins(0, 0, 0, 0);
  auto *copiesLabel = new QLabel(QStringLiteral("Copias de la comanda"), copiesRow_);
  setTextStyle(copiesLabel, theme::TextStyle::bodyMedium);
  copiesLayout->addWidget(copiesLabel, 1);
  copies_ = new Stepper(1, 3, 1, copiesLabel->text(), copiesRow_);
  copies_->setObjectName(QStringLiteral("copiesStepper"));
  connect(copies_, &Stepper::valueChanged, this,
          [this](int value) { form_.settings.copies = value; });
  copiesLayout->addWidget(copies_);
  what->addWidget(copiesRow_);
  onSettle_ = switchRow(QStringLiteral("Ticket al cobrar"),
                        QStringLiteral("Detalle de consumos y medio de pago (no fiscal). También "
                                       "en pagos parciales."),
                        QStringLiteral("printOnSettleSwitch"));
  connect(onSettle_, &SwitchTile::toggled, this, [this](bool checked) {
    form_.settings.printOnSettle = checked;
    // render() shows the cash drawer switch only while this setting is on. Hiding that switch does
    // not reset form_.settings.kickDrawer, so the earlier choice is back when it reappears.
    scheduleRender();
  });
  what->addWidget(onSettle_);
  kickDrawer_ =
      switchRow(QStringLiteral("Abrir cajón al cobrar"),
                QStringLiteral("Pulso al cajón de dinero conectado a la impresora (RJ11)"),
                QStringLiteral("kickDrawerSwitch"));
  connect(kickDrawer_, &SwitchTile::toggled, this,
          [this](bool checked) { form_.settings.kickDrawer = checked; });
  what->addWidget(kickDrawer_);

  queue_ = new PrinterQueuePanel([this] { flushQueue(); }, [this] { discardQueue(); });
  // Stays hidden until render() finds waiting tickets, and render() gets that far only after the
  // settings were read.
  queue_->hide();
  page_->column()->addWidget(queue_);

  auto *buttons = new QHBoxLayout();
  buttons->setSpacing(theme::spacing::md);
  test_ = outlinedButton(QStringLiteral("Imprimir prueba"), QStringLiteral("testPrintButton"));
  test_->setIconName(QStringLiteral("print"));
  connect(test_, &QPushButton::clicked, this, [this] { testPrint(); });
  buttons->addWidget(test_, 1);
  save_ = filledButton(QStringLiteral("Guardar"), QStringLiteral("saveButton"));
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  buttons->addWidget(save_, 1);
  page_->column()->addLayout(buttons);
  page_->column()->addStretch(1);

  // The service is shared and can outlive the page. With `this` as the context object, Qt drops
  // these connections when the page is destroyed.
  const std::shared_ptr<PrinterService> service = ref().read(printerServiceProvider);
  connect(service.get(), &PrinterService::pendingCountChanged, this, [this] { scheduleRender(); });
  connect(service.get(), &PrinterService::lastErrorChanged, this, [this] { scheduleRender(); });
  connect(service.get(), &PrinterService::setAsideCountChanged, this, [this] { scheduleRender(); });
  // The reads start once the page is on screen.
  QTimer::singleShot(0, this, [this] { start(); });
}

void PrinterConfigScreen::start() {
  ref().read(printerServiceProvider)->refreshPending();
  scheduleRender();
  // Runs for a network printer as well, so the list can be there already if the person switches to
  // USB.
  listPrinters();
}

// Serves both the first listing and the picker's own request for a new one. The redraw at the end
// does not wait for the result; it lets the picker show listing_ as busy, and each outcome then
// schedules another.
void PrinterConfigScreen::listPrinters() {
  runAction(
      this, listing_, [] { return listUsbPrinters(); },
      [this](const QStringList &names) {
        installed_ = names;
        scheduleRender();
      },
      [this](const ActionFailure &) {
        // A spooler that cannot list shows as one without printers, with its hint.
        installed_.clear();
        scheduleRender();
      });
  scheduleRender();
}

// Checks the form and returns the settings to store, or tells the person what is wrong and returns
// nothing. Before the first read it returns nothing without a message. `enabled` is passed on to
// fromForm(), which lets the switch's new value take part in the checks although form_ does not
// hold it yet.
std::optional<PrinterConfig> PrinterConfigScreen::storable(std::optional<bool> enabled) {
  if (!loaded_) {
    return std::nullopt;
  }
  // A bad port matters only for a network printer. Text left in the hidden port field must not
  // keep a USB printer from being saved.
  if (const std::optional<QString> problem = portProblem(form_.portText);
      problem && !form_.isUsb()) {
    showSnackBar(this, *problem);
    return std::nullopt;
  }
  const PrinterConfig config = fromForm(form_, enabled);
  // A target is required only when printing is on, so a printer that is switched off can be stored
  // half configured.
  if (config.enabled && !config.hasTarget()) {
    showSnackBar(this, missingTargetMessage(config.isUsb(), TargetUse::enable));
    return std::nullopt;
  }
  return config;
}

// Writes the settings and calls `onStored` only on success. The caller chooses the busy flag:
// saving_ for a plain save, testing_ for the write before a test print. Without a selected club it
// returns with no message, and `onStored` is not called.
void PrinterConfigScreen::store(ActionBusy &busy, const PrinterConfig &config,
                                std::function<void(const PrinterConfig &stored)> onStored) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const std::shared_ptr<PrinterRepository> repository = ref().read(printerRepositoryProvider);
  const WeakContainer container(ref().container());
  runLastingAction(
      this, busy,
      [repository, id = *clubId, config] { return repository->updateConfig(id, config); },
      // The printer service prints the next ticket with what was stored.
      reloadEffects<PrinterConfig>(container, printerSettingsProvider, printerConfigProvider),
      [this, onStored = std::move(onStored)](const PrinterConfig &stored) {
        // Only this value is taken back from the answer, since the switch was waiting for it. The
        // other fields may have been edited while the request ran, and copying them would undo
        // that. The reload does not touch them either, because refill_ stays false.
        form_.settings.enabled = stored.enabled;
        onStored(stored);
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        // form_.settings.enabled was not changed, so the redraw shows the switch at the value it
        // had before the attempt.
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  scheduleRender();
}

// Covers a plain save and both halves of a test print, the write and the sending, so that these
// exclude one another. Listing printers and flushing the queue do not count.
bool PrinterConfigScreen::writing() const {
  return saving_.isBusy() || testing_.isBusy() || printing_.isBusy();
}

// Called by the button without a value and by the activation switch with the new one. Each refusal
// ends in a redraw, because a switch that was just toggled has to return to the value form_ holds.
void PrinterConfigScreen::save(std::optional<bool> enabled) {
  // render() disables the switch only during a plain save, so a toggle can still arrive here while
  // a test print is running.
  if (writing()) {
    scheduleRender();
    return;
  }
  const std::optional<PrinterConfig> config = storable(enabled);
  if (!config) {
    scheduleRender();
    return;
  }
  store(saving_, *config, [this](const PrinterConfig &) {
    showSnackBar(this, QStringLiteral("Impresora guardada"));
  });
}

void PrinterConfigScreen::testPrint() {
  if (!loaded_ || writing()) {
    return;
  }
  // Checked here first because a test needs a printer even when printing is switched off, a case
  // that storable() lets through. The message also differs, as it speaks of the test and not of
  // activation.
  const PrinterConfig target = fromForm(form_);
  if (!target.hasTarget()) {
    showSnackBar(this, missingTargetMessage(target.isUsb(), TargetUse::test));
    return;
  }
  const std::optional<PrinterConfig> config = storable(std::nullopt);
  if (!config) {
    return;
  }
  const std::shared_ptr<PrinterService> service = ref().read(printerServiceProvider);
  // First stored without a word, so that the ticket and the settings agree; then sent.
  store(testing_, *config, [this, service, config = *config](const PrinterConfig &) {
    // The sending has its own flag; render() joins it with testing_, so the button shows one busy
    // state across both steps.
    runAction(
        this, printing_, [service, config] { return service->printTest(config); },
        [this] {
          showSnackBar(this, QStringLiteral("Ticket de prueba enviado ✓"));
          scheduleRender();
        },
        [this](const ActionFailure &failure) {
          showSnackBar(this, QStringLiteral("No se pudo imprimir: ") + failure.message);
          scheduleRender();
        });
  });
}

void PrinterConfigScreen::flushQueue() {
  const std::shared_ptr<PrinterService> service = ref().read(printerServiceProvider);
  // The closure holds its own shared pointer, so the service does not depend on the page for its
  // lifetime while the closure exists.
  runAction(
      this, flushing_, [service] { return service->flush(); }, [this] { scheduleRender(); },
      [this](const ActionFailure &) {
        // The panel shows the service's own last error.
        scheduleRender();
      });
  scheduleRender();
}

void PrinterConfigScreen::discardQueue() {
  const std::shared_ptr<PrinterService> service = ref().read(printerServiceProvider);
  // Read once before the dialog opens and used just for the wording of the question.
  const int pending = service->pendingCount();
  askThen(
      this, discarding_,
      [pending](QWidget *anchor) {
        return confirmDestructive(
            anchor, QStringLiteral("Descartar pendientes"),
            QStringLiteral("Se borran ") + pendingTicketsText(pending) +
                QStringLiteral(" de esta PC. No se van a imprimir y no se puede deshacer."),
            QStringLiteral("Descartar"));
      },
      [this, service](bool discard) {
        // The answer arrives as a plain bool: only a yes clears the queue, while a no leaves the
        // tickets in place and merely redraws.
        if (discard) {
          service->clearQueue();
        }
        scheduleRender();
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

// Copies form_ into the widgets that otherwise hold the person's edits themselves. It runs only
// right after a refill, not on each redraw. The activation switch and the chosen USB printer are
// missing here because render() sets them on each pass.
void PrinterConfigScreen::renderForm() {
  transport_->setCurrentIndex(form_.isUsb() ? 0 : 1);
  host_->setText(form_.hostText);
  port_->setText(form_.portText);
  // Widths other than the two offered go to one side: 80 or more selects 80 mm and anything below
  // it 58 mm, so 72 would show as 58 mm.
  paper_->setCurrentIndex(form_.settings.paperWidthMm >= 80 ? 1 : 0);
  showChecked(onCharge_, form_.settings.printOnCharge);
  copies_->setValue(form_.settings.copies);
  showChecked(onSettle_, form_.settings.printOnSettle);
  showChecked(kickDrawer_, form_.settings.kickDrawer);
}

void PrinterConfigScreen::render() {
  const AsyncValue<std::optional<PrinterConfig>> config = ref().watch(printerSettingsProvider);
  // The form takes the stored settings on the first read and on each reload asked for.
  if (const std::optional<PrinterConfig> *read = config.valueOrNull();
      refill_ && read && *read && !config.isLoading()) {
    // Cleared only for a settled value with a record. During a reload the provider may still offer
    // the previous settings while loading; those are passed over, so they do not use up the refill
    // meant for the new ones.
    refill_ = false;
    form_ = formFromConfig(**read);
    loaded_ = true;
    renderForm();
  }
  page_->render(
      config, [](const std::optional<PrinterConfig> &) {},
      [](const std::optional<PrinterConfig> &read) { return !read; });
  // Until the first fill form_ holds defaults, so the widgets below are not set from it.
  // storable() and testPrint() check loaded_ for the same reason.
  if (!loaded_) {
    return;
  }
  const bool usb = form_.isUsb();
  const bool busy = writing();
  showChecked(enabled_, form_.settings.enabled);
  // Looks at saving_ alone and not at `busy`; save() turns down a toggle made during a test print.
  enabled_->setEnabled(!saving_.isBusy());
  picker_->setVisible(usb);
  picker_->update(installed_, form_.settings.printerName, listing_.isBusy());
  network_->setVisible(!usb);
  copiesRow_->setVisible(form_.settings.printOnCharge);
  kickDrawer_->setVisible(form_.settings.printOnSettle);

  const std::shared_ptr<PrinterService> service = ref().read(printerServiceProvider);
  const int pending = service->pendingCount();
  queue_->setVisible(pending > 0);
  queue_->update(pending, service->lastError(), service->setAsideCount());
  queue_->flushButton()->setEnabled(!flushing_.isBusy());

  test_->setBusy(testing_.isBusy() || printing_.isBusy());
  // Busy and disabled differ here: a plain save disables this button too, but only a test makes it
  // show as busy.
  test_->setEnabled(!busy);
  save_->setText(saving_.isBusy() ? QStringLiteral("Guardando…") : QStringLiteral("Guardar"));
  save_->setEnabled(!busy);
}

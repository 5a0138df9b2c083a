/*
 * Runs the page for a club's WhatsApp assistant settings. load() invalidates the provider and asks
 * for a refill; render() copies a finished read into `stored_`, fills the fields if asked, and
 * sets switches and buttons from `stored_` and the busy flags. save() builds a form from the
 * fields and `stored_`, checks it and sends it. testConnection() saves first and tests in the
 * callback, while connectWithMeta() fetches an address and passes it to openLink(). Saving,
 * testing and connecting do nothing until render() has filled `stored_`.
 */
#include "screens/settings/whatsapp_config_screen.h"

#include "core/platform/link_launcher.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/lasting_action.h"
#include "providers/club_providers.h"
#include "providers/club_settings_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/settings/assistant_connect_card.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/club_pages_style.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/whatsapp_config_rules.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/multi_line_field.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <variant>

namespace {

const QString testMayHaveBeenSent =
    QStringLiteral("Puede que el mensaje de prueba se haya enviado: revisá el WhatsApp del número "
                   "antes de volver a probar.");

SwitchTile *switchRow(const QString &title, const QString &subtitle, const QString &objectName) {
  auto *tile = new SwitchTile(title, subtitle);
  tile->setObjectName(objectName);
  // The accessible name goes on the inner toggle, the control that takes the focus and the click,
  // not on the tile around it.
  tile->toggle()->setAccessibleName(title);
  tile->layout()->setContentsMargins(0, 0, 0, 0);
  return tile;
}

// The switch shows what the service stored; what the page is told is no change of the person's.
void showChecked(SwitchTile *tile, bool checked) {
  const QSignalBlocker quiet(tile);
  tile->setChecked(checked);
}

void showPlainText(MultiLineField *field, const QString &text) {
  // setPlainText() resets the cursor and the undo history even when the text is the same, so an
  // equal text is left alone.
  if (field->text() != text) {
    field->edit()->setPlainText(text);
  }
}

// Both parameters are taken by value because a coroutine can outlive its caller's variables: the
// copies in its frame keep the launcher alive until the launch ends. A null launcher gives false,
// which openLink() reports like a browser that did not open.
QCoro::Task<bool> launch(std::shared_ptr<LinkLauncher> launcher, QUrl address) {
  if (!launcher) {
    co_return false;
  }
  QCoro::Task<bool> launching = launcher->launch(address, LinkLauncher::Mode::ExternalApplication);
  co_return co_await std::move(launching);
}

} // namespace

WhatsappConfigScreen::WhatsappConfigScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("whatsappConfigScreen"));
  // The page reloads through load() rather than by invalidating the provider alone, since load()
  // also sets `refill_`; without it the fields would keep their old text after a reload.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::values,
                            .name = QStringLiteral("whatsappConfig"),
                            .title = QStringLiteral("Asistente de WhatsApp"),
                            .contentName = QStringLiteral("whatsappConfigContent"),
                            .maxWidth = club_pages_style::pageMaxWidth,
                            .watches = [this](WidgetRef &) { load(); }});
  QVBoxLayout *column = page_->column();

  QVBoxLayout *assistant = nullptr;
  // titledCard() sets `assistant` to the card's inner column through its last argument, so it has
  // to run before anything is added to that column. The other cards below follow the same pattern.
  column->addWidget(titledCard(QStringLiteral("smart_toy"), QStringLiteral("Asistente de reservas"),
                               QStringLiteral("assistantCard"), assistant));
  assistant->addWidget(noteLabel(QStringLiteral(
      "Un agente responde por WhatsApp las consultas de tus clientes y los ayuda a reservar. "
      "Conectá el número de WhatsApp Business del club y activalo.")));
  enabledSwitch_ = switchRow(QStringLiteral("Asistente activado"),
                             QStringLiteral("Responder automáticamente los mensajes entrantes"),
                             QStringLiteral("assistantEnabledSwitch"));
  connect(enabledSwitch_, &SwitchTile::toggled, this, [this](bool checked) {
    // The switch moves only once the service stored the change.
    scheduleRender();
    // Passes just this switch's new value; the null leaves the waitlist one as stored. The save
    // still sends the text fields too, so moving a switch also stores what has been typed so far.
    save(checked, std::nullopt, false);
  });
  assistant->addWidget(enabledSwitch_);

  // The second callback is a plain reload: after a sign-up finished in the browser, it is how this
  // page learns of the new connection.
  connectCard_ = new AssistantConnectCard([this] { connectWithMeta(); }, [this] { load(); });
  column->addWidget(connectCard_);

  QVBoxLayout *manual = nullptr;
  manualCard_ = titledCard(QStringLiteral("phone"), QStringLiteral("Número de WhatsApp (manual)"),
                           QStringLiteral("manualNumberCard"), manual);
  column->addWidget(manualCard_);
  phoneNumberId_ =
      labelledField(QStringLiteral("phone_number_id"), QStringLiteral("phoneNumberIdTextField"),
                    QStringLiteral("Ej: 123456789012345"));
  phoneNumberId_->setHelperText(
      QStringLiteral("Id del número de WhatsApp Business (lo da Meta). Obligatorio para activar."));
  // A hint for on-screen keyboards only; letters can still be typed or pasted. The check on digits
  // is made by save().
  phoneNumberId_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
  // save() sets the error; the first edit clears it, so the field does not stay marked while the
  // id is being corrected. It is checked again at the next save.
  connect(phoneNumberId_, &TextField::textEdited, this,
          [this] { phoneNumberId_->setErrorText(QString()); });
  manual->addWidget(phoneNumberId_);
  displayPhoneNumber_ = labelledField(QStringLiteral("Número visible (opcional)"),
                                      QStringLiteral("displayPhoneNumberTextField"),
                                      QStringLiteral("Ej: +54 9 11 2345-6789"));
  displayPhoneNumber_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  manual->addWidget(displayPhoneNumber_);
  test_ = outlinedButton(QStringLiteral("Probar conexión"), QStringLiteral("testConnectionButton"));
  test_->setIconName(QStringLiteral("network_check"));
  connect(test_, &QPushButton::clicked, this, [this] { testConnection(); });
  manual->addLayout(atRight(test_));

  QVBoxLayout *waitlist = nullptr;
  column->addWidget(titledCard(QStringLiteral("notifications"), QStringLiteral("Lista de espera"),
                               QStringLiteral("waitlistCard"), waitlist));
  waitlist->addWidget(noteLabel(QStringLiteral(
      "Cuando se libera un turno o un lugar en una clase, a los anotados en la lista de espera "
      "les llega siempre una notificación de la app (gratis). Con esto activado, además les "
      "mandamos un WhatsApp desde el número del club. Ojo: cada mensaje de WhatsApp tiene un "
      "costo de Meta.")));
  waitlistSwitch_ = switchRow(QStringLiteral("Avisar también por WhatsApp"),
                              QStringLiteral("Requiere el número de WhatsApp conectado"),
                              QStringLiteral("waitlistNoticesSwitch"));
  connect(waitlistSwitch_, &SwitchTile::toggled, this, [this](bool checked) {
    scheduleRender();
    // Mirror of the assistant's switch: the null keeps the stored `enabled`. The render scheduled
    // just before puts the switch back to its stored value until the service answers.
    save(std::nullopt, checked, false);
  });
  waitlist->addWidget(waitlistSwitch_);

  QVBoxLayout *personality = nullptr;
  column->addWidget(titledCard(QStringLiteral("chat_bubble_outline"),
                               QStringLiteral("Personalidad del agente"),
                               QStringLiteral("personalityCard"), personality));
  agentName_ = labelledField(QStringLiteral("Nombre del asistente (opcional)"),
                             QStringLiteral("agentNameTextField"),
                             QStringLiteral("Ej: Asistente de Club Demo"));
  personality->addWidget(agentName_);
  auto *greetingLabel = new QLabel(QStringLiteral("Saludo inicial (opcional)"));
  greetingLabel->setTextFormat(Qt::PlainText);
  setTextStyle(greetingLabel, theme::TextStyle::labelMedium);
  personality->addWidget(greetingLabel);
  greeting_ =
      new MultiLineField(QStringLiteral("¡Hola! Soy el asistente del club, ¿en qué te ayudo?"),
                         MultiLineFieldMetrics{.firstLines = 2, .mostLines = 5});
  greeting_->setObjectName(QStringLiteral("greetingField"));
  greeting_->edit()->setAccessibleName(greetingLabel->text());
  personality->addWidget(greeting_);
  save_ = filledButton(QStringLiteral("Guardar"), QStringLiteral("saveButton"));
  save_->setIconName(QStringLiteral("save"));
  // With both nulls the switches go out as stored, so this button changes only the texts.
  connect(save_, &QPushButton::clicked, this, [this] { save(std::nullopt, std::nullopt, false); });
  personality->addLayout(atRight(save_));

  QVBoxLayout *inbox = nullptr;
  column->addWidget(titledCard(QStringLiteral("inbox"),
                               QStringLiteral("Comprobantes por verificar"),
                               QStringLiteral("proofsCard"), inbox));
  inbox->addWidget(noteLabel(
      QStringLiteral("Cuando un cliente paga la seña por transferencia y envía el comprobante por "
                     "WhatsApp, lo revisás acá y confirmás el cobro.")));
  MaterialButton *openInbox =
      outlinedButton(QStringLiteral("Abrir bandeja"), QStringLiteral("openInboxButton"));
  openInbox->setIconName(QStringLiteral("receipt"));
  connect(openInbox, &QPushButton::clicked, this,
          [this] { Router::of(this).push(routes::whatsappInbox()); });
  inbox->addWidget(openInbox, 0, Qt::AlignLeft);
  column->addStretch(1);
}

bool WhatsappConfigScreen::embedded() const {
  // False as well while nothing has been read, so callers need no check of their own on `stored_`.
  return stored_ && stored_->connectedVia == u"embedded";
}

void WhatsappConfigScreen::load() {
  // Set before the invalidation, so the render that receives the new settings finds it. It stays
  // set through a failed read, and the next successful one still fills the fields.
  refill_ = true;
  ref().invalidate(clubWhatsappConfigProvider);
}

void WhatsappConfigScreen::fill(const ClubWhatsappConfigOut &config) {
  // What was typed and not saved gives way to what the service holds.
  showText(phoneNumberId_, config.phoneNumberId.value_or(QString()));
  showText(displayPhoneNumber_, config.displayPhoneNumber.value_or(QString()));
  showText(agentName_, config.agentDisplayName.value_or(QString()));
  showPlainText(greeting_, config.greeting.value_or(QString()));
}

// Sends the whole form, never a single field. The early returns schedule a render because a switch
// may already have moved on screen, and rendering puts it back to the stored value. `onSaved` runs
// only after the service accepted the change: a refusal, a failure or a save already under way
// drops it.
void WhatsappConfigScreen::save(std::optional<bool> enabled, std::optional<bool> waitlistNotices,
                                bool silent, std::function<void()> onSaved) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || !stored_ || saving_.isBusy()) {
    scheduleRender();
    return;
  }
  // A number connected through the sign-up is not on screen: it goes back as it was read.
  const bool hidden = embedded();
  // The check is skipped for a hidden number: an error under a field that is not shown would block
  // the save with nothing for the person to see.
  if (!hidden) {
    const std::optional<QString> problem = phoneNumberIdProblem(phoneNumberId_->text());
    // Written either way, so an id that now passes also clears an older error.
    phoneNumberId_->setErrorText(problem.value_or(QString()));
    if (problem) {
      scheduleRender();
      return;
    }
  }
  // A value given by the caller wins over the stored one: save(true, null) with both switches
  // stored off gives enabled true and waitlistNotices false. The name and greeting come from the
  // screen in both cases, as their card stays visible for a connected number too.
  const WhatsappConfigForm form{
      .enabled = enabled.value_or(stored_->enabled),
      .waitlistNotices = waitlistNotices.value_or(stored_->waitlistNoticesEnabled),
      .phoneNumberId = hidden ? stored_->phoneNumberId.value_or(QString()) : phoneNumberId_->text(),
      .displayPhoneNumber =
          hidden ? stored_->displayPhoneNumber.value_or(QString()) : displayPhoneNumber_->text(),
      .agentDisplayName = agentName_->text(),
      .greeting = greeting_->text()};
  const std::variant<WhatsappConfigInput, QString> checked = whatsappConfigToSave(form);
  if (const QString *refusal = std::get_if<QString>(&checked)) {
    showSnackBar(this, *refusal);
    scheduleRender();
    return;
  }
  const std::shared_ptr<ClubsRepository> repository = ref().read(clubsRepositoryProvider);
  // The operation captures the repository, id and input by value, so it needs nothing from the
  // page or its fields once started.
  runLastingAction(
      this, saving_,
      [repository, id = *clubId, input = std::get<WhatsappConfigInput>(checked)] {
        return repository->updateWhatsappConfig(id, input);
      },
      reloadEffects<ClubWhatsappConfigOut>(WeakContainer(ref().container()),
                                           clubWhatsappConfigProvider),
      [this, silent, onSaved = std::move(onSaved)](const ClubWhatsappConfigOut &config) {
        // The switches follow the answer; the fields stay as typed.
        stored_->enabled = config.enabled;
        // `stored_` was checked at the start and is never emptied afterwards, so it can be
        // dereferenced here. Its other members keep the values last read until the next read
        // arrives.
        stored_->waitlistNoticesEnabled = config.waitlistNoticesEnabled;
        if (!silent) {
          showSnackBar(this, QStringLiteral("Asistente de WhatsApp guardado"));
        }
        scheduleRender();
        if (onSaved) {
          onSaved();
        }
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  // Shows the busy state at once: render() disables both switches and the test button while the
  // save runs.
  scheduleRender();
}

void WhatsappConfigScreen::testConnection() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // A running save must stop this too: save() would return early and drop the callback, and the
  // test would never start.
  if (!clubId || !stored_ || testing_.isBusy() || saving_.isBusy()) {
    return;
  }
  // Needed although save() checks the id: an empty one passes there when both switches are off,
  // and the service would then be asked to test a number that is not set.
  if (phoneNumberId_->text().trimmed().isEmpty()) {
    showSnackBar(this, QStringLiteral("Cargá el phone_number_id primero"));
    return;
  }
  const std::shared_ptr<ClubsRepository> repository = ref().read(clubsRepositoryProvider);
  // Stored first, quietly, so that the service tests the number on screen.
  save(std::nullopt, std::nullopt, true, [this, repository, id = *clubId] {
    // The test sends a message to the number: one whose answer was lost is not offered again
    // before the settings were read again, and the person is told to look before repeating.
    runLastingAction(
        this, testing_, [repository, id] { return repository->testWhatsappConfig(id); },
        reloadEffects<QJsonObject>(WeakContainer(ref().container()), clubWhatsappConfigProvider),
        [this](const QJsonObject &answer) {
          const WhatsappTestOutcome outcome = whatsappTestOutcome(answer);
          // Shown, not stored until the next save.
          if (outcome.displayPhoneNumber) {
            displayPhoneNumber_->setText(*outcome.displayPhoneNumber);
          }
          showSnackBar(this, outcome.message);
          scheduleRender();
        },
        [this](const ActionFailure &failure) {
          showSnackBar(this, writeFailureText(failure, testMayHaveBeenSent));
          scheduleRender();
        });
    // The render scheduled by save() may have come before `testing_` was busy, so another is
    // needed for the test button to show it.
    scheduleRender();
  });
}

// Fetches the address of the sign-up and opens it, changing no settings here. `stored_` stays as
// it is until the person reloads from the connect card.
void WhatsappConfigScreen::connectWithMeta() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || !stored_) {
    return;
  }
  const std::shared_ptr<ClubsRepository> repository = ref().read(clubsRepositoryProvider);
  runAction(
      this, connecting_,
      [repository, id = *clubId] { return repository->startWhatsappEmbeddedSignup(id); },
      [this](const QString &address) {
        scheduleRender();
        openLink(address);
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  scheduleRender();
}

void WhatsappConfigScreen::openLink(const QString &address) {
  // Strict mode makes a malformed address an invalid link, where QUrl's default mode would try to
  // mend it. Spaces around the address are dropped first.
  const QUrl link(address.trimmed(), QUrl::StrictMode);
  // Only a web address goes to the browser: anything else the service sends is no link to
  // Meta's sign-up.
  if (address.trimmed().isEmpty() || !LinkLauncher::isAllowed(link)) {
    showSnackBar(this, QStringLiteral("No se pudo generar el enlace de conexión"));
    return;
  }
  const std::shared_ptr<LinkLauncher> launcher = platform::registry().get<LinkLauncher>();
  // The launcher may be null here; launch() turns that into false. No busy flag is passed, as
  // `connecting_` belongs to the request that fetched the address.
  runAction(
      this, [launcher, link] { return launch(launcher, link); },
      [this](bool opened) {
        // Stays silent if the page has been hidden in the meantime, as the message would no longer
        // concern what is on screen.
        if (!opened && isVisible()) {
          showSnackBar(this, QStringLiteral("No se pudo abrir el navegador"));
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

// Safe to run at any moment, since it derives the widgets' state from `stored_`, the busy flags
// and the provider. Watching the provider is what brings a new render when the settings change.
void WhatsappConfigScreen::render() {
  const AsyncValue<std::optional<ClubWhatsappConfigOut>> config =
      ref().watch(clubWhatsappConfigProvider);
  // A value still marked as loading is skipped: during a reload it can be the old one, and taking
  // it would use up `refill_` before the new settings arrive. The inner `*read` skips a read that
  // holds no settings, leaving `stored_` as it was.
  if (const std::optional<ClubWhatsappConfigOut> *read = config.valueOrNull();
      read && *read && !config.isLoading()) {
    stored_ = **read;
    // Without a request to refill, a new read updates `stored_` and so the switches, but leaves
    // the fields alone, so text being typed is not lost.
    if (refill_) {
      refill_ = false;
      fill(*stored_);
    }
  }
  // The content callback is empty because the widgets are set directly above and below. The last
  // one marks a read that succeeded but holds no settings.
  page_->render(
      config, [](const std::optional<ClubWhatsappConfigOut> &) {},
      [](const std::optional<ClubWhatsappConfigOut> &read) { return !read; });
  if (!stored_) {
    return;
  }
  const bool saving = saving_.isBusy();
  // Done on each render, which is how a switch the person moved returns to the stored value while
  // a save runs or after it was refused.
  showChecked(enabledSwitch_, stored_->enabled);
  enabledSwitch_->setEnabled(!saving);
  showChecked(waitlistSwitch_, stored_->waitlistNoticesEnabled);
  waitlistSwitch_->setEnabled(!saving);
  const bool hidden = embedded();
  // The number is taken from the field, not from `stored_`, and the field is filled even while its
  // card is hidden. This has to come after fill(), or the card would show the previous number.
  connectCard_->update(hidden, displayPhoneNumber_->text(), connecting_.isBusy());
  manualCard_->setVisible(!hidden);
  test_->setBusy(testing_.isBusy());
  // Disabled during a save as well, matching the guard in testConnection(), which would ignore the
  // click.
  test_->setEnabled(!testing_.isBusy() && !saving);
  save_->setBusy(saving);
}

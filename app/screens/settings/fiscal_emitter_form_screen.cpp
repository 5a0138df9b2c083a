/*
 * Edits one invoice emitter in a draft that the input widgets write to directly, and sends that
 * draft as a JSON body when the form is saved. The constructor fills the draft and then the
 * fields, save() runs its checks before starting the request, and render() derives what is visible
 * and busy from the draft and the running action. editFiscalEmitter() pushes the screen and turns
 * the value it closes with into a bool for the caller. Input handlers write into the draft by
 * reference, so the draft has to live in the screen itself.
 */
#include "screens/settings/fiscal_emitter_form_screen.h"

#include "core/errors/error_message.h"
#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/lasting_action.h"
#include "providers/club_providers.h"
#include "providers/club_settings_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/fiscal_config_rules.h"
#include "screens/settings/fiscal_form_parts.h"
#include "widgets/app_bar.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/multi_line_field.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>

namespace {

// Binds a text field to one string of the draft in both directions: the string fills the field
// now, and later edits overwrite the string. The handler keeps a reference, so `text` must live as
// long as `owner`; here both belong to the screen. The fill comes before the connection, so it
// cannot run the handler.
TextField *draftField(QObject *owner, const QString &label, const QString &objectName,
                      QString &text) {
  TextField *field = labelledField(label, objectName);
  field->setText(text);
  QObject::connect(field, &TextField::textEdited, owner,
                   [&text](const QString &typed) { text = typed; });
  return field;
}

// The same binding for an amount. The draft holds the text of the amount rather than a number; it
// becomes cents only when the payload is built.
MoneyField *draftPesos(QObject *owner, const QString &label, const QString &hint,
                       const QString &objectName, QString &text) {
  MoneyField *field = pesosField(label, hint, objectName);
  field->setText(text);
  QObject::connect(field, &MoneyField::amountEdited, owner,
                   [&text](const QString &typed) { text = typed; });
  return field;
}

// The same binding for a switch, under the same lifetime rule: `value` must be a member of the
// owner, not a local.
SwitchTile *draftSwitch(QObject *owner, const QString &title, const QString &subtitle,
                        const QString &objectName, bool &value) {
  auto *tile = new SwitchTile(title, subtitle);
  tile->setObjectName(objectName);
  tile->layout()->setContentsMargins(0, 0, 0, 0);
  tile->setChecked(value);
  QObject::connect(tile, &SwitchTile::toggled, owner, [&value](bool checked) { value = checked; });
  return tile;
}

} // namespace

// The draft is built from the member emitter_, not from the parameter, which has been moved from
// by then. This relies on emitter_ being declared before draft_ in the class, since members are
// initialised in declaration order.
FiscalEmitterFormScreen::FiscalEmitterFormScreen(std::optional<FiscalEmitterOut> emitter,
                                                 QWidget *parent)
    : Screen(parent), emitter_(std::move(emitter)), draft_(emitterDraftOf(emitter_)) {
  setObjectName(QStringLiteral("fiscalEmitterFormScreen"));
  page_ = new Page(
      this, body(), ref(),
      PageSpec{.kind = PageKind::form,
               .name = QStringLiteral("emitterForm"),
               .title = isEdit() ? QStringLiteral("Editar emisor") : QStringLiteral("Nuevo emisor"),
               .saveLabel = QStringLiteral("Guardar emisor"),
               .onSave = [this] { save(); }});
  QVBoxLayout *column = page_->column();

  QVBoxLayout *details = nullptr;
  column->addWidget(titledCard(QStringLiteral("badge"), QStringLiteral("Datos del emisor"),
                               QStringLiteral("emitterDataCard"), details));
  TextField *label =
      draftField(this, QStringLiteral("Etiqueta"), QStringLiteral("labelTextField"), draft_.label);
  label->setHint(exampleEmitterLabel);
  details->addWidget(label);
  // The condition is kept as a member because the cap fields depend on it. Its handler asks for a
  // render after storing the value, which the environment's handler below has no need to do, as
  // nothing visible depends on that one.
  condition_ = fiscalDropDown(QStringLiteral("Condición frente al IVA"), vatConditionChoices(),
                              QStringLiteral("vatConditionDropDown"));
  condition_->setValue(draft_.condicionIva);
  connect(condition_, &ValueDropDown::valueChanged, this, [this](const QVariant &value) {
    draft_.condicionIva = value.toString();
    scheduleRender();
  });
  details->addWidget(condition_);
  TextField *cuit =
      draftField(this, QStringLiteral("CUIT"), QStringLiteral("cuitTextField"), draft_.cuit);
  // An input method hint only suggests a keyboard and refuses nothing. The CUIT goes out as typed,
  // apart from trimming, and the point of sale is parsed when the payload is built.
  cuit->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
  details->addWidget(cuit);
  details->addWidget(draftField(this, QStringLiteral("Razón social"),
                                QStringLiteral("razonSocialTextField"), draft_.razonSocial));
  TextField *pointOfSale = draftField(this, QStringLiteral("Punto de venta"),
                                      QStringLiteral("puntoVentaTextField"), draft_.puntoVenta);
  pointOfSale->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
  pointOfSale->setHelperText(QStringLiteral("Uno EXCLUSIVO para la app, propio de este CUIT"));
  details->addWidget(pointOfSale);
  // Both cap fields share one container, so render() can show or hide them together. Hiding them
  // leaves their texts in the draft, so switching the condition back and forth loses nothing.
  capFields_ = new QWidget();
  auto *caps = new QVBoxLayout(capFields_);
  caps->setContentsMargins(0, 0, 0, 0);
  caps->setSpacing(theme::spacing::md);
  TextField *tope = draftPesos(this, QStringLiteral("Tope anual del monotributo"),
                               QStringLiteral("Para avisarle cuando se acerca al límite de su "
                                              "categoría"),
                               QStringLiteral("topeTextField"), draft_.topePesos);
  TextField *externa =
      draftPesos(this, QStringLiteral("Facturado fuera de la app (últimos 12 meses)"),
                 QStringLiteral("Lo que este CUIT factura por otro sistema; suma "
                                "contra el tope"),
                 QStringLiteral("externaTextField"), draft_.externaPesos);
  caps->addWidget(tope);
  caps->addWidget(externa);
  details->addWidget(capFields_);
  ValueDropDown *environment = fiscalDropDown(QStringLiteral("Ambiente"), environmentChoices(),
                                              QStringLiteral("environmentDropDown"));
  environment->setValue(draft_.ambiente);
  connect(environment, &ValueDropDown::valueChanged, this,
          [this](const QVariant &value) { draft_.ambiente = value.toString(); });
  details->addWidget(environment);

  QVBoxLayout *credentials = nullptr;
  column->addWidget(titledCard(QStringLiteral("key"), QStringLiteral("Credenciales ARCA"),
                               QStringLiteral("emitterCredentialsCard"), credentials));
  // Decides only which note is shown. The left side of the && keeps a new emitter, which has no
  // value, from being dereferenced.
  const bool certificate = emitter_ && emitter_->hasCertificate;
  credentials->addWidget(noteLabel(
      certificate ? QStringLiteral("Certificado cargado. Para reemplazarlo contactá al soporte de "
                                   "la plataforma.")
                  : QStringLiteral("Certificado de ARCA de ESTE CUIT (WS Facturación "
                                   "Electrónica). Pegá el certificado y su clave privada en PEM; "
                                   "se guardan cifrados."),
      QStringLiteral("emitterCertificateNote")));
  // pemField() sets cert_ through its last argument, so it must run before the connection below
  // uses the pointer. The same order holds for key_.
  credentials->addWidget(
      pemField(PemPart::certificate, QStringLiteral("certificatePemField"), cert_));
  // The draft takes the text exactly as pasted; surrounding blanks are removed only when the
  // payload is built.
  connect(cert_, &MultiLineField::textChanged, this, [this] { draft_.certPem = cert_->text(); });
  credentials->addWidget(pemField(PemPart::privateKey, QStringLiteral("privateKeyPemField"), key_));
  connect(key_, &MultiLineField::textChanged, this, [this] { draft_.keyPem = key_->text(); });

  QVBoxLayout *what = nullptr;
  column->addWidget(titledCard(QStringLiteral("tune"), QStringLiteral("Qué factura"),
                               QStringLiteral("emitterWhatCard"), what));
  what->addWidget(
      draftSwitch(this, QStringLiteral("Factura los torneos y los consumos de días de torneo"),
                  QStringLiteral("Las reservas de cancha las sigue facturando el "
                                 "emisor principal"),
                  QStringLiteral("handlesTournamentsSwitch"), draft_.handlesTournamentDays));
  // A new emitter gets no such switch, and its payload sends enabled as true whatever the draft
  // holds.
  if (isEdit()) {
    what->addWidget(draftSwitch(
        this, QStringLiteral("Emisor habilitado"),
        QStringLiteral("Deshabilitado deja de facturar (sus comprobantes quedan a su nombre). Un "
                       "emisor que ya emitió no se puede borrar: se deshabilita."),
        QStringLiteral("emitterEnabledSwitch"), draft_.enabled));
  }
  what->addWidget(noteLabel(
      QStringLiteral("Todo lo que no entre en esta regla lo factura el emisor principal.")));

  // The emitter it edits is at hand: the fields are there at once.
  page_->finishForm(Page::Opens::atOnce);
  // The condition was set before its handler was connected, so the cap fields still need a first
  // render to match it.
  scheduleRender();
}

// Checks run from cheapest to most specific, and the first one that fails ends the save with
// nothing sent and the draft untouched. Without a selected club it returns silently.
void FiscalEmitterFormScreen::save() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  // The trimmed label is tested because the trimmed label is what gets sent: three blanks would
  // otherwise be stored as an empty name.
  if (draft_.label.trimmed().isEmpty()) {
    showSnackBar(this, missingEmitterLabelText());
    return;
  }
  if (refusedPastedCredentials(cert_, key_)) {
    return;
  }
  // The payload carries the certificate and key only as a pair, so a lone one would be dropped
  // without a word. Stopping here tells the user instead.
  if (isHalfOfCredentials(draft_.certPem, draft_.keyPem)) {
    showSnackBar(this, fiscal_texts::halfCredentials);
    return;
  }
  // A returned value is the message to show; no value means both amounts may go on.
  if (const std::optional<QString> problem = capsProblem(draft_.topePesos, draft_.externaPesos)) {
    showSnackBar(this, *problem);
    return;
  }
  const std::shared_ptr<ClubsRepository> clubs = ref().read(clubsRepositoryProvider);
  const QJsonObject body = fiscalEmitterPayload(draft_, isEdit());
  // The id is what separates an edit from a new emitter for the repository: no value is passed for
  // a new one.
  const std::optional<QString> emitterId =
      emitter_ ? std::optional<QString>(emitter_->id) : std::nullopt;
  // Which emitter invoices what is read again whether or not the form is still open.
  runLastingAction(
      this, saving_,
      [clubs, id = *clubId, body, emitterId] {
        // The request works on copies alone: the shared pointer keeps the repository alive, and
        // neither the draft nor the screen is touched. It can therefore outlast the form, and
        // typing during the call does not change what is sent.
        return clubs->saveFiscalEmitter(id, body, emitterId);
      },
      reloadEffects<FiscalEmitterOut>(WeakContainer(ref().container()), fiscalEmittersProvider,
                                      fiscalBillingStatusProvider),
      [this](const FiscalEmitterOut &) { page_->closeDone(true); },
      [this](const ActionFailure &failure) {
        if (tellsMayHaveBeenTaken(failure)) {
          // It may have been made: back on the emitters, read again there, rather than offer a
          // second one from here.
          showSnackBar(this, QStringLiteral("Puede que se haya guardado: revisá los emisores "
                                            "antes de volver a intentarlo."));
          page_->closeDone(true);
          return;
        }
        // Here the form stays open with its draft, so the user can correct it and save again. The
        // render lets the page read the busy state anew.
        showSnackBar(this, extractErrorMessage(failure.error));
        scheduleRender();
      });
  // Asked for once the action has been started, so that the page shows saving_ as busy.
  scheduleRender();
}

// Works from the current state alone and can run any number of times. Whatever changes the
// condition or saving_ has to schedule it, or the page keeps its former look.
void FiscalEmitterFormScreen::render() {
  capFields_->setVisible(draft_.condicionIva == monotributo);
  page_->setBusy(saving_.isBusy());
}

// Pushes the form and waits for it to close. `from` is used only before the wait, so it may be
// gone when the coroutine resumes. The result is also true after a save with an unknown outcome,
// because that path closes the form the same way as a success.
QCoro::Task<bool> editFiscalEmitter(QWidget *from, std::optional<FiscalEmitterOut> emitter) {
  // The emitter is captured by value, so the screen can be built from it whenever the router calls
  // this.
  const std::function<QWidget *()> build = [emitter] {
    return new FiscalEmitterFormScreen(emitter);
  };
  QCoro::Task<QVariant> pushed = Router::of(from).pushPage(build);
  const QVariant result = co_await std::move(pushed);
  // The type is checked as well as the value. An empty QVariant gives false, and so does the
  // string "true", which toBool() alone would accept.
  co_return result.typeId() == QMetaType::Bool &&result.toBool();
}

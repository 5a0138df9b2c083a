/*
 * Lets the club choose how it charges and enter its credentials, deposit and contact links, then
 * sends all of it in one request. The chosen mode lives in mode_, while everything else stays in
 * the widgets and is gathered when it is needed. Edits call stepChanged() on the wizard; render()
 * adjusts what is visible, isValid() judges the same data, and saveStart() packs it. saved() then
 * marks the club's details stale and leaves the wizard.
 */
#include "screens/onboarding/payments_socials_step.h"

#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "providers/club_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/onboarding/onboarding_routes.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace {

struct ModeText {
  QString value;
  QString label;
};

// The values are the mode strings that payment_choice compares against, and they also name the
// radio buttons, so a changed spelling must change in both places. The order here is the order on
// screen. The static table is built on first use and returned by reference.
const std::array<ModeText, 4> &modeTexts() {
  static const std::array<ModeText, 4> texts{{
      {QStringLiteral("mp_only"),
       QStringLiteral("Solo Mercado Pago (cobro online en reservas y torneos)")},
      {QStringLiteral("mp_and_cash"), QStringLiteral("Mercado Pago y pago en cancha")},
      {QStringLiteral("cash_only"),
       QStringLiteral("Solo pago en cancha (sin Mercado Pago en la app)")},
      {QStringLiteral("cash_with_deposit"),
       QStringLiteral("Seña por la app (Mercado Pago o transferencia) + resto en cancha")},
  }};
  return texts;
}

QLabel *heading(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  setTextStyle(label, theme::TextStyle::titleMedium);
  return label;
}

QLabel *mutedLine(const QString &objectName, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setWordWrap(true);
  setMuted(label);
  return label;
}

TextField *labelledField(const QString &label, const QString &objectName, const QString &icon,
                         QWidget *parent) {
  auto *text = new TextField(label, parent);
  text->setObjectName(objectName);
  text->setAccessibleName(label);
  text->setLeadingIcon(icon);
  return text;
}

} // namespace

PaymentsSocialsStep::PaymentsSocialsStep(OnboardingWizard &wizard, QWidget *parent)
    : OnboardingStep(wizard, parent) {
  setObjectName(QStringLiteral("paymentsSocialsStep"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);
  const auto changed = [this] { this->wizard().stepChanged(); };

  column->addWidget(heading(QStringLiteral("Modo de cobro"), this));
  modes_ = new QButtonGroup(this);
  for (const ModeText &mode : modeTexts()) {
    auto *radio = new QRadioButton(mode.label, this);
    radio->setObjectName(mode.value + QStringLiteral("RadioButton"));
    // Set before toggled is connected, so preselecting the starting mode does not report a change
    // from a half-built step.
    radio->setChecked(mode.value == mode_);
    modes_->addButton(radio);
    connect(radio, &QRadioButton::toggled, this, [this, value = mode.value](bool on) {
      // Switching modes emits toggled twice, off for the old button and on for the new; only the
      // second counts, giving one stepChanged() per switch.
      if (on) {
        mode_ = value;
        this->wizard().stepChanged();
      }
    });
    column->addWidget(radio);
  }
  credentialsLine_ = mutedLine(QStringLiteral("credentialsLineLabel"), this);
  credentialsLine_->setText(QStringLiteral("Credenciales de www.mercadopago.com.ar/developers"));
  column->addWidget(credentialsLine_);

  // The note and the amount share one container, so a single setVisible() in render() shows or
  // hides both.
  depositBox_ = new QWidget(this);
  auto *deposit = new QVBoxLayout(depositBox_);
  deposit->setContentsMargins(0, 0, 0, 0);
  deposit->setSpacing(theme::spacing::md);
  auto *depositNote = mutedLine(QStringLiteral("depositNoteLabel"), depositBox_);
  depositNote->setText(QStringLiteral(
      "El jugador paga una seña al reservar (por Mercado Pago o por transferencia) y el resto en "
      "la cancha. Después podés cambiarla a un % del precio en Configuración → Pagos y cobros."));
  deposit->addWidget(depositNote);
  // The money field reads "5.000" as five thousand pesos, as every amount of the panel.
  depositField_ = new MoneyField(
      QStringLiteral("Monto de la seña ($)"), QString(),
      QStringLiteral("Lo que el jugador paga al reservar. Obligatorio."), QStringLiteral("ARS"),
      [changed](const QString &) { changed(); }, depositBox_);
  depositField_->setObjectName(QStringLiteral("depositMoneyField"));
  depositField_->setAccessibleName(depositField_->label());
  deposit->addWidget(depositField_);
  column->addWidget(depositBox_);

  tokenField_ = labelledField(QStringLiteral("Access token (Mercado Pago)"),
                              QStringLiteral("accessTokenTextField"), QStringLiteral("key"), this);
  tokenField_->setPasswordToggle();
  publicKeyField_ =
      labelledField(QStringLiteral("Public key"), QStringLiteral("publicKeyTextField"),
                    QStringLiteral("shield"), this);
  column->addWidget(tokenField_);
  column->addWidget(publicKeyField_);
  modeNote_ = mutedLine(QStringLiteral("modeNoteLabel"), this);
  column->addWidget(modeNote_);

  column->addSpacing(theme::spacing::xxl);
  column->addWidget(heading(QStringLiteral("Redes y contacto"), this));
  instagramField_ =
      labelledField(QStringLiteral("Instagram (opcional)"), QStringLiteral("instagramTextField"),
                    QStringLiteral("alternate_email"), this);
  facebookField_ =
      labelledField(QStringLiteral("Facebook (opcional)"), QStringLiteral("facebookTextField"),
                    QStringLiteral("public"), this);
  whatsappField_ =
      labelledField(QStringLiteral("WhatsApp (opcional)"), QStringLiteral("whatsappTextField"),
                    QStringLiteral("phone"), this);
  for (TextField *text :
       {tokenField_, publicKeyField_, instagramField_, facebookField_, whatsappField_}) {
    connect(text, &TextField::textChanged, this, changed);
    column->addWidget(text);
  }
}

PaymentChoice PaymentsSocialsStep::choice() const {
  // Texts go in untrimmed, since the functions of payment_choice ignore surrounding blanks
  // themselves.
  return PaymentChoice{.mode = mode_,
                       .accessToken = tokenField_->text(),
                       .publicKey = publicKeyField_->text(),
                       .depositCents = depositField_->cents()};
}

void PaymentsSocialsStep::render(const ClubOut &club) {
  // Stored links are copied only once, because a later render would otherwise overwrite what is
  // being typed. The flag is raised before the texts are set, so a render triggered by those
  // changes could not start the copy again.
  if (!copied_) {
    copied_ = true;
    instagramField_->setText(club.instagram.value_or(QString()));
    facebookField_->setText(club.facebook.value_or(QString()));
    whatsappField_->setText(club.whatsapp.value_or(QString()));
  }
  const PaymentChoice current = choice();
  const bool cash = mode_ == QLatin1String("cash_only");
  const bool filled = mpAndCashFilled(current);
  credentialsLine_->setVisible(mode_ == QLatin1String("mp_only") ||
                               mode_ == QLatin1String("cash_with_deposit") || filled);
  depositBox_->setVisible(mode_ == QLatin1String("cash_with_deposit"));
  // Hidden fields keep their text, so passing through cash_only does not lose typed credentials;
  // credentialForApi leaves them out of the request in that mode.
  tokenField_->setVisible(!cash);
  publicKeyField_->setVisible(!cash);
  // At most one hint applies. With mp_only there is none, as both credentials are mandatory there
  // and cannot be left for later.
  QString note;
  if (cash) {
    note = QStringLiteral("Podés conectar Mercado Pago luego en Configuración → Pagos y cobros.");
  } else if (mode_ == QLatin1String("mp_and_cash") && !filled) {
    note = QStringLiteral("Si dejás vacío token y clave, solo cobrás en cancha; podés conectar MP "
                          "después en Configuración.");
  } else if (mode_ == QLatin1String("cash_with_deposit") && !filled) {
    note = QStringLiteral("Podés dejar Mercado Pago vacío y cobrar la seña por transferencia: se "
                          "activa después en Configuración → Pagos y cobros → Transferencias.");
  }
  modeNote_->setText(note);
  // An empty label would still occupy a row of the layout, so it is hidden.
  modeNote_->setVisible(!note.isEmpty());
}

bool PaymentsSocialsStep::isValid() const {
  return mpStepValid(choice());
}

OnboardingStep::SaveStart PaymentsSocialsStep::saveStart() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // Without a selected club there is nowhere to save to, so an empty SaveStart is returned.
  if (!clubId) {
    return {};
  }
  // Read from the fields now, so edits made after this point do not alter the request.
  const OnboardingInput input = onboardingInput(choice(), instagramField_->text(),
                                                facebookField_->text(), whatsappField_->text());
  const auto repository = ref().read(clubsRepositoryProvider);
  // A coroutine lambda's captures live in the closure, not in the coroutine frame, so the
  // SaveStart must outlive the task it returns.
  return [repository, id = *clubId, input]() -> QCoro::Task<> {
    QCoro::Task<ClubOut> finishing = repository->completeOnboarding(id, input);
    co_await std::move(finishing);
  };
}

void PaymentsSocialsStep::saved() {
  // Invalidated before navigating, so that the next screen does not start from the club as it was
  // before completion.
  ref().invalidate(clubDetailProvider);
  Router::of(this).go(routes::afterOnboarding());
}

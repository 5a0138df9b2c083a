/*
 * Collects a new club's data over three pages of one card and creates the club when the last page
 * is confirmed. The input lives in the fields themselves plus page_ and paymentMode_; handlers
 * change those and schedule a render, and render() derives the texts, the progress bars and what
 * is visible. actionPrimary() leads from page to page and finally to createThenFinish(), which
 * gathers the input through request() and hands it to runClubSetup(). The progress object is kept
 * between attempts, so pressing again after a failure continues where the last attempt stopped.
 */
#include "screens/onboarding/club_setup_screen.h"

#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/onboarding/onboarding_style.h"
#include "screens/today/today_routes.h"
#include "widgets/brand_mark.h"
#include "widgets/card_frame.h"
#include "widgets/city_picker_field.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/tap_scale.h"
#include "widgets/text_field.h"
#include "widgets/window_width_tracker.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// One payment option: value is what is stored in paymentMode_ and sent, label is what the person
// reads.
struct PaymentModeChoice {
  QString value;
  QString label;
};

// The values are compared as literal strings in mpStepValid(), mpValueForApi() and render(), so a
// changed value must be changed there too. One of them must also equal the initial paymentMode_,
// or no radio button starts out checked.
const QList<PaymentModeChoice> &paymentModes() {
  static const QList<PaymentModeChoice> modes{
      {QStringLiteral("mp_only"),
       QStringLiteral("Solo Mercado Pago (reservas y torneos con cobro online)")},
      {QStringLiteral("mp_and_cash"), QStringLiteral("Mercado Pago y pago en cancha")},
      {QStringLiteral("cash_only"),
       QStringLiteral("Solo pago en cancha (sin Mercado Pago en la app)")},
  };
  return modes;
}

// The field is made without a parent; the layout it is added to gives it one. An empty icon name
// leaves the field without a leading icon.
TextField *textField(const QString &label, const QString &objectName, const QString &icon = {}) {
  auto *made = new TextField(label);
  made->setObjectName(objectName);
  if (!icon.isEmpty()) {
    made->setLeadingIcon(icon);
  }
  return made;
}

// A social link as it is sent: trimmed, or none when nothing is left.
std::optional<QString> optionalText(const TextField *source) {
  // mpValueForApi() uses this for the Mercado Pago keys as well, so a key made of blanks counts as
  // none, just as a link does.
  const QString text = source->text().trimmed();
  return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QLabel *paragraph(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setWordWrap(true);
  setTextStyle(label, theme::TextStyle::bodyMedium);
  return label;
}

} // namespace

ClubSetupScreen::ClubSetupScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("clubSetupScreen"));
  auto *columnWidget = new QWidget();
  columnWidget->setFixedWidth(onboarding_style::columnWidth);
  auto *column = new QVBoxLayout(columnWidget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);

  column->addWidget(new BrandMark(onboarding_style::brandMark, true), 0, Qt::AlignHCenter);
  auto *title = new QLabel(QStringLiteral("Crear y configurar tu club"));
  title->setObjectName(QStringLiteral("setupTitleLabel"));
  title->setAlignment(Qt::AlignHCenter);
  setTextStyle(title, theme::TextStyle::headlineSmall);
  column->addWidget(title);
  stepLabel_ = new QLabel();
  stepLabel_->setObjectName(QStringLiteral("stepLabel"));
  stepLabel_->setAlignment(Qt::AlignHCenter);
  setMuted(stepLabel_);
  column->addWidget(stepLabel_);

  auto *bars = new QHBoxLayout();
  bars->setSpacing(theme::spacing::sm);
  // One bar for each page, kept in page order because render() compares a bar's index with page_.
  for (int step = 0; step < totalSteps; ++step) {
    auto *bar = new QFrame();
    bar->setObjectName(QStringLiteral("stepBar%1").arg(step));
    bar->setFixedHeight(onboarding_style::stepBarHeight);
    stepBars_.append(bar);
    bars->addWidget(bar, 1);
  }
  column->addLayout(bars);

  pages_ = new QStackedWidget();
  pages_->setObjectName(QStringLiteral("setupPages"));
  // The fixed height keeps the card the same size on all pages. The longest page therefore scrolls
  // inside its own area.
  pages_->setFixedHeight(onboarding_style::pageAreaHeight);
  // The order of these calls sets the stack's indexes, which page_ and actionPrimary() rely on: 0
  // club, 1 payment, 2 keys. The calls also create the fields that render() and the validity
  // checks use.
  pages_->addWidget(buildClubPage());
  pages_->addWidget(buildPaymentPage());
  pages_->addWidget(buildKeysPage());
  column->addWidget(pages_);

  errorPanel_ = new QFrame();
  errorPanel_->setObjectName(QStringLiteral("setupErrorPanel"));
  setStyleRole(errorPanel_, theme::StyleRole::errorPanel);
  auto *errorRow = new QHBoxLayout(errorPanel_);
  errorRow->addWidget(new IconLabel(QStringLiteral("error_outline"), theme::sizes::smallIcon,
                                    theme::color(theme::colors::error), errorPanel_),
                      0, Qt::AlignTop);
  errorLabel_ = new QLabel(errorPanel_);
  errorLabel_->setObjectName(QStringLiteral("setupErrorLabel"));
  // The text comes from a failure, so it is shown literally: with automatic detection a message
  // containing markup could be laid out as rich text.
  errorLabel_->setTextFormat(Qt::PlainText);
  errorLabel_->setWordWrap(true);
  setStyleRole(errorLabel_, theme::StyleRole::error);
  errorRow->addWidget(errorLabel_, 1);
  errorPanel_->hide();
  column->addWidget(errorPanel_);

  auto *buttons = new QHBoxLayout();
  buttons->setSpacing(theme::spacing::md);
  backButton_ = outlinedButton(QStringLiteral("Atrás"), QStringLiteral("backButton"));
  connect(backButton_, &QPushButton::clicked, this, [this] {
    // Tested at the press as well as in render(), since the button's look follows the state only
    // at the next render.
    if (page_ > 0 && !busy_.isBusy()) {
      toPage(page_ - 1);
    }
  });
  buttons->addWidget(backButton_);
  primaryButton_ = filledButton(QStringLiteral("Siguiente"), QStringLiteral("primaryButton"));
  connect(primaryButton_, &QPushButton::clicked, this, [this] { actionPrimary(); });
  buttons->addWidget(new TapScale(primaryButton_), 1);
  column->addLayout(buttons);

  card_ = new CardFrame(CardMetrics::section(theme::spacing::xxl));
  card_->setObjectName(QStringLiteral("setupCard"));
  auto *cardLayout = new QVBoxLayout(card_);
  cardLayout->setContentsMargins(0, 0, 0, 0);
  cardLayout->addWidget(columnWidget);

  auto *centre = new QWidget();
  auto *centreLayout = new QVBoxLayout(centre);
  centreLayout->setContentsMargins(theme::spacing::lg, theme::spacing::xxl, theme::spacing::lg,
                                   theme::spacing::xxl);
  centreLayout->addStretch(1);
  centreLayout->addWidget(card_, 0, Qt::AlignHCenter);
  centreLayout->addStretch(1);
  auto *scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(centre);
  auto *layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);

  width_ = new WindowWidthTracker(this);
  // The card's frame depends on the window width, so a change of width needs a new render.
  connect(width_, &WindowWidthTracker::windowWidthChanged, this, [this] { scheduleRender(); });
  scheduleRender();
}

// Creates the club fields and gives back the scroll area around them, not the inner page, because
// seven fields may not fit the fixed page height.
QWidget *ClubSetupScreen::buildClubPage() {
  auto *page = new QWidget();
  auto *list = new QVBoxLayout(page);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(theme::spacing::md);
  nameField_ = textField(QStringLiteral("Nombre del club"), QStringLiteral("clubNameTextField"),
                         QStringLiteral("sports_tennis"));
  passwordField_ =
      textField(QStringLiteral("Contraseña del club"), QStringLiteral("passwordTextField"));
  passwordField_->lineEdit()->setEchoMode(QLineEdit::Password);
  passwordField_->setPasswordToggle();
  confirmField_ =
      textField(QStringLiteral("Confirmar contraseña"), QStringLiteral("confirmPasswordTextField"));
  confirmField_->lineEdit()->setEchoMode(QLineEdit::Password);
  // Return in the name field moves on to the password instead of pressing the primary button.
  connect(nameField_, &TextField::returnPressed, this,
          [this] { passwordField_->lineEdit()->setFocus(); });
  cityField_ = new CityPickerField(std::nullopt, [this](const QString &) { scheduleRender(); });
  cityField_->setObjectName(QStringLiteral("cityPickerField"));
  instagramField_ =
      textField(QStringLiteral("Instagram (opcional)"), QStringLiteral("instagramTextField"),
                QStringLiteral("alternate_email"));
  facebookField_ = textField(QStringLiteral("Facebook (opcional)"),
                             QStringLiteral("facebookTextField"), QStringLiteral("public"));
  whatsappField_ = textField(QStringLiteral("WhatsApp del club"),
                             QStringLiteral("whatsappTextField"), QStringLiteral("phone"));
  whatsappField_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  whatsappField_->setHelperText(QStringLiteral("Lo usamos para verificar que sos del club"));
  // The order of this list is the order on screen. The casts give the initializer list a single
  // element type, which two different field classes would not.
  for (QWidget *part :
       {static_cast<QWidget *>(nameField_), static_cast<QWidget *>(passwordField_),
        static_cast<QWidget *>(confirmField_), static_cast<QWidget *>(cityField_),
        static_cast<QWidget *>(instagramField_), static_cast<QWidget *>(facebookField_),
        static_cast<QWidget *>(whatsappField_)}) {
    list->addWidget(part);
  }
  list->addStretch(1);
  auto *scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(page);
  return scroll;
}

// Builds one radio button per payment mode. The group keeps a single one checked, and paymentMode_
// follows that button.
QWidget *ClubSetupScreen::buildPaymentPage() {
  auto *page = new QWidget();
  auto *list = new QVBoxLayout(page);
  list->setContentsMargins(0, 0, 0, 0);
  auto *heading = new QLabel(QStringLiteral("Modo de cobro"), page);
  setTextStyle(heading, theme::TextStyle::titleMedium);
  list->addWidget(heading);
  auto *group = new QButtonGroup(page);
  for (const PaymentModeChoice &mode : paymentModes()) {
    auto *button = new QRadioButton(mode.label, page);
    button->setObjectName(mode.value + QStringLiteral("RadioButton"));
    // Done before the signal is connected, so setting the initial choice neither writes
    // paymentMode_ nor schedules a render.
    button->setChecked(mode.value == paymentMode_);
    group->addButton(button);
    const QString value = mode.value;
    connect(button, &QRadioButton::toggled, this, [this, value](bool checked) {
      // Changing the choice emits toggled twice, once for the button that goes off and once for
      // the one that goes on. Only the second may write the mode.
      if (checked) {
        paymentMode_ = value;
        scheduleRender();
      }
    });
    modeButtons_.append(button);
    list->addWidget(button);
  }
  list->addStretch(1);
  return page;
}

QWidget *ClubSetupScreen::buildKeysPage() {
  auto *page = new QWidget();
  auto *list = new QVBoxLayout(page);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(theme::spacing::md);
  // Starts empty because the text depends on the payment mode; render() fills it.
  keysIntro_ = paragraph(QString(), page);
  keysIntro_->setObjectName(QStringLiteral("keysIntroLabel"));
  list->addWidget(keysIntro_);
  accessTokenField_ = textField(QStringLiteral("Access token"),
                                QStringLiteral("accessTokenTextField"), QStringLiteral("vpn_key"));
  accessTokenField_->lineEdit()->setEchoMode(QLineEdit::Password);
  publicKeyField_ = textField(QStringLiteral("Public key"), QStringLiteral("publicKeyTextField"),
                              QStringLiteral("shield"));
  list->addWidget(accessTokenField_);
  list->addWidget(publicKeyField_);
  list->addStretch(1);
  return page;
}

// Decides whether page 0 can be left and is asked again before the club is created. The name is
// trimmed, so blanks do not count, but the password is taken as typed: six characters including
// spaces pass and five do not. The confirmation must match it exactly.
bool ClubSetupScreen::page0Valid() const {
  const QString password = passwordField_->text();
  return !nameField_->text().trimmed().isEmpty() && cityField_->city().has_value() &&
         password.size() >= 6 && confirmField_->text() == password;
}

// Only "mp_only" needs the keys, and then both of them. The other two modes pass with empty
// fields.
bool ClubSetupScreen::mpStepValid() const {
  if (paymentMode_ == QLatin1String("mp_only")) {
    return !accessTokenField_->text().trimmed().isEmpty() &&
           !publicKeyField_->text().trimmed().isEmpty();
  }
  return true;
}

// Decides whether a key is sent at all. With "cash_only" neither is, even if the hidden fields
// still hold text from an earlier choice.
std::optional<QString> ClubSetupScreen::mpValueForApi(const TextField *source) const {
  if (paymentMode_ == QLatin1String("cash_only")) {
    return std::nullopt;
  }
  const bool bothFilled = !accessTokenField_->text().trimmed().isEmpty() &&
                          !publicKeyField_->text().trimmed().isEmpty();
  // The keys only work as a pair here: in "mp_and_cash" a filled access token with an empty public
  // key sends neither, while two filled fields send both.
  if (paymentMode_ == QLatin1String("mp_and_cash") && !bothFilled) {
    return std::nullopt;
  }
  return optionalText(source);
}

// Takes a snapshot of the fields, so whatever is typed afterwards does not alter a request that is
// already on its way.
ClubSetupRequest ClubSetupScreen::request() const {
  ClubSetupRequest request;
  request.club.name = nameField_->text().trimmed();
  // The fallback is not reached through createThenFinish(), which first checks with page0Valid()
  // that a city is chosen.
  request.club.city = cityField_->city().value_or(QString());
  request.club.password = passwordField_->text();
  request.club.instagram = optionalText(instagramField_);
  request.club.facebook = optionalText(facebookField_);
  request.club.whatsapp = optionalText(whatsappField_);
  // The links go out twice, with the new club and with its onboarding, and are copied so that both
  // carry the same trimmed values.
  request.onboarding.instagram = request.club.instagram;
  request.onboarding.facebook = request.club.facebook;
  request.onboarding.whatsapp = request.club.whatsapp;
  request.onboarding.paymentMode = paymentMode_;
  request.onboarding.mpAccessToken = mpValueForApi(accessTokenField_);
  request.onboarding.mpPublicKey = mpValueForApi(publicKeyField_);
  return request;
}

// The one handler of the primary button, whose meaning depends on the page. Presses during a
// running creation are dropped, so a double click cannot start a second one.
void ClubSetupScreen::actionPrimary() {
  if (busy_.isBusy()) {
    return;
  }
  if (page_ == 0) {
    if (page0Valid()) {
      toPage(1);
    }
  } else if (page_ == 1) {
    // No check is needed here, because one payment mode is chosen from the start and the group
    // does not let it be unchecked.
    toPage(2);
  } else {
    createThenFinish();
  }
}

// The index is held between 0 and 2, so the stack and the step label cannot get a page that does
// not exist. An error text stays until the next attempt clears it.
void ClubSetupScreen::toPage(int index) {
  page_ = qBound(0, index, totalSteps - 1);
  scheduleRender();
}

void ClubSetupScreen::createThenFinish() {
  // Both conditions are checked again before anything is sent. With "mp_only" and an empty key the
  // press ends here, without a request or a message.
  if (!page0Valid() || !mpStepValid()) {
    return;
  }
  errorText_.reset();
  // The work gets a weak reference to the container instead of the screen, so it does not itself
  // keep the container alive.
  const WeakContainer container(ref().container());
  runAction(
      this, busy_,
      [container, progress = progress_, request = request()] {
        return runClubSetup(container, progress, request);
      },
      // Busy stays shown: the panel opens on the new club.
      [this](const QString &) { Router::of(this).go(routes::today()); },
      [this](const ActionFailure &failure) {
        // The progress is left as it is, so the next press repeats only what was not completed.
        errorText_ = failure.message;
        scheduleRender();
      });
  // Shows the start at once: the old error disappears and the buttons turn busy.
  scheduleRender();
}

void ClubSetupScreen::render() {
  // From the threshold width on, the content sits in a framed card. Below it the card stays in
  // place but loses its border and padding and takes the page's background, so it blends in. The
  // lambda is called on the spot and gives the metrics for that case.
  card_->setMetrics(width_->windowWidth() >= onboarding_style::cardFromWindowWidth
                        ? CardMetrics::section(theme::spacing::xxl)
                        : [] {
                            CardMetrics bare;
                            bare.borderWidth = 0;
                            bare.background = theme::color(theme::colors::pageBackground);
                            bare.padding = {};
                            return bare;
                          }());
  stepLabel_->setText(QStringLiteral("Paso %1 de %2").arg(page_ + 1).arg(totalSteps));
  for (int step = 0; step < int(stepBars_.size()); ++step) {
    const QString look = step <= page_ ? QStringLiteral("done") : QStringLiteral("todo");
    // A style sheet rule on a dynamic property takes effect only after a repolish, and that is
    // done just for the bars whose value changed.
    if (stepBars_[step]->property("stepBar").toString() != look) {
      stepBars_[step]->setProperty("stepBar", look);
      repolish(stepBars_[step]);
    }
  }
  pages_->setCurrentIndex(page_);
  if (paymentMode_ == QLatin1String("cash_only")) {
    keysIntro_->setText(QStringLiteral("No hace falta conectar Mercado Pago. Podés cambiarlo "
                                       "luego en Configuración → Pagos y cobros."));
  } else if (paymentMode_ == QLatin1String("mp_only")) {
    keysIntro_->setText(QStringLiteral(
        "Conectá tu cuenta de Mercado Pago (credentials en www.mercadopago.com.ar/developers)."));
  } else {
    keysIntro_->setText(
        QStringLiteral("Opcional: conectá Mercado Pago ahora, o hacelo después en Configuración."));
  }
  // Hiding the fields does not empty them, so keys typed earlier reappear when the mode changes
  // back.
  const bool keys = paymentMode_ != QLatin1String("cash_only");
  accessTokenField_->setVisible(keys);
  publicKeyField_->setVisible(keys);
  errorPanel_->setVisible(errorText_.has_value());
  errorLabel_->setText(errorText_.value_or(QString()));
  const bool busy = busy_.isBusy();
  // The first page has nothing to go back to, so the button is hidden there; during a creation it
  // is shown but disabled.
  backButton_->setVisible(page_ > 0);
  backButton_->setEnabled(!busy);
  // The last page shows the label of the action that creates the club, in line with the last
  // branch of actionPrimary().
  primaryButton_->setText(page_ == totalSteps - 1 ? QStringLiteral("Finalizar")
                                                  : QStringLiteral("Siguiente"));
  primaryButton_->setBusy(busy);
}

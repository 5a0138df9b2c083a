/*
 * Shows one of five setup steps at a time between a header and a footer, and moves forward only
 * after the current step's save has succeeded. The constructor builds all the steps up front; from
 * then on render() redraws the frame from the club record, step_, errorText_ and the busy flags,
 * so the other methods change those members and schedule a render instead of touching widgets.
 * advance() asks the current step for its save function, runs it as an action and raises step_ on
 * success, while a failure leaves step_ alone and fills errorText_.
 */
#include "screens/onboarding/club_onboarding_wizard_screen.h"

#include "core/errors/error_message.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "providers/club_providers.h"
#include "providers/court_providers.h"
#include "screens/common/auth_error_panel.h"
#include "screens/onboarding/brand_images_step.h"
#include "screens/onboarding/club_info_step.h"
#include "screens/onboarding/courts_prices_step.h"
#include "screens/onboarding/onboarding_style.h"
#include "screens/onboarding/opening_hours_step.h"
#include "screens/onboarding/payments_socials_step.h"
#include "screens/onboarding/wizard_steps_footer.h"
#include "screens/onboarding/wizard_steps_header.h"
#include "widgets/async_content.h"
#include "widgets/window_width_tracker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

namespace {

struct StepText {
  QString title;
  QString subtitle;
};

// The order here must match the order of steps_ in the constructor, because render() uses step_ as
// the index into both. The array is built on the first call and shared after that.
const std::array<StepText, ClubOnboardingWizardScreen::stepCount> &stepTexts() {
  static const std::array<StepText, ClubOnboardingWizardScreen::stepCount> texts{{
      {QStringLiteral("Datos del club"), QStringLiteral("Confirmá el nombre y la ciudad.")},
      {QStringLiteral("Identidad del club"),
       QStringLiteral("Opcional. Logo (rectangular) e ícono (cuadrado). Subí los que tengas — "
                      "podés completar el resto después.")},
      {QStringLiteral("Horarios de apertura"),
       QStringLiteral("Definí los días y horarios en los que opera el club.")},
      {QStringLiteral("Canchas y precios"),
       QStringLiteral("Al menos una cancha. Fijá el precio en cada una (fijo o por horario en el "
                      "formulario de cancha).")},
      {QStringLiteral("Pagos y redes"),
       QStringLiteral("Cómo cobrás, Mercado Pago si corresponde, y redes (opcionales).")},
  }};
  return texts;
}

} // namespace

ClubOnboardingWizardScreen::ClubOnboardingWizardScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("clubOnboardingWizardScreen"));
  auto *page = new QWidget();
  auto *bands = new QVBoxLayout(page);
  bands->setContentsMargins(0, 0, 0, 0);
  bands->setSpacing(0);
  header_ = new WizardStepsHeader(stepCount, page);
  bands->addWidget(header_);

  auto *column = new QWidget();
  column->setMaximumWidth(onboarding_style::wizardColumnWidth);
  auto *rows = new QVBoxLayout(column);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  titleLabel_ = new QLabel(column);
  titleLabel_->setObjectName(QStringLiteral("stepTitleLabel"));
  setTextStyle(titleLabel_, theme::TextStyle::headlineSmall);
  rows->addWidget(titleLabel_);
  rows->addSpacing(6);
  subtitleLabel_ = new QLabel(column);
  subtitleLabel_->setObjectName(QStringLiteral("stepSubtitleLabel"));
  subtitleLabel_->setWordWrap(true);
  setMuted(subtitleLabel_);
  rows->addWidget(subtitleLabel_);
  rows->addSpacing(theme::spacing::xxl);
  // Only the current step shows; the others keep what was entered, hidden, taking no room.
  steps_ = {new ClubInfoStep(*this), new BrandImagesStep(*this), new OpeningHoursStep(*this),
            new CourtsPricesStep(*this), new PaymentsSocialsStep(*this)};
  // The steps are made without a parent, so each is handed to the column, which then owns it. They
  // start hidden because render() chooses the visible one, and does so only once a club record is
  // there.
  for (OnboardingStep *step : steps_) {
    step->setParent(column);
    step->hide();
    rows->addWidget(step);
  }
  errorPanel_ = new AuthErrorPanel(column);
  errorPanel_->setObjectName(QStringLiteral("wizardErrorPanel"));
  rows->addSpacing(theme::spacing::lg);
  rows->addWidget(errorPanel_);
  rows->addStretch(1);

  auto *scrolled = new QWidget();
  // At most 640 wide, centred: the room beyond goes to the stretches at both sides.
  scrollColumn_ = new QHBoxLayout(scrolled);
  scrollColumn_->addStretch(1);
  // The large stretch factor lets the column take nearly all the room until its maximum width
  // stops it: with 500 to share, 640 parts against 1 and 1 leave it about 498.
  scrollColumn_->addWidget(column, onboarding_style::wizardColumnWidth);
  scrollColumn_->addStretch(1);
  auto *scroll = new QScrollArea(page);
  scroll->setObjectName(QStringLiteral("wizardScrollArea"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(scrolled);
  bands->addWidget(scroll, 1);

  // The footer only reports presses. Both callbacks check the state again themselves, so a press
  // that arrives during a save changes nothing.
  footer_ = new WizardStepsFooter([this] { back(); }, [this] { advance(); }, page);
  bands->addWidget(footer_);

  // The steps wait behind one ring while the club loads (again), and a failed load offers
  // "Reintentar" instead of a ring that never ends.
  content_ = new AsyncContent(page, AsyncContentEmpty{}, body());
  content_->setObjectName(QStringLiteral("wizardContent"));
  // Dropping the provider's result makes it load again, and since render() watches that provider,
  // the ring and then the outcome follow without further work here.
  content_->setOnRetry([this] { ref().invalidate(clubDetailProvider); });
  auto *layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content_);

  width_ = new WindowWidthTracker(this);
  connect(width_, &WindowWidthTracker::windowWidthChanged, this, [this] { scheduleRender(); });
  scheduleRender();
}

void ClubOnboardingWizardScreen::render() {
  // All the watching is done before the early returns below, so a render that ends at the ring or
  // at the error has still subscribed to the club, the courts and the data of each step.
  const AsyncValue<std::optional<ClubOut>> club = ref().watch(clubDetailProvider);
  ref().watch(courtsListProvider);
  for (OnboardingStep *step : steps_) {
    step->watchData();
  }
  // Two levels can be empty: the pointer is null while there is no value, and it points to an
  // empty optional when the load gave no club. Both are checked before the record is dereferenced
  // for the steps.
  const std::optional<ClubOut> *record = club.valueOrNull();
  // The steps show only with a record at hand and not while it reloads; no club selected
  // keeps the ring too, until the redirect rules take the person elsewhere.
  if (club.hasError()) {
    // The error is tested first, so it wins even if a value is also at hand. The bool carries no
    // data: the steps are filled directly further down, which leaves the callback nothing to do.
    content_->render(AsyncValue<bool>::failure(club.error()), [](bool) {});
    return;
  }
  if (club.isLoading() || !record || !*record) {
    content_->render(AsyncValue<bool>::loading(), [](bool) {});
    return;
  }
  content_->render(AsyncValue<bool>::data(true), [](bool) {});
  // Hidden steps are rendered too, so a step already holds the club's data when step_ reaches it.
  for (OnboardingStep *step : steps_) {
    renderSection(step, [&] { step->render(**record); });
  }

  const int side = width_->windowWidth() >= onboarding_style::wizardWideFromWindowWidth
                       ? onboarding_style::wizardWideSideMargin
                       : onboarding_style::wizardNarrowSideMargin;
  scrollColumn_->setContentsMargins(side, theme::spacing::xxl, side, theme::spacing::xxl);
  header_->update(step_);
  // The index stays within 0 to 4: back() stops at 0 and advance() does not go past stepCount - 1.
  titleLabel_->setText(stepTexts()[std::size_t(step_)].title);
  subtitleLabel_->setText(stepTexts()[std::size_t(step_)].subtitle);
  for (int index = 0; index < int(steps_.size()); ++index) {
    steps_[index]->setVisible(index == step_);
  }
  errorPanel_->update(errorText_);
  // The first two flags mark the ends of the wizard: step 0 sets the first and step 4 the second.
  // busy() covers both saving and finishing.
  footer_->update(step_ == 0, step_ == stepCount - 1, stepValid(), busy());
}

// Passing nullopt clears the text; the panel itself changes at the next render.
void ClubOnboardingWizardScreen::setErrorText(std::optional<QString> text) {
  errorText_ = std::move(text);
  scheduleRender();
}

bool ClubOnboardingWizardScreen::stepValid() const {
  // QList::value() gives a null pointer for an index out of range, so the test below covers that
  // case as well as the step's own answer.
  const OnboardingStep *current = steps_.value(step_);
  return current && current->isValid();
}

void ClubOnboardingWizardScreen::advance() {
  if (!stepValid() || saving_.isBusy()) {
    return;
  }
  // The message of an earlier attempt goes away before the new save starts.
  errorText_.reset();
  // The callbacks run later, so they use the index taken at the press and report to the step that
  // was really saved.
  const int from = step_;
  const OnboardingStep::SaveStart start = steps_[from]->saveStart();
  runAction(
      this, saving_,
      [start]() -> QCoro::Task<> {
        // A step may give an empty function when it has nothing to send. The action then ends as a
        // success and the wizard still moves on.
        if (start) {
          QCoro::Task<> saving = start();
          co_await std::move(saving);
        }
      },
      [this, from] {
        steps_[from]->saved();
        // The last step leaves the wizard by itself.
        if (from < stepCount - 1) {
          // Set from the captured index: a save begun on step 3 leads to step 4, and one begun on
          // step 4 leaves step_ at 4.
          step_ = from + 1;
        }
        scheduleRender();
      },
      [this, from](const ActionFailure &failure) {
        // The step hears of the failure before the text is worked out, and step_ is left alone, so
        // the person stays on it with the entries in place.
        steps_[from]->saveFailed();
        errorText_ = extractErrorMessage(
            failure.error, {.detail = FailureWording::Detail::text,
                            .fallback = QStringLiteral("Error al guardar, intentá de nuevo")});
        scheduleRender();
      });
  // Renders once for the start of the action, so the footer shows the busy state while the save is
  // still running.
  scheduleRender();
}

void ClubOnboardingWizardScreen::back() {
  // Blocked while busy, because the success callback sets step_ from its own index: going from 2
  // to 1 during a save would end in a jump to 3.
  if (step_ > 0 && !busy()) {
    --step_;
    scheduleRender();
  }
}

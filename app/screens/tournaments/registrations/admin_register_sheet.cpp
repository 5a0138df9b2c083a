/*
 * Collects a desk registration in a draft and sends it as one request. The controls' signals write
 * into draft_, and refresh() derives visibility, the error and the button's state from the
 * members, so a handler changes state first and refreshes last. submit() validates the draft,
 * builds the input and runs the request, then ends through close_ or leaves an error in the sheet.
 * The coroutine at the end hosts all this in a bottom sheet and turns its answer into an optional
 * bool.
 */
#include "screens/tournaments/registrations/admin_register_sheet.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/lasting_action.h"
#include "providers/tournament_providers.h"
#include "repositories/matches_repository.h"
#include "repositories/tournaments_repository.h"
#include "screens/common/auth_error_panel.h"
#include "screens/tournaments/registrations/pair_number_grid.h"
#include "screens/tournaments/registrations/player_search_field.h"
#include "screens/tournaments/setup_parts.h"
#include "screens/tournaments/tournament_write_effects.h"
#include "widgets/bottom_sheet.h"
#include "widgets/fitting_scroll_area.h"
#include "widgets/material_button.h"
#include "widgets/segmented_button.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

TextField *nameField(const QString &label, const QString &objectName) {
  auto *field = new TextField(label);
  field->setObjectName(objectName);
  field->setAccessibleName(label);
  return field;
}

// The returned function holds its own copies of the repository pointer and the club id, so a
// search needs nothing from the caller's scope.
PlayerSearchField::Search searchOn(const std::shared_ptr<MatchesRepository> &repository,
                                   const QString &clubId) {
  return [repository, clubId](const QString &query) {
    return repository->searchPlayers(clubId, query);
  };
}

} // namespace

// Members are initialized in the order the class declares them, so request_ is filled before
// holderSearch_ reads from it. The `request` parameter has been moved from by then, so everything
// after it must read request_ instead.
AdminRegisterSheet::AdminRegisterSheet(AdminRegisterRequest request,
                                       std::function<void(bool)> close, QWidget *parent)
    : QWidget(parent), request_(std::move(request)), close_(std::move(close)),
      holderSource_(new SegmentedButton({QStringLiteral("En la app"), QStringLiteral("Sin app")})),
      holderSearch_(new PlayerSearchField(QStringLiteral("Buscar por nombre, email o teléfono"),
                                          searchOn(request_.matches, request_.clubId))),
      holderName_(nameField(QStringLiteral("Nombre y apellido del jugador"),
                            QStringLiteral("holderNameTextField"))),
      error_(new AuthErrorPanel()),
      submit_(filledButton(QStringLiteral("Inscribir"), QStringLiteral("adminRegisterButton"))) {
  setObjectName(QStringLiteral("adminRegisterSheet"));
  const DeskRegistrationContext &context = request_.context;
  // Must come before the mode control is built, because that control takes its first index from
  // the draft.
  draft_.mode = initialRegisterMode(context.kind);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *scroll = new FittingScrollArea();
  scroll->setObjectName(QStringLiteral("adminRegisterScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *page = new QWidget();
  QVBoxLayout *column = setup_parts::column(page, theme::spacing::md);
  scroll->setWidget(page);
  outer->addWidget(scroll, 1);

  column->addWidget(
      setup_parts::heading(QStringLiteral("Jugador"), QStringLiteral("holderHeading")));
  holderSource_->setObjectName(QStringLiteral("holderSourceControl"));
  // Index 0 stands for the app, which is also the draft's default source.
  holderSource_->setCurrentIndex(0);
  column->addWidget(holderSource_);
  holderSearch_->setObjectName(QStringLiteral("holderSearchField"));
  column->addWidget(holderSearch_);
  column->addWidget(holderName_);
  // A switch empties both holder inputs, whereas the partner's inputs keep their content when the
  // mode changes.
  connect(holderSource_, &SegmentedButton::currentIndexChanged, this, [this](int index) {
    draft_.source = index == 1 ? HolderSource::external : HolderSource::app;
    holderSearch_->reset();
    holderName_->setText(QString());
    refresh();
  });
  connect(holderSearch_, &PlayerSearchField::changed, this,
          [this] { draft_.holder = holderSearch_->selected(); });
  connect(holderName_, &TextField::textChanged, this,
          [this](const QString &text) { draft_.holderName = text; });

  // An americano has no partner to ask for, so the mode control and the three partner widgets are
  // not created and their pointers stay null.
  if (!context.isAmericano()) {
    column->addWidget(
        setup_parts::heading(QStringLiteral("Modo de inscripción"), QStringLiteral("modeHeading")));
    mode_ = new SegmentedButton(
        {QStringLiteral("En la app"), QStringLiteral("Sin app"), QStringLiteral("Busca")});
    mode_->setObjectName(QStringLiteral("registerModeControl"));
    // The enum's value doubles as the segment's index: withAppPartner is 0, withExternalPartner 1
    // and solo 2, in the order of the labels. The handler below casts the index back, so labels
    // and enum must be reordered together or the sheet would register another mode than it shows.
    mode_->setCurrentIndex(int(draft_.mode));
    column->addWidget(mode_);
    partnerSearch_ =
        new PlayerSearchField(QStringLiteral("Buscar pareja por nombre, email o teléfono"),
                              searchOn(request_.matches, request_.clubId));
    partnerSearch_->setObjectName(QStringLiteral("partnerSearchField"));
    column->addWidget(partnerSearch_);
    partnerName_ = nameField(QStringLiteral("Nombre y apellido de la pareja"),
                             QStringLiteral("partnerNameTextField"));
    column->addWidget(partnerName_);
    soloNote_ = setup_parts::mutedLine(
        QStringLiteral("El jugador queda como \"busca pareja\". Cuando otro se anote en el mismo "
                       "modo, el sistema los empareja automáticamente."),
        QStringLiteral("soloNoteLabel"));
    column->addWidget(soloNote_);
    connect(mode_, &SegmentedButton::currentIndexChanged, this, [this](int index) {
      // What was chosen or typed for another mode stays for when it is chosen again.
      draft_.mode = AdminRegisterMode(index);
      refresh();
    });
    connect(partnerSearch_, &PlayerSearchField::changed, this,
            [this] { draft_.partner = partnerSearch_->selected(); });
    connect(partnerName_, &TextField::textChanged, this,
            [this](const QString &text) { draft_.partnerName = text; });
  }

  // The grid exists only when the draw asks for a number; otherwise grid_ stays null. A click goes
  // into the draft and comes back to the grid through setChosen() in refresh(), so the draft
  // decides which number is marked.
  if (context.showsPairNumbers()) {
    column->addWidget(setup_parts::heading(QStringLiteral("Número de pareja"),
                                           QStringLiteral("pairNumberHeading")));
    grid_ = new PairNumberGrid(context.drawSize(), context.takenNumbers, [this](int number) {
      draft_.pairNumber = number;
      refresh();
    });
    column->addWidget(grid_);
  }

  if (context.hasPrice) {
    column->addWidget(
        setup_parts::heading(QStringLiteral("Cobro"), QStringLiteral("paymentHeading")));
    payment_ = new SegmentedButton({QStringLiteral("En el club"), QStringLiteral("Sin cobro")});
    payment_->setObjectName(QStringLiteral("paymentControl"));
    // Index 1 is "Sin cobro", which matches the draft's default of "skip". It is set before the
    // signal is connected, so the handler does not run for it; were the two defaults to differ,
    // the sheet would show one choice and send the other.
    payment_->setCurrentIndex(1);
    column->addWidget(payment_);
    // There is no refresh() here, since nothing it sets depends on the payment method.
    connect(payment_, &SegmentedButton::currentIndexChanged, this, [this](int index) {
      draft_.paymentMethod = index == 0 ? QStringLiteral("cash") : QStringLiteral("skip");
    });
  }

  error_->setObjectName(QStringLiteral("adminRegisterErrorPanel"));
  column->addWidget(error_);
  submit_->setIconName(QStringLiteral("check"));
  submit_->setAccessibleName(submit_->text());
  connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
  column->addWidget(submit_);
  // Applies the starting draft: until this runs, the inputs of the source and mode not chosen have
  // not been hidden.
  refresh();
}

QString AdminRegisterSheet::errorText() const {
  return errorText_.value_or(QString());
}

// Drops the call while a registration is running, so a second one cannot start from this sheet
// even if the button's disabled state were bypassed. An incomplete draft stops here with its
// message and sends nothing.
void AdminRegisterSheet::submit() {
  if (submitting_.isBusy()) {
    return;
  }
  const QString missing = deskRegistrationError(draft_, request_.context);
  if (!missing.isEmpty()) {
    errorText_ = missing;
    refresh();
    return;
  }
  // Forgets the previous attempt's message; the refresh() at the end takes it off the panel while
  // the new request runs.
  errorText_.reset();
  // The input is built once, before the action starts, so edits made while it runs do not change
  // what is sent.
  const AdminRegisterInput input = adminRegisterInput(draft_, request_.context);
  const std::optional<WeakContainer> container = request_.container;
  const QString id = request_.tournamentId;
  // A sheet opened without the panel's state changes nothing shared.
  LastingEffects<TournamentRegistrationOut> effects;
  if (container) {
    effects = tournamentWriteEffects<TournamentRegistrationOut>(
        *container, id, {.matches = true, .bracket = true, .registrations = true});
  }
  // The request captures the repository, the ids and the input by value and not the sheet, because
  // the registration may finish after the sheet is gone. The two callbacks do use the sheet, to
  // close it or to show the failure.
  runLastingAction(
      this, submitting_,
      [repository = request_.tournaments, clubId = request_.clubId, id, input] {
        return repository->adminRegister(clubId, id, input);
      },
      std::move(effects), [this](const TournamentRegistrationOut &) { close_(true); },
      [this](const ActionFailure &failure) {
        // Both conditions matter. Without a container no shared state was read again, so there is
        // no updated page to fall back on, and the failure is shown in the sheet like the others.
        if (tellsMayHaveBeenTaken(failure) && request_.container) {
          // The registrations were read again: the page shows the pair if it was registered,
          // and the sheet goes rather than offer the same registration a second time.
          showSnackBar(this, tournamentWriteMayHaveBeenTaken);
          // The snack bar is requested first because that call takes the sheet, which close_ ends.
          // False tells the caller that the sheet ended without a confirmed registration.
          close_(false);
          return;
        }
        // The draft is left as it was, so the person can correct it or try again without entering
        // everything anew.
        errorText_ = writeFailureText(failure, tournamentWriteMayHaveBeenTaken);
        refresh();
      });
  // Puts the button into its busy state now that the action has been started.
  refresh();
}

// Sets everything from the current state and keeps none of its own, so it can be called at any
// time after construction and as often as needed.
void AdminRegisterSheet::refresh() {
  const bool external = draft_.source == HolderSource::external;
  holderSearch_->setVisible(!external);
  holderName_->setVisible(external);
  // One test covers all three partner widgets, since they are created in the same block as mode_.
  // In each mode exactly one of them is shown.
  if (mode_) {
    partnerSearch_->setVisible(draft_.mode == AdminRegisterMode::withAppPartner);
    partnerName_->setVisible(draft_.mode == AdminRegisterMode::withExternalPartner);
    soloNote_->setVisible(draft_.mode == AdminRegisterMode::solo);
  }
  if (grid_) {
    grid_->setChosen(draft_.pairNumber);
  }
  error_->update(errorText_);
  submit_->setBusy(submitting_.isBusy());
  submit_->setEnabled(!submitting_.isBusy());
}

// The request is taken by value, so the coroutine keeps its own copy while it waits for the sheet
// to close.
QCoro::Task<std::optional<bool>> showAdminRegisterSheet(QWidget *anchor,
                                                        AdminRegisterRequest request) {
  const std::function<void(BottomSheet &)> build = [request](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("adminRegisterBottomSheet"));
    sheet.setTitle(QStringLiteral("Inscribir jugador"));
    // The content sits inside this sheet, so its close callback can keep a plain pointer to it.
    BottomSheet *owner = &sheet;
    auto *content = new AdminRegisterSheet(
        request, [owner](bool registered) { owner->finish(registered); }, sheet.panel());
    sheet.contentLayout()->addWidget(content);
  };
  QCoro::Task<QVariant> showing = showBottomSheet(anchor, build);
  const QVariant answer = co_await std::move(showing);
  // Three results must stay apart: true for a registration, false for one whose answer was lost,
  // and none for a sheet closed without an answer. Converting an invalid variant straight to bool
  // would merge the last two.
  if (!answer.isValid()) {
    co_return std::nullopt;
  }
  co_return answer.toBool();
}

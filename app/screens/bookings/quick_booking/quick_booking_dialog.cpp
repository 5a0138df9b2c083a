/*
 * Composes one court booking, checks it against the day's bookings and sends it to the repository.
 * User actions change the dialog's fields first; render() then brings the widgets in line with
 * them, and publishPreview() hands the agenda a copy when the court, start or duration changed.
 * Searches and preview writes take tickets, so a late one is dropped once a newer one has begun.
 * save() runs its local checks, then starts a call that can outlive the dialog and marks the day
 * as stale. A call whose outcome is unknown leads to a fresh reading of the day before another
 * attempt is allowed.
 */
#include "screens/bookings/quick_booking/quick_booking_dialog.h"

#include "core/errors/error_message.h"
#include "core/errors/service_answer.h"
#include "core/format/date_format.h"
#include "core/state/state.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/single_shot_timer.h"
#include "providers/booking_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/bookings/quick_booking/quick_booking_court_selector.h"
#include "screens/bookings/quick_booking/quick_booking_divider.h"
#include "screens/bookings/quick_booking/quick_booking_header.h"
#include "screens/bookings/quick_booking/quick_booking_mode_toggle.h"
#include "screens/bookings/quick_booking/quick_booking_player_search.h"
#include "screens/bookings/quick_booking/quick_booking_style.h"
#include "screens/bookings/quick_booking/quick_booking_time_section.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The quiet time after the last change of the search text before a request goes out.
constexpr int searchDelayMs = 400;
// Searching starts from this many characters, blanks included.
constexpr int searchMinLength = 2;

// The day is fetched again once the booking is made, also when the dialog was closed while the
// call ran: the hub's views must not keep showing the court as free.
// A booking whose answer was lost may have been made, so the day is fetched again then too.
QCoro::Task<BookingOut> thenReloadDay(QCoro::Task<BookingOut> creating, WeakContainer container,
                                      QDateTime day) {
  // Held outside the try block, so that only a failure of the booking call itself reaches the
  // handler below. The parameters are taken by value, which keeps them alive in the coroutine
  // while it is suspended.
  std::optional<BookingOut> made;
  try {
    made = co_await std::move(creating);
  } catch (...) {
    // A failure that leaves no doubt changed nothing on the service, so the day already held still
    // counts and is not fetched again.
    if (answerMayHaveBeenTaken(std::current_exception())) {
      container.invalidate(bookingsForDateProvider(day));
    }
    // The caller still gets the original failure; saveFailed() asks the same question of it to
    // choose what to tell the user.
    throw;
  }
  container.invalidate(bookingsForDateProvider(day));
  co_return std::move(*made);
}

// Shown in place of an error text when the outcome is unknown, since a plain failure message would
// invite a second booking of the same time.
const QString bookingMayHaveBeenTaken =
    QStringLiteral("Puede que se haya registrado: revisá la agenda antes de volver a reservar.");

// Turns a blank optional field into an absent value rather than an empty string: "  " gives none,
// " 11 22 " gives "11 22".
std::optional<QString> trimmedOrNone(const QString &text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

// The members are initialised in the order of their declaration, so input_ is filled before
// courtId_ and start_ read from it; the parameter itself has been moved from by then. build() must
// come before render(), which uses the widgets without checking that they exist.
QuickBookingDialog::QuickBookingDialog(QWidget *anchor, QuickBookingInput input)
    : DialogShell(anchor, quick_booking_style::dialogMaxWidth), input_(std::move(input)),
      ref_(this, [] {}), courtId_(input_.initialCourtId),
      start_(quick_booking::snapToInterval(input_.initialStart)),
      searchDelay_(new SingleShotTimer(this)) {
  setObjectName(QStringLiteral("quickBookingDialog"));
  build();
  render();
  publishPreview();
}

// The timer is a child object, deleted by the QObject base after this class's own members are
// gone. Cancelling here drops a waiting search while everything its callback uses still exists.
QuickBookingDialog::~QuickBookingDialog() {
  searchDelay_->cancel();
}

// Worked out afresh on each call from the current court, start and duration, with nothing cached.
// render(), preview() and save() therefore agree, also after readDayAgain() has replaced the day's
// bookings.
std::optional<BookingOut> QuickBookingDialog::conflict() const {
  return quick_booking::findConflict(
      input_.dayBookings, courtId_,
      quick_booking::bookingInterval(input_.date.date(), start_, duration_));
}

// A snapshot by value: later changes to the dialog do not reach a preview already taken. The end
// is not stored but derived from the start and the duration.
BookingPreview QuickBookingDialog::preview() const {
  return BookingPreview{.courtId = courtId_,
                        .start = start_,
                        .durationMinutes = duration_,
                        .hasConflict = conflict().has_value()};
}

// Creates each widget once and connects it; what is visible or enabled is left to render(). The
// widgets are made without a parent and get one when their layout or scroll area takes them. The
// zero margins let the header's tint and the dividers reach the panel's edges.
void QuickBookingDialog::build() {
  panel()->layout()->setContentsMargins(0, 0, 0, 0);
  panel()->layout()->setSpacing(0);
  contentLayout()->setSpacing(0);
  panel()->setAccessibleName(QStringLiteral("Nueva reserva"));

  header_ = new QuickBookingHeader(formatDate(input_.date, QStringLiteral("EEEE d MMMM")),
                                   [this] { closeWithoutResult(); });
  contentLayout()->addWidget(header_);

  // Only the middle part scrolls, so the header and the footer with its buttons stay in view on a
  // low window. The area takes no focus itself, which leaves the Tab order to the controls inside.
  auto *scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("quickBookingScrollArea"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFocusPolicy(Qt::NoFocus);
  auto *body = new QWidget();
  auto *column = new QVBoxLayout(body);
  column->setContentsMargins(theme::spacing::lg, theme::spacing::lg, theme::spacing::lg,
                             theme::spacing::lg);
  column->setSpacing(theme::spacing::md);

  modeToggle_ = new QuickBookingModeToggle([this](QuickBookingMode mode) { chooseMode(mode); });
  column->addWidget(modeToggle_);

  // The title and its divider share one block, so that render() hides both with a single call; the
  // players' block below works the same way.
  titleBlock_ = new QWidget();
  auto *titleColumn = new QVBoxLayout(titleBlock_);
  titleColumn->setContentsMargins(0, 0, 0, 0);
  titleEdit_ = new QLineEdit();
  titleEdit_->setObjectName(QStringLiteral("bookingTitleLineEdit"));
  titleEdit_->setPlaceholderText(QStringLiteral("Título de la reserva"));
  titleEdit_->setAccessibleName(QStringLiteral("Título de la reserva"));
  titleEdit_->setFrame(false);
  setStyleRole(titleEdit_, theme::StyleRole::bareTitle);
  setTextStyle(titleEdit_, theme::TextStyle::titleLarge);
  titleColumn->addWidget(titleEdit_);
  titleColumn->addWidget(quickBookingDivider());
  column->addWidget(titleBlock_);

  playersBlock_ = new QWidget();
  auto *playersColumn = new QVBoxLayout(playersBlock_);
  playersColumn->setContentsMargins(0, 0, 0, 0);
  // The search widget keeps no list of its own. These callbacks change selected_ and results_
  // here, and render() passes the lists back to it.
  playerSearch_ = new QuickBookingPlayerSearch(QuickBookingPlayerSearch::Actions{
      .onTextChanged = [this](const QString &text) { searchChanged(text); },
      .onAdd = [this](const PlayerSearchResult &player) { addPlayer(player); },
      .onRemove = [this](const PlayerSearchResult &player) { removePlayer(player); }});
  playersColumn->addWidget(playerSearch_);
  playersColumn->addWidget(quickBookingDivider());
  column->addWidget(playersBlock_);

  timeSection_ = new QuickBookingTimeSection([this](int delta) { adjustStart(delta); },
                                             [this](int delta) { adjustDuration(delta); });
  column->addWidget(timeSection_);

  conflictBox_ = new QFrame();
  conflictBox_->setObjectName(QStringLiteral("conflictPanel"));
  setStyleRole(conflictBox_, theme::StyleRole::errorPanel);
  auto *conflictRow = new QHBoxLayout(conflictBox_);
  conflictRow->addWidget(new IconLabel(QStringLiteral("warning_amber"),
                                       quick_booking_style::sectionIcon,
                                       theme::color(theme::colors::error)));
  conflictLabel_ = new QLabel();
  conflictLabel_->setObjectName(QStringLiteral("conflictLabel"));
  // The text carries a booking's display name, so any markup in it is shown as typed rather than
  // rendered.
  conflictLabel_->setTextFormat(Qt::PlainText);
  conflictLabel_->setWordWrap(true);
  setStyleRole(conflictLabel_, theme::StyleRole::error);
  conflictRow->addWidget(conflictLabel_, 1);
  column->addWidget(conflictBox_);

  courtSelector_ = new QuickBookingCourtSelector(
      input_.courts, [this](const QString &courtId) { chooseCourt(courtId); });
  column->addWidget(courtSelector_);

  moreDetailsButton_ = new QPushButton(QStringLiteral("Más detalles"));
  moreDetailsButton_->setObjectName(QStringLiteral("moreDetailsButton"));
  moreDetailsButton_->setIcon(
      materialIcon(QStringLiteral("add"), theme::color(theme::colors::primary)));
  setKind(moreDetailsButton_, theme::ButtonKind::text);
  // Opening the details is one way: nothing sets moreDetails_ back to false, so the fields stay
  // for the life of the dialog. render() has to run before the focus moves, as the phone field is
  // hidden until then and a hidden widget cannot hold the focus.
  connect(moreDetailsButton_, &QPushButton::clicked, this, [this] {
    moreDetails_ = true;
    render();
    phoneField_->lineEdit()->setFocus();
  });
  column->addWidget(moreDetailsButton_, 0, Qt::AlignLeft);
  phoneField_ = new TextField(QStringLiteral("Teléfono (opcional)"));
  phoneField_->setObjectName(QStringLiteral("phoneTextField"));
  phoneField_->setAccessibleName(phoneField_->label());
  phoneField_->setLeadingIcon(QStringLiteral("phone"));
  phoneField_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  column->addWidget(phoneField_);
  notesField_ = new TextField(QStringLiteral("Notas (opcional)"));
  notesField_->setObjectName(QStringLiteral("notesTextField"));
  notesField_->setAccessibleName(notesField_->label());
  notesField_->setLeadingIcon(QStringLiteral("notes"));
  column->addWidget(notesField_);
  // Spare height gathers below the last field instead of spreading the sections apart.
  column->addStretch(1);

  scroll->setWidget(body);
  contentLayout()->addWidget(scroll, 1);
  contentLayout()->addWidget(quickBookingDivider());
  contentLayout()->addWidget(buildFooter());
}

// The returned widget has no parent yet; build() hands it to the content layout, which gives it
// one. The court chip takes all the width the two buttons leave, and a long court name is
// shortened there.
QWidget *QuickBookingDialog::buildFooter() {
  auto *footer = new QWidget();
  auto *row = new QHBoxLayout(footer);
  row->setContentsMargins(theme::spacing::lg, theme::spacing::md, theme::spacing::lg,
                          theme::spacing::md);
  row->setSpacing(theme::spacing::sm);
  auto *chip = new QFrame();
  chip->setProperty("card", true);
  auto *chipRow = new QHBoxLayout(chip);
  chipRow->setContentsMargins(theme::spacing::sm, theme::spacing::xs, theme::spacing::sm,
                              theme::spacing::xs);
  chipRow->addWidget(new IconLabel(QStringLiteral("sports_tennis"),
                                   quick_booking_style::sectionIcon,
                                   theme::color(theme::colors::primary)));
  courtChip_ = new ElidedLabel();
  courtChip_->setObjectName(QStringLiteral("footerCourtLabel"));
  courtChip_->setTextFormat(Qt::PlainText);
  chipRow->addWidget(courtChip_, 1);
  row->addWidget(chip, 1);

  cancelButton_ = new MaterialButton(MaterialButton::Kind::text, QStringLiteral("Cancelar"));
  cancelButton_->setObjectName(QStringLiteral("cancelButton"));
  cancelButton_->setAccessibleName(cancelButton_->text());
  connect(cancelButton_, &QPushButton::clicked, this, [this] { closeWithoutResult(); });
  row->addWidget(cancelButton_);
  reserveButton_ = new MaterialButton(MaterialButton::Kind::filled, QStringLiteral("Reservar"));
  reserveButton_->setObjectName(QStringLiteral("reserveButton"));
  reserveButton_->setAccessibleName(reserveButton_->text());
  reserveButton_->setIconName(QStringLiteral("check"));
  reserveButton_->setMinimumSize(quick_booking_style::reserveMinWidth,
                                 quick_booking_style::reserveMinHeight);
  // The click takes no decision of its own: save() repeats the checks behind the button's enabled
  // state, since it can also be called directly.
  connect(reserveButton_, &QPushButton::clicked, this, [this] { save(); });
  row->addWidget(reserveButton_);
  return footer;
}

// Each change of state ends here, and calling it twice does no harm. The title, phone and notes
// live in their widgets alone and are not touched, so text typed in one mode is still there after
// switching to the other and back.
void QuickBookingDialog::render() {
  const bool manual = mode_ == QuickBookingMode::manual;
  modeToggle_->setMode(mode_);
  titleBlock_->setVisible(manual);
  playersBlock_->setVisible(!manual);
  playerSearch_->update(selected_, results_, searching_);
  timeSection_->update(start_, preview().endTime(), duration_);

  // Looked up once, so the warning and the disabled "Reservar" at the end rest on the same answer.
  const std::optional<BookingOut> found = conflict();
  conflictBox_->setVisible(found.has_value());
  if (found) {
    conflictLabel_->setText(
        QStringLiteral("Se superpone con \"%1\" en esta cancha").arg(found->displayName()));
  }
  courtSelector_->setChosen(courtId_);
  // Manual mode shows either the button or the two fields, depending on moreDetails_; players mode
  // shows none of them.
  moreDetailsButton_->setVisible(manual && !moreDetails_);
  phoneField_->setVisible(manual && moreDetails_);
  notesField_->setVisible(manual && moreDetails_);

  const CourtOut *shown = nullptr;
  for (const CourtOut &court : input_.courts) {
    if (court.id == courtId_) {
      shown = &court;
    }
  }
  if (!shown && !input_.courts.isEmpty()) {
    shown = &input_.courts.first();
  }
  courtChip_->setFullText(shown ? shown->name : QString());

  // The two buttons follow different conditions on purpose of state: "Cancelar" is blocked while
  // the booking call runs, but "Reservar" also while the day is read again. During that reading
  // the user may leave, yet cannot book a second time.
  cancelButton_->setEnabled(!saving_.isBusy());
  reserveButton_->setBusy(isSaving());
  reserveButton_->setEnabled(!isSaving() && !found);
}

// Needs calling after each change to the court, the start, the duration or the day's bookings,
// since these four make up the preview.
void QuickBookingDialog::publishPreview() {
  // Written once the current change has been drawn; only the latest request is written.
  const LoadSequencer::Ticket ticket = previews_.begin();
  // Taken now rather than when the timer fires. Two quick steps of the start queue two writes; the
  // second ticket makes the first stale, so the agenda gets the last value alone.
  const BookingPreview next = preview();
  previewPublished_ = true;
  QTimer::singleShot(0, this, [this, ticket, next] {
    // The dialog can be finished and still exist for a while, so its being alive is not enough: a
    // write at that point would bring back a ghost that was already cleared.
    if (ticket.isCurrent() && !isFinished()) {
      ref_.notifier(bookingPreviewProvider).set(std::optional<BookingPreview>(next));
    }
  });
}

// The cancel comes first, because a write still waiting in the event loop would otherwise put the
// ghost back after it was removed. Unlike publishing, the removal is written at once.
void QuickBookingDialog::clearPreview() {
  previews_.cancel();
  ref_.notifier(bookingPreviewProvider).set(std::optional<BookingPreview>());
}

// The empty result reads as false in showQuickBookingDialog(), which tells the opener that no
// booking was made.
void QuickBookingDialog::closeWithoutResult() {
  clearPreview();
  finish(QVariant());
}

// The duration stays as it is, so the end moves along with the start. Both render() and the
// preview work out the overlap again for the new range.
void QuickBookingDialog::adjustStart(int delta) {
  start_ = quick_booking::adjustedStart(start_, delta);
  render();
  publishPreview();
}

void QuickBookingDialog::adjustDuration(int delta) {
  duration_ = quick_booking::adjustedDuration(duration_, delta);
  render();
  publishPreview();
}

// The same time may be free on one court and taken on another, so the overlap is judged again for
// the new court. The id is stored as given, with no check against the list of courts.
void QuickBookingDialog::chooseCourt(const QString &courtId) {
  courtId_ = courtId;
  render();
  publishPreview();
}

// Publishes nothing, as the preview holds no mode. What was entered or selected in the mode being
// left is kept.
void QuickBookingDialog::chooseMode(QuickBookingMode mode) {
  mode_ = mode;
  render();
}

// Each change restarts the wait. With "an" and then "ana" typed 200 ms later, the first search is
// cancelled and one request for "ana" goes out 400 ms after the last key. Until that request
// begins, the hits of the previous search stay listed.
void QuickBookingDialog::searchChanged(const QString &text) {
  searchDelay_->cancel();
  if (text.size() >= searchMinLength) {
    searchDelay_->start(searchDelayMs, [this, text] { searchPlayers(text); });
    return;
  }
  // A shorter text shows no results, and an answer still on its way for a longer one is
  // dropped with them.
  searches_.cancel();
  searching_ = false;
  results_.clear();
  render();
}

// Runs once the text has been still for the delay. The new ticket makes any earlier search stale,
// so answers arriving out of order cannot replace newer hits.
void QuickBookingDialog::searchPlayers(const QString &query) {
  const std::optional<QString> clubId = ref_.read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const LoadSequencer::Ticket ticket = searches_.begin();
  searching_ = true;
  const auto repository = ref_.read(bookingsRepositoryProvider);
  runAction(
      this,
      [repository, clubId = *clubId, query] { return repository->searchPlayers(clubId, query); },
      [this, ticket](const QList<PlayerSearchResult> &found) {
        // Counted before the ticket is checked, so that dropped answers are included.
        ++searchAnswers_;
        // A stale answer leaves the spinner alone too: it belongs to the newer search, or was
        // already stopped when the text became too short.
        if (!ticket.isCurrent()) {
          return;
        }
        results_.clear();
        for (const PlayerSearchResult &player : found) {
          // Compared with the selection as it stands when the answer arrives, not when the search
          // began. With user 7 chosen, an answer of 7 and 9 lists just 9.
          const bool chosen =
              std::any_of(selected_.cbegin(), selected_.cend(),
                          [&](const PlayerSearchResult &s) { return s.userId == player.userId; });
          if (!chosen) {
            results_.append(player);
          }
        }
        searching_ = false;
        render();
      },
      [this, ticket](const ActionFailure &) {
        ++searchAnswers_;
        // A failed search keeps what is listed; only the spinner stops.
        if (ticket.isCurrent()) {
          searching_ = false;
          render();
        }
      });
  render();
}

// There is no check for duplicates here; the result list already leaves out the players chosen.
// Clearing the text raises no search callback, so the remaining hits stay listed and more players
// can be added from the same search.
void QuickBookingDialog::addPlayer(const PlayerSearchResult &player) {
  selected_.append(player);
  results_.removeIf([&](const PlayerSearchResult &r) { return r.userId == player.userId; });
  playerSearch_->clearText();
  render();
}

// The player does not go back into the results; a new search is needed to list them again.
void QuickBookingDialog::removePlayer(const PlayerSearchResult &player) {
  selected_.removeIf([&](const PlayerSearchResult &s) { return s.userId == player.userId; });
  render();
}

// The checks that need no service come first, and each stops at the first problem with its own
// message. Whatever was entered stays in the dialog, so the user can correct it and try again.
void QuickBookingDialog::save() {
  if (isSaving()) {
    return;
  }
  if (mode_ == QuickBookingMode::manual && titleEdit_->text().trimmed().isEmpty()) {
    showSnackBar(this, QStringLiteral("Ingresá un título para la reserva"));
    return;
  }
  if (mode_ == QuickBookingMode::players && selected_.isEmpty()) {
    showSnackBar(this, QStringLiteral("Agregá al menos un jugador"));
    return;
  }
  if (conflict()) {
    showSnackBar(this, QStringLiteral("El horario se superpone con otra reserva"));
    return;
  }
  const std::optional<QString> clubId = ref_.read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  // Built by the same function and from the same values as in conflict(), so the range that was
  // checked is the range that is sent.
  const quick_booking::BookingInterval interval =
      quick_booking::bookingInterval(input_.date.date(), start_, duration_);
  const auto repository = ref_.read(bookingsRepositoryProvider);
  runAction(
      this, saving_,
      mode_ == QuickBookingMode::manual ? manualSave(repository, *clubId, interval)
                                        : playersSave(repository, *clubId, interval),
      [this](const BookingOut &) { saved(); },
      [this](const ActionFailure &failure) { saveFailed(failure); });
  // Shows the busy state now that the action has been started.
  render();
}

// Returns a function that starts the call when invoked. It captures copies of all it needs and
// nothing that points at the dialog, so later edits cannot alter the booking being sent and the
// reload can finish without the dialog.
QuickBookingDialog::SaveStart
QuickBookingDialog::manualSave(const std::shared_ptr<BookingsRepository> &repository,
                               const QString &clubId,
                               const quick_booking::BookingInterval &interval) const {
  ManualBookingInput booking;
  booking.courtId = courtId_;
  booking.startsAt = interval.start;
  booking.endsAt = interval.end;
  // save() has already made sure that this is not blank.
  booking.customerName = titleEdit_->text().trimmed();
  booking.customerPhone = trimmedOrNone(phoneField_->text());
  booking.notes = trimmedOrNone(notesField_->text());
  booking.recurrenceEnabled = false;
  return [repository, clubId, booking, container = WeakContainer(ref_.container()),
          day = input_.date] {
    return thenReloadDay(repository->createManualBooking(clubId, booking), container, day);
  };
}

// Built like manualSave(), but the booking names its players by id, in the order they were added.
// A title, phone or notes typed in manual mode are not sent.
QuickBookingDialog::SaveStart
QuickBookingDialog::playersSave(const std::shared_ptr<BookingsRepository> &repository,
                                const QString &clubId,
                                const quick_booking::BookingInterval &interval) const {
  NewBookingInput booking;
  booking.courtId = courtId_;
  booking.startsAt = interval.start;
  booking.endsAt = interval.end;
  for (const PlayerSearchResult &player : selected_) {
    booking.participantUserIds.append(player.userId);
  }
  return [repository, clubId, booking, container = WeakContainer(ref_.container()),
          day = input_.date] {
    return thenReloadDay(repository->createBooking(clubId, booking), container, day);
  };
}

// The ghost goes before the dialog finishes, as the real booking takes its place; thenReloadDay()
// has already marked the day as stale by now.
void QuickBookingDialog::saved() {
  clearPreview();
  finish(QVariant(true));
}

// A definite refusal is reported and leaves the dialog open as it was. An unknown outcome takes
// the other path, because trying again at once could book the time twice.
void QuickBookingDialog::saveFailed(const ActionFailure &failure) {
  if (answerMayHaveBeenTaken(failure.error)) {
    readDayAgain();
    return;
  }
  showSnackBar(this, extractErrorMessage(failure.error,
                                         {.detail = FailureWording::Detail::anyForm,
                                          .fallback = QStringLiteral("Error al crear la reserva"),
                                          .notARequest = FailureWording::NotARequest::ownText}));
  render();
}

void QuickBookingDialog::readDayAgain() {
  showSnackBar(this, bookingMayHaveBeenTaken);
  // Keeps isSaving() true although the booking call is over, so save() refuses a second attempt
  // until the day has been read. Both callbacks must reset it, or the dialog could not book again.
  readingDayAgain_ = true;
  // The day as the service now holds it: a booking that was made shows as the overlap, and the
  // dialog refuses it itself rather than counting on the service to.
  runAction(
      this,
      [reading = ref_.future(bookingsForDateProvider(input_.date))]() mutable {
        return std::move(reading);
      },
      [this](const QList<BookingOut> &day) {
        readingDayAgain_ = false;
        // The one place where input_ changes after construction. If the lost booking of 10:00 to
        // 11:00 was in fact made, it is now in this list, conflict() finds it and "Reservar" stays
        // disabled.
        input_.dayBookings = day;
        publishPreview();
        render();
      },
      [this](const ActionFailure &) {
        // The bookings held before stay in use, and the user can try again, having been told to
        // look at the agenda first.
        readingDayAgain_ = false;
        render();
      });
  render();
}

// Caps the height and keeps the panel's centre where the base class put it. Were the cap 600, a
// panel at top 50 with height 800 would go to top 150 with height 600, losing 100 at each end. The
// top must move first, since the shift is worked out from the uncapped height.
QRect QuickBookingDialog::panelGeometry(const QRect &area, double progress) const {
  QRect placed = DialogShell::panelGeometry(area, progress);
  if (placed.height() > quick_booking_style::dialogMaxHeight) {
    placed.moveTop(placed.top() + (placed.height() - quick_booking_style::dialogMaxHeight) / 2);
    placed.setHeight(quick_booking_style::dialogMaxHeight);
  }
  return placed;
}

void QuickBookingDialog::showEvent(QShowEvent *event) {
  DialogShell::showEvent(event);
  // The overlay puts the focus on its first control as it opens; the title takes it after.
  QTimer::singleShot(0, this, [this] {
    // The mode is read when the timer fires, as it may have changed since; in players mode the
    // title is hidden and cannot take the focus.
    if (mode_ == QuickBookingMode::manual) {
      titleEdit_->setFocus(Qt::PopupFocusReason);
    }
  });
}

QCoro::Task<bool> showQuickBookingDialog(QWidget *anchor, QuickBookingInput input) {
  if (input.courts.isEmpty()) {
    co_return false;
  }
  auto *dialog = new QuickBookingDialog(anchor, std::move(input));
  // Suspends until the dialog finishes. saved() gives a true value, while closing gives an empty
  // one, which toBool() reads as false.
  const QVariant result = co_await awaitOverlay(dialog);
  co_return result.toBool();
}

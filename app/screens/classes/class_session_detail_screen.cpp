/*
 * Shows one class session from three watched lists: the upcoming sessions for the header, the
 * session's bookings and its waiting list. render() reads them all and hands each part its share,
 * with the bookings first narrowed to the enrolled ones. A row's menu leads to mark(), which sends
 * the action and has the session's bookings reloaded, so the new state comes back through the
 * provider and not from the row. marking_ links the two: mark() passes the flag on and render()
 * shows it on the row.
 */
#include "screens/classes/class_session_detail_screen.h"

#include "core/errors/error_message.h"
#include "core/router/router.h"
#include "core/state/record_of.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/ui/lasting_action.h"
#include "providers/classes_providers.h"
#include "providers/player_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/classes/classes_style.h"
#include "screens/classes/classes_write_effects.h"
#include "screens/classes/enrolled_row.h"
#include "screens/classes/session_header.h"
#include "screens/classes/waitlist_section.h"
#include "widgets/async_content.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"

#include <QLabel>
#include <QVBoxLayout>

// Compares the exact status; a booking with any other one gets no row and does not keep the empty
// face away.
bool isEnrolledBooking(const ClassBookingOut &booking) {
  return booking.status == u"booked";
}

QString attendanceMarkedText(const QString &action) {
  if (action == attendedAction) {
    return QStringLiteral("Asistencia marcada");
  }
  if (action == noShowAction) {
    return QStringLiteral("Marcado como no-show");
  }
  return QStringLiteral("Hecho");
}

namespace {

QList<ClassBookingOut> enrolledOf(const QList<ClassBookingOut> &bookings) {
  QList<ClassBookingOut> enrolled;
  for (const ClassBookingOut &booking : bookings) {
    if (isEnrolledBooking(booking)) {
      enrolled.append(booking);
    }
  }
  return enrolled;
}

} // namespace

ClassSessionDetailScreen::ClassSessionDetailScreen(QString sessionId, QWidget *parent)
    : Screen(parent), sessionId_(std::move(sessionId)) {
  setObjectName(QStringLiteral("classSessionDetailScreen"));
  // The providers take sessionId_, not the parameter, which was moved from in the initializer
  // list. They are the same three lists that render() watches.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::detail,
                            .name = QStringLiteral("sessionDetail"),
                            .title = QStringLiteral("Detalle de clase"),
                            .maxWidth = classes_style::detailMaxWidth,
                            .watches = watching(upcomingClassSessionsProvider,
                                                classSessionBookingsProvider(sessionId_),
                                                classSessionWaitlistProvider(sessionId_))});
  QVBoxLayout *column = page_->column();
  column->setSpacing(0);
  header_ = new SessionHeader();
  column->addWidget(header_);
  column->addSpacing(theme::spacing::lg);
  auto *heading = new QLabel(QStringLiteral("Inscriptos"));
  heading->setObjectName(QStringLiteral("enrolledHeadingLabel"));
  setTextStyle(heading, theme::TextStyle::titleMedium);
  column->addWidget(heading);
  column->addSpacing(theme::spacing::sm);

  auto *rowsHolder = new QWidget();
  auto *rows = new QVBoxLayout(rowsHolder);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(6);
  AsyncContentFaces faces;
  faces.empty = {QStringLiteral("people"), QStringLiteral("Sin inscriptos"),
                 QStringLiteral("Todavía no se anotó nadie."), QStringLiteral("noEnrolledCard")};
  faces.failure.objectName = QStringLiteral("enrolledErrorCard");
  enrolled_ = new AsyncContent(rowsHolder, AsyncContent::Size::section, faces);
  enrolled_->setObjectName(QStringLiteral("enrolledContent"));
  // The enrolled players fail in their own place, in the failure's own words; nothing here
  // retries them.
  enrolled_->setFailureWords([](std::exception_ptr error) {
    return AsyncContentFace{QStringLiteral("error_outline"), failureWords(error), QString(),
                            QString()};
  });
  column->addWidget(enrolled_);
  // Rows are kept by booking id. The last function does nothing because render() updates the rows
  // itself: they also need the player and the busy flag, which are not part of the booking.
  rows_ = std::make_unique<KeyedList<ClassBookingOut, EnrolledRow>>(
      rows, [](const ClassBookingOut &booking) { return booking.id; },
      [this, rowsHolder](const ClassBookingOut &booking) {
        return new EnrolledRow(
            booking,
            [this](const ClassBookingOut &marked, const QString &action) { mark(marked, action); },
            rowsHolder);
      },
      [](EnrolledRow *, const ClassBookingOut &) {});

  waitlist_ = new WaitlistSection();
  column->addWidget(waitlist_);
  column->addStretch(1);
}

void ClassSessionDetailScreen::render() {
  // `session` is a pointer found through the list, so it is used only inside this call, while
  // `sessions` is held. It is null when there is no list yet or the list lacks this session; the
  // header is then hidden.
  const auto sessions = ref().watch(upcomingClassSessionsProvider);
  const ClassSessionWithStatsOut *session =
      sessions.valueOrNull() ? recordIn(*sessions.valueOrNull(), sessionId_) : nullptr;
  header_->setVisible(session != nullptr);
  if (session) {
    header_->update(*session);
  }

  const auto bookings = ref().watch(classSessionBookingsProvider(sessionId_));
  page_->showSections(!bookings.hasValue() || bookings.isRefreshing());
  // The empty test runs on the enrolled ones too: three bookings of which none is "booked" show
  // "Sin inscriptos".
  enrolled_->render(
      bookings,
      [&](const QList<ClassBookingOut> &list) {
        const QList<ClassBookingOut> enrolled = enrolledOf(list);
        // Comes before the loop, which looks up the rows by the ids given here.
        rows_->setItems(enrolled);
        for (const ClassBookingOut &booking : enrolled) {
          EnrolledRow *row = rows_->widgetFor(booking.id);
          if (row) {
            const auto player = ref().watch(playerDetailProvider(booking.userId));
            // find() and not [], so that drawing adds no flags for bookings nobody has marked.
            const auto busy = marking_.find(booking.id);
            row->update(booking, player, busy != marking_.end() && busy->second.isBusy());
          }
        }
      },
      [](const QList<ClassBookingOut> &list) { return enrolledOf(list).isEmpty(); });

  const auto waiting = ref().watch(classSessionWaitlistProvider(sessionId_));
  // An error wins over a value that is still held: the section is then given an empty list, as it
  // is when there is no value yet.
  const QList<WaitlistEntryOut> *entries = waiting.hasError() ? nullptr : waiting.valueOrNull();
  waitlist_->update(entries ? *entries : QList<WaitlistEntryOut>());
}

void ClassSessionDetailScreen::mark(const ClassBookingOut &booking, const QString &action) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(classesRepositoryProvider);
  const WeakContainer container(ref().container());
  const QString sessionOfBooking = booking.classSessionId;
  // marking_[booking.id] makes the flag on the first mark of a booking. The request and the
  // handlers hold copies, since `booking` and `action` are references that need not outlive this
  // call.
  runLastingAction(
      this, marking_[booking.id],
      [repository, clubId = *clubId, bookingId = booking.id, action] {
        return repository->actOnBooking(clubId, bookingId, action);
      },
      reloadEffects<ClassBookingOut>(container, classSessionBookingsProvider(sessionOfBooking)),
      [this, action](const ClassBookingOut &) {
        showSnackBar(this, attendanceMarkedText(action));
        scheduleRender();
      },
      // One that may have been taken is told once the session's list was read again.
      [this](const ActionFailure &failure) {
        showSnackBar(this, writeFailureText(failure, classWriteMayHaveBeenTaken));
        scheduleRender();
      });
  // Lets the row show itself busy; the handlers schedule another render to clear it.
  scheduleRender();
}

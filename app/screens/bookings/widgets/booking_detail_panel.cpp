/*
 * Builds the whole card in the constructor: the header band first, then the schedule and court,
 * then the sections whose data the booking has. Each build method returns a widget without a
 * parent, and the layout it is added to takes it into the panel's tree. The texts come from the
 * functions of booking_detail_texts, while the copy kept in booking_ decides which parts appear.
 * Action buttons pass through addButton, which ties them to their callback and lists them so that
 * setActionsEnabled can switch them together. Nothing here rebuilds a section later, so a changed
 * booking needs a new panel.
 */
#include "screens/bookings/widgets/booking_detail_panel.h"

#include "core/format/date_format.h"
#include "core/platform/clock.h"
#include "core/platform/link_launcher.h"
#include "core/platform/platform_registry.h"
#include "core/theme/app_theme.h"
#include "core/theme/booking_badge_colors.h"
#include "core/theme/booking_detail_colors.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/widgets/booking_deposit_badge.h"
#include "screens/bookings/widgets/booking_detail_style.h"
#include "screens/bookings/widgets/booking_detail_texts.h"
#include "screens/bookings/widgets/booking_origin_chip.h"
#include "screens/bookings/widgets/booking_status_badge.h"
#include "screens/bookings/widgets/booking_tile_style.h"
#include "widgets/card_frame.h"
#include "widgets/elided_label.h"
#include "widgets/flow_layout.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/status_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace theme::bookingDetail;
namespace style = booking_detail_style;

// The band behind the title: its top corners follow the card's.
class HeaderBand : public QWidget {
public:
  HeaderBand(QRgb fill, QWidget *parent = nullptr) : QWidget(parent), fill_(theme::color(fill)) {}
  QColor fill() const { return fill_; }

protected:
  // The rounded rectangle is drawn taller than the widget by one radius, so its lower corners fall
  // below the clip and only the top two look round. The other adjustments leave one pixel
  // unpainted at the left, top and right.
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = theme::radii::card;
    QPainterPath band;
    band.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, radius), radius, radius);
    p.setClipRect(rect());
    p.fillPath(band, fill_);
  }

private:
  QColor fill_;
};

// A player's initials in a small green circle.
class Avatar : public QWidget {
public:
  Avatar(const QString &initials, QWidget *parent = nullptr) : QWidget(parent), text_(initials) {
    setObjectName(QStringLiteral("playerAvatar"));
    setFixedSize(style::avatar, style::avatar);
    // The initials are painted and not held in a label, so a screen reader gets them only through
    // this name.
    setAccessibleName(initials);
  }
  QString initials() const { return text_; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Without this the circle would get an outline; the pen set further down is for the text
    // alone.
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(avatar));
    p.drawEllipse(QRectF(rect()));
    QFont font = theme::font(theme::TextStyle::labelMedium);
    font.setWeight(QFont::Bold);
    p.setFont(font);
    p.setPen(theme::color(onAvatar));
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

private:
  QString text_;
};

// The padding only reaches the content when the caller copies the frame's contentsMargins onto its
// own layout, as each user of this box does. Giving the same colour twice makes the border melt
// into the fill.
CardFrame *tintedBox(QRgb fill, QRgb border) {
  CardMetrics metrics;
  metrics.radius = style::boxRadius;
  metrics.background = theme::color(fill);
  metrics.border = theme::color(border);
  metrics.padding =
      QMargins(theme::spacing::md, theme::spacing::md, theme::spacing::md, theme::spacing::md);
  return new CardFrame(metrics);
}

// Plain text is forced because QLabel otherwise guesses the format: a customer name containing
// "<b>" would be read as markup and not shown as typed.
QLabel *textLabel(const QString &text, theme::TextStyle style, const QString &objectName) {
  auto *label = new QLabel(text);
  label->setObjectName(objectName);
  label->setTextFormat(Qt::PlainText);
  setTextStyle(label, style);
  return label;
}

IconLabel *smallIcon(const QString &name, int size, QRgb color) {
  return new IconLabel(name, size, theme::color(color));
}

// The section's small grey title over its content.
QWidget *section(const QString &objectName, const QString &iconName, const QString &title,
                 QWidget *content) {
  // The block starts without a parent. Adding the content to its column makes the block the
  // content's parent, and the caller's layout later does the same for the block.
  auto *block = new QWidget();
  block->setObjectName(objectName);
  auto *column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);
  auto *heading = new QHBoxLayout();
  heading->setSpacing(theme::spacing::xs + theme::spacing::xxs);
  heading->addWidget(smallIcon(iconName, style::sectionIcon, sectionTitle));
  auto *label = new QLabel(title);
  label->setObjectName(QStringLiteral("sectionTitleLabel"));
  label->setAccessibleName(title);
  setStyleRole(label, theme::StyleRole::bookingSectionTitle);
  // The stretch gives the title all the spare width, which keeps the icon at the left edge.
  heading->addWidget(label, 1);
  column->addLayout(heading);
  column->addWidget(content);
  return block;
}

// An icon and a text on one row of a box.
QHBoxLayout *iconRow(const QString &iconName, QRgb iconColor, QWidget *text) {
  // The row comes back without an owner. Its icon and text get a parent only once the caller adds
  // the row to a box's layout or sets it as the box's layout.
  auto *row = new QHBoxLayout();
  row->setSpacing(theme::spacing::sm + theme::spacing::xxs);
  // Aligned to the top so that the icon stays beside the first line when the text has several, as
  // with the court's name over its conditions.
  row->addWidget(smallIcon(iconName, style::rowIcon, iconColor), 0, Qt::AlignTop);
  row->addWidget(text, 1);
  return row;
}

} // namespace

// The clock is read once, here: a booking that starts or ends while the panel is open keeps the
// header it was built with. The court's name and record are used only during the build and are not
// kept.
BookingDetailPanel::BookingDetailPanel(const BookingOut &booking, const QString &courtName,
                                       BookingDetailActions actions,
                                       const std::optional<CourtOut> &court, QWidget *parent)
    : QWidget(parent), booking_(booking), actions_(std::move(actions)),
      inProgress_(booking.isInProgress(Clock::now())) {
  setObjectName(QStringLiteral("bookingDetailPanel"));
  setMaximumWidth(style::maxWidth);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  CardMetrics metrics;
  metrics.padding = QMargins(0, 0, 0, 0);
  auto *card = new CardFrame(metrics);
  card->setObjectName(QStringLiteral("bookingDetailCard"));
  outer->addWidget(card);
  // Takes the spare height below the card, so the card stays at the top and is not stretched.
  outer->addStretch(1);

  auto *column = new QVBoxLayout(card);
  // No top margin, because the header band paints up to the card's upper edge; one pixel at each
  // side keeps the band off the left and right edges.
  column->setContentsMargins(1, 0, 1, theme::spacing::lg);
  column->setSpacing(0);
  column->addWidget(buildHeader(booking_.displayName()));
  auto *divider = new QFrame();
  divider->setProperty("divider", QStringLiteral("horizontal"));
  column->addWidget(divider);

  auto *body = new QVBoxLayout();
  body->setContentsMargins(theme::spacing::lg, theme::spacing::lg, theme::spacing::lg, 0);
  body->setSpacing(theme::spacing::lg + theme::spacing::xs);
  body->addWidget(buildSchedule());
  body->addWidget(buildCourt(courtName, court));
  // Each optional part needs its data: without it the whole section stays out.
  if (booking_.depositAmountCents && booking_.depositStatus) {
    body->addWidget(buildDeposit());
  }
  if (!booking_.participantUserIds.isEmpty()) {
    body->addWidget(buildPlayers());
  }
  if (booking_.externalCustomerName) {
    body->addWidget(buildCustomer());
  }
  // In any other status the row of actions is left out. The buttons made by buildDeposit are not
  // subject to this test, as they have conditions of their own.
  if (booking_.status == u"booked") {
    body->addWidget(buildActions());
  }
  column->addLayout(body);
}

// Lays out two rows: the in-play pill, the title and the close button, then the marks for status,
// origin and deposit. inProgress_ picks the band's colour and also decides whether the pill is
// there, so the two agree.
QWidget *BookingDetailPanel::buildHeader(const QString &title) {
  auto *band = new HeaderBand(inProgress_ ? headerInPlay : header);
  band->setObjectName(QStringLiteral("detailHeader"));
  auto *column = new QVBoxLayout(band);
  column->setContentsMargins(theme::spacing::lg, theme::spacing::md, theme::spacing::sm,
                             theme::spacing::md);
  column->setSpacing(theme::spacing::sm);

  auto *top = new QHBoxLayout();
  top->setSpacing(theme::spacing::sm);
  if (inProgress_) {
    auto *pill =
        new StatusBadge(QStringLiteral("En juego"), theme::color(theme::bookingBadges::tileInPlay),
                        true, booking_tile_style::pillMetrics());
    pill->setObjectName(QStringLiteral("inPlayPill"));
    top->addWidget(pill);
  }
  auto *name = new ElidedLabel();
  name->setObjectName(QStringLiteral("detailTitleLabel"));
  setTextStyle(name, theme::TextStyle::titleLarge);
  name->setFullText(title);
  // The name takes the width that the pill and the close button leave, which holds the close
  // button at the right edge.
  top->addWidget(name, 1);
  auto *close = new QToolButton();
  close->setObjectName(QStringLiteral("closeDetailButton"));
  setKind(close, theme::ButtonKind::icon);
  close->setIcon(materialIcon(QStringLiteral("close")));
  close->setToolTip(QStringLiteral("Cerrar"));
  close->setAccessibleName(QStringLiteral("Cerrar"));
  // Connected directly and not through addButton, so the panel can still be closed while
  // setActionsEnabled has the actions switched off.
  connect(close, &QToolButton::clicked, this, [this] {
    // Calling an empty std::function throws, so a missing callback has to be tested for.
    if (actions_.onClose) {
      actions_.onClose();
    }
  });
  top->addWidget(close);
  column->addLayout(top);

  auto *marks = new QWidget();
  marks->setObjectName(QStringLiteral("detailMarks"));
  auto *flow = new FlowLayout(marks, theme::spacing::sm, theme::spacing::xs + theme::spacing::xxs);
  flow->setContentsMargins(0, 0, 0, 0);
  flow->addWidget(new BookingStatusBadge(booking_.status));
  auto *origin = new BookingOriginChip(booking_.origin());
  // The chip's own height is just that of its small font. Raising it to the pills' height lets its
  // vertically centred text line up with the badges beside it.
  origin->setMinimumHeight(booking_tile_style::pillMetrics().height);
  flow->addWidget(origin);
  // The same condition as for the deposit section in the constructor, so the badge and the section
  // appear together. It also makes the dereference below valid.
  if (booking_.depositAmountCents && booking_.depositStatus) {
    flow->addWidget(new BookingDepositBadge(*booking_.depositStatus, booking_.depositAmountCents));
  }
  column->addWidget(marks);
  return band;
}

// Shows the hours and length in a tinted box with the date under it. The box gets one colour for
// both fill and border, so no edge is seen.
QWidget *BookingDetailPanel::buildSchedule() {
  auto *content = new QWidget();
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::xs + theme::spacing::xxs);
  CardFrame *times = tintedBox(timeBox, timeBox);
  auto *row = new QHBoxLayout(times);
  // Replaces the margins the style would give a new layout with those of the frame.
  row->setContentsMargins(times->contentsMargins());
  const QString format = QStringLiteral("HH:mm");
  // Both ends are turned into local time before formatting. Only hours are shown, so a booking
  // that crosses midnight reads "23:00 – 00:30", and the date line below is built from the start
  // alone.
  auto *range =
      new QLabel(booking_.startsAt.toLocalTime().toString(format) + QStringLiteral(" \u2013 ") +
                 booking_.endsAt.toLocalTime().toString(format));
  range->setObjectName(QStringLiteral("timeRangeLabel"));
  setStyleRole(range, theme::StyleRole::bookingTimeRange);
  row->addWidget(range, 1);
  auto *length = new StatusBadge(bookingDurationText(booking_), theme::color(duration), false,
                                 booking_tile_style::pillMetrics());
  length->setObjectName(QStringLiteral("durationPill"));
  row->addWidget(length);
  column->addWidget(times);
  auto *date = textLabel(formatDate(booking_.startsAt, QStringLiteral("EEEE d MMMM yyyy")),
                         theme::TextStyle::bodySmall, QStringLiteral("dateLabel"));
  column->addWidget(date);
  return section(QStringLiteral("scheduleSection"), QStringLiteral("schedule"),
                 QStringLiteral("Horario"), content);
}

// The name is passed in separately from the record, so the section can be shown without a
// CourtOut; only the line of conditions is then missing.
QWidget *BookingDetailPanel::buildCourt(const QString &courtName,
                                        const std::optional<CourtOut> &court) {
  CardFrame *frame = tintedBox(theme::bookingDetail::box, boxBorder);
  auto *texts = new QWidget();
  auto *lines = new QVBoxLayout(texts);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(theme::spacing::xxs);
  lines->addWidget(
      textLabel(courtName, theme::TextStyle::titleSmall, QStringLiteral("courtNameLabel")));
  if (court) {
    lines->addWidget(textLabel(courtConditionsText(court->isCovered, court->surfaceType),
                               theme::TextStyle::bodySmall,
                               QStringLiteral("courtConditionsLabel")));
  }
  auto *row = iconRow(QStringLiteral("sports_tennis"), theme::colors::primary, texts);
  row->setContentsMargins(frame->contentsMargins());
  // iconRow returns a layout that belongs to no widget, so it is installed on the frame here; this
  // also gives the icon and the texts their parent.
  frame->setLayout(row);
  return section(QStringLiteral("courtSection"), QStringLiteral("sports_tennis"),
                 QStringLiteral("Cancha"), frame);
}

// The constructor calls this only when both the amount and the status are present. The sentence is
// always shown, and each control below it has its own condition, so a deposit can have none of
// them or several.
QWidget *BookingDetailPanel::buildDeposit() {
  auto *content = new QWidget();
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);
  CardFrame *frame = tintedBox(theme::bookingDetail::box, boxBorder);
  auto *inner = new QVBoxLayout(frame);
  inner->setContentsMargins(frame->contentsMargins());
  auto *sentence = textLabel(depositDescription(booking_), theme::TextStyle::bodyMedium,
                             QStringLiteral("depositDescriptionLabel"));
  // The sentences of depositDescription can be longer than the card is wide; without wrapping, the
  // label would ask for the full length on one line.
  sentence->setWordWrap(true);
  inner->addWidget(sentence);
  column->addWidget(frame);

  // Depends only on there being an address, whatever the deposit's status. The button skips
  // addButton, so it stays enabled while the booking's actions are off.
  if (booking_.depositProofUrl) {
    auto *proof = textButton(QStringLiteral("Ver comprobante"), QStringLiteral("viewProofButton"));
    proof->setIconName(QStringLiteral("receipt"));
    connect(proof, &QPushButton::clicked, this, &BookingDetailPanel::openProof);
    column->addWidget(proof, 0, Qt::AlignLeft);
  }
  // The booking alone decides whether this button is shown. If its callback is empty, the click
  // does nothing, because addButton tests the callback first.
  if (booking_.canConfirmManualPayment()) {
    auto *confirm = filledButton(QStringLiteral("Confirmar pago recibido"),
                                 QStringLiteral("confirmPaymentButton"));
    confirm->setIconName(QStringLiteral("check"));
    column->addWidget(addButton(confirm, actions_.onConfirmManualPayment));
  }
  // A status that is absent compares unequal to "paid", so the optional needs no separate test.
  // The callback is tested here because an empty one means that the button is not to be shown.
  if (booking_.depositStatus == u"paid" && actions_.onInvoiceDeposit) {
    auto *invoice = outlinedButton(QStringLiteral("Facturar esta seña"),
                                   QStringLiteral("invoiceDepositButton"));
    invoice->setIconName(QStringLiteral("receipt"));
    column->addWidget(addButton(invoice, actions_.onInvoiceDeposit));
  }
  return section(QStringLiteral("depositSection"), QStringLiteral("payments"),
                 QStringLiteral("Seña"), content);
}

// The ids decide how many rows there are, and the names are looked up by position. With three ids
// and two display names, the third row reads "Jugador 3" with "J3" in its circle.
QWidget *BookingDetailPanel::buildPlayers() {
  auto *content = new QWidget();
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::xs + theme::spacing::xxs);
  for (int i = 0; i < booking_.participantUserIds.size(); ++i) {
    const QString name = participantName(booking_, i);
    auto *row = new QWidget();
    row->setObjectName(QStringLiteral("playerRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(theme::spacing::md);
    line->addWidget(new Avatar(participantInitials(name, i)));
    line->addWidget(textLabel(name, theme::TextStyle::bodyMedium, QStringLiteral("playerName")), 1);
    line->addWidget(
        smallIcon(QStringLiteral("person"), style::rowIcon, theme::bookingDetail::icon));
    column->addWidget(row);
  }
  // Counts the ids, as the loop does, so the number in the title matches the rows.
  return section(QStringLiteral("playersSection"), QStringLiteral("people"),
                 QStringLiteral("Jugadores (%1)").arg(booking_.participantUserIds.size()), content);
}

// externalCustomerName must hold a value, since it is dereferenced without a test; the constructor
// checks it before calling.
QWidget *BookingDetailPanel::buildCustomer() {
  CardFrame *frame = tintedBox(customerBox, customerBorder);
  auto *column = new QVBoxLayout(frame);
  column->setContentsMargins(frame->contentsMargins());
  column->setSpacing(theme::spacing::sm);
  column->addLayout(iconRow(QStringLiteral("badge"), customerIcon,
                            textLabel(*booking_.externalCustomerName, theme::TextStyle::titleSmall,
                                      QStringLiteral("customerNameLabel"))));
  if (booking_.externalCustomerPhone) {
    column->addLayout(
        iconRow(QStringLiteral("phone"), customerIcon,
                textLabel(*booking_.externalCustomerPhone, theme::TextStyle::bodyMedium,
                          QStringLiteral("customerPhoneLabel"))));
  }
  // Notes that are present but empty are treated like missing ones, which avoids an icon beside a
  // blank line.
  if (booking_.externalNotes && !booking_.externalNotes->isEmpty()) {
    auto *notes = new ElidedLabel();
    notes->setObjectName(QStringLiteral("customerNotesLabel"));
    setTextStyle(notes, theme::TextStyle::bodySmall);
    notes->setMaxLines(style::notesLines);
    notes->setFullText(*booking_.externalNotes);
    column->addLayout(iconRow(QStringLiteral("notes"), customerIcon, notes));
  }
  return section(QStringLiteral("customerSection"), QStringLiteral("person"),
                 QStringLiteral("Cliente externo"), frame);
}

// Called only for a booking whose status is "booked". Collecting and cancelling are shown whether
// or not their callbacks are set; rescheduling appears only with its callback.
QWidget *BookingDetailPanel::buildActions() {
  auto *content = new QWidget();
  content->setObjectName(QStringLiteral("detailActions"));
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, theme::spacing::xs, 0, 0);
  column->setSpacing(theme::spacing::sm);
  auto *collect =
      filledButton(QStringLiteral("Cobrar el resto"), QStringLiteral("collectBalanceButton"));
  collect->setIconName(QStringLiteral("point_of_sale"));
  column->addWidget(addButton(collect, actions_.onCollectBalance));
  if (actions_.onReschedule) {
    auto *move = outlinedButton(QStringLiteral("Reprogramar"), QStringLiteral("rescheduleButton"));
    move->setIconName(QStringLiteral("edit_calendar"));
    column->addWidget(addButton(move, actions_.onReschedule));
  }
  auto *cancel =
      outlinedButton(QStringLiteral("Cancelar reserva"), QStringLiteral("cancelBookingButton"));
  setStyleProperty(cancel, "tone", QStringLiteral("error"));
  // The icon is made here with an explicit colour to match the error tone, where the other actions
  // just name theirs. Its size is therefore set by hand as well.
  cancel->setIcon(materialIcon(QStringLiteral("cancel"), theme::color(theme::colors::error)));
  cancel->setIconSize(QSize(theme::sizes::smallIcon, theme::sizes::smallIcon));
  column->addWidget(addButton(cancel, actions_.onCancel));
  return content;
}

// Prepares an action button, connects it and returns the same pointer, so that the call can stand
// inside addWidget. A new button that must be switched off during a running action has to pass
// through here.
MaterialButton *BookingDetailPanel::addButton(MaterialButton *button,
                                              const std::function<void()> &action) {
  button->setMinimumHeight(style::actionMinHeight);
  // The button fills the width of its column but does not grow taller than its size hint or the
  // minimum height above.
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The list holds plain pointers and does not own the buttons. They belong to the panel's widget
  // tree, and nothing here removes one, so the entries last as long as the panel.
  actionButtons_ << button;
  // The callback is captured by value, because the reference parameter may not outlive this call.
  // Changing actions_ afterwards would therefore not affect a button that is already connected.
  connect(button, &QPushButton::clicked, this, [action] {
    if (action) {
      action();
    }
  });
  return button;
}

// Reaches the buttons registered by addButton: confirm, invoice, collect, reschedule and cancel,
// as far as they were built. The close and proof buttons are not in the list and stay usable.
void BookingDetailPanel::setActionsEnabled(bool enabled) {
  // as_const keeps the loop from detaching the list, which would copy it if it were shared.
  for (MaterialButton *button : std::as_const(actionButtons_)) {
    button->setEnabled(enabled);
  }
}

// Starts the launch through runAction with a busy flag of its own, apart from the state of the
// booking's action buttons. The address and the launcher are read before the task starts, so the
// task does not go back to booking_.
void BookingDetailPanel::openProof() {
  const QUrl proof(booking_.depositProofUrl.value_or(QString()));
  const std::shared_ptr<LinkLauncher> launcher = platform::registry().get<LinkLauncher>();
  // Whether the address opened is not reported: the proof is only a convenience.
  runAction(
      this, openingProof_,
      [launcher, proof]() -> QCoro::Task<bool> {
        // The registry may yield no launcher, and an address may not be one that the launcher
        // allows. Both end the task with false before anything is opened.
        if (!launcher || !LinkLauncher::isAllowed(proof)) {
          co_return false;
        }
        QCoro::Task<bool> launching =
            launcher->launch(proof, LinkLauncher::Mode::ExternalApplication);
        co_return co_await std::move(launching);
      },
      // Nor whether it failed: the person still sees the booking and its deposit.
      [](bool) {}, [](const ActionFailure &) {});
}

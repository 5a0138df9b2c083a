/*
 * Builds the widgets of a student's detail: a header card with the initial, name and place, and
 * sections that list records as small cards. Subscriptions and bookings are first turned into
 * StudentRecordLine values by the two functions at the end, so a section knows nothing about
 * either record type. StudentRecordSection then compares the new lines with those it shows and
 * rebuilds its rows only when they differ. An empty icon, subtitle or tag in a line means that
 * part isn't shown.
 */
#include "screens/classes/student_detail_parts.h"

#include "core/theme/app_theme.h"
#include "core/theme/shared_shades.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/classes/classes_style.h"
#include "screens/classes/student_texts.h"
#include "widgets/card_frame.h"
#include "widgets/empty_state_card.h"
#include "widgets/icon_badge.h"
#include "widgets/pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>

namespace {

namespace style = classes_style;

CardMetrics lineMetrics() {
  CardMetrics metrics;
  metrics.radius = 14;
  metrics.padding =
      QMargins(theme::spacing::lg, theme::spacing::md, theme::spacing::lg, theme::spacing::md);
  return metrics;
}

// The card is created without a parent; it gets one, and with it an owner, when the section adds
// it to its rows column.
QWidget *recordRow(const StudentRecordLine &line) {
  auto *card = new CardFrame(lineMetrics());
  card->setObjectName(QStringLiteral("studentRecordRow"));
  card->setAccessibleName(line.title);
  auto *row = new QHBoxLayout(card);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::md);
  // Booking lines carry no icon, so their texts start at the card's left edge.
  if (!line.badgeIcon.isEmpty()) {
    const QColor tone =
        theme::color(line.badgeActive ? theme::colors::primary : theme::colors::hint);
    auto *badge = new IconBadge(line.badgeIcon, tone, style::badgeSide);
    badge->setObjectName(QStringLiteral("subscriptionBadge"));
    row->addWidget(badge, 0, Qt::AlignVCenter);
  }
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  auto *title = new QLabel(line.title);
  title->setObjectName(QStringLiteral("recordTitleLabel"));
  title->setTextFormat(Qt::PlainText);
  setTextStyle(title, theme::TextStyle::titleSmall);
  texts->addWidget(title);
  auto *subtitle = new QLabel(line.subtitle);
  subtitle->setObjectName(QStringLiteral("recordSubtitleLabel"));
  subtitle->setTextFormat(Qt::PlainText);
  setTextStyle(subtitle, theme::TextStyle::bodySmall);
  subtitle->setVisible(!line.subtitle.isEmpty());
  texts->addWidget(subtitle);
  // The stretch of 1 gives the texts all the spare width, which pushes the tag to the right end.
  row->addLayout(texts, 1);
  if (!line.tag.isEmpty()) {
    auto *tag = new Pill(line.tag, theme::color(theme::colors::secondaryText));
    tag->setObjectName(QStringLiteral("recordTagPill"));
    row->addWidget(tag, 0, Qt::AlignVCenter);
  }
  return card;
}

} // namespace

// The font size isn't derived from the side, so the caller must pass two values that suit each
// other: a larger disc doesn't enlarge its letter.
InitialDisc::InitialDisc(int side, int pixelSize, QWidget *parent)
    : QWidget(parent), pixelSize_(pixelSize) {
  setFixedSize(side, side);
}

void InitialDisc::setText(const QString &text) {
  text_ = text;
  // The letter is painted and not held by a label, so assistive tools can read it only through the
  // accessible name.
  setAccessibleName(text);
  update();
}

void InitialDisc::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::withAlpha(theme::colors::primary, style::avatarTint));
  painter.drawEllipse(rect());
  QFont font = theme::font(theme::TextStyle::titleLarge);
  // The size given to the constructor replaces the one that comes with the theme's title style.
  font.setPixelSize(pixelSize_);
  font.setWeight(QFont::Bold);
  painter.setFont(font);
  painter.setPen(theme::color(theme::colors::primary));
  painter.drawText(rect(), Qt::AlignCenter, text_);
}

StudentHeaderCard::StudentHeaderCard(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("studentHeaderCard"));
  auto *card = new CardFrame();
  auto *row = new QHBoxLayout(card);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::lg);
  initial_ = new InitialDisc(style::headerAvatar, style::headerAvatarPixelSize, card);
  initial_->setObjectName(QStringLiteral("studentInitialDisc"));
  row->addWidget(initial_, 0, Qt::AlignVCenter);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xs);
  name_ = new QLabel(card);
  name_->setObjectName(QStringLiteral("studentNameLabel"));
  name_->setTextFormat(Qt::PlainText);
  name_->setWordWrap(true);
  setTextStyle(name_, theme::TextStyle::titleLarge);
  texts->addWidget(name_);
  place_ = new QLabel(card);
  place_->setObjectName(QStringLiteral("studentPlaceLabel"));
  place_->setTextFormat(Qt::PlainText);
  setTextStyle(place_, theme::TextStyle::bodySmall);
  texts->addWidget(place_);
  row->addLayout(texts, 1);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The layout makes the card a child of this widget, and with no margins the card fills it
  // completely.
  outer->addWidget(card);
}

// Declaring this method hides QWidget::update() in this class, so a plain repaint request on a
// StudentHeaderCard needs the qualified name.
void StudentHeaderCard::update(const ClassStudentDetailOut &student) {
  initial_->setText(studentHeaderInitial(student.displayName));
  name_->setText(studentName(student.displayName));
  QStringList place;
  // Absent parts are skipped before joining, so the separator appears only between two values:
  // "Rosario" and "Santa Fe" give "Rosario · Santa Fe", while a lone city stands by itself. With
  // neither, the label is hidden and takes no room under the name.
  for (const std::optional<QString> &part : {student.city, student.province}) {
    if (part) {
      place << *part;
    }
  }
  place_->setText(place.join(QStringLiteral(" · ")));
  place_->setVisible(!place.isEmpty());
}

StudentRecordSection::StudentRecordSection(const QString &heading, const QString &emptyIcon,
                                           const QString &emptyTitle, QWidget *parent)
    : QWidget(parent) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, theme::spacing::xxl, 0, 0);
  column->setSpacing(theme::spacing::sm);
  auto *title = new QLabel(heading);
  title->setObjectName(QStringLiteral("sectionHeadingLabel"));
  setTextStyle(title, theme::TextStyle::titleMedium);
  column->addWidget(title);
  empty_ = new EmptyStateCard(emptyIcon, emptyTitle, QString());
  column->addWidget(empty_);
  // The rows have their own layout below the empty-state card, so update() can clear and refill
  // them without touching the heading or that card.
  rowsColumn_ = new QVBoxLayout();
  rowsColumn_->setSpacing(style::studentRowGap);
  column->addLayout(rowsColumn_);
}

void StudentRecordSection::update(const QList<StudentRecordLine> &lines) {
  empty_->setVisible(lines.isEmpty());
  // Equal lines leave the row widgets alone, so pointers obtained from rows() stay valid. The
  // first call passes through whatever it is given, because shown_ starts out empty and would
  // match an empty list.
  if (filled_ && lines == shown_) {
    return;
  }
  // The lines hold nothing of their own: they are made again when the record changes.
  for (QWidget *row : std::as_const(rows_)) {
    // Removing the row from the layout takes effect at once, but deleteLater() destroys it only
    // when control returns to the event loop. Pointers to old rows must not be kept past this
    // call.
    rowsColumn_->removeWidget(row);
    row->deleteLater();
  }
  rows_.clear();
  for (const StudentRecordLine &line : lines) {
    QWidget *row = recordRow(line);
    rows_.append(row);
    rowsColumn_->addWidget(row);
  }
  // These are the lines the next call compares with, so they must be stored whenever the rows are
  // rebuilt.
  shown_ = lines;
  filled_ = true;
}

QList<StudentRecordLine> subscriptionLines(const QList<ClassSubscriptionOut> &subscriptions) {
  QList<StudentRecordLine> lines;
  for (const ClassSubscriptionOut &subscription : subscriptions) {
    // Only the exact text "active" counts; any other status takes the cancelled title and icon.
    const bool active = subscription.status == u"active";
    lines.append({.title = active ? QStringLiteral("Activa") : QStringLiteral("Cancelada"),
                  .subtitle = subscriptionEndText(subscription.currentPeriodEnd),
                  .badgeIcon = active ? QStringLiteral("check_circle") : QStringLiteral("cancel"),
                  .badgeActive = active,
                  .tag = QString()});
  }
  return lines;
}

QList<StudentRecordLine> bookingLines(const QList<ClassStudentBookingOut> &bookings) {
  QList<StudentRecordLine> lines;
  for (const ClassStudentBookingOut &booking : bookings) {
    // Only the presence of a subscription id matters here: with one the class is tagged as
    // monthly, without one as a single class. The empty icon makes recordRow leave out the badge.
    lines.append(
        {.title = studentBookingTitle(booking.startsAt),
         .subtitle = studentBookingSubtitle(booking),
         .badgeIcon = QString(),
         .badgeActive = false,
         .tag = booking.subscriptionId ? QStringLiteral("Mensual") : QStringLiteral("Suelto")});
  }
  return lines;
}

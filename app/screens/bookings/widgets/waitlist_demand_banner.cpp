/*
 * Counts the waitlist entries that concern the chosen day and shows the number in a box that can
 * be tapped. The constructor builds the widgets once; render then refreshes the stored day, the
 * stored entries and the text together, and hides the banner when the list is empty. A tap hands
 * the stored entries and day to the detail sheet, so the sheet lists what the banner counted.
 */
#include "screens/bookings/widgets/waitlist_demand_banner.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "providers/booking_providers.h"
#include "providers/bookings_state_providers.h"
#include "screens/bookings/widgets/bookings_style.h"
#include "screens/bookings/widgets/waitlist_demand_texts.h"
#include "screens/bookings/widgets/waitlist_detail_sheet.h"
#include "widgets/icon_label.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// The green box behind the bell, the text and the chevron.
class DemandBox : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(theme::withAlpha(theme::colors::primary, bookings_style::waitlistBorderOpacity), 1));
    painter.setBrush(theme::withAlpha(theme::colors::primary, bookings_style::waitlistTintOpacity));
    const double radius = bookings_style::waitlistRadius;
    // Half of the 1 pixel pen falls outside the path, so the inset keeps the whole border within
    // the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  }
};

} // namespace

WaitlistDemandBanner::WaitlistDemandBanner(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("waitlistDemandBanner"));
  auto *box = new DemandBox();
  box->setObjectName(QStringLiteral("waitlistDemandBox"));
  auto *line = new QHBoxLayout(box);
  line->setContentsMargins(theme::spacing::lg, theme::spacing::md, theme::spacing::md,
                           theme::spacing::md);
  line->setSpacing(theme::spacing::md);
  const QColor green = theme::color(theme::colors::primary);
  line->addWidget(
      new IconLabel(QStringLiteral("notifications_active"), bookings_style::waitlistIcon, green));
  text_ = new QLabel();
  text_->setObjectName(QStringLiteral("waitlistDemandLabel"));
  text_->setTextFormat(Qt::PlainText);
  setTextStyle(text_, theme::TextStyle::titleSmall);
  // The stretch gives the text the spare width and keeps the chevron at the far end.
  line->addWidget(text_, 1);
  line->addWidget(
      new IconLabel(QStringLiteral("chevron_right"), bookings_style::waitlistIcon, green));

  // The members are read at the moment of the tap, so the sheet gets what the latest render
  // stored.
  box_ = new TapScale(box, [this] { showDetail(entries_, day_); });
  box_->setObjectName(QStringLiteral("waitlistDemandTapScale"));
  row_ = new QHBoxLayout(body());
  row_->setContentsMargins(0, bookings_style::waitlistTop, 0, 0);
  row_->addWidget(box_);
  // Hidden from the start, so that no empty box shows before render has found entries.
  hide();
}

void WaitlistDemandBanner::setMaxWidth(int width) {
  box_->setMaximumWidth(width);
}

void WaitlistDemandBanner::setHorizontalPadding(int padding) {
  // This call replaces all four margins, so the top room has to be given again.
  row_->setContentsMargins(padding, bookings_style::waitlistTop, padding, 0);
}

void WaitlistDemandBanner::render() {
  // Stored in a member because a tap needs it after render has returned.
  day_ = ref().watch(bookingsSelectedDateProvider).date();
  // Loading (perhaps for another club) or failed: no banner rather than a stale or broken one.
  const AsyncValue<QList<WaitlistEntryOut>> waitlist = ref().watch(clubWaitlistProvider);
  const bool settled = !waitlist.isLoading() && !waitlist.hasError();
  // Null while unsettled, and also when there is no value; both end in an empty list and a hidden
  // banner.
  const QList<WaitlistEntryOut> *loaded = settled ? waitlist.valueOrNull() : nullptr;
  entries_ = loaded ? waitlistForDate(*loaded, day_) : QList<WaitlistEntryOut>();
  text_->setText(entries_.isEmpty() ? QString() : waitlistDemandText(int(entries_.size())));
  // The spoken name follows the text, and both are empty when nothing is counted.
  box_->setAccessibleName(text_->text());
  setVisible(!entries_.isEmpty());
}

// The arguments refer to the members, so the action below captures copies: a later render that
// replaces entries_ cannot change the list already handed over.
void WaitlistDemandBanner::showDetail(const QList<WaitlistEntryOut> &entries, const QDate &day) {
  // The sheet belongs to the page, not to the banner: it keeps what it showed when it opened
  // even if the banner hides under it.
  QWidget *anchor = parentWidget() ? parentWidget() : this;
  // Nothing follows a sheet that closes normally, hence the empty callback; a failure is told in a
  // snack bar.
  runAction(
      this, showing_, [anchor, entries, day] { return showWaitlistDetail(anchor, entries, day); },
      [] {}, [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

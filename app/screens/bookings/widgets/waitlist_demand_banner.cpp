#include "screens/bookings/widgets/waitlist_demand_banner.h"

WaitlistDemandBanner::WaitlistDemandBanner(QWidget *parent) : Screen(parent) {
  hide();
}

void WaitlistDemandBanner::setMaxWidth(int width) {
  Q_UNUSED(width);
}

void WaitlistDemandBanner::setHorizontalPadding(int padding) {
  Q_UNUSED(padding);
}

void WaitlistDemandBanner::render() {
}

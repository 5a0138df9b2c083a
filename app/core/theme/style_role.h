#pragma once

#include <array>
#include <cstddef>

class QWidget;

namespace theme {

// The looks a widget takes through its `role` property. The style sheet writes its selectors
// from `styleRoles`, so a role is named once and the theme test finds one without a rule.
enum class StyleRole {
  none,
  error,
  helper,
  tip,
  errorPanel,
  errorIcon,
  errorDetail,
  fieldInput,
  bareTitle,
  appBarTitle,
  pageHeaderTitle,
  pageHeaderSubtitle,
  sectionTitle,
  emptyStateTitle,
  emptyStateMessage,
  dialogTitle,
  dialogMessage,
  bannerTitle,
  sideNavigationTitle,
  cardTitle,
  cardAmount,
  stepPill,
  successPill,
  avatar,
  wizardBrand,
  bookingTimeRange,
  bookingSectionTitle,
  // A count whose work is done: bold, in the green of what is complete.
  doneCount,
  // The name on a dark hero card, such as a tournament's banner.
  heroTitle,
  // A pill button on a dark hero card: white on a translucent white.
  heroButton,
  // A line that warns without refusing, in amber.
  warning,
};

struct StyleRoleSpec {
  StyleRole role;
  const char *name;
};

// Every role but `none`, in the order of the enumeration.
inline constexpr std::array<StyleRoleSpec, 30> styleRoles{{
    {StyleRole::error, "error"},
    {StyleRole::helper, "helper"},
    {StyleRole::tip, "tip"},
    {StyleRole::errorPanel, "errorPanel"},
    {StyleRole::errorIcon, "errorIcon"},
    {StyleRole::errorDetail, "errorDetail"},
    {StyleRole::fieldInput, "fieldInput"},
    {StyleRole::bareTitle, "bareTitle"},
    {StyleRole::appBarTitle, "appBarTitle"},
    {StyleRole::pageHeaderTitle, "pageHeaderTitle"},
    {StyleRole::pageHeaderSubtitle, "pageHeaderSubtitle"},
    {StyleRole::sectionTitle, "sectionTitle"},
    {StyleRole::emptyStateTitle, "emptyStateTitle"},
    {StyleRole::emptyStateMessage, "emptyStateMessage"},
    {StyleRole::dialogTitle, "dialogTitle"},
    {StyleRole::dialogMessage, "dialogMessage"},
    {StyleRole::bannerTitle, "bannerTitle"},
    {StyleRole::sideNavigationTitle, "sideNavigationTitle"},
    {StyleRole::cardTitle, "cardTitle"},
    {StyleRole::cardAmount, "cardAmount"},
    {StyleRole::stepPill, "stepPill"},
    {StyleRole::successPill, "successPill"},
    {StyleRole::avatar, "avatar"},
    {StyleRole::wizardBrand, "wizardBrand"},
    {StyleRole::bookingTimeRange, "bookingTimeRange"},
    {StyleRole::bookingSectionTitle, "bookingSectionTitle"},
    {StyleRole::doneCount, "doneCount"},
    {StyleRole::heroTitle, "heroTitle"},
    {StyleRole::heroButton, "heroButton"},
    {StyleRole::warning, "warning"},
}};

constexpr const char *styleRoleName(StyleRole role) {
  return role == StyleRole::none ? "" : styleRoles[std::size_t(role) - 1].name;
}

} // namespace theme

// Gives the widget the role's look (`none` takes it away), re-polishing a widget already drawn.
void setStyleRole(QWidget *widget, theme::StyleRole role);

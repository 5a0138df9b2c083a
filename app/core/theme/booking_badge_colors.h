#pragma once

#include <QtGlobal>

// The colours of a booking's vocabularies wherever a booking is shown: they tell its state, its
// deposit and where it came from, so every view uses the same ones.
namespace theme::bookingBadges {

// Booking status.
inline constexpr QRgb booked = 0xff16a34a;
inline constexpr QRgb cancelled = 0xffdc2626;
inline constexpr QRgb completed = 0xff4a6654;
inline constexpr QRgb noShow = 0xfff59e0b;

// Deposit status.
inline constexpr QRgb depositPaid = 0xff16a34a;
inline constexpr QRgb depositPending = 0xfff59e0b;
inline constexpr QRgb depositRefunded = 0xff4a6654;
inline constexpr QRgb depositForfeited = 0xff0b2b5c;

// Where the booking came from.
inline constexpr QRgb originManual = 0xfff5a300;
inline constexpr QRgb originFixedSlot = 0xff0b2b5c;
inline constexpr QRgb originApp = 0xff1b7a3d;

// A value the panel does not know yet is shown as it comes, in grey.
inline constexpr QRgb unknown = 0xff8fa69b;

// How strongly a pill is tinted with its colour.
inline constexpr double pillTint = 0.12;

// The compact tile: its card, the side bar and time range of a booking in play, the time range
// otherwise, and the court a booking has no colour for.
inline constexpr QRgb tileCard = 0xffffffff;
inline constexpr QRgb tileBorder = 0xffe3ebe5;
inline constexpr QRgb tilePressed = 0x141b7a3d;
inline constexpr QRgb tileInPlay = 0xff16a34a;
inline constexpr QRgb tileTime = 0xff0b1b33;
inline constexpr QRgb tileCourtIcon = 0xff8fa69b;
inline constexpr QRgb defaultAccent = 0xff1b7a3d;

// The context menu's "Cancelar".
inline constexpr QRgb menuCancel = 0xffdc2626;

} // namespace theme::bookingBadges

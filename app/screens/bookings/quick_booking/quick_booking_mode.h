#pragma once

// Whom a quick booking is for: an outside customer named by a free title ("Externa") or app
// players found by a search ("Jugadores").
enum class QuickBookingMode { manual, players };

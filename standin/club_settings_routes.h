#pragma once

#include "route_table.h"
#include "standin_state.h"

// The club's policy, checkout means, card-payment account, bank transfers and WhatsApp line.
void addClubSettingsRoutes(ServiceRouteTable &routes, StandinState &state);

// Meta's embedded sign-up as the stand-in plays it: the page the sign-up's address opens in
// the browser connects the club's number at once, as if the person had signed in with Meta
// and scanned the QR code. Unknown clubs get 404.
StandinResponse completeWhatsappSignup(StandinState &state, const StandinRequest &request);

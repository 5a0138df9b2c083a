#pragma once

#include "route_table.h"
#include "standin_state.h"

#include <QString>

// Conversations of the club's WhatsApp line: the bot answers while "active", a person of the
// club while "handoff" (taken over), and nobody once "closed"; a reply takes a conversation over.
void addWhatsappRoutes(ServiceRouteTable &routes, StandinState &state);
void seedWhatsappDemo(StandinState &state, const QString &clubId);

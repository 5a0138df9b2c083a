#pragma once

#include "route_table.h"
#include "standin_state.h"

// The ordinary REST meaning over the store for any path no area has claimed: an odd number
// of segments names a collection (list, create), an even number one of its items (read,
// replace, merge, delete). Items under "/clubs/{clubId}/..." carry that club's id.
bool isCollectionPath(const QStringList &segments);
StandinResponse handleCollection(StandinState &state, RouteContext &context,
                                 const QStringList &segments);

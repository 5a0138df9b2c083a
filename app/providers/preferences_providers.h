#pragma once

#include "core/state/state.h"
#include "core/storage/monotributo_snooze_store.h"

#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

// The panel's local preferences. Tests override the store with one of their own.
extern const Provider<std::shared_ptr<QSettings>> preferencesProvider;

// The silence of one emitter's monotributo warning, keyed by the emitter ("main" for the
// club's own); the day view invalidates the key after silencing it. Reading local preferences
// does not wait, so the value is there at the first build.
extern const ProviderFamily<std::optional<MonotributoSnooze>, QString> monotributoSnoozeProvider;

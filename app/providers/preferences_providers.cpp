/*
 * Shares one local settings object and reads an emitter's snooze from it through a store made for
 * that read.
 */
#include "providers/preferences_providers.h"

const Provider<std::shared_ptr<QSettings>> preferencesProvider([](Ref &) {
  return std::make_shared<QSettings>();
});

const ProviderFamily<std::optional<MonotributoSnooze>, QString>
    monotributoSnoozeProvider([](Ref &ref, const QString &emitterKey) {
      return MonotributoSnoozeStore(ref.watch(preferencesProvider)).read(emitterKey);
    });

/*
 * Binds the clubs repository's settings reads to the selected club. No retention is passed, so an
 * answer stays until it is invalidated or another club is selected.
 */
#include "providers/club_settings_providers.h"

#include "providers/club_providers.h"
#include "providers/club_scoped.h"

const FutureProvider<std::optional<ClubFiscalConfigOut>> clubFiscalConfigProvider =
    clubScopedProvider(clubsRepositoryProvider, &ClubsRepository::getFiscalConfig);

// The operation answers a list, so no optional wraps it: without a club this reads as an empty
// list, just like a club with no emitters.
const FutureProvider<QList<FiscalEmitterOut>> fiscalEmittersProvider =
    clubScopedProvider(clubsRepositoryProvider, &ClubsRepository::listFiscalEmitters);

const FutureProvider<std::optional<ClubWhatsappConfigOut>> clubWhatsappConfigProvider =
    clubScopedProvider(clubsRepositoryProvider, &ClubsRepository::getWhatsappConfig);

const FutureProvider<std::optional<ClubPaymentProviderOut>> clubPaymentProviderProvider =
    clubScopedProvider(clubsRepositoryProvider, &ClubsRepository::getPaymentProvider);

const FutureProvider<std::optional<ClubTransferConfigOut>> clubTransferConfigProvider =
    clubScopedProvider(clubsRepositoryProvider, &ClubsRepository::getTransferConfig);

#pragma once

#include "core/state/state.h"
#include "models/club_settings_records.h"
#include "models/fiscal_records.h"

#include <QList>

#include <optional>

// The selected club's settings records, which the settings pages watch, so that F5 and a save
// made on another page reach them. A page that stores one of them invalidates it after the
// write (through the effects of its action), whether or not the page is still open.

extern const FutureProvider<std::optional<ClubFiscalConfigOut>> clubFiscalConfigProvider;
extern const FutureProvider<QList<FiscalEmitterOut>> fiscalEmittersProvider;
extern const FutureProvider<std::optional<ClubWhatsappConfigOut>> clubWhatsappConfigProvider;
extern const FutureProvider<std::optional<ClubPaymentProviderOut>> clubPaymentProviderProvider;
extern const FutureProvider<std::optional<ClubTransferConfigOut>> clubTransferConfigProvider;

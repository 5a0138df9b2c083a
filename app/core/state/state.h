#pragma once

// Everything a provider module or a screen needs of the state container.
#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/state/provider_container.h"
#include "core/state/providers.h"
#include "core/state/widget_ref.h"

#pragma once

#include "core/state/state.h"

#include <QImage>
#include <QString>

// The picture at an address the service gave, keyed by the address; an answer that is no
// picture fails. Released once no screen shows it.
extern const FutureProviderFamily<QImage, QString> mediaImageProvider;

#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <exception>
#include <optional>

// The four slots of the club's brand palette as the card edits them; an empty text is an empty
// slot. What is stored is the filled slots in order, the gaps closed up.
using PaletteSlots = std::array<QString, 4>;

// The slots as a stored palette (or extracted colours) fills them: its first four, in order.
PaletteSlots slotsOf(const QStringList &colors);
// The palette to store: the filled held in slot order.
QStringList paletteOf(const PaletteSlots &held);
bool allEmpty(const PaletteSlots &held);
// Whether the held hold another palette than the stored one; letter case does not count.
bool paletteChanged(const PaletteSlots &held, const QStringList &saved);
// What the colour editor stores for the typed text: "#RRGGBB" in upper case, or none when the
// text reads as no colour.
std::optional<QString> normalizedHex(const QString &typed);

enum class BrandAsset { logo, icon };

// What an upload that failed says: a service that takes no uploads, its own "detail", or a
// text of the card's; any failure that is no request, its own text.
QString uploadFailureText(const std::exception_ptr &failure, BrandAsset asset);
// The same for the palette's save.
QString paletteFailureText(const std::exception_ptr &failure);

#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

// The one way the panel fetches a picture at an address the service gave (a product's or a
// hall's photo, a logo, a player's face, a transfer proof): a plain request, without the panel's
// token, held to the document fetch's rules on scheme and size and to a time for the whole
// answer. Its bytes, or none when they could not be fetched (the reason goes to the debug log):
// the widget that shows it draws its broken-image mark or says it could not be loaded.
QCoro::Task<std::optional<QByteArray>> fetchShownMedia(QString url);

#pragma once

#include <QDateTime>
#include <QString>

// The date and time of the WhatsApp pages: day and month, hour and minute in local time,
// without the year ("05/03 21:07").
QString whatsappDateText(const QDateTime &when);

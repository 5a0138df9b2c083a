#pragma once

#include <QString>

// The form in which a query and the names it is compared with meet: lower case, trimmed, and
// with the accents of Spanish and its neighbours taken off, so that "NEUQUÉN " finds "Neuquén".
QString normalizeForSearch(const QString &text);

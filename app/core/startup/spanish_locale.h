#pragma once

class QCoreApplication;

// Dates and numbers in Argentine Spanish everywhere, and Qt's own Spanish texts for its
// standard dialogs and buttons. QLocale carries every locale's data built in, so nothing
// has to be loaded for "es" and "es_AR" formatting.
void installSpanishLocale(QCoreApplication &application);

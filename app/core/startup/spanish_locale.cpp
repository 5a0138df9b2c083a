#include "core/startup/spanish_locale.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void installSpanishLocale(QCoreApplication &application) {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
  auto *translator = new QTranslator(&application);
  if (translator->load(QStringLiteral("qtbase_es"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    // Standard buttons then read in English; everything of the panel's own is unaffected.
    qDebug().noquote() << "[Startup] Qt's Spanish translations not found";
    delete translator;
  }
}

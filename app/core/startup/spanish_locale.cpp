#include "core/startup/spanish_locale.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's translations lack the kinds the file dialog's list names (they moved to a class of their
// own that the Spanish file does not cover yet), so a folder would read "Folder" among Spanish
// words.
class FileKindWords : public QTranslator {
public:
  using QTranslator::QTranslator;

  bool isEmpty() const override { return false; }

  QString translate(const char *context, const char *sourceText, const char *, int) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) {
      return QString();
    }
    static const struct {
      const char *english;
      const char *spanish;
    } words[] = {{"Folder", "Carpeta"},
                 {"Drive", "Unidad"},
                 {"Alias", "Alias"},
                 {"Shortcut", "Acceso directo"},
                 {"Unknown", "Desconocido"}};
    for (const auto &word : words) {
      if (qstrcmp(sourceText, word.english) == 0) {
        return QString::fromUtf8(word.spanish);
      }
    }
    return QString();
  }
};

} // namespace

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
  QCoreApplication::installTranslator(new FileKindWords(&application));
}

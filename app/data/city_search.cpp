/*
 * Folds text to a lower-case, trimmed, unaccented form for comparing searches.
 */
#include "data/city_search.h"

namespace {

char16_t plainLetter(char16_t c) {
  switch (c) {
  case u'à':
  case u'á':
  case u'â':
  case u'ã':
  case u'ä':
  case u'å':
    return u'a';
  case u'è':
  case u'é':
  case u'ê':
  case u'ë':
    return u'e';
  case u'ì':
  case u'í':
  case u'î':
  case u'ï':
    return u'i';
  case u'ò':
  case u'ó':
  case u'ô':
  case u'õ':
  case u'ö':
    return u'o';
  case u'ù':
  case u'ú':
  case u'û':
  case u'ü':
    return u'u';
  case u'ñ':
    return u'n';
  case u'ç':
    return u'c';
  default:
    return c;
  }
}

} // namespace

// Lower-casing comes first because plainLetter() lists only small letters: "É" becomes "é", then
// "e". Each replacement is one code unit for one, so folding keeps the length.
QString normalizeForSearch(const QString &text) {
  QString result = text.toLower().trimmed();
  for (QChar &c : result) {
    c = QChar(plainLetter(c.unicode()));
  }
  return result;
}

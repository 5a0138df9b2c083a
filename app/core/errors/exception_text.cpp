/*
 * Rethrows the held exception so that its type picks the text; a null pointer gives an empty
 * string.
 */
#include "core/errors/exception_text.h"

QString describeException(std::exception_ptr error) {
  try {
    if (error) {
      std::rethrow_exception(error);
    }
  } catch (const std::exception &e) {
    return QString::fromUtf8(e.what());
  } catch (const QString &text) {
    return text;
  } catch (...) {
    return QStringLiteral("Error desconocido");
  }
  return QString();
}

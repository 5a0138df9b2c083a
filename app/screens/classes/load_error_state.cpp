/*
 * Sorts a load failure into one of two fixed faces, by whether it was a connection failure.
 */
#include "screens/classes/load_error_state.h"

#include "core/errors/service_answer.h"

AsyncContentFace loadErrorFace(std::exception_ptr error) {
  if (isConnectionFailure(error)) {
    return {QStringLiteral("wifi_off"), QStringLiteral("No se pudo conectar con el servidor"),
            QStringLiteral("Revisá tu conexión y volvé a intentar."), QString()};
  }
  return {QStringLiteral("error_outline"), QStringLiteral("No se pudo cargar la información"),
          QStringLiteral("Ocurrió un error inesperado. Intentá de nuevo en unos segundos."),
          QString()};
}

void useLoadErrorWords(AsyncContent *content) {
  // The function is handed over and not a finished face, so the words can follow the failure at
  // hand.
  content->setFailureWords(loadErrorFace);
}

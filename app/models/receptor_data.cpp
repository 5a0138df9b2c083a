/*
 * Writes the buyer's invoice details under their wire keys as they stand, without checking codes
 * or digits.
 */
#include "models/receptor_data.h"

QJsonObject ReceptorData::toJson() const {
  return QJsonObject{
      {QStringLiteral("doc_tipo"), docTipo},
      {QStringLiteral("doc_nro"), docNro},
      {QStringLiteral("condicion_iva_receptor"), condicionIvaReceptor},
      {QStringLiteral("save_to_profile"), saveToProfile},
  };
}

#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// Whom an invoice is made out to, as chosen by staff: ARCA's document type (80 a CUIT, 96 a
// DNI), the number's digits, ARCA's code of the buyer's VAT condition (6 Monotributo,
// 1 Responsable Inscripto, 4 IVA Exento; 5, final consumer, for a DNI) and whether the
// service should remember it for the customer's next invoices.
struct ReceptorData {
  int docTipo = 80;
  QString docNro;
  int condicionIvaReceptor = 6;
  bool saveToProfile = true;

  static constexpr int cuit = 80;
  static constexpr int dni = 96;
  static constexpr int finalConsumer = 5;

  QJsonObject toJson() const;

  friend bool operator==(const ReceptorData &, const ReceptorData &) = default;
};

Q_DECLARE_METATYPE(ReceptorData)

/*
 * Keeps one fixed table that ties each kind of charge to its purpose codes, and searches it to
 * turn a code into the title of its kind. Callers that list the kinds and callers that name a
 * single code read the same table, so a code added to a group takes effect for both.
 */
#include "screens/common/charge_purposes.h"

// Built at the first call and kept for the whole process, so the returned reference stays valid.
// Callers get the groups in the order written here.
const QList<PurposeGroup> &purposeGroups() {
  static const QList<PurposeGroup> groups{
      {QStringLiteral("Reservas de cancha"),
       QStringLiteral("Seña y resto cobrado en el mostrador"),
       {QStringLiteral("booking_deposit"), QStringLiteral("booking_balance"),
        QStringLiteral("open_match_court")},
       QStringLiteral("bookingsPurposeSwitch")},
      {QStringLiteral("Torneos"),
       QString(),
       {QStringLiteral("tournament_registration")},
       QStringLiteral("tournamentsPurposeSwitch")},
      {QStringLiteral("Tienda y kiosco"),
       QStringLiteral("Pedidos de la app y comandas del mostrador"),
       {QStringLiteral("store_order"), QStringLiteral("store_tab")},
       QStringLiteral("storePurposeSwitch")},
      {QStringLiteral("Membresías"),
       QString(),
       {QStringLiteral("membership")},
       QStringLiteral("membershipsPurposeSwitch")},
      {QStringLiteral("Clases"),
       QStringLiteral("Apagado por defecto (si el profe factura aparte, dejalo así)"),
       {QStringLiteral("class_subscription"), QStringLiteral("class_subscription_renewal"),
        QStringLiteral("class_pack"), QStringLiteral("class_session")},
       QStringLiteral("classesPurposeSwitch")},
      {QStringLiteral("Salones de eventos"),
       QStringLiteral("Seña y saldo del evento"),
       {QStringLiteral("event_hall_deposit"), QStringLiteral("event_hall_balance")},
       QStringLiteral("eventHallsPurposeSwitch")},
      {QStringLiteral("Paquetes de créditos"),
       QString(),
       {QStringLiteral("credit_pack")},
       QStringLiteral("creditPacksPurposeSwitch")},
  };
  return groups;
}

// The first group that contains the code wins, so a code belongs in one group only. "store_tab"
// passes the first two groups and gives "Tienda y kiosco" from the third; an unlisted or empty
// code comes back as it is.
QString chargePurposeLabel(const QString &purpose) {
  for (const PurposeGroup &group : purposeGroups()) {
    if (group.codes.contains(purpose)) {
      return group.title;
    }
  }
  return purpose;
}

#include "screens/settings/management_items.h"

#include "screens/classes/classes_routes.h"
#include "screens/closures/closures_routes.h"
#include "screens/courts/courts_routes.h"
#include "screens/event_halls/event_halls_routes.h"
#include "screens/fiscal/fiscal_routes.h"
#include "screens/pricing/pricing_routes.h"
#include "screens/schedule/schedule_routes.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/settings_style.h"

namespace {

namespace accents = settings_style::accents;

ManagementItem item(const char *icon, const char *title, const char *subtitle, QString route,
                    QRgb accent) {
  return ManagementItem{QString::fromUtf8(icon), QString::fromUtf8(title),
                        QString::fromUtf8(subtitle), std::move(route), QColor::fromRgba(accent)};
}

} // namespace

const QList<ManagementItem> &managementItems() {
  static const QList<ManagementItem> items{
      item("apartment", "Información del club", "Nombre, ciudad, logo y colores del club",
           routes::clubInfoSettings(), accents::clubInfo),
      item("payments", "Pagos y cobros", "Modo de cobro, seña, Mercado Pago y transferencias",
           routes::paymentsSettings(), accents::payments),
      item("schedule", "Horarios de apertura", "Definí los días y horarios del club",
           routes::schedule(), accents::schedule),
      item("block", "Cierres temporales", "Feriados y bloqueos", routes::closures(),
           accents::closures),
      item("attach_money", "Reglas de precios", "Tarifas por horario y cancha", routes::pricing(),
           accents::pricing),
      item("sports_tennis", "Canchas", "Gestión de canchas del club", routes::courts(),
           accents::courts),
      item("school", "Clases", "Modalidades, horarios y planes mensuales", routes::classes(),
           accents::classes),
      item("celebration", "Salones de eventos", "Alquilá tu salón para eventos por la app",
           routes::eventHalls(), accents::eventHalls),
      item("receipt_long", "Facturación ARCA", "Emití facturas electrónicas al cobrar",
           routes::fiscalConfig(), accents::fiscal),
      item("print", "Impresora de comandas", "Tickets automáticos al cargar consumos y cobrar",
           routes::printerSettings(), accents::printer),
      item("smart_toy", "Asistente de WhatsApp", "Agente que responde y reserva por WhatsApp",
           routes::whatsappSettings(), accents::whatsapp),
      item("chat", "Conversaciones de WhatsApp", "Historial y control de chats con el bot",
           routes::whatsappConversations(), accents::conversations),
  };
  return items;
}

#pragma once

#include "route_table.h"
#include "standin_state.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// Electronic invoicing as the service runs it towards ARCA: the settings, the emitters, the
// numbered documents with their PDFs, voids and debit notes, the backfill, the billing status
// against the monotributo cap and the monthly VAT book; plus the day's dashboard and the
// analytics, computed from the stand-in's own bookings, courts and payments.
void addFiscalRoutes(ServiceRouteTable &routes, StandinState &state);

// The document with that id, if the club has it.
std::optional<QJsonObject> fiscalDocument(const StandinState &state, const QString &clubId,
                                          const QString &documentId);
// Issues the invoice of a settled tab when the club invoices; none otherwise.
std::optional<QJsonObject> invoiceTab(StandinState &state, const QString &clubId,
                                      const QJsonObject &tab);

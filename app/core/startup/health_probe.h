#pragma once

#include <QString>

// The address of the service's health check: the service's address without its trailing
// "/api" (or "/api/"), then "/health".
QString healthProbeAddress(const QString &baseUrl);

// Sends one unauthenticated GET to the health check on a throw-away client (20 s to connect
// and to answer) and returns at once. The outcome is only logged: "[Startup] backend
// pre-warm ok" or "[Startup] backend pre-warm falló (ignorado): " and the failure.
void prewarmBackend(const QString &baseUrl);

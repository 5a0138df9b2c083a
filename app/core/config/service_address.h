#pragma once

#include <QCoroTask>
#include <QString>

class SecureStore;

// Where the service is. Start-up reads the stored override once, before anything is sent,
// and the clients are built on what it found: a restored session's token never goes to a
// host that did not issue it.
class ServiceAddress {
public:
  // The address the panel was built with (ends in "/api").
  static QString builtInDefault();

  // The address the clients use: the stored override when start-up found one (even an empty
  // text), else the built-in default.
  static QString resolved();

  // Reads "club_api_base_url" and makes it the resolved address; without one, or when the
  // read fails, `fallback` is (no message: the override is optional).
  static QCoro::Task<QString> load(SecureStore &store, QString fallback = builtInDefault());

  // For tests, which point the panel at their own service.
  static void setResolved(QString address);
  static void reset();
};

#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>

class SecureStore;
class SecureStorage;

// Where the service is: the built-in default, or the override stored under
// "club_api_base_url". Start-up only begins reading the override, so that a keychain that
// answers late never holds the window back; the first requests wait for it instead, for a short
// while at most, and then go to the default. The address found is kept for the whole run.
class ServiceAddress {
public:
  // The address the panel was built with (ends in "/api").
  static QString builtInDefault();

  // The address the clients use: the stored override once it was read (even an empty text),
  // else the fallback of the read under way, else the built-in default.
  static QString resolved();

  // Reads "club_api_base_url" and makes it the resolved address; without one, or when the
  // read fails, `fallback` is (no message: the override is optional).
  static QCoro::Task<QString> load(SecureStore &store, QString fallback = builtInDefault());

  // Starts reading the override and returns at once. The address is known when the read
  // answers, or once `limit` has passed: then `fallback` holds for this run, and the log says
  // so; an override that arrives later counts from the next start.
  static void beginLoading(std::shared_ptr<SecureStorage> storage, QString fallback,
                           std::chrono::milliseconds limit);
  // Whether the address is known: no read is under way.
  static bool isKnown();
  // The resolved address once it is known; at once when it already is.
  static QCoro::Task<QString> known();
  // Whether the address known is only the fallback because the read of the override failed
  // or ran out of time: a stored override may exist, so nothing secret should go to it.
  static bool overrideUnread();

  // For tests, which point the panel at their own service.
  static void setResolved(QString address);
  static void reset();
};

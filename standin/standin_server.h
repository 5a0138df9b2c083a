#pragma once

#include "standin_service.h"
#include "standin_state.h"
#include "test_hooks.h"

#include <QAbstractHttpServer>
#include <QPointer>
#include <QTcpSocket>

#include <memory>

struct StandinOptions {
  int accessLifetimeSeconds = 3600;
  bool demoData = true;
  bool accessLog = false; // one line per answer on stdout: verb, path, status
  // A request body over this many bytes is refused with 413 before it is read.
  qint64 bodyLimitBytes = 20 * 1024 * 1024;
  // How long the reading of a photographed supplier invoice takes.
  int invoiceReadingDelayMs = 1500;
  // What a password's key costs to derive. The tests, which start hundreds of stand-ins and
  // sign in to each, make it cheap; sign-in works the same at any cost.
  int passwordKeyRounds = AuthStore::defaultPasswordKeyRounds;
};

// The stand-in of the club management service, on 127.0.0.1 only. Answers are written to
// the socket by this class itself so that a delayed answer, or a dropped connection, never
// touches a request object that the HTTP layer has already released.
class StandinServer : public QAbstractHttpServer {
  Q_OBJECT

public:
  explicit StandinServer(const StandinOptions &options = {}, QObject *parent = nullptr);
  ~StandinServer() override;

  // 0 picks a free port. Returns the port listened on, or 0 when it could not listen.
  quint16 start(quint16 port = 0);
  quint16 port() const { return port_; }
  QString baseUrl() const; // "http://127.0.0.1:port", without "/api"
  StandinState &state() { return *state_; }
  // The paths served under "/api", as declared.
  const ServiceRouteTable &routes() const { return service_->routes(); }

protected:
  bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
  void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
  void answer(const QPointer<QTcpSocket> &socket, const StandinRequest &request,
              const HookAction &action);
  void write(QTcpSocket *socket, const StandinRequest &request, const StandinResponse &response);

  StandinOptions options_;
  std::unique_ptr<StandinState> state_;
  std::unique_ptr<StandinService> service_;
  TestHooks hooks_;
  quint16 port_ = 0;
};

#pragma once

#include <QByteArray>
#include <QTcpServer>

class QTcpSocket;

// Holds each new connection until the head of its request has arrived and hands it to the
// HTTP layer only when the declared body fits the cap. A larger body is answered 413 with a
// "detail" and the connection closed, before any of the body is read into memory; a body of
// unknown length (chunked), which could not be checked, is answered 411, a malformed length
// 400, and a body that would join others being read past the cap 503. The HTTP layer reads a whole
// request before anything sees it, so this is the one place where the cap can hold. Every
// answer closes its connection (see StandinServer::write), so every request is checked here.
class CappedTcpServer : public QTcpServer {
  Q_OBJECT

public:
  CappedTcpServer(qint64 bodyLimit, QObject *parent = nullptr);

protected:
  void incomingConnection(qintptr handle) override;

private:
  void inspect(QTcpSocket *socket);
  void refuse(QTcpSocket *socket, int status, const QByteArray &reason, const QString &detail);

  qint64 bodyLimit_;
  // What the connections handed on declared and have not yet been answered for.
  qint64 inFlight_ = 0;
};

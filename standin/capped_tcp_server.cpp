#include "capped_tcp_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTcpSocket>

#include <algorithm>

namespace {

// A request head longer than this is not one the panel sends.
constexpr qint64 headLimit = 64 * 1024;

} // namespace

CappedTcpServer::CappedTcpServer(qint64 bodyLimit, QObject *parent)
    : QTcpServer(parent), bodyLimit_(bodyLimit) {
}

void CappedTcpServer::incomingConnection(qintptr handle) {
  auto *socket = new QTcpSocket(this);
  if (!socket->setSocketDescriptor(handle)) {
    delete socket;
    return;
  }
  // Until the head is checked, no more than it is buffered: the sender waits for the rest.
  socket->setReadBufferSize(headLimit);
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] { inspect(socket); });
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void CappedTcpServer::inspect(QTcpSocket *socket) {
  const QByteArray head = socket->peek(headLimit);
  const qsizetype end = head.indexOf("\r\n\r\n");
  if (end < 0) {
    if (head.size() >= headLimit)
      refuse(socket, 431, "Request Header Fields Too Large",
             QStringLiteral("La cabecera del pedido es demasiado grande"));
    return;
  }
  qint64 length = 0;
  for (const QByteArray &line : head.left(end).split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0)
      continue;
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "content-length") {
      bool ok = false;
      length = value.toLongLong(&ok);
      // Only digits make a length: "-1", "12abc" or "1e3" are a malformed request, not a large
      // one.
      const bool digits = !value.isEmpty() && std::all_of(value.begin(), value.end(), [](char c) {
        return c >= '0' && c <= '9';
      });
      if (!ok || !digits) {
        refuse(socket, 400, "Bad Request",
               QStringLiteral("El largo declarado del cuerpo del pedido no es válido"));
        return;
      }
    } else if (name == "transfer-encoding" && value.toLower() != "identity") {
      refuse(socket, 411, "Length Required",
             QStringLiteral("El pedido debe indicar el largo de su cuerpo"));
      return;
    }
  }
  if (length > bodyLimit_) {
    refuse(socket, 413, "Payload Too Large",
           QStringLiteral("El cuerpo del pedido supera el máximo de %1 MB")
               .arg(bodyLimit_ / (1024 * 1024)));
    return;
  }
  // The HTTP layer holds a whole body, and copies of it, until its answer: several large bodies
  // at once would multiply that. Together they may declare no more than one body at the cap;
  // the sender of another tries again once the others were answered.
  if (length > 0 && inFlight_ + length > bodyLimit_) {
    refuse(socket, 503, "Service Unavailable",
           QStringLiteral("Hay otro envío grande en curso; probá de nuevo en unos segundos"));
    return;
  }
  disconnect(socket, nullptr, this, nullptr);
  inFlight_ += length;
  connect(socket, &QObject::destroyed, this, [this, length] { inFlight_ -= length; });
  socket->setReadBufferSize(0);
  addPendingConnection(socket);
  // What was peeked is still unread: tell the HTTP layer it is there.
  QMetaObject::invokeMethod(
      socket, [socket] { emit socket->readyRead(); }, Qt::QueuedConnection);
}

void CappedTcpServer::refuse(QTcpSocket *socket, int status, const QByteArray &reason,
                             const QString &detail) {
  disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
  const QByteArray body =
      QJsonDocument(QJsonObject{{QStringLiteral("detail"), detail}}).toJson(QJsonDocument::Compact);
  socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                "\r\nContent-Type: application/json\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  socket->disconnectFromHost();
}

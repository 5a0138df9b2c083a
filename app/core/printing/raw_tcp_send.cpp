#include "core/printing/raw_tcp_send.h"

#include "core/state/one_shot.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

// How one send ended: nothing for success, else the failure.
using Outcome = std::optional<PrinterSocketError>;

} // namespace

PrinterSocketError::PrinterSocketError(QAbstractSocket::SocketError error, const QString &text)
    : std::runtime_error(text.toStdString()), error_(error) {
}

QCoro::Task<> sendRawTcp(QString host, int port, QByteArray bytes, TcpSendLimits limits) {
  if (port < 1 || port > 65535) {
    throw PrinterSocketError(QAbstractSocket::UnsupportedSocketOperationError,
                             QStringLiteral("Puerto inválido: %1").arg(port));
  }
  QTcpSocket socket;
  QTimer deadline;
  deadline.setSingleShot(true);
  auto outcome = std::make_shared<OneShot<Outcome>>();
  const auto succeed = [outcome] { outcome->complete(std::nullopt); };
  const auto fail = [outcome](QAbstractSocket::SocketError error, const QString &text) {
    outcome->complete(PrinterSocketError(error, text));
  };

  QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] {
    deadline.start(limits.write);
    if (bytes.isEmpty()) {
      succeed();
    } else {
      socket.write(bytes);
    }
  });
  QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, [&] {
    if (socket.bytesToWrite() == 0) {
      succeed();
    }
  });
  QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { socket.readAll(); });
  QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket,
                   [&](QAbstractSocket::SocketError error) { fail(error, socket.errorString()); });
  QObject::connect(&deadline, &QTimer::timeout, &socket, [&] {
    fail(QAbstractSocket::SocketTimeoutError,
         socket.state() == QAbstractSocket::ConnectedState
             ? QStringLiteral("La impresora no tomó el ticket a tiempo")
             : QStringLiteral("La impresora no respondió a tiempo"));
  });

  deadline.start(limits.connect);
  socket.connectToHost(host, quint16(port));
  const Outcome result = co_await OneShot<Outcome>::wait(outcome);

  deadline.stop();
  socket.disconnect();
  if (result) {
    socket.abort();
    throw *result;
  }
  // Closing with unread data would reset the connection, and a reset throws away whatever the
  // system has not delivered yet: drop what the printer said first (a poll that does not wait).
  // A printer that never stops talking does not hold the close.
  for (int polls = 0; polls < 8 && socket.waitForReadyRead(0); ++polls) {
    socket.readAll();
  }
  socket.readAll();
  socket.disconnectFromHost();
}

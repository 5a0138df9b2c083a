#include "core/printing/raw_tcp_send.h"

#include "core/state/one_shot.h"

#include <QDebug>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// How one send ended: nothing for success, else the failure.
using Outcome = std::optional<PrinterSocketError>;

#ifdef Q_OS_UNIX
// The whole ticket is with the system: ends the panel's half of the connection and waits for
// the printer to end its own. `descriptor` is the panel's own copy of the socket, which it
// closes. The printer's close says it read everything; a reset says it threw the ticket away.
QCoro::Task<> awaitPrinterClose(int descriptor, qint64 written, std::chrono::milliseconds limit) {
  ::shutdown(descriptor, SHUT_WR);
  QSocketNotifier readable(qintptr(descriptor), QSocketNotifier::Read);
  QTimer deadline;
  deadline.setSingleShot(true);
  auto outcome = std::make_shared<OneShot<Outcome>>();
  QObject::connect(&readable, &QSocketNotifier::activated, &readable, [&] {
    char chunk[4096];
    const ssize_t got = ::recv(descriptor, chunk, sizeof chunk, 0);
    if (got == 0) {
      outcome->complete(std::nullopt);
    } else if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      outcome->complete(PrinterSocketError(
          QAbstractSocket::RemoteHostClosedError,
          QStringLiteral("La impresora cortó la conexión sin tomar el ticket (%1 bytes enviados)")
              .arg(written)));
    }
  });
  // Past the limit the printer keeps the connection open with the whole ticket in hand.
  QObject::connect(&deadline, &QTimer::timeout, &readable,
                   [&] { outcome->complete(std::nullopt); });
  deadline.start(limit);
  const Outcome result = co_await OneShot<Outcome>::wait(outcome);
  readable.setEnabled(false);
  ::close(descriptor);
  if (result) {
    qWarning().noquote() << "[Printer] ticket not delivered:" << result->text();
    throw *result;
  }
}
#endif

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
#ifdef Q_OS_UNIX
  // A copy of the socket of its own, so that the socket stays open once Qt lets go of it.
  if (const int own = ::dup(int(socket.socketDescriptor())); own >= 0) {
    socket.abort();
    co_await awaitPrinterClose(own, bytes.size(), limits.drain);
    co_return;
  }
#endif
  // Closing with unread data would reset the connection, and a reset throws away whatever the
  // system has not delivered yet: drop what the printer said first (a poll that does not wait).
  // A printer that never stops talking does not hold the close.
  for (int polls = 0; polls < 8 && socket.waitForReadyRead(0); ++polls) {
    socket.readAll();
  }
  socket.readAll();
  socket.disconnectFromHost();
}

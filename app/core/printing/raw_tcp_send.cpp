#include "core/printing/raw_tcp_send.h"

#include "core/state/one_shot.h"

#include <QDebug>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <optional>

#if defined(Q_OS_UNIX) || defined(Q_OS_WIN)
#include <QSocketNotifier>

#include <functional>
#endif
#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include "core/printing/printer_close_state.h"

#include <winsock2.h>
#endif

namespace {

// How one send ended: nothing for success, else the failure.
using Outcome = std::optional<PrinterSocketError>;

#if defined(Q_OS_UNIX) || defined(Q_OS_WIN)
PrinterSocketError thrownAway(qint64 written) {
  return PrinterSocketError(
      QAbstractSocket::RemoteHostClosedError,
      QStringLiteral("La impresora cortó la conexión sin tomar el ticket (%1 bytes enviados)")
          .arg(written));
}

// What a readable socket says of the printer's end: nothing yet, or how the send ended.
using EndReading = std::function<std::optional<Outcome>()>;

// The whole ticket is with the system and the panel's half of the connection is ended: waits
// for the printer to end its own on `descriptor`, the panel's own copy of the socket, which
// `close` closes. The printer's close says it read everything; a reset says it threw the
// ticket away.
QCoro::Task<> awaitPrinterClose(qintptr descriptor, EndReading read, std::function<void()> close,
                                std::chrono::milliseconds limit) {
  QSocketNotifier readable(descriptor, QSocketNotifier::Read);
  QTimer deadline;
  deadline.setSingleShot(true);
  auto outcome = std::make_shared<OneShot<Outcome>>();
  QObject::connect(&readable, &QSocketNotifier::activated, &readable, [&] {
    if (const std::optional<Outcome> ended = read()) {
      outcome->complete(*ended);
    }
  });
  // Past the limit the printer keeps the connection open with the whole ticket in hand.
  QObject::connect(&deadline, &QTimer::timeout, &readable,
                   [&] { outcome->complete(std::nullopt); });
  deadline.start(limit);
  const Outcome result = co_await OneShot<Outcome>::wait(outcome);
  readable.setEnabled(false);
  close();
  if (result) {
    qWarning().noquote() << "[Printer] ticket not delivered:" << result->text();
    throw *result;
  }
}
#endif

#ifdef Q_OS_UNIX
QCoro::Task<> awaitUnixPrinterClose(int descriptor, qint64 written,
                                    std::chrono::milliseconds limit) {
  ::shutdown(descriptor, SHUT_WR);
  const auto read = [descriptor, written]() -> std::optional<Outcome> {
    char chunk[4096];
    const ssize_t got = ::recv(descriptor, chunk, sizeof chunk, 0);
    if (got == 0) {
      return Outcome();
    }
    if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      return Outcome(thrownAway(written));
    }
    return std::nullopt;
  };
  const auto closeCopy = [descriptor] { ::close(descriptor); };
  co_await awaitPrinterClose(qintptr(descriptor), read, closeCopy, limit);
}
#endif

#ifdef Q_OS_WIN
// A copy of Qt's socket of the panel's own, which stays open once Qt lets go of it.
SOCKET ownCopy(qintptr native) {
  WSAPROTOCOL_INFOW protocol;
  if (WSADuplicateSocketW(SOCKET(native), GetCurrentProcessId(), &protocol) != 0) {
    return INVALID_SOCKET;
  }
  return WSASocketW(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &protocol, 0,
                    WSA_FLAG_OVERLAPPED);
}

QCoro::Task<> awaitWindowsPrinterClose(SOCKET own, qint64 written,
                                       std::chrono::milliseconds limit) {
  ::shutdown(own, SD_SEND);
  const auto read = [own, written]() -> std::optional<Outcome> {
    switch (printerCloseState(std::uintptr_t(own))) {
    case PrinterCloseState::reset:
      return Outcome(thrownAway(written));
    case PrinterCloseState::open: {
      // What the printer says is dropped, so that its words do not hold the wait.
      char chunk[4096];
      ::recv(own, chunk, sizeof chunk, 0);
      return std::nullopt;
    }
    case PrinterCloseState::closedInOrder:
    case PrinterCloseState::unknown:
      return Outcome();
    }
    return Outcome();
  };
  const auto closeCopy = [own] { ::closesocket(own); };
  co_await awaitPrinterClose(qintptr(own), read, closeCopy, limit);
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
    co_await awaitUnixPrinterClose(own, bytes.size(), limits.drain);
    co_return;
  }
#endif
#ifdef Q_OS_WIN
  // Only where the system tells how a connection ended (SIO_TCP_INFO, which wine does not
  // answer); elsewhere the ticket counts as printed once the system took it, as below.
  if (printerCloseState(std::uintptr_t(socket.socketDescriptor())) != PrinterCloseState::unknown) {
    if (const SOCKET own = ownCopy(socket.socketDescriptor()); own != INVALID_SOCKET) {
      socket.abort();
      co_await awaitWindowsPrinterClose(own, bytes.size(), limits.drain);
      co_return;
    }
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

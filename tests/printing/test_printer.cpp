/*
 * Plays the receiving end of print jobs on loopback and supplies ports that refuse or are free. An
 * accepted connection gets a shared record; read() puts a socket on it and fills the record as
 * bytes arrive, while a holding printer parks the descriptor until release(). A record counts as a
 * job once its sender disconnects. Reading depends on the event loop of the thread that owns the
 * printer.
 */
#include "test_printer.h"

#include <QTcpSocket>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <deque>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

TestPrinter::TestPrinter(Mode mode) : mode_(mode) {
}

TestPrinter::~TestPrinter() {
  // These descriptors never got a QTcpSocket, so nothing else would close them.
  for (const auto &[descriptor, connection] : held_) {
    ::close(int(descriptor));
  }
}

bool TestPrinter::listenOn(quint16 port) {
  return listen(QHostAddress::LocalHost, port);
}

void TestPrinter::release() {
  mode_ = Mode::reads;
  // held_ is emptied first, since the sockets now own the descriptors and the destructor must not
  // close them again.
  for (const auto &[descriptor, connection] : std::exchange(held_, {})) {
    read(descriptor, connection);
  }
}

QList<QByteArray> TestPrinter::jobs() const {
  QList<QByteArray> done;
  for (const auto &connection : connections_) {
    if (connection->closed) {
      done << connection->bytes;
    }
  }
  return done;
}

void TestPrinter::incomingConnection(qintptr descriptor) {
  auto connection = std::make_shared<Connection>();
  connections_.push_back(connection);
  if (mode_ == Mode::holds) {
    held_.append({descriptor, connection});
  } else {
    read(descriptor, connection);
  }
}

void TestPrinter::read(qintptr descriptor, std::shared_ptr<Connection> connection) {
  auto *socket = new QTcpSocket(this);
  socket->setSocketDescriptor(descriptor);
  // Copied when reading starts, so a later resetAfter() leaves this connection as it is.
  const std::optional<qsizetype> resetAfter = resetAfter_;
  const auto reset = [socket, connection] {
    // No lingering: the close sends a reset, and what the sender wrote is thrown away.
    const linger abortive{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive,
                 sizeof abortive);
    // Without this, abort() would emit disconnected and the record would be marked closed, turning
    // a reset into a job.
    socket->disconnect();
    socket->abort();
    socket->deleteLater();
  };
  if (resetAfter && *resetAfter == 0) {
    reset();
    return;
  }
  connect(socket, &QTcpSocket::readyRead, socket, [socket, connection, resetAfter, reset] {
    // With a limit of 100 and 60 bytes recorded, at most 40 more are read.
    connection->bytes += socket->read(resetAfter ? *resetAfter - connection->bytes.size()
                                                 : socket->bytesAvailable());
    if (resetAfter && connection->bytes.size() >= *resetAfter) {
      reset();
    }
  });
  connect(socket, &QTcpSocket::disconnected, socket, [socket, connection] {
    connection->closed = true;
    socket->deleteLater();
  });
  if (!greeting_.isEmpty()) {
    socket->write(greeting_);
  }
}

RefusingLoopbackPort::RefusingLoopbackPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Port 0 lets the system choose; getsockname() then writes the choice into address.
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
    qFatal("no loopback port could be held: %s", strerror(errno));
  }
  port_ = ntohs(address.sin_port);
}

RefusingLoopbackPort::~RefusingLoopbackPort() {
  release();
}

void RefusingLoopbackPort::release() {
  if (fd_ >= 0) {
    ::close(fd_);
    // Keeps the destructor from closing a number the system may have reused.
    fd_ = -1;
  }
}

quint16 refusingLoopbackPort() {
  // Held until the program ends: a test's printer may be retried after the test moved on.
  static std::deque<RefusingLoopbackPort> held;
  // A deque builds the element in place; a vector would need it to be movable.
  return held.emplace_back().port();
}

quint16 portFreeToListen() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

#include "test_printer.h"

#include <QTcpSocket>

#include <unistd.h>

TestPrinter::TestPrinter(Mode mode) : mode_(mode) {
}

TestPrinter::~TestPrinter() {
  for (const auto &[descriptor, connection] : held_) {
    ::close(int(descriptor));
  }
}

bool TestPrinter::listenOn(quint16 port) {
  return listen(QHostAddress::LocalHost, port);
}

void TestPrinter::release() {
  mode_ = Mode::reads;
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
  connect(socket, &QTcpSocket::readyRead, socket,
          [socket, connection] { connection->bytes += socket->readAll(); });
  connect(socket, &QTcpSocket::disconnected, socket, [socket, connection] {
    connection->closed = true;
    socket->deleteLater();
  });
  if (!greeting_.isEmpty()) {
    socket->write(greeting_);
  }
}

quint16 freeLoopbackPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

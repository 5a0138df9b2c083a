#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A ticket printer on loopback. Every connection is one job, recorded when the sender closes; a
// connection the printer reset is no job.
// A holding printer accepts connections and reads nothing until it is released, so that the
// sender's buffers fill up; a chatty one sends something the moment a connection comes.
class TestPrinter : public QTcpServer {
public:
  enum class Mode { reads, holds };

  explicit TestPrinter(Mode mode = Mode::reads);
  ~TestPrinter() override;

  bool listenOn(quint16 port = 0);
  void sendOnConnect(QByteArray bytes) { greeting_ = std::move(bytes); }
  // From now on every connection is reset (not closed) once `bytes` of it were read: the
  // printer took part of the job, or none, and threw the rest away.
  void resetAfter(qsizetype bytes) { resetAfter_ = bytes; }
  // Starts reading the held connections, and every later one.
  void release();

  // The bytes of every connection the sender closed, in the order they were opened.
  QList<QByteArray> jobs() const;
  int connectionCount() const { return int(connections_.size()); }

protected:
  void incomingConnection(qintptr descriptor) override;

private:
  struct Connection {
    QByteArray bytes;
    bool closed = false;
  };
  void read(qintptr descriptor, std::shared_ptr<Connection> connection);

  Mode mode_;
  QByteArray greeting_;
  std::optional<qsizetype> resetAfter_;
  std::vector<std::shared_ptr<Connection>> connections_;
  QList<std::pair<qintptr, std::shared_ptr<Connection>>> held_;
};

// A loopback port that refuses every connection while it is held. The socket is bound without
// listening and without SO_REUSEADDR, so neither another test's server nor an outgoing
// connection can take the port, as one could a port that was only free a moment ago.
class RefusingLoopbackPort {
public:
  RefusingLoopbackPort();
  ~RefusingLoopbackPort();
  RefusingLoopbackPort(const RefusingLoopbackPort &) = delete;
  RefusingLoopbackPort &operator=(const RefusingLoopbackPort &) = delete;

  quint16 port() const { return port_; }
  // Frees the port for this test to listen on next.
  void release();

private:
  int fd_ = -1;
  quint16 port_ = 0;
};

// The port of a RefusingLoopbackPort held until the program ends.
quint16 refusingLoopbackPort();

// A loopback port nothing listens on now, for a server this test starts on it.
quint16 portFreeToListen();

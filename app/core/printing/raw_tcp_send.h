#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <chrono>
#include <stdexcept>

// How long a network printer may take. Without limits a printer that never answers, or that
// accepts and stops reading, would hold the queue forever.
struct TcpSendLimits {
  std::chrono::milliseconds connect{5000};
  std::chrono::milliseconds write{10000};
  // How long, once the whole ticket is written, the printer has to end the connection in turn.
  // A printer that keeps it open past this had the ticket all the same.
  std::chrono::milliseconds drain{2000};
};

// A network send that failed: the socket's own error (refused, unreachable, a name that does
// not resolve) or one of the time-outs above, as QAbstractSocket::SocketTimeoutError.
class PrinterSocketError : public std::runtime_error {
public:
  PrinterSocketError(QAbstractSocket::SocketError error, const QString &text);

  QAbstractSocket::SocketError error() const { return error_; }
  QString text() const { return QString::fromUtf8(what()); }

private:
  QAbstractSocket::SocketError error_;
};

// Sends a finished stream to a printer over raw TCP: connects, writes all of it, waits until
// the system has taken it and closes the connection gracefully. Whatever the printer sends back
// is read and dropped (so that closing does not reset the connection and lose the end of the
// ticket); nothing waits for an answer. Where the system lets the panel end its half of the
// connection alone and tells how the printer ended its own (Unix; Windows through SIO_TCP_INFO,
// which wine does not answer), it then waits, within the drain limit, for the printer to end
// its own: a printer that resets the connection instead threw the ticket away, and the send
// fails with RemoteHostClosedError. Runs on the calling thread's event loop.
QCoro::Task<> sendRawTcp(QString host, int port, QByteArray bytes, TcpSendLimits limits = {});

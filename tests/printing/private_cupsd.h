#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A CUPS scheduler of the test's own: its configuration, spool, state and logs in a temporary
// folder and its port on loopback, so that nothing of the machine's printing is touched.
class PrivateCupsd {
public:
  // Starts it; on failure tells why.
  bool start(QString &why);
  ~PrivateCupsd();
  bool isRunning() const;
  QString server() const;
  QString output();
  QString errorLog() const;
  bool acceptsConnections() const;
  // A raw queue, as an administrator adds one: no driver, the bytes go to the device as they are.
  bool addRawQueue(const QString &name, const QString &deviceUri);

private:
  QTemporaryDir dir_;
  QProcess process_;
  quint16 port_ = 0;
};

#pragma once

#include "core/platform/printer_spooler.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>

class QThread;

// A spooler whose answers the test holds: while holding, each call waits on its worker thread
// until release(). Calls that come after letThrough() answer at once. Held calls keep the
// spooler alive on their threads: a test releases them before it ends.
class HeldSpooler : public PrinterSpooler {
public:
  explicit HeldSpooler(QStringList names = {});

  QStringList printerNames() override;
  void printRaw(const QString &printerName, const QByteArray &bytes) override;

  // Later calls answer at once; those already held stay held.
  void letThrough();
  // Ends every hold, now and later.
  void release();

  int heldCount() const;
  // The thread of the last call, from the thread that asked.
  QThread *lastCallThread() const;
  // The streams the spooler took, in the order their calls returned.
  QList<QByteArray> taken() const;

private:
  void wait(std::unique_lock<std::mutex> &lock);

  const QStringList names_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool holding_ = true;
  int generation_ = 0;
  int held_ = 0;
  QThread *lastCallThread_ = nullptr;
  QList<QByteArray> taken_;
};

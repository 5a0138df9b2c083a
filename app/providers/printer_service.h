#pragma once

#include "core/printing/print_queue_store.h"
#include "core/printing/raw_tcp_send.h"
#include "core/printing/ticket_templates.h"
#include "models/printer_records.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

class ProviderContainer;

// Prints the front desk's tickets without ever making a charge or a payment wait for the
// printer. Kitchen and payment tickets go into the selected club's queue in the preferences
// store and are sent from there one at a time, oldest first; a failed send keeps the job,
// says why in lastError and tries again once, 45 seconds later. Jobs survive a printer that is
// off and a restart of the panel; nothing is sent at start, only on the next flush.
//
// Lives for the whole run inside the provider container, whose selected club, club record and
// printer settings it reads. Everything runs on the UI thread.
class PrinterService : public QObject, public std::enable_shared_from_this<PrinterService> {
  Q_OBJECT
  Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)
  Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)

public:
  struct Options {
    std::chrono::milliseconds retryDelay{45000};
    TcpSendLimits tcpLimits{};
    QString webAddress = ticketWebAddress();
  };

  PrinterService(ProviderContainer &container, std::shared_ptr<QSettings> preferences,
                 Options options);
  PrinterService(ProviderContainer &container, std::shared_ptr<QSettings> preferences);
  ~PrinterService() override;

  // Each completes once its jobs are queued, before anything is sent; callers start them and
  // do not wait. Nothing is queued (or reported) without a club, without settings ready to
  // print, or with that ticket's switch off.
  QCoro::Task<> printComanda(QString tabLabel, QString itemName, int quantity,
                             std::optional<QString> note);
  // amountCents is this payment; balanceLeftCents what the tab still owes after it.
  QCoro::Task<> printCobro(QString method, qint64 amountCents, qint64 balanceLeftCents,
                           TicketTab tab);
  // Sends the test ticket at once with these settings, outside the queue; fails with the
  // transport's error and changes nothing else.
  QCoro::Task<> printTest(PrinterConfig config);

  // Sends the selected club's queue. One flush runs at a time: asking while one runs makes it
  // run once more at its end, however many times it was asked.
  QCoro::Task<> flush();
  // Reads the stored queue and publishes its length.
  int refreshPending();
  // Empties the selected club's queue, clears lastError and cancels the retry.
  void clearQueue();

  int pendingCount() const { return pendingCount_; }
  // What went wrong last, or "" when nothing did since the last ticket printed.
  QString lastError() const;
  bool isRetryPending() const { return retryTimer_.isActive(); }

  // Ends the service: cancels the retry; work under way stops at its next step.
  void dispose();

  // The raw TCP send to a network printer.
  static QCoro::Task<> sendRaw(QString host, int port, QByteArray bytes, TcpSendLimits limits = {});

signals:
  void pendingCountChanged(int count);
  void lastErrorChanged(const QString &text);
  // Each run of the flush, not each request for one.
  void flushStarted();
  void flushFinished();

private:
  // The settings when they are ready to print, else nothing.
  QCoro::Task<std::optional<PrinterConfig>> readyConfig();
  std::optional<QString> queueKey() const;
  QString clubName() const;
  QCoro::Task<> dispatch(const PrinterConfig &config, const QByteArray &bytes) const;
  QString describe(const PrinterConfig &config, std::exception_ptr failure) const;

  void enqueue(const QString &key, const QString &label, const QByteArray &bytes);
  void writeQueue(const QString &key, const QJsonArray &jobs);
  // Removes the queue's first job only when it is still the one given.
  void removeHead(const QString &key, const QJsonValue &head);
  QCoro::Task<> sendQueue();
  void startFlush();
  void scheduleRetry();

  void setFailure(const QString &text);
  void setNotice(const QString &text);
  void publishLastError(const QString &before);

  ProviderContainer *container_;
  PrintQueueStore store_;
  Options options_;
  int pendingCount_ = 0;
  // The last send's failure, cleared by the next ticket printed.
  QString failure_;
  // A ticket lost without printing (the queue's cap, a stored job that cannot be read). It is
  // not cleared by later tickets, only by clearing the queue, so that staff get to see it.
  QString notice_;
  bool flushing_ = false;
  bool flushAgain_ = false;
  bool disposed_ = false;
  QTimer retryTimer_;
};

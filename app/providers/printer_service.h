#pragma once

#include "core/printing/print_queue_store.h"
#include "core/printing/raw_tcp_send.h"
#include "core/printing/ticket_templates.h"
#include "core/printing/usb_printer_io.h"
#include "core/state/provider_subscription.h"
#include "core/ui/single_shot_timer.h"
#include "models/printer_records.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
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
// The printer settings are read again before each flush, so that a change made on another
// computer is used, and once more (waiting longer after each failure) when a read fails, so
// that one failed read does not turn printing off until a restart. A change of the settings
// seen here sends the waiting jobs with them.
//
// Lives for the whole run inside the provider container, whose selected club, club record and
// printer settings it reads. Everything runs on the UI thread.
class PrinterService : public QObject, public std::enable_shared_from_this<PrinterService> {
  Q_OBJECT
  Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)
  Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)
  Q_PROPERTY(int setAsideCount READ setAsideCount NOTIFY setAsideCountChanged)

public:
  struct Options {
    std::chrono::milliseconds retryDelay{45000};
    TcpSendLimits tcpLimits{};
    SpoolerLimits spoolerLimits{};
    // The wait before reading the settings again after a failed read; it doubles with each
    // further failure, up to the most.
    std::chrono::milliseconds settingsRetryDelay{5000};
    std::chrono::milliseconds settingsRetryMost{300000};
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
  // Empties the selected club's queue, clears lastError and the count of tickets set aside, and
  // cancels the retry.
  void clearQueue();

  int pendingCount() const { return pendingCount_; }
  // What went wrong last, or "" when nothing did since the last ticket printed.
  QString lastError() const;
  // How many tickets were lost without printing (the queue's cap, stored jobs that could not be
  // read) since the queue was last cleared; it stays after their notice has gone.
  int setAsideCount() const { return setAsideCount_; }
  bool isRetryPending() const { return retryTimer_.isActive(); }
  bool isSettingsReadPending() const { return settingsRetry_.isPending(); }

  // Ends the service: cancels the retry; work under way stops at its next step.
  void dispose();

  // The raw TCP send to a network printer.
  static QCoro::Task<> sendRaw(QString host, int port, QByteArray bytes, TcpSendLimits limits = {});

signals:
  void pendingCountChanged(int count);
  void lastErrorChanged(const QString &text);
  void setAsideCountChanged(int count);
  // Each run of the flush, not each request for one.
  void flushStarted();
  void flushFinished();

private:
  // The settings when they are ready to print, else nothing; `fresh` reads them again first.
  QCoro::Task<std::optional<PrinterConfig>> readyConfig(bool fresh);
  void watchSettings();
  void settingsRead(bool read);
  void settingsChanged(const std::optional<PrinterConfig> &config);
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
  void setAside(int count);
  void jobSent();
  void publishLastError(const QString &before);

  ProviderContainer *container_;
  PrintQueueStore store_;
  Options options_;
  int pendingCount_ = 0;
  // The last send's failure, cleared by the next ticket printed.
  QString failure_;
  // A ticket lost without printing (the queue's cap, a stored job that cannot be read). The
  // tickets sent in the flush that was running when it came do not clear it, so that staff get
  // to see it; a ticket sent in a later flush does.
  QString notice_;
  int noticeRun_ = 0;
  int flushRuns_ = 0;
  int setAsideCount_ = 0;
  bool flushing_ = false;
  bool flushAgain_ = false;
  bool disposed_ = false;
  QTimer retryTimer_;
  SingleShotTimer settingsRetry_;
  std::chrono::milliseconds settingsWait_{0};
  ProviderSubscription settingsSubscription_;
  // The settings last seen, to tell a change from a read again of the same ones.
  std::optional<QJsonObject> settingsSeen_;
};

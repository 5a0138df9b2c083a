/*
 * Queues rendered tickets per club in the settings store and sends them through a flush. A print
 * call waits for the settings, renders the ticket, enqueues it and starts a flush; the flush reads
 * the settings afresh and sends the first job until the queue is empty or a send fails, which arms
 * the retry timer. The print and flush coroutines hold a shared pointer to the service, so it must
 * be owned by a shared_ptr before one is started. dispose can run while they are suspended, so
 * disposed_ is checked before container_ is used again.
 */
#include "providers/printer_service.h"

#include "core/platform/clock.h"
#include "core/printing/usb_printer_io.h"
#include "core/state/provider_container.h"
#include "providers/club_providers.h"
#include "providers/printer_providers.h"
#include "providers/selected_club_provider.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace {

const QString emDash = QStringLiteral(" \u2014 ");

TicketPaper paperOf(const PrinterConfig &config) {
  return {.paperWidthMm = config.paperWidthMm, .kickDrawer = config.kickDrawer};
}

QString quotedLabel(const QString &label) {
  return label.isEmpty() ? QStringLiteral("sin nombre") : label;
}

} // namespace

PrinterService::PrinterService(ProviderContainer &container, std::shared_ptr<QSettings> preferences,
                               Options options)
    : container_(&container), store_(std::move(preferences)), options_(std::move(options)) {
  // Single shot: each failed send arms it again, so retries go on only while sends keep failing.
  retryTimer_.setSingleShot(true);
  retryTimer_.setInterval(options_.retryDelay);
  connect(&retryTimer_, &QTimer::timeout, this, &PrinterService::startFlush);
}

PrinterService::PrinterService(ProviderContainer &container, std::shared_ptr<QSettings> preferences)
    : PrinterService(container, std::move(preferences), Options()) {
}

PrinterService::~PrinterService() = default;

QCoro::Task<> PrinterService::printComanda(QString tabLabel, QString itemName, int quantity,
                                           std::optional<QString> note) {
  // Keeps the service alive while this coroutine is suspended, even if its container lets go of
  // it.
  auto self = shared_from_this();
  try {
    // The settings already held will do for queueing; the flush reads them afresh before it sends.
    const std::optional<PrinterConfig> config = co_await readyConfig(false);
    const std::optional<QString> key = queueKey();
    if (!config || !config->printOnCharge || !key) {
      co_return;
    }
    // Rendered now, so a job printed hours later still shows the time at which it was made.
    const QByteArray bytes =
        buildComandaTicket(paperOf(*config), tabLabel, Clock::now(), itemName, quantity, note);
    // Each copy is a job of its own: with 3 copies and a failure on the second, two jobs stay
    // queued and the first is not printed again.
    for (int copy = 0; copy < config->copies; ++copy) {
      enqueue(*key, QStringLiteral("Comanda") + emDash + tabLabel, bytes);
    }
    startFlush();
  } catch (const std::exception &failure) {
    qWarning().noquote() << "[Printer] kitchen ticket not queued:" << failure.what();
  }
}

QCoro::Task<> PrinterService::printCobro(QString method, qint64 amountCents,
                                         qint64 balanceLeftCents, TicketTab tab) {
  auto self = shared_from_this();
  try {
    const std::optional<PrinterConfig> config = co_await readyConfig(false);
    const std::optional<QString> key = queueKey();
    if (!config || !config->printOnSettle || !key) {
      co_return;
    }
    // The label is made before tab is moved into the ticket's data below.
    const QString label = QStringLiteral("Cobro") + emDash + tab.displayName;
    const QByteArray bytes =
        buildCobroTicket(paperOf(*config), {.paidAt = Clock::now(),
                                            .clubName = clubName(),
                                            .method = method,
                                            .amountCents = amountCents,
                                            .balanceLeftCents = balanceLeftCents,
                                            .tab = std::move(tab),
                                            .webAddress = options_.webAddress});
    enqueue(*key, label, bytes);
    startFlush();
  } catch (const std::exception &failure) {
    qWarning().noquote() << "[Printer] payment ticket not queued:" << failure.what();
  }
}

QCoro::Task<> PrinterService::printTest(PrinterConfig config) {
  auto self = shared_from_this();
  const QByteArray bytes = buildTestTicket(paperOf(config), clubName(), Clock::now());
  // config and bytes live in this coroutine's frame, so the references given to dispatch stay
  // valid until the send ends.
  co_await dispatch(config, bytes);
}

QCoro::Task<> PrinterService::flush() {
  auto self = shared_from_this();
  if (flushing_) {
    flushAgain_ = true;
    co_return;
  }
  flushing_ = true;
  ++flushRuns_;
  emit flushStarted();
  std::exception_ptr failure;
  try {
    co_await sendQueue();
  } catch (...) {
    // Held until the end, so that the running flag is lowered and flushFinished is emitted before
    // the caller sees the failure.
    failure = std::current_exception();
  }
  // Lowered before the follow-up run starts; otherwise that run would find the flag set and only
  // ask for another.
  flushing_ = false;
  // QCoro tasks start at once, so the follow-up's flushStarted comes before this run's
  // flushFinished.
  if (std::exchange(flushAgain_, false)) {
    startFlush();
  }
  emit flushFinished();
  if (failure) {
    std::rethrow_exception(failure);
  }
}

int PrinterService::refreshPending() {
  const std::optional<QString> key = queueKey();
  const int count = key ? int(store_.read(*key).size()) : 0;
  if (count != pendingCount_) {
    pendingCount_ = count;
    emit pendingCountChanged(count);
  }
  return count;
}

// A send under way is not stopped. When it succeeds, removeHead finds the queue empty and leaves
// it so, and the flush ends at its next round.
void PrinterService::clearQueue() {
  if (const std::optional<QString> key = queueKey()) {
    writeQueue(*key, {});
  }
  // Both texts are cleared under one snapshot, so lastErrorChanged is emitted once at most.
  const QString before = lastError();
  failure_.clear();
  notice_.clear();
  publishLastError(before);
  if (std::exchange(setAsideCount_, 0) != 0) {
    emit setAsideCountChanged(0);
  }
  retryTimer_.stop();
}

QString PrinterService::lastError() const {
  if (failure_.isEmpty() || notice_.isEmpty()) {
    // At least one of the two is empty here, so joining them gives the other, or "", without a
    // stray space.
    return failure_ + notice_;
  }
  return failure_ + u' ' + notice_;
}

void PrinterService::dispose() {
  // queueKey, readyConfig and clubName test this flag before they use container_, which is null
  // from here on.
  disposed_ = true;
  container_ = nullptr;
  retryTimer_.stop();
  settingsRetry_.cancel();
  settingsSubscription_.cancel();
}

QCoro::Task<> PrinterService::sendRaw(QString host, int port, QByteArray bytes,
                                      TcpSendLimits limits) {
  return sendRawTcp(std::move(host), port, std::move(bytes), limits);
}

QCoro::Task<std::optional<PrinterConfig>> PrinterService::readyConfig(bool fresh) {
  if (disposed_) {
    co_return std::nullopt;
  }
  watchSettings();
  // A read already under way is as fresh as a new one, and answers sooner.
  if (fresh && !container_->read(printerConfigProvider).isLoading()) {
    container_->invalidate(printerConfigProvider);
  }
  std::optional<PrinterConfig> config;
  try {
    config = co_await container_->future(printerConfigProvider);
  } catch (const std::exception &failure) {
    qDebug().noquote() << "[Printer] no settings:" << failure.what();
  }
  if (disposed_) {
    co_return std::nullopt;
  }
  // Reports whether the read worked, not whether printing is possible: settings that arrived but
  // are not ready to print need no further attempt.
  settingsRead(config.has_value());
  if (!config || !config->readyToPrint()) {
    co_return std::nullopt;
  }
  co_return config;
}

void PrinterService::watchSettings() {
  if (settingsSubscription_.isActive()) {
    return;
  }
  settingsSubscription_ = container_->listen(
      printerConfigProvider, [this](const AsyncValue<std::optional<PrinterConfig>> &state) {
        // A value that arrives while the provider is still loading is passed over; only a settled
        // one is compared.
        if (const std::optional<PrinterConfig> *config = state.valueOrNull();
            config && !state.isLoading()) {
          settingsChanged(*config);
        }
      });
}

void PrinterService::settingsRead(bool read) {
  // With a club selected the provider gives nothing only when the read failed.
  if (read || !queueKey()) {
    settingsWait_ = {};
    settingsRetry_.cancel();
    return;
  }
  // An attempt already pending keeps its time; otherwise several tickets failing together would
  // each double the wait.
  if (settingsRetry_.isPending()) {
    return;
  }
  // With the default options the waits are 5, 10, 20, 40, 80 and 160 seconds, then 300, because
  // 320 is over the limit.
  settingsWait_ = settingsWait_.count() == 0
                      ? options_.settingsRetryDelay
                      : std::min(settingsWait_ * 2, options_.settingsRetryMost);
  // The flush reads them again; with nothing queued that read is all it does.
  settingsRetry_.start(int(settingsWait_.count()), [this] { startFlush(); });
}

void PrinterService::settingsChanged(const std::optional<PrinterConfig> &config) {
  // A failed read leaves settingsSeen_ alone, so the same settings coming back after it do not
  // count as a change.
  if (!config) {
    return;
  }
  const QJsonObject seen = config->toJson();
  // The first settings seen are only remembered; later ones count as a change when their JSON
  // differs.
  const bool changed = settingsSeen_ && *settingsSeen_ != seen;
  settingsSeen_ = seen;
  if (changed && config->readyToPrint() && pendingCount_ > 0) {
    // Told while the container settles the provider: the flush reads it again later.
    QMetaObject::invokeMethod(this, &PrinterService::startFlush, Qt::QueuedConnection);
  }
}

std::optional<QString> PrinterService::queueKey() const {
  if (disposed_) {
    return std::nullopt;
  }
  const std::optional<QString> clubId = container_->read(selectedClubIdProvider);
  return clubId ? std::optional(PrintQueueStore::keyFor(*clubId)) : std::nullopt;
}

QString PrinterService::clubName() const {
  if (!disposed_) {
    // The ticket does not wait for the club's record: when none is at hand, the general name below
    // is printed.
    const AsyncValue<std::optional<ClubOut>> club = container_->read(clubDetailProvider);
    if (const std::optional<ClubOut> *record = club.valueOrNull(); record && *record) {
      return (*record)->name;
    }
  }
  return QStringLiteral("El club");
}

// Not a coroutine itself: it hands back the transport's task, so a failed send is thrown at the
// caller's co_await.
QCoro::Task<> PrinterService::dispatch(const PrinterConfig &config, const QByteArray &bytes) const {
  if (config.isUsb()) {
    return sendRawToUsbPrinter(config.printerName.value_or(QString()), bytes,
                               options_.spoolerLimits.send);
  }
  return sendRaw(config.host.value_or(QString()), config.port, bytes, options_.tcpLimits);
}

// For USB the text is the same whatever failed. For a network printer only a socket error gets the
// hint about power and network; other exceptions show their own text.
QString PrinterService::describe(const PrinterConfig &config, std::exception_ptr failure) const {
  if (config.isUsb()) {
    return QStringLiteral("No se pudo imprimir en \"") + config.printerName.value_or(QString()) +
           QStringLiteral("\". ¿Está prendida y conectada por USB a esta PC?");
  }
  try {
    std::rethrow_exception(failure);
  } catch (const PrinterSocketError &) {
    return QStringLiteral("No se llega a la impresora (") + config.host.value_or(QString()) + u':' +
           QString::number(config.port) + QStringLiteral("). ¿Está prendida y en la misma red?");
  } catch (const std::exception &other) {
    return QString::fromUtf8(other.what());
  } catch (...) {
    return QStringLiteral("Error desconocido");
  }
}

void PrinterService::enqueue(const QString &key, const QString &label, const QByteArray &bytes) {
  QJsonArray jobs = store_.read(key);
  jobs.append(makePrintJob(label, bytes, Clock::now()));
  QStringList dropped;
  // The cap is applied after the new job is appended, so the oldest jobs are the ones to go.
  while (jobs.size() > PrintQueueStore::maxJobs) {
    dropped << quotedLabel(printJobLabel(jobs.first()));
    jobs.removeFirst();
  }
  writeQueue(key, jobs);
  if (!dropped.isEmpty()) {
    setAside(int(dropped.size()));
    setNotice(QStringLiteral("La cola de impresión estaba llena (%1 tickets): se descartó el "
                             "más antiguo (%2).")
                  .arg(PrintQueueStore::maxJobs)
                  .arg(dropped.join(QStringLiteral(", "))));
  }
}

void PrinterService::writeQueue(const QString &key, const QJsonArray &jobs) {
  store_.write(key, jobs);
  // Another club's queue (its flush still running after a change of club) is not what the
  // count shows.
  if (key == queueKey() && jobs.size() != pendingCount_) {
    pendingCount_ = int(jobs.size());
    emit pendingCountChanged(pendingCount_);
  }
}

void PrinterService::removeHead(const QString &key, const QJsonValue &head) {
  // Read again, since tickets may have been appended while the head was being sent.
  QJsonArray jobs = store_.read(key);
  // The head may also have been dropped by the cap or cleared during the send; then nothing is
  // removed in its place.
  if (!jobs.isEmpty() && jobs.first() == head) {
    jobs.removeFirst();
    writeQueue(key, jobs);
  }
}

QCoro::Task<> PrinterService::sendQueue() {
  const std::optional<PrinterConfig> config = co_await readyConfig(true);
  // The queue and the printer belong together: a flush keeps to the club it started with.
  const std::optional<QString> key = queueKey();
  if (!config || !key) {
    co_return;
  }
  while (true) {
    // Read afresh each round, so tickets queued during a send go out in this same flush.
    const QJsonArray jobs = store_.read(*key);
    if (jobs.isEmpty()) {
      break;
    }
    const QJsonValue head = jobs.first();
    const std::optional<QByteArray> bytes = printJobBytes(head);
    if (!bytes) {
      // It could never print and would hold every ticket behind it.
      removeHead(*key, head);
      setAside(1);
      setNotice(QStringLiteral("Se descartó un ticket guardado que no se podía leer (%1).")
                    .arg(quotedLabel(printJobLabel(head))));
      continue;
    }
    try {
      co_await dispatch(*config, *bytes);
    } catch (...) {
      if (disposed_) {
        co_return;
      }
      const QString text = describe(*config, std::current_exception());
      qDebug().noquote() << "[Printer] send failed:" << text;
      // The failed job stays first and the flush ends, which keeps the order and spares a new
      // attempt for each ticket behind it.
      setFailure(text);
      scheduleRetry();
      co_return;
    }
    if (disposed_) {
      co_return;
    }
    // Removed only after the send has ended: if the panel closes in between, the ticket is still
    // stored and may print twice, but is not lost.
    removeHead(*key, head);
    setFailure(QString());
    jobSent();
  }
  // With the queue empty, a retry armed by an earlier failure has nothing left to send.
  retryTimer_.stop();
}

void PrinterService::startFlush() {
  if (disposed_) {
    return;
  }
  // The service is a parameter and not a capture: the closure is gone after this statement, while
  // parameters are kept in the coroutine's frame.
  [](std::shared_ptr<PrinterService> service) -> QCoro::Task<> {
    try {
      co_await service->flush();
    } catch (const std::exception &failure) {
      qWarning().noquote() << "[Printer] flush ended:" << failure.what();
    }
  }(shared_from_this());
}

void PrinterService::scheduleRetry() {
  if (!disposed_) {
    // Starting a QTimer that is already running restarts it, so the wait counts from the latest
    // failure.
    retryTimer_.start();
  }
}

void PrinterService::setFailure(const QString &text) {
  const QString before = lastError();
  failure_ = text;
  publishLastError(before);
}

void PrinterService::setNotice(const QString &text) {
  const QString before = lastError();
  notice_ = text;
  noticeRun_ = flushRuns_;
  publishLastError(before);
}

void PrinterService::setAside(int count) {
  setAsideCount_ += count;
  emit setAsideCountChanged(setAsideCount_);
}

void PrinterService::jobSent() {
  // A notice set during run 4 has noticeRun_ 4: tickets sent in run 4 leave it, and the first one
  // sent in run 5 clears it.
  if (!notice_.isEmpty() && flushRuns_ > noticeRun_) {
    setNotice(QString());
  }
}

// Callers take lastError() before they change either text and pass it here, so the signal is
// emitted only when the joined text differs.
void PrinterService::publishLastError(const QString &before) {
  const QString now = lastError();
  if (now != before) {
    emit lastErrorChanged(now);
  }
}

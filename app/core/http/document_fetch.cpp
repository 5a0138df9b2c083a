/*
 * Downloads a document into memory under limits on address, size and time. The address rule is
 * applied to the first URL and again to each redirect. Whatever breaks a limit while the transfer
 * runs aborts the reply, which ends the single wait, and flags set beforehand tell the causes
 * apart.
 */
#include "core/http/document_fetch.h"

#include <QCoroNetworkReply>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

bool isLoopbackHost(const QString &host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
    return true;
  }
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

} // namespace

bool isFetchableDocumentUrl(const QUrl &url) {
  // An address with a user name or password in it is refused whatever its scheme.
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
    return false;
  }
  const QString scheme = url.scheme().toLower();
  return scheme == u"https" || (scheme == u"http" && isLoopbackHost(url.host()));
}

QCoro::Task<QByteArray> fetchDocumentBytes(QUrl url, DocumentFetchLimits limits) {
  if (!isFetchableDocumentUrl(url)) {
    throw std::runtime_error("document address refused: " +
                             url.toDisplayString(QUrl::RemoveQuery).toStdString());
  }
  // A manager of its own: no cookies, no credentials and no headers of the session's client.
  auto manager = std::make_unique<QNetworkAccessManager>();
  QNetworkRequest request(url);
  // Under this policy Qt follows a redirect only after redirectAllowed is emitted, which the
  // handler below does for a permitted target.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setTransferTimeout(int(limits.timeout.count()));
  // Declared after the manager, so it is destroyed first; the manager is the reply's parent and
  // would otherwise delete it too.
  std::unique_ptr<QNetworkReply> reply(manager->get(request));
  QNetworkReply *running = reply.get();
  bool tooLarge = false;
  QObject::connect(running, &QNetworkReply::redirected, running, [running](const QUrl &target) {
    if (isFetchableDocumentUrl(target)) {
      emit running->redirectAllowed();
    } else {
      running->abort();
    }
  });
  const auto capped = [running, &tooLarge, limits](qint64 received, qint64 total) {
    // The total is -1 while the length is unknown, so then only the received count can trip this.
    // A declared length above the limit stops the transfer early.
    if (received > limits.maxBytes || total > limits.maxBytes) {
      tooLarge = true;
      running->abort();
    }
  };
  QObject::connect(running, &QNetworkReply::downloadProgress, running, capped);
  bool late = false;
  QTimer deadline;
  deadline.setSingleShot(true);
  if (limits.within) {
    QObject::connect(&deadline, &QTimer::timeout, running, [running, &late] {
      late = true;
      running->abort();
    });
    deadline.start(*limits.within);
  }
  co_await qCoro(running).waitForFinished();
  deadline.stop();
  // The flags are checked before the reply's error, because an abort would otherwise surface only
  // as a general "could not be fetched".
  if (late) {
    throw std::runtime_error("the document did not arrive in time");
  }
  if (tooLarge) {
    throw std::runtime_error("the document is larger than the limit");
  }
  const int status = running->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (running->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
    throw std::runtime_error("the document could not be fetched: " +
                             running->errorString().toStdString());
  }
  QByteArray bytes = running->readAll();
  // Holds the bytes actually read to the limit as well; exactly maxBytes is accepted.
  if (bytes.size() > limits.maxBytes) {
    throw std::runtime_error("the document is larger than the limit");
  }
  co_return bytes;
}

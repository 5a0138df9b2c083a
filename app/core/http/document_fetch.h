#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>

#include <chrono>

// Fetching a document (a receipt's PDF) from an address that the service answered. The address
// comes from outside, so it is held to what a document host can be: https anywhere, plain http
// only to this machine (a service run locally); never a file or any other scheme. The request is
// a plain one, with no token and no session header, so nothing of the session leaves for the
// document's host; redirects are held to the same rule.
struct DocumentFetchLimits {
  qint64 maxBytes = 10 * 1024 * 1024;
  std::chrono::milliseconds timeout{30000};
};

// Whether `url` may be fetched as a document.
bool isFetchableDocumentUrl(const QUrl &url);

// The document's bytes. Throws std::runtime_error when the address is refused, the answer is
// not a success, it is larger than the limit, or it does not arrive in time.
QCoro::Task<QByteArray> fetchDocumentBytes(QUrl url, DocumentFetchLimits limits = {});

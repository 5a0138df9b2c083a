#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>

#include <chrono>
#include <optional>

// Fetching a file (a receipt's PDF, a logo, a hall's photo) from an address that the service
// answered. The address
// comes from outside, so it is held to what a document host can be: https anywhere, plain http
// only to this machine (a service run locally); never a file or any other scheme. The request is
// a plain one, with no token and no session header, so nothing of the session leaves for the
// document's host; redirects are held to the same rule.
struct DocumentFetchLimits {
  qint64 maxBytes = 10 * 1024 * 1024;
  // How long the answer may stall between two pieces.
  std::chrono::milliseconds timeout{30000};
  // How long the whole answer may take, however steadily it flows; none: no bound but the stall.
  std::optional<std::chrono::milliseconds> within;
};

// Whether `url` may be fetched as a document.
bool isFetchableDocumentUrl(const QUrl &url);

// The document's bytes. Throws std::runtime_error when the address is refused, the answer is
// not a success, it is larger than the limit, or it does not arrive in time.
QCoro::Task<QByteArray> fetchDocumentBytes(QUrl url, DocumentFetchLimits limits = {});

#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>

// A failure whose text is written for the person, in Spanish (a picked file that is no
// picture): every wording below shows it as it is, before any fallback.
class ShownFailure : public std::runtime_error {
public:
  explicit ShownFailure(const QString &words) : std::runtime_error(words.toStdString()) {}
  QString words() const { return QString::fromUtf8(what()); }
};

// The short Spanish text that a screen shows for a failed action: the service's own
// explanation when its answer carries one (a page of markup is none), else a fixed text by
// status or by kind of failure, else `fallback`, else the failure's own text, which for a failed
// request or an unreadable answer is a Spanish text too (their technical text is for the log).
// A secret the panel sent and the answer echoed is masked by value. It never fails.
//
// A "detail" list whose first item is an object gives that object as compact JSON
// ({"loc":["body","name"],"msg":"Field required"}).
QString extractErrorMessage(const std::exception &failure,
                            const std::optional<QString> &fallback = std::nullopt);
// For failures caught with catch (...) or held by an async value.
QString extractErrorMessage(std::exception_ptr failure,
                            const std::optional<QString> &fallback = std::nullopt);

// The one way a failure reads for the person: a whole Spanish sentence, never labelled with
// "Error: ". The service's own explanation when it gave one in Spanish; in place of an answer
// that is not JSON (a gateway's page, a stack trace) or of a detail in the service's developer
// English ("Field required", "Internal Server Error"), a sentence by status or by kind of
// failure; else `fallback`; else a general sentence. Secrets are masked as above.
QString failureWords(std::exception_ptr failure,
                     const std::optional<QString> &fallback = std::nullopt);

// How a screen words a failure when it was written to read the service's "detail" alone rather
// than the general explanation above.
struct FailureWording {
  enum class Detail {
    // The general rules above.
    explanation,
    // The "detail" text as it came, also when empty; a failed request without one: the fallback.
    text,
    // The "detail" in any form, a list or an object as compact JSON, a number as its digits; a
    // failed request without one: the fallback.
    anyForm,
    // The "detail" text unless it is empty; else, for any failure, its own text without a
    // leading "Exception: ".
    nonEmptyText,
  };
  // What a failure that is no failed request says, under `text` and `anyForm`.
  enum class NotARequest {
    // Its own text, as the log gets it.
    ownText,
    // The fallback.
    fallback,
  };
  Detail detail = Detail::explanation;
  std::optional<QString> fallback{};
  NotARequest notARequest = NotARequest::ownText;
};

QString extractErrorMessage(std::exception_ptr failure, const FailureWording &wording);

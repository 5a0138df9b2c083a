#pragma once

#include <QString>

// Why the router shows its error page instead of a route's page.
struct RouterError {
  enum class Kind { notFound, tooManyRedirects };
  Kind kind = Kind::notFound;
  QString location;
};

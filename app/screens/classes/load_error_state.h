#pragma once

#include "widgets/async_content.h"

#include <exception>

// How the classes tabs say that their list did not load: a lost connection or a time-out has
// its own words, every other failure (an error status included) the general ones. The
// failure's own text is never shown; it went to the log.
AsyncContentFace loadErrorFace(std::exception_ptr error);

// Gives a tab's or a section's content those words.
void useLoadErrorWords(AsyncContent *content);

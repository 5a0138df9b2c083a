#pragma once

#include "core/state/async_value.h"

// Fills a form from a provider's data the first time the data is there, and never again, so
// that what the person edits survives later reloads:
//
//   fill_.apply(ref().watch(clubDetailProvider), [&](const ClubOut &club) { ... });
class FillOnce {
public:
  template <class T, class F> bool apply(const AsyncValue<T> &value, F &&fill) {
    if (done_ || !value.hasValue()) {
      return false;
    }
    done_ = true;
    fill(*value.valueOrNull());
    return true;
  }
  bool isDone() const { return done_; }
  // Fill again from the next data (after the form was discarded or saved).
  void reset() { done_ = false; }

private:
  bool done_ = false;
};

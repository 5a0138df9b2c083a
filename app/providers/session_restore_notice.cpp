/*
 * Begins with no notice; any text is written to the state later.
 */
#include "providers/session_restore_notice.h"

const StateProvider<std::optional<QString>> sessionRestoreNoticeProvider([](Ref &) {
  return std::optional<QString>();
});

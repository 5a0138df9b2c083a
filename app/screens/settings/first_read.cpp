/*
 * Keeps a read's error just while nothing has loaded, so once data has arrived the page stays on
 * it whatever later reads do.
 */
#include "screens/settings/first_read.h"

#include "widgets/async_content.h"

void FirstRead::failed(const QString &message) {
  if (!loaded_) {
    error_ = message;
  }
}

bool FirstRead::showFace(AsyncContent *content) const {
  if (!loaded_) {
    content->showFace(error_ ? AsyncContent::Phase::error : AsyncContent::Phase::loading,
                      error_.value_or(QString()));
    return false;
  }
  content->showFace(AsyncContent::Phase::data);
  return true;
}

#pragma once

#include "core/platform/link_launcher.h"

#include <QList>
#include <QUrl>

// A link launcher that records what it was asked to open and answers as scripted: the calls
// in turn from `script`, then every later one with `answer`.
class FakeLinkLauncher : public LinkLauncher {
public:
  enum class Answer { opened, refused, throws };

  QCoro::Task<bool> launch(QUrl url, Mode mode) override;

  QList<Answer> script;
  Answer answer = Answer::opened;
  QList<QUrl> urls;
  QList<Mode> modes;
};

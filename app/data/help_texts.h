#pragma once

#include <QList>
#include <QString>

#include <optional>

// One help text: what the help icon beside a rarely touched setting explains.
struct InfoCopy {
  QString title;
  // Line breaks are kept when shown.
  QString body;
  // A worked example, shown in a box.
  std::optional<QString> tip;
};

struct HelpText {
  QString key;
  InfoCopy copy;
};

// The built-in help texts, keyed by a dotted name ("booking.deposit").
const QList<HelpText> &helpTexts();

// The row of that exact key (case counts), or nothing.
std::optional<InfoCopy> helpTextFor(const QString &key);

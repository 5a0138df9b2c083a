/*
 * Builds a push button that holds a layout of labels in place of its own text. The caller receives
 * it without a parent and has to place it; the optional widgets become its children through the
 * layout.
 */
#include "screens/common/player_hit_row.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "models/player_records.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPushButton *playerHitRow(const PlayerSearchResult &player, const QString &objectName,
                          const std::function<void()> &onTap, QWidget *leading, QWidget *trailing) {
  auto *row = new QPushButton();
  row->setObjectName(objectName);
  row->setAccessibleName(player.displayName);
  row->setFlat(true);
  auto *line = new QHBoxLayout(row);
  line->setContentsMargins(theme::spacing::sm, theme::spacing::xs, theme::spacing::sm,
                           theme::spacing::xs);
  line->setSpacing(theme::spacing::sm);
  if (leading) {
    line->addWidget(leading);
  }
  auto *texts = new QVBoxLayout();
  texts->setSpacing(0);
  auto *name = new QLabel(player.displayName);
  // Plain text keeps markup in a name from being interpreted.
  name->setTextFormat(Qt::PlainText);
  setTextStyle(name, theme::TextStyle::labelLarge);
  texts->addWidget(name);
  if (player.email) {
    auto *email = new QLabel(*player.email);
    email->setTextFormat(Qt::PlainText);
    setTextStyle(email, theme::TextStyle::bodySmall);
    setMuted(email);
    texts->addWidget(email);
  }
  line->addLayout(texts, 1);
  if (trailing) {
    line->addWidget(trailing);
  }
  // A press on a text reaches the row, so the whole row is the tap target.
  for (QLabel *label : row->findChildren<QLabel *>()) {
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // QPushButton works out its size hint from its own text and icon, not from a layout inside it,
  // so the height has to come from the layout.
  row->setMinimumHeight(line->sizeHint().height());
  // The callback is copied, as the reference may not outlast this call; it must not be empty, or a
  // click would throw.
  QObject::connect(row, &QPushButton::clicked, row, [onTap] { onTap(); });
  return row;
}

#pragma once

#include <QString>

#include <functional>

class QPushButton;
class QWidget;
struct PlayerSearchResult;

// A flat row for a player a search found: the name over the email when there is one, between
// an optional leading and trailing widget. The whole row is the tap target.
QPushButton *playerHitRow(const PlayerSearchResult &player, const QString &objectName,
                          const std::function<void()> &onTap, QWidget *leading = nullptr,
                          QWidget *trailing = nullptr);

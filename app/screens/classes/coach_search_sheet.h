#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class PlayersRepository;
class QWidget;

// The sheet that finds the user to add as a coach: the chosen user's id, or nothing when it is
// dismissed.
QCoro::Task<std::optional<QString>> pickCoachUser(QWidget *anchor,
                                                  std::shared_ptr<PlayersRepository> repository);

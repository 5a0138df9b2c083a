#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class AuthController;
class ProviderContainer;

// Runs a sign-in or a registration on the session and gives the text that the form shows when
// it failed: the session's error, or the failure's own text. Nothing means the session now
// holds the club and the redirect rules will move the page on.
QCoro::Task<std::optional<QString>>
submitToSession(ProviderContainer &container,
                std::function<QCoro::Task<>(AuthController &)> action);

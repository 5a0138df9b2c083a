#pragma once

namespace winhost {

// Gives the process a console of its own and points the standard output and error at it.
void attachDebugConsole();

} // namespace winhost

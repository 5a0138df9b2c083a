#pragma once

#include <functional>
#include <string_view>

namespace winhost {

// One debug line of the host, with its bracketed area ("[Host] ..."). Written to the standard
// output at once, so that a console or a pipe sees it before the next message is handled.
void hostLog(std::string_view line);

// Where the lines go instead (a test collects them); an empty sink restores the standard output.
void setHostLogSink(std::function<void(std::string_view)> sink);

} // namespace winhost

#pragma once

#include <string>
#include <vector>

namespace winhost {

// The program's arguments without its name, in UTF-8; none when the command line cannot be
// split.
std::vector<std::string> commandLineArgumentsUtf8();

} // namespace winhost

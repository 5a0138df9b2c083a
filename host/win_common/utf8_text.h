#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace winhost {

// UTF-8 form of a UTF-16 text. A text that is not valid UTF-16 (a surrogate without its
// partner) gives an empty text rather than a guess at what was meant.
std::string utf16ToUtf8(std::u16string_view text);

// The arguments that the engine receives: everything after the program name, each in UTF-8,
// in order. An argument that cannot be converted keeps its place as an empty text.
std::vector<std::string> argumentsAfterProgramName(const std::vector<std::u16string> &commandLine);

} // namespace winhost

/*
 * Converts UTF-16 to UTF-8 strictly: a single unpaired surrogate makes the whole result empty
 * instead of partly converted. Command-line arguments go through the same conversion, so a
 * malformed one stays in the list as an empty string and the others keep their positions.
 */
#include "win_common/utf8_text.h"

#include <cstdint>

namespace winhost {

namespace {

bool isHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendCodePoint(std::string &out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    // The euro sign, 0x20AC, gives 0xE2, 0x82, 0xAC: its top 4 bits, then 6 and 6.
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

} // namespace

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (isLowSurrogate(unit)) {
      return {};
    }
    if (!isHighSurrogate(unit)) {
      appendCodePoint(out, unit);
      continue;
    }
    if (i + 1 == text.size() || !isLowSurrogate(text[i + 1])) {
      return {};
    }
    // Steps over the low half, which the next turn would otherwise reject as unpaired.
    const char16_t low = text[++i];
    // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    appendCodePoint(out, 0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) +
                             (static_cast<std::uint32_t>(low) - 0xDC00));
  }
  return out;
}

std::vector<std::string> argumentsAfterProgramName(const std::vector<std::u16string> &commandLine) {
  std::vector<std::string> arguments;
  // Starts after the program name; an empty command line gives an empty list.
  for (std::size_t i = 1; i < commandLine.size(); ++i) {
    arguments.push_back(utf16ToUtf8(commandLine[i]));
  }
  return arguments;
}

} // namespace winhost

/*
 * Lets Windows split the command line, copies each argument as UTF-16 before the system's block is
 * freed, and leaves dropping the name and converting to argumentsAfterProgramName.
 */
#include "command_line.h"

#include "win_common/utf8_text.h"
#include "windows_api.h"

#include <cwchar>

namespace winhost {

std::vector<std::string> commandLineArgumentsUtf8() {
  int count = 0;
  LPWSTR *split = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!split) {
    return {};
  }
  std::vector<std::u16string> commandLine;
  for (int i = 0; i < count; ++i) {
    commandLine.emplace_back(split[i], split[i] + std::wcslen(split[i]));
  }
  LocalFree(split);
  return argumentsAfterProgramName(commandLine);
}

} // namespace winhost

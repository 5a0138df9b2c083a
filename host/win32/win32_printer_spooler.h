#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// The ticket printers that Windows' spooler knows: a ticket goes to one as a single RAW
// document of one page, so that the driver passes the printer's own commands on untouched.
namespace winhost {

// A send that failed, with its message for the user in UTF-8.
class SpoolerSendError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Returns once the spooler has taken the whole stream; throws SpoolerSendError otherwise, and
// the spooler is then left with no document half sent. It blocks: callers run it off the
// window's thread.
void sendRawToSpooler(const std::wstring &printerName, std::string_view bytes);

} // namespace winhost

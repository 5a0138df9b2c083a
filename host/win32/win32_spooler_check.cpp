// Sends a ticket through Windows' spooler as the panel does and checks what the sender says
// when it cannot; scripts/win32-check then compares what reached the printer with the ticket.
// Arguments: the printer's name and the file with the ticket's bytes.

#include "check_report.h"
#include "win32_printer_spooler.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The sender's message, or "" when it sent.
std::string sendMessage(const std::wstring &printer, const std::string &bytes) {
  try {
    winhost::sendRawToSpooler(printer, bytes);
    return {};
  } catch (const winhost::SpoolerSendError &failure) {
    return failure.what();
  }
}

bool startsWith(const std::string &text, const std::string &start) {
  return text.compare(0, start.size(), start) == 0;
}

bool endsWith(const std::string &text, const std::string &end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

int wmain(int argc, wchar_t **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: win32_spooler_check <printer> <ticket file>\n");
    return 2;
  }
  std::ifstream file(argv[2], std::ios::binary);
  const std::string ticket((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  check(file.good() || file.eof(), "the ticket file is read");
  check(!ticket.empty(), "the ticket is not empty");

  const std::string sent = sendMessage(argv[1], ticket);
  check(sent.empty(), "the spooler takes the ticket" + (sent.empty() ? "" : ": " + sent));

  const std::string unknown = sendMessage(L"no-existe", ticket);
  check(startsWith(unknown, "No se pudo abrir la impresora \"no-existe\" (Windows error ") &&
            endsWith(unknown, ")."),
        "an unknown printer fails to open with the Windows error: " + unknown);
  return checkFailures() == 0 ? 0 : 1;
}

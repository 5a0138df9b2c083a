// Ends a connection on loopback the two ways a ticket printer does, in order after reading the
// ticket and by a reset, and checks what the panel's Winsock reading of it says. Where the
// system cannot tell (wine answers SIO_TCP_INFO with WSAEOPNOTSUPP) both read as unknown, and
// the panel counts the ticket as printed once the system took it.

#include "check_report.h"
#include "core/printing/printer_close_state.h"

#include <cstdio>
#include <string>
#include <winsock2.h>

namespace {

const char ticket[] = "\x1b@Ticket de prueba\n\x1dV\x00";

// A connected pair on loopback: the panel's end and the printer's.
struct Pair {
  SOCKET panel = INVALID_SOCKET;
  SOCKET printer = INVALID_SOCKET;
};

Pair connectedPair() {
  Pair pair;
  const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int length = sizeof address;
  if (listener == INVALID_SOCKET ||
      bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
      listen(listener, 1) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
    return pair;
  }
  pair.panel = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (connect(pair.panel, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
    pair.printer = accept(listener, nullptr, nullptr);
  }
  closesocket(listener);
  return pair;
}

// The printer takes the whole ticket, then ends its half in order or resets the connection.
PrinterCloseState printed(bool reset) {
  const Pair pair = connectedPair();
  if (pair.panel == INVALID_SOCKET || pair.printer == INVALID_SOCKET) {
    return PrinterCloseState::open;
  }
  send(pair.panel, ticket, int(sizeof ticket - 1), 0);
  shutdown(pair.panel, SD_SEND);
  char chunk[256];
  int taken = 0;
  for (int got = 0; (got = recv(pair.printer, chunk, sizeof chunk, 0)) > 0;) {
    taken += got;
  }
  if (reset) {
    const linger abrupt{1, 0};
    setsockopt(pair.printer, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char *>(&abrupt),
               sizeof abrupt);
  }
  closesocket(pair.printer);
  // The end reaches the panel's side over loopback within a few turns; a bounded wait.
  PrinterCloseState state = PrinterCloseState::open;
  for (int turns = 0; turns < 200 && state == PrinterCloseState::open; ++turns) {
    state = printerCloseState(static_cast<std::uintptr_t>(pair.panel));
    if (state == PrinterCloseState::open) {
      Sleep(10);
    }
  }
  if (state == PrinterCloseState::unknown) {
    std::printf("[printer close] SIO_TCP_INFO answered Winsock error %d\n", WSAGetLastError());
  }
  closesocket(pair.panel);
  check(taken == int(sizeof ticket - 1), "the printer read the whole ticket");
  return state;
}

const char *named(PrinterCloseState state) {
  switch (state) {
  case PrinterCloseState::open:
    return "open";
  case PrinterCloseState::closedInOrder:
    return "closed in order";
  case PrinterCloseState::reset:
    return "reset";
  case PrinterCloseState::unknown:
    return "unknown";
  }
  return "?";
}

} // namespace

int wmain() {
  WSADATA data;
  check(WSAStartup(MAKEWORD(2, 2), &data) == 0, "Winsock starts");
  const PrinterCloseState inOrder = printed(false);
  const PrinterCloseState reset = printed(true);
  std::printf("[printer close] in order: %s; reset: %s\n", named(inOrder), named(reset));
  const bool known = inOrder != PrinterCloseState::unknown;
  check(known == (reset != PrinterCloseState::unknown), "the system tells both ends or neither");
  if (known) {
    check(inOrder == PrinterCloseState::closedInOrder, "an orderly close reads as printed");
    check(reset == PrinterCloseState::reset, "a reset after the ticket reads as thrown away");
  } else {
    std::printf("[printer close] SIO_TCP_INFO is not answered here: a ticket the system took "
                "counts as printed, as before\n");
  }
  WSACleanup();
  return checkFailures() == 0 ? 0 : 1;
}

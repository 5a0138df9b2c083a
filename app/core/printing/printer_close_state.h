#pragma once

#include <cstdint>

// How a printer's connection stands once the panel has written the whole ticket and ended its
// own half of it. Kept free of Qt: the Windows host's check program builds it as it is.
enum class PrinterCloseState {
  // The printer has not ended its half yet.
  open,
  // The printer ended its half in order: it read everything.
  closedInOrder,
  // The printer reset the connection: it threw the ticket away.
  reset,
  // The system cannot tell (wine answers WSAEOPNOTSUPP, as Windows before 10 1703 does): the
  // ticket counts as printed once the system took it, as where nothing can tell.
  unknown,
};

#ifdef _WIN32
// What Winsock knows of the connection of `socket` (a SOCKET), read through SIO_TCP_INFO; on a
// connection that has ended, a read of the socket tells a reset from an orderly close.
PrinterCloseState printerCloseState(std::uintptr_t socket);
#endif

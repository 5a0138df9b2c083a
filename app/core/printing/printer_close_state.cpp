#include "core/printing/printer_close_state.h"

#ifdef _WIN32
#include <winsock2.h>

namespace {

// SIO_TCP_INFO and its answer in version 0, declared from Winsock's documentation: mingw-w64's
// headers carry neither.
constexpr DWORD sioTcpInfo = IOC_INOUT | IOC_VENDOR | 39;

struct TcpInfoVersion0 {
  int state;
  ULONG mss;
  ULONG64 connectionTimeMs;
  BOOLEAN timestampsEnabled;
  ULONG rttUs;
  ULONG minRttUs;
  ULONG bytesInFlight;
  ULONG cwnd;
  ULONG sndWnd;
  ULONG rcvWnd;
  ULONG rcvBuf;
  ULONG64 bytesOut;
  ULONG64 bytesIn;
  ULONG bytesReordered;
  ULONG bytesRetrans;
  ULONG fastRetrans;
  ULONG dupAcksIn;
  ULONG timeoutEpisodes;
  UCHAR synRetrans;
};

// The connection states of the answer, in the documented order.
enum TcpState : int {
  closed,
  listening,
  synSent,
  synReceived,
  established,
  finWait1,
  finWait2,
  closeWait,
  closing,
  lastAck,
  timeWait,
};

// An ended connection: a reset leaves its error on the socket, an orderly close an end of data.
PrinterCloseState howItEnded(SOCKET socket) {
  char byte = 0;
  if (recv(socket, &byte, 1, 0) != SOCKET_ERROR) {
    return PrinterCloseState::closedInOrder;
  }
  const int error = WSAGetLastError();
  return error == WSAECONNRESET || error == WSAECONNABORTED ? PrinterCloseState::reset
                                                            : PrinterCloseState::closedInOrder;
}

} // namespace

PrinterCloseState printerCloseState(std::uintptr_t handle) {
  const auto socket = static_cast<SOCKET>(handle);
  DWORD version = 0;
  TcpInfoVersion0 info{};
  DWORD answered = 0;
  if (WSAIoctl(socket, sioTcpInfo, &version, sizeof version, &info, sizeof info, &answered, nullptr,
               nullptr) != 0 ||
      answered < sizeof info.state) {
    return PrinterCloseState::unknown;
  }
  switch (info.state) {
  case closing:
  case timeWait:
  case closeWait:
  case lastAck:
    // The printer's end of data came, before or after the panel's.
    return PrinterCloseState::closedInOrder;
  case closed:
    return howItEnded(socket);
  default:
    return PrinterCloseState::open;
  }
}
#endif

#include "win32_printer_spooler.h"

#include "print_spooler_api.h"
#include "win_common/utf8_text.h"

namespace winhost {

namespace {

// Every ticket goes out under the same document name, whatever it holds.
wchar_t documentName[] = L"Comanda";
wchar_t rawDatatype[] = L"RAW";

[[noreturn]] void fail(const std::string &step, DWORD error) {
  throw SpoolerSendError(step + " (Windows error " + std::to_string(error) + ").");
}

// The error is read before anything else runs, since most calls may replace it.
[[noreturn]] void fail(const char *step) {
  const DWORD error = GetLastError();
  fail(std::string(step), error);
}

// Closes the printer however the send ends; until the document is ended, an early end takes
// the document back so that nothing half sent is printed.
class OpenPrinter {
public:
  explicit OpenPrinter(HANDLE handle) : handle_(handle) {}
  ~OpenPrinter() {
    if (documentOpen_) {
      AbortPrinter(handle_);
    }
    ClosePrinter(handle_);
  }
  OpenPrinter(const OpenPrinter &) = delete;
  OpenPrinter &operator=(const OpenPrinter &) = delete;

  HANDLE handle() const { return handle_; }
  void setDocumentOpen(bool open) { documentOpen_ = open; }

private:
  HANDLE handle_;
  bool documentOpen_ = false;
};

} // namespace

void sendRawToSpooler(const std::wstring &printerName, std::string_view bytes) {
  std::wstring name = printerName;
  HANDLE handle = nullptr;
  if (!OpenPrinterW(name.data(), &handle, nullptr)) {
    const DWORD error = GetLastError();
    const std::u16string_view utf16(reinterpret_cast<const char16_t *>(printerName.data()),
                                    printerName.size());
    fail("No se pudo abrir la impresora \"" + utf16ToUtf8(utf16) + "\"", error);
  }
  OpenPrinter printer(handle);

  SpoolerDocInfo1 document{documentName, nullptr, rawDatatype};
  if (StartDocPrinterW(handle, 1, reinterpret_cast<LPBYTE>(&document)) == 0) {
    fail("No se pudo iniciar la impresión");
  }
  printer.setDocumentOpen(true);
  if (!StartPagePrinter(handle)) {
    fail("No se pudo iniciar la página");
  }
  DWORD written = 0;
  if (!WritePrinter(handle, const_cast<char *>(bytes.data()), DWORD(bytes.size()), &written)) {
    fail("No se pudo enviar el ticket");
  }
  if (written != bytes.size()) {
    throw SpoolerSendError("El ticket se envió incompleto (" + std::to_string(written) +
                           " bytes).");
  }
  if (!EndPagePrinter(handle) || !EndDocPrinter(handle)) {
    fail("No se pudo enviar el ticket");
  }
  printer.setDocumentOpen(false);
}

} // namespace winhost

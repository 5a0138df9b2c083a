#pragma once

// The few calls of the Windows print spooler (winspool.drv) that send a raw job, declared here
// from their documented signatures: the lean windows.h leaves the spooler out.

#include "windows_api.h"

extern "C" {

// DOC_INFO_1W: the document's name, no output file, and the datatype the spooler hands on.
struct SpoolerDocInfo1 {
  LPWSTR pDocName;
  LPWSTR pOutputFile;
  LPWSTR pDatatype;
};

// The defaults are not used: the printer opens with its own.
WINBOOL WINAPI OpenPrinterW(LPWSTR pPrinterName, LPHANDLE phPrinter, LPVOID pDefault);
DWORD WINAPI StartDocPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pDocInfo);
WINBOOL WINAPI StartPagePrinter(HANDLE hPrinter);
WINBOOL WINAPI WritePrinter(HANDLE hPrinter, LPVOID pBuf, DWORD cbBuf, LPDWORD pcWritten);
WINBOOL WINAPI EndPagePrinter(HANDLE hPrinter);
WINBOOL WINAPI EndDocPrinter(HANDLE hPrinter);
WINBOOL WINAPI AbortPrinter(HANDLE hPrinter);
WINBOOL WINAPI ClosePrinter(HANDLE hPrinter);
}

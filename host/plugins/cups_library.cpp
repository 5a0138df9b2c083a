/*
 * Opens libcups at run time and fills one table of function pointers from it, which callers then
 * use in place of linked functions. cupsLibrary() runs open() on its first call and keeps the
 * answer, so later calls cost only a pointer read. The table is handed out whole or not at all:
 * callers test one pointer for null and need not check its fields.
 */
#include "plugins/cups_library.h"

#include <dlfcn.h>

namespace {

// The target type is deduced from the field passed in, so the cast follows the declaration in the
// CUPS header; a symbol that is not found leaves the field null.
template <typename Function> bool resolve(void *handle, const char *name, Function &function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

const CupsLibrary *open() {
  // Never closed: a call on another thread may still be inside it when the panel ends.
  void *handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    return nullptr;
  }
  // Static storage keeps the table's address valid after open() returns.
  static CupsLibrary library;
  CupsLibrary &l = library;
  // The chain stops at the first missing symbol and leaves the later fields null. A function added
  // to CupsLibrary needs its own link here, or its field stays null in a table reported as
  // complete.
  const bool complete =
      resolve(handle, "cupsServer", l.server) && resolve(handle, "ippPort", l.port) &&
      resolve(handle, "cupsEncryption", l.encryption) &&
      resolve(handle, "httpConnect2", l.connect) && resolve(handle, "httpClose", l.close) &&
      resolve(handle, "cupsLastErrorString", l.lastErrorString) &&
      resolve(handle, "ippNewRequest", l.newRequest) &&
      resolve(handle, "ippAddString", l.addString) &&
      resolve(handle, "cupsDoRequest", l.doRequest) &&
      resolve(handle, "ippDelete", l.deleteMessage) &&
      resolve(handle, "ippGetStatusCode", l.statusCode) &&
      resolve(handle, "ippFirstAttribute", l.firstAttribute) &&
      resolve(handle, "ippNextAttribute", l.nextAttribute) &&
      resolve(handle, "ippGetName", l.attributeName) &&
      resolve(handle, "ippGetValueTag", l.valueTag) &&
      resolve(handle, "ippGetString", l.attributeString) &&
      resolve(handle, "cupsGetNamedDest", l.namedDest) &&
      resolve(handle, "cupsFreeDests", l.freeDests) &&
      resolve(handle, "cupsCreateJob", l.createJob) &&
      resolve(handle, "cupsCancelJob2", l.cancelJob) &&
      resolve(handle, "cupsStartDocument", l.startDocument) &&
      resolve(handle, "cupsWriteRequestData", l.writeRequestData) &&
      resolve(handle, "cupsFinishDocument", l.finishDocument);
  return complete ? &library : nullptr;
}

} // namespace

const CupsLibrary *cupsLibrary() {
  // A static's first initialisation is safe from several threads at once.
  static const CupsLibrary *const library = open();
  // A null result is kept as well: installing libcups while the process runs has no effect until
  // it is restarted.
  return library;
}

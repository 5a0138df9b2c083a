#pragma once

#include <cups/cups.h>

// libcups, opened the first time a printer is listed or a ticket is sent rather than when the
// panel starts: it brings gnutls, Kerberos and Avahi with it, and most starts print nothing.
// Only its types come from the header; every call goes through the functions resolved here.
struct CupsLibrary {
  decltype(&::cupsServer) server;
  decltype(&::ippPort) port;
  decltype(&::cupsEncryption) encryption;
  decltype(&::httpConnect2) connect;
  decltype(&::httpClose) close;
  decltype(&::cupsLastErrorString) lastErrorString;
  decltype(&::ippNewRequest) newRequest;
  decltype(&::ippAddString) addString;
  decltype(&::cupsDoRequest) doRequest;
  decltype(&::ippDelete) deleteMessage;
  decltype(&::ippGetStatusCode) statusCode;
  decltype(&::ippFirstAttribute) firstAttribute;
  decltype(&::ippNextAttribute) nextAttribute;
  decltype(&::ippGetName) attributeName;
  decltype(&::ippGetValueTag) valueTag;
  decltype(&::ippGetString) attributeString;
  decltype(&::cupsGetNamedDest) namedDest;
  decltype(&::cupsFreeDests) freeDests;
  decltype(&::cupsCreateJob) createJob;
  decltype(&::cupsCancelJob2) cancelJob;
  decltype(&::cupsStartDocument) startDocument;
  decltype(&::cupsWriteRequestData) writeRequestData;
  decltype(&::cupsFinishDocument) finishDocument;
};

// The library, opened once for the whole process and from any thread; null when it is not
// installed or lacks one of the functions.
const CupsLibrary *cupsLibrary();

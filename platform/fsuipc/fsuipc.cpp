// The process-wide link of fsuipc.h: one Link, whichever variant opened it.
#include "platform/fsuipc/fsuipc.h"

#include "platform/fsuipc/link.h"
#include "platform/fsuipc/linkkey.h"

namespace fsuipc {

namespace {

// A function-local static, so the Link is built on first use and its destructor closes it at
// process exit; every function below goes through this one instance, which is why a process holds
// at most one open link.
Link& TheLink() {
  static Link link;
  return link;
}

}  // namespace

// The caller's buffer holds both each outgoing frame and its reply, and the Link keeps a pointer
// to it, so it must stay valid until CloseLink.
bool OpenLinkInSim(uint32_t requestedSimulator, Result* result, uint8_t* buffer, uint32_t bufferSize) {
  return TheLink().OpenInSim(buffer, bufferSize, result);
}

bool OpenLink(uint32_t requestedSimulator, Result* result) {
  Link& link = TheLink();
  // This is checked before the key file is read, so an already open link reports AlreadyOpen
  // rather than a key-file problem.
  if (link.IsOpen()) {
    if (result != nullptr) *result = Result::AlreadyOpen;
    return false;
  }
  AddressChoice choice = ConfiguredServerAddress();
  // ConfiguredServerAddress leaves the address empty when the variable or link.cfg does not hold a
  // usable HOST:PORT.
  if (!choice.address) {
    if (result != nullptr) *result = Result::BadAddress;
    return false;
  }
  std::string key;
  // With no KeyFile named, key stays empty and OpenNetwork is asked to connect without a key.
  if (!choice.keyFile.empty()) {
    common::Parsed<std::string> read = ReadKeyFile(choice.keyFile);
    if (!read) {
      if (result != nullptr) *result = Result::BadKeyFile;
      return false;
    }
    key = std::move(*read);
  }
  // The {} gives the default NetworkTimeouts, which is 1000 ms for connecting and 1000 ms for each
  // exchange.
  return link.OpenNetwork(*choice.address, result, {}, key);
}

bool OpenLinkTo(const ServerAddress& server, Result* result, NetworkTimeouts timeouts, std::string_view key) {
  return TheLink().OpenNetwork(server, result, timeouts, key);
}

bool QueueRead(uint32_t offset, uint32_t size, void* destination, Result* result) {
  return TheLink().QueueRead(offset, size, destination, result);
}

bool QueueWrite(uint32_t offset, uint32_t size, const void* source, Result* result) {
  return TheLink().QueueWrite(offset, size, source, result);
}

bool ProcessLink(Result* result) { return TheLink().Process(result); }

bool SendKeys(uint32_t ringOffset, const uint8_t* entries, uint32_t count, uint32_t* accepted, uint16_t* ringTail,
              Result* result) {
  wire::KeyAnswer answer;
  std::span<const uint8_t> bytes;
  // The byte length is count whole entries, widened to size_t before multiplying so a large count
  // cannot wrap in 32 bits; with null entries the span stays empty whatever count says.
  if (entries != nullptr) bytes = {entries, size_t(count) * wire::KeyEntrySize};
  if (!TheLink().SendKeys(ringOffset, bytes, &answer, result)) return false;
  // The out-values are written only after a checked reply, and a null pointer skips its value.
  if (accepted != nullptr) *accepted = answer.accepted;
  if (ringTail != nullptr) *ringTail = answer.tail;
  return true;
}

void CloseLink() { TheLink().Close(); }

// Each case returns a static string that needs no freeing; a value outside the enum falls through
// to "unknown result".
const char* ResultText(Result result) {
  switch (result) {
    case Result::Ok: return "ok";
    case Result::AlreadyOpen: return "a link is already open";
    case Result::NotOpen: return "no link is open";
    case Result::NoServer: return "no offset server is running";
    case Result::ConnectFailed: return "connection failed";
    case Result::Timeout: return "the server did not answer in time";
    case Result::VersionMismatch: return "the server speaks another protocol version";
    case Result::BufferFull: return "the request does not fit the link's buffer";
    case Result::BadRequest: return "offset or size outside the offset space";
    case Result::QueueEmpty: return "nothing queued";
    case Result::SendFailed: return "sending to the server failed";
    case Result::ReceiveFailed: return "receiving from the server failed";
    case Result::BadReply: return "the server's reply was malformed";
    case Result::LinkLost: return "the link was lost; close and reopen it";
    case Result::BadAddress: return "the server address is not HOST:PORT";
    case Result::KeyRequired: return "the server requires a key";
    case Result::KeyRejected: return "the server requires a key, and ours is not it";
    case Result::BadKeyFile: return "the key file cannot be read";
    case Result::ServerUnlocked: return "the server asks for no key, so it cannot prove it holds ours";
    case Result::ConnectRefused: return "connection refused (nothing listens there)";
  }
  return "unknown result";
}

}  // namespace fsuipc

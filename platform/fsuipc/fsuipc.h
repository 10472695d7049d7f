// The offset link: one per process. The in-sim variant serialises into the
// caller's buffer and reaches the offset server by direct calls; the network
// variant talks to the server over TCP. Both queue reads and writes and send
// them in one exchange.
#pragma once

#include <cstdint>

namespace fsuipc {

enum class Result : uint32_t {
  Ok = 0,
  AlreadyOpen,  // a link is open; CloseLink first
  NotOpen,      // no link
  NoServer,     // no offset server in this process / none answering
  ConnectFailed,
  Timeout,
  VersionMismatch,
  BufferFull,  // the request does not fit the link's buffer
  BadRequest,  // offset or size outside the offset space
  QueueEmpty,
  SendFailed,
  ReceiveFailed,
  BadReply,
  LinkLost,        // an earlier exchange failed; CloseLink and open again
  BadAddress,      // KESTRANE_SERVER or link.cfg is not HOST:PORT
  KeyRequired,     // the server is locked with a key and we have none
  KeyRejected,     // the server is locked with another key than ours
  BadKeyFile,      // the key file named in link.cfg cannot be used
  ServerUnlocked,  // we hold a key and the server asks for none: it cannot prove it is the one
  ConnectRefused,  // nothing listens at the address (the simulator is not running there)
};

const char* ResultText(Result result);

bool OpenLinkInSim(uint32_t requestedSimulator, Result* result, uint8_t* buffer, uint32_t bufferSize);
bool OpenLink(uint32_t requestedSimulator, Result* result);
bool QueueRead(uint32_t offset, uint32_t size, void* destination, Result* result);
bool QueueWrite(uint32_t offset, uint32_t size, const void* source, Result* result);
bool ProcessLink(Result* result);
// Appends `count` key entries (see wire.h) to the key ring at `ringOffset` in
// one round trip; *accepted is how many the ring took, *ringTail its tail
// after them. Nothing queued is sent or lost.
bool SendKeys(uint32_t ringOffset, const uint8_t* entries, uint32_t count, uint32_t* accepted, uint16_t* ringTail,
              Result* result);
void CloseLink();

}  // namespace fsuipc

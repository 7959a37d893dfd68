#pragma once
// The channel between running instances of the player of one user, in place of finding another
// process's windows: a local socket that only this user can open (mode 0600, in the user's
// runtime folder), one per Orva root. The running instance answers requests; a second start sends
// one and waits for the answer, so an exchange is synchronous as a window message is.
//
// A request and its answer are one line of text each (CP932 bytes; "\" escapes a backslash, CR
// and LF inside). Both ends check the other's user: a connection from or to another account is
// closed without a word.
#include "platform/text/AnsiString.h"

#include <functional>
#include <string>

// Gets the request's text and gives the answer. Runs on the user-interface thread, when host
// events are processed (ProcessMessages, the message loop).
using TInstanceRequestHandler = std::function<AnsiString(const AnsiString& Request)>;

// Starts answering; a socket file left behind by an instance that ended is replaced. False when
// another instance already answers on the channel, or the socket cannot be made. A started
// server replaces its handler when called again.
bool StartInstanceServer(TInstanceRequestHandler Handler);
// A connection that sends no request, or leaves its answer untaken, this long is closed; beyond
// this many connections at once, a new one is closed unserved. (A sender of ours connects, asks
// and reads at once, and only one or two start at a time.)
constexpr int kInstanceChannelIdleMs = 10000;
constexpr int kInstanceChannelMaxConnections = 16;
// Other limits, for the tests; the connections being served now.
void SetInstanceChannelLimits(int IdleMs, int MaxConnections);
int InstanceChannelConnections();
void StopInstanceServer();
bool InstanceServerRunning();

enum TInstanceReply {
  irAnswered,    // the answer is in Answer
  irNoInstance,  // no instance of this user listens
  irNoAnswer,    // connected, but the instance did not answer in time, or the peer is not ours
};
// Sends one request to the running instance and waits at most TimeoutMs for its answer.
TInstanceReply SendInstanceRequest(const AnsiString& Request, AnsiString& Answer, int TimeoutMs);

// The socket's host path: $XDG_RUNTIME_DIR, else a private folder "orva-<uid>" in the temporary
// folder; the name holds the user id and a digest of the Orva root.
std::string InstanceChannelPath();

// The line framing, exposed for the tests of the protocol.
std::string EncodeChannelLine(const AnsiString& Text);      // with the terminating LF
AnsiString DecodeChannelLine(const std::string& Line);      // without it

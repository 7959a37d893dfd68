/*
 * Posting schedules a closure on the clock with zero delay; when run, it joins the held list
 * during a hold or goes to Deliver, which hands a TMsg to Application. Receivers enter a shared
 * table on construction and leave it on destruction, so a late message can tell its target is
 * gone.
 */
#include "platform/sys/Messages.h"

#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"

#include <unordered_map>
#include <vector>

namespace {

std::unordered_map<const TMessageReceiver*, std::uint64_t>& Receivers()
{
  // Not deleted, so a receiver destroyed during static destruction can still erase its entry.
  static auto* receivers = new std::unordered_map<const TMessageReceiver*, std::uint64_t>;
  return *receivers;
}

std::uint64_t g_nextSerial = 1;

// Letters folded to upper case; the bytes of double-byte characters are kept as they are.
AnsiString FoldAscii(const AnsiString& s)
{
  AnsiString out = s;
  // Steps by whole characters, since a trail byte may equal a letter: 83 61 stays, a lone 61
  // becomes 41.
  for (std::size_t i = 0; i < out.size(); i += CharLengthAt(out, i)) {
    if (out[i] >= 'a' && out[i] <= 'z')
      out[i] = static_cast<char>(out[i] - 'a' + 'A');
  }
  return out;
}

int g_holds = 0;
std::vector<TScheduledProc>& Held()
{
  static auto* held = new std::vector<TScheduledProc>;
  return *held;
}

}  // namespace

TMessageReceiver::TMessageReceiver() : serial_(g_nextSerial++)
{
  Receivers()[this] = serial_;
}

// A copy gets its own serial and table entry, so messages queued for the source don't reach it.
TMessageReceiver::TMessageReceiver(const TMessageReceiver&) : TMessageReceiver() {}

TMessageReceiver::~TMessageReceiver()
{
  Receivers().erase(this);
}

bool ReceiverAlive(const TMessageReceiver* receiver, std::uint64_t serial)
{
  // The pointer serves only as a key and may dangle; the serial tells a new receiver at a reused
  // address from the old one.
  auto it = Receivers().find(receiver);
  return it != Receivers().end() && it->second == serial;
}

namespace {

void Deliver(TMessageReceiver* target, std::uint64_t serial, UINT msg, WPARAM wParam, LPARAM lParam)
{
  // A window that went away in the meantime loses its messages, as a destroyed window does.
  if (target && !ReceiverAlive(target, serial))
    return;
  if (!Application)
    return;
  TMsg m;
  m.hwnd = target;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = GetTickCount();
  try {
    Application->DispatchQueuedMessage(m);
  } catch (...) {
    Application->HandleException(nullptr);
  }
}

}  // namespace

bool PostMessage(TMessageReceiver* target, UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (!Application)
    return false;
  const std::uint64_t serial = target ? target->ReceiverSerial() : 0;
  Clock().Schedule(0, [target, serial, msg, wParam, lParam] {
    // Tested when the closure runs, not when posted, so messages queued before the hold wait too.
    if (g_holds > 0)
      Held().push_back([=] { Deliver(target, serial, msg, wParam, lParam); });
    else
      Deliver(target, serial, msg, wParam, lParam);
  });
  return true;
}

void HoldPostedMessages() { ++g_holds; }

void ReleasePostedMessages()
{
  // With two holds open, the first release leaves 1 and delivers nothing; a release without a hold
  // is ignored.
  if (g_holds > 0 && --g_holds == 0) {
    std::vector<TScheduledProc> held;
    held.swap(Held());
    for (TScheduledProc& proc : held)
      Clock().Schedule(0, std::move(proc));
  }
}

LRESULT SendMessage(TMessageReceiver* target, UINT msg, WPARAM wParam, LPARAM lParam)
{
  return target ? target->WindowProc(msg, wParam, lParam) : 0;
}

UINT RegisterWindowMessage(const AnsiString& name)
{
  static auto* names = new std::vector<AnsiString>;
  if (name.empty())
    return 0;
  const AnsiString key = FoldAscii(name);
  for (std::size_t i = 0; i < names->size(); ++i) {
    if ((*names)[i] == key)
      return static_cast<UINT>(0xC000 + i);
  }
  // The number is the position in the list (first name 0xC000, second 0xC001), so entries must
  // keep their order.
  names->push_back(key);
  return static_cast<UINT>(0xC000 + names->size() - 1);
}

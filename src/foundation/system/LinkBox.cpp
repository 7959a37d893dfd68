#include "foundation/system/LinkBox.h"

#include "platform/sys/InstanceChannel.h"

#include <QCoreApplication>
#include <QThread>

#include <vector>

namespace {

TLinkBoxReceiver* g_receiver = nullptr;

// This process's windows answer directly, but only on their own thread; any other thread asks
// through the channel, as another process does.
TLinkBoxReceiver* OwnReceiver()
{
  const QCoreApplication* app = QCoreApplication::instance();
  return g_receiver && app && QThread::currentThread() == app->thread() ? g_receiver : nullptr;
}

// Fields of a request are separated by TAB; the text is the last field and may hold anything.
std::vector<AnsiString> SplitRequest(const AnsiString& request, size_t fields)
{
  std::vector<AnsiString> out;
  size_t start = 0;
  while (out.size() + 1 < fields) {
    const size_t tab = request.find('\t', start);
    if (tab == AnsiString::npos)
      break;
    out.push_back(request.substr(start, tab - start));
    start = tab + 1;
  }
  out.push_back(request.substr(start));
  return out;
}

}  // namespace

AnsiString LinkBoxRequest(const AnsiString& Verb, const AnsiString& ClassName,
                          const AnsiString& Caption, bool BringToFront, const AnsiString& Text)
{
  return Verb + "\t" + ClassName + "\t" + Caption + "\t" + (BringToFront ? "1" : "0") + "\t" + Text;
}

AnsiString AnswerLinkBoxRequest(const AnsiString& Request)
{
  const std::vector<AnsiString> f = SplitRequest(Request, 5);
  if (f.size() != 5 || !g_receiver)
    return AnsiString();
  const bool front = f[3] == "1";
  if (f[0] == "FIND")
    return g_receiver->FindWindow(f[1], f[2], front) ? "1" : "0";
  if (f[0] == "SEND")
    return std::to_string(g_receiver->WriteLinkBox(f[1], f[2], f[4], front));
  return AnsiString();
}

bool SetLinkBoxReceiver(TLinkBoxReceiver* Receiver)
{
  g_receiver = Receiver;
  if (!Receiver) {
    StopInstanceServer();
    return true;
  }
  return StartInstanceServer(&AnswerLinkBoxRequest);
}

TLinkBoxReceiver* LinkBoxReceiver()
{
  return g_receiver;
}

int SendToLinkBox(const AnsiString& WindowClassName, const AnsiString& WindowCaption,
                  const AnsiString& Text, bool BringToFront)
{
  // This process's own windows are found first, as the system's window search finds them too.
  if (TLinkBoxReceiver* own = OwnReceiver()) {
    const int result = own->WriteLinkBox(WindowClassName, WindowCaption, Text, BringToFront);
    // While this process answers the channel itself, its own answer is the only one there is.
    if (result != lbNoWindow || InstanceServerRunning())
      return result;
  }
  AnsiString answer;
  switch (SendInstanceRequest(
      LinkBoxRequest("SEND", WindowClassName, WindowCaption, BringToFront, Text), answer,
      LinkBoxTimeoutMs)) {
  case irNoInstance:
    return lbNoWindow;
  case irNoAnswer:
    return lbNoAnswer;
  case irAnswered:
    break;
  }
  if (answer == "0" || answer == "1" || answer == "2" || answer == "3")
    return answer[0] - '0';
  return lbNoAnswer;
}

TInstanceSearch FindInstanceWindow(const AnsiString& WindowClassName,
                                   const AnsiString& WindowCaption, bool BringToFront)
{
  if (TLinkBoxReceiver* own = OwnReceiver()) {
    if (own->FindWindow(WindowClassName, WindowCaption, BringToFront))
      return isFound;
    if (InstanceServerRunning())
      return isNotFound;
  }
  AnsiString answer;
  switch (
      SendInstanceRequest(LinkBoxRequest("FIND", WindowClassName, WindowCaption, BringToFront, ""),
                          answer, LinkBoxTimeoutMs)) {
  case irNoInstance:
    return isNotFound;
  case irNoAnswer:
    return isNoAnswer;
  case irAnswered:
    break;
  }
  if (answer == "1")
    return isFound;
  return answer == "0" ? isNotFound : isNoAnswer;
}

#include "platform/sys/InstanceChannel.h"

#include "platform/fs/HostPath.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

// A folder only this user can enter: ours, a real folder (no link), no rights for others.
bool PrivateFolder(const std::string& path)
{
  struct stat st {};
  if (path.empty() || ::lstat(path.c_str(), &st) != 0)
    return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

std::string ChannelFolder()
{
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && PrivateFolder(runtime))
    return runtime;
  const std::string folder = QDir::tempPath().toStdString() + "/orva-" + std::to_string(::getuid());
  ::mkdir(folder.c_str(), 0700);
  return PrivateFolder(folder) ? folder : std::string();
}

// The user id at the other end of a connected local socket; false when it cannot be asked.
bool PeerUid(qintptr fd, uid_t& uid)
{
  if (fd < 0)
    return false;
  ucred cred{};
  socklen_t len = sizeof cred;
  if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
    return false;
  uid = cred.uid;
  return true;
}

bool PeerIsOurUser(QLocalSocket& socket)
{
  uid_t uid = 0;
  return PeerUid(socket.socketDescriptor(), uid) && uid == ::getuid();
}

QString QPath(const std::string& path) { return QString::fromUtf8(path.data(), static_cast<int>(path.size())); }

// One connection of a sender: collects the request line, answers it once and closes. A connection
// that sends no request, or does not take its answer, within the idle time is closed: a process
// must not hold connections open for ever.
void ServeConnection(QLocalSocket* socket, const TInstanceRequestHandler* handler, int idleMs)
{
  auto buffer = std::make_shared<std::string>();
  QTimer* idle = new QTimer(socket);
  idle->setSingleShot(true);
  QObject::connect(idle, &QTimer::timeout, socket, [socket]() {
    socket->abort();
    socket->deleteLater();
  });
  idle->start(idleMs);
  QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer, handler, idle, idleMs]() {
    // Only the new bytes are searched: a line sent a byte at a time costs no more than its length.
    const size_t searched = buffer->size();
    const QByteArray data = socket->readAll();
    buffer->append(data.constData(), static_cast<size_t>(data.size()));
    const size_t end = buffer->find('\n', searched);
    if (end == std::string::npos) {
      if (buffer->size() > (1u << 20))  // no sender of ours writes a line this long
        socket->abort();
      return;
    }
    const AnsiString request = DecodeChannelLine(buffer->substr(0, end));
    buffer->clear();
    // The handler may take its time (it runs the program's own work); the clock starts again for
    // the answer to be taken.
    idle->stop();
    QPointer<QLocalSocket> alive(socket);
    AnsiString answer;
    try {
      if (*handler)
        answer = (*handler)(request);
    } catch (const std::exception&) {
      answer.clear();
    }
    if (!alive)
      return;
    const std::string line = EncodeChannelLine(answer);
    socket->write(line.data(), static_cast<qint64>(line.size()));
    socket->flush();
    // The answer leaves now, with the connection's end: what the request starts may hold the
    // program's thread for long (a question to the user), and the sender must not wait on it.
    if (socket->bytesToWrite() > 0)
      socket->waitForBytesWritten(1000);
    idle->start(idleMs);
    socket->disconnectFromServer();
  });
}

struct Server {
  std::unique_ptr<QLocalServer> server;
  TInstanceRequestHandler handler;
  int connections = 0;  // being served now
  int idleMs = kInstanceChannelIdleMs;
  int maxConnections = kInstanceChannelMaxConnections;
};

Server& TheServer()
{
  static Server s;
  return s;
}

// Whether an instance answers connections on the path now.
bool SomeoneListens(const std::string& path)
{
  QLocalSocket probe;
  probe.connectToServer(QPath(path));
  const bool up = probe.waitForConnected(1000);
  probe.abort();
  return up;
}

}  // namespace

std::string EncodeChannelLine(const AnsiString& Text)
{
  std::string out;
  out.reserve(Text.size() + 1);
  for (char c : Text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  out += '\n';
  return out;
}

AnsiString DecodeChannelLine(const std::string& Line)
{
  AnsiString out;
  out.reserve(Line.size());
  for (size_t i = 0; i < Line.size(); ++i) {
    const char c = Line[i];
    if (c != '\\' || i + 1 >= Line.size()) {
      out += c;
      continue;
    }
    const char e = Line[++i];
    out += e == 'r' ? '\r' : e == 'n' ? '\n' : e;
  }
  return out;
}

std::string InstanceChannelPath()
{
  const std::string folder = ChannelFolder();
  if (folder.empty())
    return std::string();
  const std::string root = OrvaRoot();
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray(root.data(), static_cast<int>(root.size())), QCryptographicHash::Sha1).toHex();
  return folder + "/orva-" + std::to_string(::getuid()) + "-" + std::string(digest.constData(), 16) + ".sock";
}

bool StartInstanceServer(TInstanceRequestHandler Handler)
{
  Server& s = TheServer();
  s.handler = std::move(Handler);
  if (s.server && s.server->isListening())
    return true;
  if (!QCoreApplication::instance())
    return false;
  const std::string path = InstanceChannelPath();
  if (path.empty())
    return false;

  auto server = std::make_unique<QLocalServer>();
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(QPath(path))) {
    if (server->serverError() != QAbstractSocket::AddressInUseError || SomeoneListens(path))
      return false;
    // A socket left by an instance that ended: ours to replace, nothing else is.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::getuid())
      return false;
    QLocalServer::removeServer(QPath(path));
    if (!server->listen(QPath(path)))
      return false;
  }
  ::chmod(path.c_str(), 0600);

  QLocalServer* raw = server.get();
  QObject::connect(raw, &QLocalServer::newConnection, raw, [raw]() {
    while (QLocalSocket* socket = raw->nextPendingConnection()) {
      Server& s = TheServer();
      // Beyond the cap a connection is closed at once: the ones being served stay served.
      if (!PeerIsOurUser(*socket) || s.connections >= s.maxConnections) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
      ++s.connections;
      QObject::connect(socket, &QObject::destroyed, [] { --TheServer().connections; });
      ServeConnection(socket, &s.handler, s.idleMs);
    }
  });
  s.server = std::move(server);
  return true;
}

void StopInstanceServer()
{
  Server& s = TheServer();
  if (s.server) {
    s.server->close();
    s.server.reset();
  }
  s.handler = nullptr;
}

void SetInstanceChannelLimits(int IdleMs, int MaxConnections)
{
  Server& s = TheServer();
  s.idleMs = std::max(1, IdleMs);
  s.maxConnections = std::max(1, MaxConnections);
}

int InstanceChannelConnections()
{
  return TheServer().connections;
}

bool InstanceServerRunning()
{
  const Server& s = TheServer();
  return s.server && s.server->isListening();
}

TInstanceReply SendInstanceRequest(const AnsiString& Request, AnsiString& Answer, int TimeoutMs)
{
  Answer.clear();
  const std::string path = InstanceChannelPath();
  if (path.empty())
    return irNoInstance;
  QElapsedTimer timer;
  timer.start();
  auto remaining = [&]() { return static_cast<int>(std::max<qint64>(0, TimeoutMs - timer.elapsed())); };

  QLocalSocket socket;
  socket.connectToServer(QPath(path));
  if (!socket.waitForConnected(remaining())) {
    const auto error = socket.error();
    return error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError ? irNoInstance
                                                                                                      : irNoAnswer;
  }
  if (!PeerIsOurUser(socket)) {
    socket.abort();
    return irNoAnswer;
  }
  const std::string line = EncodeChannelLine(Request);
  socket.write(line.data(), static_cast<qint64>(line.size()));
  if (!socket.waitForBytesWritten(remaining()) && socket.bytesToWrite() > 0) {
    socket.abort();
    return irNoAnswer;
  }
  std::string buffer;
  for (;;) {
    const QByteArray data = socket.readAll();
    buffer.append(data.constData(), static_cast<size_t>(data.size()));
    const size_t end = buffer.find('\n');
    if (end != std::string::npos) {
      Answer = DecodeChannelLine(buffer.substr(0, end));
      socket.abort();
      return irAnswered;
    }
    if (socket.state() != QLocalSocket::ConnectedState || remaining() <= 0 || !socket.waitForReadyRead(remaining())) {
      // The last bytes may have come with the close.
      const QByteArray rest = socket.readAll();
      buffer.append(rest.constData(), static_cast<size_t>(rest.size()));
      const size_t last = buffer.find('\n');
      if (last != std::string::npos) {
        Answer = DecodeChannelLine(buffer.substr(0, last));
        return irAnswered;
      }
      socket.abort();
      return irNoAnswer;
    }
  }
}

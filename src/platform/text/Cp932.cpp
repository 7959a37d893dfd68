#include "platform/text/Cp932.h"

#include <QString>
#include <cerrno>
#include <iconv.h>

namespace {

// A conversion descriptor kept open for the thread: opening one loads the code-page tables, which
// costs far more than converting a caption.
class TConverter {
public:
  TConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~TConverter()
  {
    if (Valid())
      iconv_close(cd_);
  }
  TConverter(const TConverter&) = delete;
  TConverter& operator=(const TConverter&) = delete;
  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return cd_; }

private:
  iconv_t cd_;
};

iconv_t Descriptor(bool toUtf8)
{
  thread_local TConverter utf8("UTF-8", "CP932");
  thread_local TConverter cp932("CP932", "UTF-8");
  TConverter& c = toUtf8 ? utf8 : cp932;
  return c.Valid() ? c.Get() : reinterpret_cast<iconv_t>(-1);
}

// One conversion between two encodings; undecodable input becomes "?" (towards CP932) or U+FFFD
// (towards UTF-8), so a damaged name is still shown rather than dropped.
std::string Convert(const char* to, const char* from, const std::string& in, const std::string& bad)
{
  if (in.empty())
    return {};
  iconv_t cd = Descriptor(std::string(to) == "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1))
    return in;
  // A conversion that stopped inside a sequence last time starts afresh.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  out.resize(in.size() * 3 + 8);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (r != static_cast<size_t>(-1))
      break;
    if (errno == E2BIG) {
      size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
      continue;
    }
    // EILSEQ or EINVAL: skip one byte (or one UTF-8 sequence) and put the replacement.
    if (dstLeft < bad.size() + 1) {
      size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2 + bad.size());
      dst = out.data() + used;
      dstLeft = out.size() - used;
    }
    std::size_t skip = 1;
    if (std::string(from) == "UTF-8") {
      unsigned char c = static_cast<unsigned char>(*src);
      skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (skip > srcLeft)
        skip = srcLeft;
    } else if (IsLeadByte(*src) && srcLeft >= 2) {
      skip = 2;
    }
    src += skip;
    srcLeft -= skip;
    for (char b : bad) {
      *dst++ = b;
      --dstLeft;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  return out;
}

} // namespace

std::string ToUtf8(const AnsiString& s) { return Convert("UTF-8", "CP932", s, "\xEF\xBF\xBD"); }

AnsiString FromUtf8(const std::string& s) { return Convert("CP932", "UTF-8", s, "?"); }

QString ToQString(const AnsiString& s)
{
  // Code page 932 keeps ASCII as it is (the yen sign is the backslash's glyph, not another
  // character): ASCII text, most of what is measured and drawn, needs no converter.
  bool ascii = true;
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii)
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
  const std::string u = ToUtf8(s);
  return QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
}

AnsiString FromQString(const QString& s)
{
  const QByteArray u = s.toUtf8();
  return FromUtf8(std::string(u.constData(), static_cast<size_t>(u.size())));
}

// Windows face names the program uses, drawn with the fonts installed here.
#include "platform/gfx/FontList.h"
#include "platform/gfx/QtGfx.h"

#include "platform/fs/HostPath.h"
#include "platform/text/Cp932.h"
#include "platform/text/StrFuncs.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

struct Alias {
  const char* windowsName;   // Shift-JIS bytes, compared without regard to ASCII letter case
  const char* families;      // installed families to try, in order, comma separated
};

// The Japanese system faces go to the matching IPA faces; the decorative Japanese faces to the
// IPA face of the nearest kind (brush and pop faces are proportional); Western faces to the metric
// clones where installed, else DejaVu.
const Alias kAliases[] = {
  {"ＭＳ ゴシック", "IPAGothic"},
  {"ＭＳ Ｐゴシック", "IPAPGothic"},
  {"ＭＳ 明朝", "IPAMincho"},
  {"ＭＳ Ｐ明朝", "IPAPMincho"},
  {"ＭＳ ＵＩ Gothic", "IPAPGothic"},
  {"MS Gothic", "IPAGothic"},
  {"MS PGothic", "IPAPGothic"},
  {"MS Mincho", "IPAMincho"},
  {"MS PMincho", "IPAPMincho"},
  {"MS UI Gothic", "IPAPGothic"},
  {"HGP正楷書体", "IPAPMincho"},
  {"HG正楷書体-PRO", "IPAPMincho"},
  {"HGP創英角ﾎﾟｯﾌﾟ体", "IPAPGothic"},
  {"HGP行書体", "IPAPMincho"},
  {"HGP祥南行書体", "IPAPMincho"},
  {"AR丸ゴシック体M", "IPAGothic"},
  {"Arial", "Liberation Sans,Arimo,DejaVu Sans"},
  {"MS Sans Serif", "Liberation Sans,DejaVu Sans"},
  {"Tahoma", "DejaVu Sans"},
  {"Times New Roman", "Liberation Serif,Tinos,DejaVu Serif"},
  {"Georgia", "Gelasio,DejaVu Serif"},
  {"Courier New", "Liberation Mono,Cousine,DejaVu Sans Mono"},
  {"Comic Sans MS", "Comic Neue,DejaVu Sans"},
  {"Impact", "Anton,DejaVu Sans Condensed,DejaVu Sans"},
  {"Tempus Sans ITC", "DejaVu Sans"},
};

const QSet<QString>& InstalledFamilies()
{
  static const QSet<QString> families = [] {
    QSet<QString> set;
    for (const QString& f : QFontDatabase::families())
      set.insert(f.toLower());
    return set;
  }();
  return families;
}

bool Installed(const QString& family) { return InstalledFamilies().contains(family.toLower()); }

QString FirstInstalled(const char* candidates)
{
  const QStringList list = QString::fromLatin1(candidates).split(QLatin1Char(','));
  for (const QString& f : list)
    if (Installed(f))
      return f;
  return QString();
}

}  // namespace

QString FontFamilyFor(const AnsiString& windowsName, int charset)
{
  for (const Alias& a : kAliases)
    if (SameText(windowsName, a.windowsName)) {
      QString f = FirstInstalled(a.families);
      if (!f.isEmpty())
        return f;
      break;
    }
  QString own = ToQString(windowsName);
  if (!own.isEmpty() && Installed(own))
    return own;
  if (charset == SHIFTJIS_CHARSET || charset == DEFAULT_CHARSET) {
    QString f = FirstInstalled("IPAPGothic,IPAGothic");
    if (!f.isEmpty())
      return f;
  }
  QString f = FirstInstalled("DejaVu Sans");
  return f.isEmpty() ? QFont().family() : f;
}

namespace {

QFont MakeQFont(const TFont& font);

// Windows are built from many controls sharing a handful of fonts; the last few conversions are
// kept so that building one does not look up families and measure cells again per control.
struct TFontKey {
  AnsiString name;
  int charset, height, ppi, pitch;
  unsigned style;
  bool operator==(const TFontKey& o) const
  {
    return name == o.name && charset == o.charset && height == o.height && ppi == o.ppi &&
           pitch == o.pitch && style == o.style;
  }
};

unsigned StyleBits(const TFontStyles& st)
{
  return (st.Contains(fsBold) ? 1u : 0u) | (st.Contains(fsItalic) ? 2u : 0u) |
         (st.Contains(fsUnderline) ? 4u : 0u) | (st.Contains(fsStrikeOut) ? 8u : 0u);
}

}  // namespace

QFont ToQFont(const TFont& font)
{
  struct TEntry {
    TFontKey key;
    QFont value;
  };
  thread_local std::vector<TEntry> recent;
  const TFontKey key{font.Name(), font.Charset(), font.Height(), font.PixelsPerInch(),
                     static_cast<int>(font.Pitch()), StyleBits(font.Style())};
  for (std::size_t i = 0; i < recent.size(); ++i)
    if (recent[i].key == key) {
      if (i > 0)
        std::swap(recent[i], recent[0]);
      return recent[0].value;
    }
  QFont f = MakeQFont(font);
  if (recent.size() >= 8)
    recent.pop_back();
  recent.insert(recent.begin(), TEntry{key, f});
  return f;
}

namespace {

QFont MakeQFont(const TFont& font)
{
  QFont f(FontFamilyFor(font.Name(), font.Charset()));
  int height = font.Height();
  if (height < 0) {
    f.setPixelSize(-height);
  } else if (height > 0) {
    // A positive height is the whole cell: scale the character size so the cell fits.
    f.setPixelSize(height);
    QFontMetrics fm(f);
    if (fm.height() > 0)
      f.setPixelSize(std::max(1, height * height / fm.height()));
  } else {
    f.setPixelSize(MulDiv(9, font.PixelsPerInch(), 72));
  }
  TFontStyles st = font.Style();
  f.setBold(st.Contains(fsBold));
  f.setItalic(st.Contains(fsItalic));
  f.setUnderline(st.Contains(fsUnderline));
  f.setStrikeOut(st.Contains(fsStrikeOut));
  if (font.Pitch() == fpFixed)
    f.setFixedPitch(true);
  f.setKerning(false);
  return f;
}

}  // namespace

std::vector<AnsiString> InstalledFontNames()
{
  std::vector<AnsiString> names;
  for (const Alias& a : kAliases)
    if (!FirstInstalled(a.families).isEmpty())
      names.push_back(a.windowsName);
  for (const QString& f : QFontDatabase::families()) {
    if (f.startsWith(QLatin1Char('@')))
      continue;
    AnsiString name = FromQString(f);
    if (ToQString(name) == f)   // only names the program can hold unchanged
      names.push_back(name);
  }
  // Trail bytes are never folded: ゴ (83 53) is no ピ (83 73).
  auto folded = [](const AnsiString& s) { return AnsiLowerCase(s); };
  std::stable_sort(names.begin(), names.end(),
                   [&](const AnsiString& a, const AnsiString& b) { return folded(a) < folded(b); });
  names.erase(std::unique(names.begin(), names.end(),
                          [&](const AnsiString& a, const AnsiString& b) { return folded(a) == folded(b); }),
              names.end());
  return names;
}

TFontCharset FontCharsetOf(const AnsiString& name)
{
  const QString family = FontFamilyFor(name, ANSI_CHARSET);
  return QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese) ? SHIFTJIS_CHARSET
                                                                                   : ANSI_CHARSET;
}

bool LinkFontFile(const AnsiString& fontFile, const AnsiString& face)
{
  const int id = QFontDatabase::addApplicationFont(QString::fromStdString(HostPath(fontFile)));
  if (id < 0)
    return false;
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty())
    return false;
  QFont::insertSubstitution(FontFamilyFor(face, DEFAULT_CHARSET), families.first());
  return true;
}

/*
 * Moves picture files between Windows paths and byte strings, and finds a name's extension. A BMP
 * can also be read in part, through a callback that fetches byte ranges from the open file, so a
 * large picture need not be loaded whole.
 */
#include "platform/gfx/GraphicFiles.h"

#include "platform/classes/FileText.h"
#include "platform/classes/Streams.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/text/Exceptions.h"
#include "platform/text/StrFuncs.h"

std::string ReadGraphicFile(const AnsiString& fileName)
{
  AnsiString bytes;
  if (!ReadFileText(fileName, bytes))
    throw EFOpenError("Cannot open file \"" + fileName + "\"");
  return bytes;
}

bool ReadBmpFileSampled(const AnsiString& fileName, const std::function<int(int, int)>& StepFor,
                        TBitmap& into, int& width, int& height)
{
  try {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    // A read past the end gives a shorter string, or an empty one, not an exception.
    const auto read = [&file](std::uint64_t at, std::size_t n) {
      std::string bytes(n, '\0');
      file.Seek(static_cast<std::int64_t>(at), soFromBeginning);
      const int got = file.Read(bytes.data(), static_cast<int>(n));
      bytes.resize(static_cast<std::size_t>(got > 0 ? got : 0));
      return bytes;
    };
    int w = 0, h = 0;
    if (!ReadBmpSize(read(0, 1024), w, h))
      return false;
    const int step = StepFor(w, h);
    // A step of 1 or less saves nothing, so it counts as failure; the size reported by the sampled
    // read must match the header's.
    return step > 1 && ReadBmpSampled(read, step, into, width, height) && width == w && height == h;
  } catch (const std::exception&) {
    return false;
  }
}

void WriteGraphicFile(const AnsiString& fileName, const std::string& bytes)
{
  WriteFileText(fileName, bytes, false);
}

AnsiString FileExtensionLower(const AnsiString& fileName)
{
  // Steps by whole characters, because a Shift-JIS trail byte can equal a backslash. A separator
  // forgets earlier dots: "a.b\pic" gives an empty string, "a.b\pic.BMP" gives ".bmp".
  std::size_t dot = AnsiString::npos;
  for (std::size_t i = 0; i < fileName.size();) {
    std::size_t n = CharLengthAt(fileName, i);
    if (n == 1 && (fileName[i] == '\\' || fileName[i] == ':'))
      dot = AnsiString::npos;
    else if (n == 1 && fileName[i] == '.')
      dot = i;
    i += n;
  }
  if (dot == AnsiString::npos)
    return AnsiString();
  return AnsiLowerCase(fileName.substr(dot));
}

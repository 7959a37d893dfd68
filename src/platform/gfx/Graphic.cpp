/*
 * Supplies what the picture kinds share: change notification, and file and stream transfer built
 * on each kind's LoadFromBytes and SaveToBytes. Resizing is refused here, so a kind that can
 * resize overrides both setters.
 */
#include "platform/gfx/Graphic.h"

#include "platform/classes/Streams.h"
#include "platform/gfx/GraphicFiles.h"

void TGraphic::SetWidth(int)
{
  throw EInvalidGraphicOperation("Cannot change the size of this picture");
}

void TGraphic::SetHeight(int)
{
  throw EInvalidGraphicOperation("Cannot change the size of this picture");
}

void TGraphic::SetTransparent(bool value)
{
  if (value == transparent_)
    return;
  transparent_ = value;
  Changed();
}

// The flag is set first, so a handler already sees Modified() as true.
void TGraphic::Changed()
{
  modified_ = true;
  if (OnChange)
    OnChange(this);
}

void TGraphic::LoadFromFile(const AnsiString& fileName) { LoadFromBytes(ReadGraphicFile(fileName)); }

void TGraphic::SaveToFile(const AnsiString& fileName) const { WriteGraphicFile(fileName, SaveToBytes()); }

void TGraphic::LoadFromStream(TStream& stream)
{
  std::string bytes;
  char buf[65536];
  int n;
  while ((n = stream.Read(buf, static_cast<int>(sizeof buf))) > 0)
    bytes.append(buf, static_cast<std::size_t>(n));
  LoadFromBytes(bytes);
}

void TGraphic::SaveToStream(TStream& stream) const
{
  // Encoding ends before the first write, so a failure in it leaves the stream untouched.
  std::string bytes = SaveToBytes();
  std::size_t done = 0;
  while (done < bytes.size()) {
    // Write takes an int count, hence the cap; a short write resumes at done.
    int chunk = static_cast<int>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
    int w = stream.Write(bytes.data() + done, chunk);
    if (w <= 0)
      throw EWriteError("Stream write error");
    done += static_cast<std::size_t>(w);
  }
}

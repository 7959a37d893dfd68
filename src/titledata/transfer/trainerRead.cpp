/*
 * Turns a transfer container into a list of its entries and finds a title to show for it.
 * ReadTransferFile walks the records through TContainerReader and keeps only each one's name,
 * sizes and data offset, not its data. ListTransferFile reduces that to names with sizes, while
 * TransferFileTitle reads the container again and cuts data out at the kept offsets, so the
 * entries must come from that same, unchanged file.
 */
#include "titledata/transfer/trainer.h"

#include "foundation/data/Compress.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/text/SysUtils.h"
#include "titledata/transfer/trainerCursor.h"
#include "titledata/transfer/trainerFormat.h"

TTransferHooks& TransferHooks()
{
  static TTransferHooks hooks;
  return hooks;
}

int TTrainFiles::Add(const AnsiString& fileName, std::int32_t size, std::int32_t packedSize,
                     std::int32_t offset)
{
  auto item = std::make_unique<TTrainFileItem>();
  item->FileName = fileName;
  item->Size = size;
  item->PackedSize = packedSize;
  item->Offset = offset;
  items_.push_back(std::move(item));
  return Count() - 1;
}

TTrainFileItem* TTrainFiles::Items(int index) const
{
  // An index out of range gives null; otherwise the list keeps ownership of the item returned.
  if (index < 0 || index >= Count())
    return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

bool ReadTransferFile(const AnsiString& containerFile, TTrainFiles& entries, AnsiString& folderName)
{
  TBusyCursor busy;
  entries.Clear();
  folderName.clear();
  TContainerReader reader;
  if (!reader.Open(containerFile, folderName))
    return false;
  TContainerRecord rec;
  for (;;) {
    switch (reader.Next(rec)) {
    case TContainerReader::rsRecord:
      // DataLength goes in as the packed size, so a stored record of 500 bytes is listed with 500,
      // not with its stored 0. TransferFileTitle relies on this to cut the right length.
      entries.Add(rec.Name, rec.Size, rec.DataLength, rec.DataOffset);
      break;
    case TContainerReader::rsEnd:
      // A record cut short also ends here, so a truncated container succeeds with the entries
      // before the cut.
      return true;
    case TContainerReader::rsBad:
      // Entries read before the bad record stay in the list; ListTransferFile still lists them.
      return false;
    }
  }
}

bool ListTransferFile(const AnsiString& containerFile, TStringList& list, AnsiString& folderName)
{
  list.Clear();
  TTrainFiles entries;
  const bool ok = ReadTransferFile(containerFile, entries, folderName);
  for (int i = 0; i < entries.Count(); ++i)
    list.AddObject(entries.Items(i)->FileName, IntToObj(entries.Items(i)->Size));
  return ok;
}

AnsiString TransferFileTitle(const AnsiString& containerFile, const TTrainFiles& entries)
{
  AnsiString title = ChangeFileExt(ExtractFileName(containerFile), "");
  for (int i = 0; i < entries.Count(); ++i) {
    const TTrainFileItem* e = entries.Items(i);
    // Each entry passed overwrites the title, so without a .qvc the last entry's name is returned,
    // and the container's own name only when there are no entries. A .qvc that can't be read
    // leaves its file name.
    title = ExtractFileName(e->FileName);
    if (!SameText(ExtractFileExt(e->FileName), ".qvc"))
      continue;
    std::string bytes;
    if (!ReadFileBytes(containerFile, bytes))
      break;
    // Negative values are refused before the casts, and the sum is taken in 64 bits: 2000000000 +
    // 2000000000 would overflow an int32.
    if (e->Offset < 0 || e->PackedSize < 0 ||
        static_cast<std::uint64_t>(e->Offset) + static_cast<std::uint64_t>(e->PackedSize) >
            bytes.size())
      break;
    // A packed record holds the title file's own image inside the container's; a stored one holds
    // the title file itself. Either way the title's text is one decoding below an image.
    std::string data =
        bytes.substr(static_cast<std::size_t>(e->Offset), static_cast<std::size_t>(e->PackedSize));
    std::string plain;
    TDeltaCode dc;
    if (!dc.DecodeBytes(data.data(), data.size(), plain))
      break;
    if (IsCodedImage(plain)) {
      data.swap(plain);
      if (!dc.DecodeBytes(data.data(), data.size(), plain))
        break;
    }
    TStringList lines;
    lines.SetText(plain);
    const AnsiString name = lines.Values("VolFileTitle");
    if (!name.empty())
      title = name;
    break;
  }
  return title;
}

/*
 * Turns learners' result files into lists of (score, count) pairs and keeps the ones that loaded.
 * The mode found for a file selects which phrase list of its package is walked, and each phrase
 * there adds one pair, so pair i belongs to phrase i.
 */
#include "titledata/title/ResultCards.h"

#include "foundation/text/Strings.h"
#include "platform/fs/FilePaths.h"
#include "platform/text/SysUtils.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayPackageModes.h"

bool TResultCardItem::LoadFromFile(const AnsiString& fileName)
{
  const TUsingMode mode = UsingModeOfFile(fileName);
  TPlayPackage package;
  // Kind 0 expects no particular time format: a result file is never converted on reading.
  if (!package.LoadFromFile(fileName, false, 0))
    return false;

  ParentFile = package.GetHeaderValue("Parent");
  VolFileTitle = package.GetHeaderValue("VolFileTitle");
  Clear();
  const TPlayCardList& list = CardListForMode(package, mode);
  TPlayCardItem c;
  for (int i = 0; i < list.Count(); ++i) {
    list.Get(i, c);
    // A missing or unreadable value counts as 0 and the pair is added all the same: skipping it
    // would shift the later pairs off their phrases.
    Add(StrToIntDef(GetCommaTextValue(c.DataText, "DRS"), 0),
        StrToIntDef(GetCommaTextValue(c.DataText, "DCT"), 0));
  }
  UsingMode = mode;
  UserName = ExtractFileName(ExtractFileDir(ExtractFileDir(fileName)));
  SorceFile = fileName;
  return true;
}

AnsiString ResultParentPath(const AnsiString& parent, const AnsiString& baseFolder)
{
  if (parent.empty() || !ExtractFileDrive(parent).empty())
    return parent;
  return AbsolutePathFrom(parent, baseFolder);
}

TResultCards::~TResultCards()
{
  Clear();
}

TResultCardItem* TResultCards::Add(const AnsiString& fileName)
{
  auto item = std::make_unique<TResultCardItem>();
  if (!item->LoadFromFile(fileName))
    return nullptr;
  items_.push_back(std::move(item));
  // The list owns the item; the pointer holds until Clear or destruction, however the vector
  // grows.
  return items_.back().get();
}

void TResultCards::Clear()
{
  items_.clear();
}

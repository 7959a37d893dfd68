/*
 * Empties, copies and looks up the contents of a title held in memory. Copying goes list by list
 * through CopyCards, which replaces the target's phrases, and then takes over the header, groups,
 * time format and player. Header values are changed by removing the old line and adding a new one,
 * so a changed value also changes its place.
 */
#include "titledata/title/PlayPackage.h"

#include "platform/text/SysUtils.h"

TPlayPackage::TPlayPackage() = default;

TPlayPackage::~TPlayPackage()
{
  Player = nullptr;
}

void TPlayPackage::Clear()
{
  TextGroups.Clear();
  Header.Clear();
  KHSCards.Clear();
  KHGCards.Clear();
  Cards.Clear();
  // Follows the emptying of the list, so that a step recorded for it goes too.
  Cards.ClearUndo();
  VirtualTracks.Clear();
  VirtualTracks.ClearUndo();
  FileName.clear();
}

void TPlayPackage::Reset()
{
  ClearUndo();
  Cards.DisableUndo();
  VirtualTracks.DisableUndo();
  Clear();  // ends with ClearUndo of both lists, which sets their recording as it should be
}

void TPlayPackage::ClearUndo()
{
  Cards.ClearUndo();
  VirtualTracks.ClearUndo();
}

void TPlayPackage::CopyCards(const TPlayCards* source, TPlayCardList* target)
{
  if (!source || !target)
    return;
  target->Clear();
  const int n = source->Count();
  for (int i = 0; i < n; ++i)
    target->AddRec(source->Item(i));
}

void TPlayPackage::AssignPackage(const TPlayPackage& source)
{
  // Without this, CopyCards would clear the list it is about to read from, and the phrases would
  // be lost.
  if (&source == this)
    return;
  AssignCards(&source.Cards);
  AssignVirtualTracks(&source.VirtualTracks);
  AssignKHSCards(&source.KHSCards);
  AssignKHGCards(&source.KHGCards);
  Header.Assign(source.Header);
  TextGroups.Assign(source.TextGroups);
  TimeFormat = source.TimeFormat;
  // Only the pointer is taken over, so both packages then address the same player.
  Player = source.Player;
}

AnsiString TPlayPackage::GetHeaderValue(const AnsiString& name) const
{
  return Header.Values(name);
}

AnsiString TPlayPackage::HeaderValueDef(const AnsiString& name, const AnsiString& def) const
{
  AnsiString v = GetHeaderValue(name);
  // A line "Name=" with nothing after it counts as absent here and gives the default.
  return v.empty() ? def : v;
}

void TPlayPackage::SetHeaderValue(const AnsiString& name, const AnsiString& value)
{
  DeleteHeaderValue(name);
  if (!Trim(value).empty())
    Header.Add(name + "=" + value);
}

void TPlayPackage::SetHeaderValueFirst(const AnsiString& name, const AnsiString& value)
{
  DeleteHeaderValue(name);
  Header.Insert(0, name + "=" + value);
}

void TPlayPackage::DeleteHeaderValue(const AnsiString& name)
{
  int i = Header.IndexOfName(name);
  if (i >= 0)
    Header.Delete(i);
}

// Text forms of control anchors, as the display settings store them.
#include "foundation/text/Strings.h"

#include "platform/classes/StringList.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Anchors.h"

namespace {

// Both tables are read with one index, so their entries must stay in step, and the loops' bound of
// 4 must match their length.
const char* const kAnchorNames[] = {"akLeft", "akTop", "akRight", "akBottom"};
const TAnchorKind kAnchorKinds[] = {akLeft, akTop, akRight, akBottom};

}  // namespace

AnsiString AnchorsToText(const TAnchors& Anchors)
{
  TStringList names;
  for (int i = 0; i < 4; ++i)
    if (Anchors.Contains(kAnchorKinds[i]))
      names.Add(kAnchorNames[i]);
  return names.CommaText();
}

TAnchors TextToAnchors(const AnsiString& Text, const TAnchors& Default)
{
  TStringList items;
  items.SetCommaText(Text);
  // Names only add to Default: with akLeft in Default and "akRight" as Text, both are set. Unknown
  // names are skipped.
  TAnchors result = Default;
  for (int k = 0; k < items.Count(); ++k)
    for (int i = 0; i < 4; ++i)
      if (SameText(items[k], kAnchorNames[i]))
        result << kAnchorKinds[i];
  return result;
}

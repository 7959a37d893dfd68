// Lookups in the usage-mode and result-kind tables.
#include "foundation/data/Consts.h"

#include "platform/text/StrFuncs.h"

TUsingMode UsingModeOfIdent(const AnsiString& Ident)
{
  // The index becomes the mode directly, so the table must follow the enum: position 1 gives
  // umListen.
  for (int i = 0; i < UsingModeCount; ++i)
    if (SameText(Ident, UsingModeIdents[i]))
      return static_cast<TUsingMode>(i);
  return umNone;
}

TUsingMode UsingModeOfExtension(const AnsiString& Ext)
{
  for (int i = 0; i < ResultKindCount; ++i)
    if (SameText(Ext, ResultFileExtensions[i]))
      return ExerciseUsingModes[i];
  if (SameText(Ext, TitleFileExtension))
    return umListen;
  return umNone;
}

// The way back can differ: a mode without results gets the title extension, which
// UsingModeOfExtension reads as umListen.
AnsiString ResultExtensionOfMode(TUsingMode Mode)
{
  for (int i = 0; i < ResultKindCount; ++i)
    if (ExerciseUsingModes[i] == Mode)
      return ResultFileExtensions[i];
  return TitleFileExtension;
}

AnsiString ResultKindNameOfMode(TUsingMode Mode, const AnsiString& Default)
{
  // Same search order as ResultExtensionOfMode, so name and extension come from the same kind.
  for (int i = 0; i < ResultKindCount; ++i)
    if (ExerciseUsingModes[i] == Mode)
      return ExerciseNames[i];
  return Default;
}

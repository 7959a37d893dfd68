/*
 * Maps file names and extensions to file types and usage modes. The mode functions merely forward
 * to the shared tables, so a new extension belongs there; only FileTypeOfExt decides anything
 * itself and talks to the user.
 */
#include "titledata/program/PlayFModes.h"

#include "platform/fs/FilePaths.h"
#include "platform/text/SysUtils.h"
#include "titledata/phrases/PhraseDialogs.h"

bool IsExerciseFileExt(const AnsiString& ext)
{
  // The extension is expected with its dot, as ExtractFileExt returns it; case does not matter.
  for (const char* e : ResultFileExtensions)
    if (SameText(ext, e))
      return true;
  return false;
}

AnsiString FileTypeOfExt(const AnsiString& fileName)
{
  // Lower-cased because the title extension is compared exactly.
  AnsiString ext = AnsiLowerCase(ExtractFileExt(fileName));
  if (ext == TitleFileExtension)
    return "AudioCDPlay";
  if (IsExerciseFileExt(ext))
    return "AudioCDDictate";
  PhraseShowMessage(ext + ": ファイルタイプの登録がありません");
  return "UnknownFileType";
}

TUsingMode UsingModeOfName(const AnsiString& name)
{
  return UsingModeOfIdent(name);
}

TUsingMode UsingModeOfFile(const AnsiString& fileName)
{
  return UsingModeOfExtension(ExtractFileExt(fileName));
}

AnsiString ExtOfUsingMode(TUsingMode mode)
{
  return ResultExtensionOfMode(mode);
}

AnsiString ExerciseNameOfMode(TUsingMode mode, const AnsiString& def)
{
  return ResultKindNameOfMode(mode, def);
}

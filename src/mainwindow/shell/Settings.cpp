// TForm1: the main section of the settings file, read once at creation and written back once at
// closing.
#include "mainwindow/PlayU.h"

#include "foundation/text/Strings.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Font.h"
#include "platform/media/MediaTypes.h"
#include "platform/sys/Application.h"
#include "platform/text/DateTime.h"
#include "platform/text/Numbers.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "titledata/media/Mixer.h"
#include "titledata/program/PlayFAssoc.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/PlayTitles.h"

#include <algorithm>
#include <memory>

namespace {

const char* const kMain = "Orva";
const char* const kHistory = "タイトル履歴";
// The title history is written under the key letters "A" to "Z".
constexpr char kFirstHistoryKey = 'A';
constexpr char kLastHistoryKey = 'Z';
// 'A' to 'Z' gives 26 entries; reading and writing both stop there.
constexpr int kStoredHistory = kLastHistoryKey - kFirstHistoryKey + 1;

AnsiString PlayIniFile()
{
  return DataDir() + "Play.ini";
}

// Reads a choice, holds it to the group's items and selects it. In a group of two, a stored "7"
// becomes 1, the last item. A null or empty group leaves only 0 as the range.
int RadioIndex(TCustomIniFile& ini, const char* key, int def, TRadioGroup* group)
{
  const int count = group ? group->Items()->Count() : 1;
  const int v = TForm1::ReadBoundedInteger(ini.ReadString(kMain, key, IntToStr(def)), def, 0,
                                           std::max(0, count - 1));
  if (group)
    group->SetItemIndex(v);
  return v;
}

int Bounded(TCustomIniFile& ini, const char* section, const char* key, int def, int lo, int hi)
{
  return TForm1::ReadBoundedInteger(ini.ReadString(section, key, IntToStr(def)), def, lo, hi);
}

}  // namespace

// Text that is no number gives Default, and Default is held to the range as well. Max is tested
// last, so it wins where Min is greater than Max, as can happen for the window position when the
// window is larger than the desktop.
int TForm1::ReadBoundedInteger(const AnsiString& Text, int Default, int Min, int Max)
{
  int v = StrToIntDef(Text, Default);
  if (v < Min)
    v = Min;
  if (v > Max)
    v = Max;
  return v;
}

void TForm1::ReadSettings()
{
  // Stays false until the last setting has been read. WriteSettings checks it, so a read that
  // broke off halfway cannot replace the stored settings with defaults.
  SettingsRead = false;
  // The associations are the desktop's business: a registry that refuses them must not keep the
  // settings from being read, or they would never be written back either.
  try {
    RegisterFileExtension(Application->ExeName(), ".qvz");
    if (FileExists(ExeDir() + "Vondel.exe"))
      RegisterFileExtension(ExeDir() + "Vondel.exe", ".qvl");
  } catch (const std::exception&) {}

  try {
    ForceDirectories(ExtractFilePath(PlayIniFile()));
    TIniFile ini(PlayIniFile());
    ini.WriteString(kMain, "起動時間", DateTimeToStr(Now()));
    ini.WriteString(kMain, "LogOnUser", WindowsUserName());

    const TRect desk = Screen->DesktopRect();
    // The default leaves five sixths of the free width on the left: a 1920 screen and a 640 window
    // give 1280 * 5 / 6 = 1066. The upper limit keeps the right edge on the desktop, here at most
    // 1280.
    WindowLeft = Bounded(ini, kMain, "Left", (Screen->Width() - Width()) * 5 / 6, desk.Left,
                         desk.Right - Width());
    WindowTop = Bounded(ini, kMain, "Top", 100, desk.Top, desk.Bottom - Height());
    ControlPanelHeight = Bounded(ini, kMain, "Height", 500, 300, 600);
    RadioIndex(ini, "ShowHint", 0, rgShowHint);
    RadioIndex(ini, "ShowAndPlay", 0, rgShowAndPlay);
    RadioIndex(ini, "ReadingDefMode", 0, rgReadingDefMode);
    RadioIndex(ini, "TrainingOrder", 0, rgTrainingOrder);
    RadioIndex(ini, "NumOfSelections", 0, rgNumOfSelections);
    RadioIndex(ini, "ZreSav", 0, rgZenrekiSave);
    RadioIndex(ini, "ShowHowDemoDialogue", 0, rgShowHowDemoDialogue);
    RadioIndex(ini, "MonitorDispWave", 1, rgMonitorDispWave);
    DefaultKarutaCardCount = Bounded(ini, kMain, "NumKarutaCards", 6, 2, 16);
    cbAdmitNoDisp->SetChecked(ini.ReadString(kMain, "AdmitNoDisp", "0") != "0");
    RadioIndex(ini, "OperationBarTop", 0, rgOperationBarTop);
    const int interval = Bounded(ini, kMain, "ShowInterval", 5, 0, 9);
    cbTelopInterval->SetItemIndex(interval);
    // The combo's items run from 1 to 10, so index 0 means one second: the default index 5 shows
    // "6" and gives 6000 milliseconds.
    GuidanceInterval = interval * 1000 + 1000;
    CDVolume = Bounded(ini, kMain, "CDVolume", 32768, 0, 65535);
    SetMixerVolume(CDVolume, MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC);
    // With nothing stored, the volume the device has now is the default, and setting it changes
    // nothing. The CD volume above starts from the fixed 32768 instead.
    WaveVolume = Bounded(ini, kMain, "WaveVolume", GetWaveVolume(), 0, 65535);
    SetWaveVolume(WaveVolume);

    TStringList values;
    ReadStoredTitleHistory(ini, values);
    for (int i = 0; i < values.Count(); ++i)
      TitleHistory->AddCommaText(values[i]);

    ini.ReadSectionValues("popupusingmode", values);
    // An empty or absent section keeps the list the window already has; a filled one replaces it
    // completely. A mode that is no number is taken as 0. The virtual CD list below follows the
    // same rule of replacing only when something is stored.
    if (values.Count() > 0) {
      PopupUsingModes.clear();
      for (int i = 0; i < values.Count(); ++i)
        PopupUsingModes.push_back(StrToIntDef(values.ValueFromIndex(i), 0));
    }
    ini.ReadSectionValues("popupvcd", values);
    if (values.Count() > 0) {
      PopupVirtualCDs->Clear();
      for (int i = 0; i < values.Count(); ++i)
        PopupVirtualCDs->Add(values.ValueFromIndex(i));
    }

    // 0 to 14 are the numbers PaintPanelPicture knows, 0 being the one that leaves the bitmap as
    // it is.
    PanelImage = Bounded(ini, kMain, "背景画", 8, 0, 14);
    SetDictionaryFile(ini.ReadString(kMain, "Dictionary", ""));
    const AnsiString drive = ini.ReadString(kMain, "LastDrive", "0");
    // A key that is present but empty can yield an empty string in spite of the default, and that
    // has no first character to take.
    PreferredDrive = drive.empty() ? '0' : drive[0];
    LastTitleEntry.DriveState = ini.ReadString(kMain, "LastDriSta", "");
    LastTitleEntry.VolSerialNum = ini.ReadString(kMain, "LastVolSerNum", "");
    LastTitleEntry.CDName = ini.ReadString(kMain, "LastCDNam", "");
    LastTitleEntry.TitleFile = ini.ReadString(kMain, "LastTitFil", "");
    LastTitleIndex = ini.ReadInteger(kMain, "LastTitIdx", 0);
    FontDialog1->Font()->SetName(
        ini.ReadString(kMain, "MainFontName", FontDialog1->Font()->Name()));
    FontDialog1->Font()->SetCharset(
        Bounded(ini, kMain, "MainFontCharset", FontDialog1->Font()->Charset(), 0, 255));

    // The value already held serves as the default, so an absent key keeps the built-in one.
    SiteUrl = ini.ReadString("system", "orvaurl", SiteUrl);
    ToolUrl = ini.ReadString("system", "mp3towavurl", ToolUrl);
    SupportMail = ini.ReadString("system", "orvaemail", SupportMail);
    SettingsRead = true;
  } catch (const std::exception&) {
    // What was read stays applied; the rest keeps its defaults, and closing leaves the file alone.
  }
}

void TForm1::WriteSettings()
{
  if (!SettingsRead)
    return;
  if (!ForceDirectories(ExtractFilePath(PlayIniFile())))
    return;
  // One read and one write of the file, however many keys change.
  TMemIniFile ini(PlayIniFile());
  ini.WriteString(kMain, "終了時間", DateTimeToStr(Now()));
  ini.WriteString(kMain, "Left", IntToStr(Left()));
  ini.WriteString(kMain, "Top", IntToStr(Top()));
  // Only in this layout and on this page is the panel's height the one to restore. Otherwise the
  // key is left out and the value already in the file stays.
  if (PanelLayout == 1 && pcControl->ActivePage() == tsTitleList)
    ini.WriteString(kMain, "Height", IntToStr(pnControl->Height()));
  // The box is worded as a refusal (do not open at startup), so the stored value is turned round:
  // checked writes "0".
  ini.WriteString(kMain, "ShowContentsTable", cbShowContentsTable->Checked() ? "0" : "1");
  ini.WriteString(kMain, "ShowHint", IntToStr(rgShowHint->ItemIndex()));
  ini.WriteString(kMain, "ShowAndPlay", IntToStr(rgShowAndPlay->ItemIndex()));
  ini.WriteString(kMain, "TrainingOrder", IntToStr(rgTrainingOrder->ItemIndex()));
  ini.WriteString(kMain, "ReadingDefMode", IntToStr(rgReadingDefMode->ItemIndex()));
  ini.WriteString(kMain, "NumOfSelections", IntToStr(rgNumOfSelections->ItemIndex()));
  ini.WriteString(kMain, "ZreSav", IntToStr(rgZenrekiSave->ItemIndex()));
  ini.WriteString(kMain, "ShowHowDemoDialogue", IntToStr(rgShowHowDemoDialogue->ItemIndex()));
  ini.WriteString(kMain, "ShowInterval", IntToStr(cbTelopInterval->ItemIndex()));
  ini.WriteString(kMain, "MonitorDispWave", IntToStr(rgMonitorDispWave->ItemIndex()));
  ini.WriteString(kMain, "AdmitNoDisp", cbAdmitNoDisp->Checked() ? "1" : "0");
  ini.WriteString(kMain, "OperationBarTop", IntToStr(rgOperationBarTop->ItemIndex()));
  ini.WriteString(kMain, "InitMonitor", IntToStr(MonitorPlacement));
  const AnsiString drive = Trim(cbCDDrives->Text());
  // Only the first character of the drive's text is stored, which is what ReadSettings takes back.
  // With no drive chosen, the last stored one remains.
  if (!drive.empty())
    ini.WriteString(kMain, "LastDrive", drive.substr(0, 1));
  if (TitleHistory->Count() > 0) {
    const TTitleCardItem newest = TitleHistory->Get(0);
    // The demonstration does not count as the last title; after it, the keys still name the title
    // stored before. The phrase index is raised to 0 when no row is selected.
    if (newest.CDName != "\\demo") {
      ini.WriteString(kMain, "LastDriSta", newest.DriveState);
      ini.WriteString(kMain, "LastVolSerNum", newest.VolSerialNum);
      ini.WriteString(kMain, "LastCDNam", newest.CDName);
      ini.WriteString(kMain, "LastTitFil", newest.TitleFile);
      ini.WriteString(kMain, "LastTitIdx", IntToStr(std::max(0, lvPhrases->ItemIndex())));
    }
  }
  ini.WriteString(
      kMain, "CDVolume",
      IntToStr(static_cast<int>(GetMixerVolume(MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC))));
  ini.WriteString(kMain, "WaveVolume", IntToStr(GetWaveVolume()));
  ini.WriteString(kMain, "背景画", IntToStr(PanelImage));
  // While there is a monitor, its text font is the one in use, and it goes ahead of the font
  // dialog's.
  ini.WriteString(kMain, "MainFontName",
                  Monitor ? Monitor->MainTextFontName() : FontDialog1->Font()->Name());
  ini.WriteString(
      kMain, "MainFontCharset",
      IntToStr(Monitor ? Monitor->MainTextFontCharset() : FontDialog1->Font()->Charset()));
  ini.WriteString(kMain, "Dictionary", DictionaryFile);
  if (!SupportMail.empty())
    ini.WriteString("system", "orvaemail", SupportMail);
  if (!SiteUrl.empty())
    ini.WriteString("system", "orvaurl", SiteUrl);
  if (!ToolUrl.empty())
    ini.WriteString("system", "mp3towavurl", ToolUrl);

  // Both sections are emptied first, since a shorter history written over a longer one would leave
  // the old entries under the later letters.
  ini.EraseSection("履歴");
  ini.EraseSection(kHistory);
  char key = kFirstHistoryKey;
  const AnsiString base = PlayerBaseFolder();
  for (int i = 0; i < TitleHistory->Count() && key <= kLastHistoryKey; ++i) {
    const TTitleCardItem entry = TitleHistory->Get(i);
    // Only a file known to be missing drops its entry: titles of discs that are not in the
    // player now cannot be looked for, and stay.
    if (entry.VolSerialNum == DiscSerial && !DiscSerial.empty()) {
      const AnsiString file = AbsolutePathFrom(entry.TitleFile, base);
      if (!FileExists(file))
        continue;
    }
    ini.WriteString(kHistory, AnsiString(1, key), TitleHistory->GetCommaText(i));
    // The letter moves on only after an entry is written, so a dropped title leaves no gap: if the
    // second of three is dropped, the others become A and B. After 'Z' the loop ends, whatever is
    // left in the list.
    ++key;
  }
  try {
    ini.UpdateFile();
  } catch (const std::exception&) {
    // A settings file that cannot be written leaves the old one; there is nobody to tell at exit.
  }
}

namespace {

// The values of an ini section, without their keys.
void ReadSectionValuesOnly(TCustomIniFile& Ini, const AnsiString& Section, TStrings* List)
{
  // Values are added to what the list already holds; a caller that wants only this section must
  // clear it first, as ReadPlayIniSection does.
  TStringList pairs;
  Ini.ReadSectionValues(Section, pairs);
  for (int i = 0; i < pairs.Count(); ++i)
    List->Add(pairs.ValueFromIndex(i));
}

}  // namespace

// Entries are taken in the order of the file and not by key letter. The list is cleared first, so
// an absent section gives an empty list.
void ReadStoredTitleHistory(TCustomIniFile& Ini, TStringList& Entries)
{
  TStringList pairs;
  Ini.ReadSectionValues(kHistory, pairs);
  Entries.Clear();
  for (int i = 0; i < pairs.Count() && i < kStoredHistory; ++i)
    Entries.Add(pairs.ValueFromIndex(i));
}

void TForm1::ReadPlayIniSection(const AnsiString& Section, TStrings* List)
{
  if (!List)
    return;
  // The list is cleared before the file is looked for, so a missing file gives an empty list and
  // not the caller's old lines.
  List->Clear();
  if (!FileExists(PlayIniFile()))
    return;
  TIniFile ini(PlayIniFile());
  ReadSectionValuesOnly(ini, Section, List);
}

// Keeps a list of recent values with the newest in front. A value already there moves up instead
// of appearing twice: with a, b, c stored and Maximum 2, putting c writes c, a and drops b.
void TForm1::PutIniHistoryEntry(const AnsiString& IniFile, const AnsiString& Section, int Maximum,
                                const AnsiString& Value)
{
  TIniFile ini(IniFile);
  TStringList values;
  ReadSectionValuesOnly(ini, Section, &values);
  const int at = values.IndexOf(Value);
  if (at >= 0)
    values.Delete(at);
  values.Insert(0, Value);
  // The section is erased and numbered afresh from 1. The count is capped at 999, the largest
  // number that fits the three places of the key; a Maximum of 0 or less leaves the section empty.
  ini.EraseSection(Section);
  const int count = std::min({999, Maximum, values.Count()});
  for (int i = 0; i < count; ++i)
    ini.WriteString(Section, Format("%3D", {i + 1}), values.Strings(i));
}

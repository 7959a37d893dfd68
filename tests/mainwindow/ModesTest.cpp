#include "mainwindow/PlayU.h"
#include "platform/ui/CheckLst.h"

#include "MainWindowFixture.h"
#include "foundation/data/Compress.h"
#include "foundation/data/Consts.h"
#include "mainwindow/display/dlgSaveCtrlState.h"
#include "mainwindow/modes/ModeSets.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UpDown.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/learners/HistoryStats.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

class Modes : public WithMainWindow {
protected:
  void SetUp() override
  {
    WithMainWindow::SetUp();
    if (getenv("ORVA_DEBUG_MODALS"))
      SetModalHook([](TCustomForm& form) {
        std::string text;
        for (int i = 0; i < form.ComponentCount(); ++i)
          if (auto* l = dynamic_cast<TLabel*>(form.Components(i)))
            text += ToUtf8(l->Caption()) + " | ";
          else if (auto* m = dynamic_cast<TMemo*>(form.Components(i)))
            text += ToUtf8(m->Lines()->Text()) + " | ";
        ADD_FAILURE() << ToUtf8(form.Caption()) << ": " << text;
        return mrCancel;
      });
    F().Windows = &windows_;
    F().FormActivate(&F());
    F().DiscSerial = "DEMO0001";
    title_ = DataDir() + "Cats.qvc";
    record_ = DataDir() + "Taro_Cats" + ResultExtensionOfMode(umTranslate);
  }

  // A title file written as the program writes it; Header lines are added to its header.
  void WriteTitle(const std::vector<AnsiString>& header = {}, const AnsiString& tags = "KUT=A")
  {
    ForceDirectories(DataDir());
    TPlayPackage pkg;
    pkg.Header.Add("VolSerialNum=DEMO0001");
    pkg.Header.Add("VolFileTitle=Cats");
    pkg.Header.Add("FileType=AudioCDPlay");
    for (const AnsiString& h : header)
      pkg.Header.Add(h);
    pkg.Cards.Add("The cat sat on the mat.", "猫がマットに座った。", tags, "", 256, 2256, 0, 0, "",
                  0);
    pkg.Cards.Add("A dog ran.", "犬が走った。", tags, "", 2256, 4256, 0, 0, "", 0);
    ASSERT_TRUE(pkg.SaveToFile(title_, "tester", "", ""));
  }
  void OpenTitle()
  {
    ASSERT_TRUE(F().OpenTitle(title_, true));
    F().SetCurrentTitleFile(title_);
    F().SelectedTitleFile = title_;
    // The open title is the one chosen for the plays (as in the cross-folder list).
    F().clbSelTitles->Items()->Clear();
    F().clbSelTitles->Items()->Add(title_);
    F().clbSelTitles->SetChecked(0, true);
    F().clbSelTitles->SetVisible(true);
  }

  // The title file copied onto a disc that takes no writes; its name there.
  AnsiString TitleOnReadOnlyDisc()
  {
    TestDrives drives(root_);
    const std::string disc = drives.AddCdrom('D', "CATS", 9);
    std::filesystem::copy_file(HostPath(title_), disc + "/Cats.qvc");
    return "D:\\Cats.qvc";
  }

  TFakeWindowFactory windows_;
  // The program's drive holds no virtual CD here: the disc menu the scan offers is not tested.
  DismissPopupsNamed discMenu_{"pmVCDs"};
  AnsiString title_, record_;
};

TEST(ModeSets, MembersAndCodesAboveTheList)
{
  EXPECT_TRUE(IsHistoryFileMode(6) && IsHistoryFileMode(50) && IsHistoryFileMode(74));
  EXPECT_FALSE(IsHistoryFileMode(4) || IsHistoryFileMode(59) || IsHistoryFileMode(51));
  EXPECT_TRUE(IsTitleReturnMode(4) && IsTitleReturnMode(59) && IsTitleReturnMode(66));
  EXPECT_TRUE(IsMutedStartMode(7) && !IsMutedStartMode(6) && !IsMutedStartMode(30));
  EXPECT_TRUE(IsFullBorderMode(10) && !IsFullBorderMode(11));
  for (int m : {80, 81, 200, 255})
    EXPECT_FALSE(IsHistoryFileMode(m) || IsTitleReturnMode(m) || IsSubTextMode(m) ||
                 IsMutedStartMode(m) || IsFullBorderMode(m))
        << m;
}

// Unfinished at the deadline: a message box of the title loader is still unanswered here.
TEST_F(Modes, ARecordedExerciseStartsFromItsMenuItemAndPlainListeningReopensTheTitle)
{
  WriteTitle();
  OpenTitle();
  windows_.HistoryAnswer.RecordFile = record_;
  windows_.OnStart = [this](const AnsiString& title, const AnsiString& record) {
    if (!FileExists(record))
      F().CreateLearningHistoryFile(title, record);
  };
  F().FindModeMenuItem("miMenuTranslate")->Click();

  EXPECT_EQ(umTranslate, F().LaunchedUsingMode);
  EXPECT_EQ(umTranslate, F().UsingMode);
  EXPECT_EQ("Taro", F().LearnerName);
  EXPECT_EQ(record_, F().LearningRecordFile);
  EXPECT_EQ(record_, F().TitleFileName);
  // The learner page, the history window's start and the exercise settings, in this order.
  std::vector<std::string> seen;
  for (const std::string& c : windows_.Calls)
    if (c == "Dialogue.Kind(4)" || c == "History.Start" || c == "Filter.Mode(20)")
      seen.push_back(c);
  EXPECT_EQ((std::vector<std::string>{"Dialogue.Kind(4)", "History.Start", "Filter.Mode(20)"}),
            seen);
  // The result file: the file type first, the parent second, archive only.
  TCompressStringList lines;
  lines.LoadFromFile(record_);
  ASSERT_GE(lines.Count(), 2);
  EXPECT_EQ("FileType=AudioCDDictate", lines[0]);
  EXPECT_EQ("Parent=" + ExtractPlayerRelativePath(title_), lines[1]);
  EXPECT_EQ(faArchive, FileGetAttr(record_) & (faArchive | faReadOnly));
  // Translation starts muted and is unmuted after the start, with both panes.
  const auto mutes = monitor_.CallsOf("SetMute");
  ASSERT_GE(mutes.size(), 2u);
  EXPECT_EQ((std::vector<std::string>{"SetMute(1)", "SetMute(0)"}),
            std::vector<std::string>(mutes.end() - 2, mutes.end()));
  EXPECT_EQ(1, std::count(mutes.begin(), mutes.end(), "SetMute(1)"));
  EXPECT_EQ(6, F().ShowTexts & 6);
  EXPECT_TRUE(F().AutoPause);
  EXPECT_EQ(2, F().MonitorPlacement);
  // The border is the file's average (translation is not a full-border mode).
  EXPECT_EQ(50, F().BorderLine);

  F().SetUsingMode(umListen);
  EXPECT_EQ(title_, F().TitleFileName);
  EXPECT_TRUE(F().DataState & dstTitleOpen);

  // The same start again with the parent gone: the end closes the title instead.
  F().SetUsingMode(umTranslate);
  ASSERT_EQ(record_, F().TitleFileName);
  DeleteFile(title_);
  F().SetUsingMode(umListen);
  EXPECT_FALSE(F().DataState & dstTitleOpen);
}

// Unfinished at the deadline: a message box of the title loader is still unanswered here.
TEST_F(Modes, EdgeCasesOfTheLauncher)
{
  WriteTitle();
  OpenTitle();
  // Flash cards: plain listening, not applied.
  F().UsingMode = 0;
  F().StartUsingMode(umFlashCard);
  EXPECT_EQ(umListen, F().UsingMode);
  EXPECT_TRUE(windows_.Calls.empty());

  // Head letters from the menu's Tag; 0 becomes 1 for umLightDicHead only.
  F().FindModeMenuItem("miMenuLightDicHead2");
  F().ApplyDisplaySetting(dkMTxFSz, "");  // keeps the combos live
  ModalResponder responder;
  for (int i = 0; i < 2; ++i)  // no result file here: the title loader's and the launcher's notes
    responder.ExpectResult("TMyMessageForm", mrOk).ExpectResult("TMyMessageForm", mrOk);
  monitor_.Head = 0;
  F().UsingMode = umLightDicHead;
  F().ApplyUsingMode();
  EXPECT_EQ((std::vector<std::string>{"SetHeadLetters(1)"}), monitor_.CallsOf("SetHeadLetters"));
  monitor_.Calls.clear();
  F().UsingMode = umLightTranHead;
  F().ApplyUsingMode();
  EXPECT_TRUE(monitor_.CallsOf("SetHeadLetters").empty());

  // The menu items preset what their Tag says.
  windows_.ModalResult = mrCancel;
  monitor_.Calls.clear();
  F().FindModeMenuItem("miMenuLightDicHead3")->Click();
  EXPECT_EQ((std::vector<std::string>{"SetHeadLetters(3)"}), monitor_.CallsOf("SetHeadLetters"));
  F().FindModeMenuItem("miMenuBaloonJE2")->Click();
  EXPECT_EQ((std::vector<std::string>{"SetDecoyCount(2)"}), monitor_.CallsOf("SetDecoyCount"));
  // A cancelled learner choice starts nothing.
  EXPECT_EQ(title_, F().TitleFileName);
}

// Unfinished at the deadline: a message box of the title loader is still unanswered here.
TEST_F(Modes, ExerciseSettingsDialogAndStoreDemoMode)
{
  WriteTitle();
  OpenTitle();
  windows_.HistoryAnswer.RecordFile = record_;
  windows_.HistoryAnswer.Progress = 40;
  windows_.HistoryAnswer.Average = 75;
  windows_.HistoryAnswer.Count = 12;
  windows_.HistoryAnswer.Date = "2026/12/01";
  windows_.OnStart = [this](const AnsiString& title, const AnsiString& record) {
    F().CreateLearningHistoryFile(title, record);
  };
  windows_.DemoMode = true;
  windows_.Level = 3;
  F().SetLearner("Taro");
  int mode = umGojunSeeDic;
  ASSERT_TRUE(F().ChooseHistoryFile(mode));
  auto has = [&](const std::string& c) {
    return std::find(windows_.Calls.begin(), windows_.Calls.end(), c) != windows_.Calls.end();
  };
  EXPECT_TRUE(has("Filter.Clear(1)"));
  EXPECT_TRUE(has("Filter.Label(項目数 12 個 / 更新日 2026/12/01)"));
  EXPECT_TRUE(has("Filter.Slice(残り,60)"));
  EXPECT_TRUE(has("Filter.Slice(不正解,10)"));
  EXPECT_TRUE(has("Filter.Slice(正解,30)"));
  // The order group is fixed at "in order" for this mode; the demo needs no confirmation.
  EXPECT_TRUE(has("Filter.Order(1,0)"));
  EXPECT_FALSE(has("Filter.ShowModal"));
  EXPECT_EQ((std::vector<std::string>{"SetBaseTimeLimit(10000)"}),
            monitor_.CallsOf("SetBaseTimeLimit"));
}

// Unfinished at the deadline: a message box of the title loader is still unanswered here.
TEST_F(Modes, AResultFileOfListeningWritingEndsItsTracks300Later)
{
  WriteTitle({}, "TRC=-1");  // phrases the listening-writing exercise asks
  TPlayPackage pkg;
  ASSERT_TRUE(pkg.LoadFromFile(title_, false, 0));
  pkg.VirtualTracks.Add("", "", "", "", 256, 1256, 0, 0, "", 0);
  ASSERT_TRUE(pkg.SaveToFile(title_, "tester", "", ""));
  TPlayPackage before;
  ASSERT_TRUE(before.LoadFromFile(title_, false, 0));
  const int end = before.VirtualTracks.Item(0).EndPos;
  const AnsiString result = DataDir() + "w" + ResultExtensionOfMode(umHojuwWrite);
  ASSERT_TRUE(F().CreateLearningHistoryFile(title_, result));
  TPlayPackage out;
  ASSERT_TRUE(out.LoadFromFile(result, false, 0));
  ASSERT_EQ(1, out.VirtualTracks.Count());
  EXPECT_NE(end, out.VirtualTracks.Item(0).EndPos);
  EXPECT_EQ(AddToTrackPos(end, 300), out.VirtualTracks.Item(0).EndPos);
  // While the mode is still plain listening no MTxFSz is written.
  EXPECT_EQ("", out.GetHeaderValue("MTxFSz"));
}

// A title with nothing to ask in an exercise gets no result file for it, and the learner is told
// why; one that has something does.
TEST_F(Modes, AResultFileIsMadeOnlyForAnExerciseThatAsksSomething)
{
  WriteTitle();  // two phrases, no virtual tracks: nothing for Best choice
  const AnsiString best = DataDir() + "c" + ResultExtensionOfMode(umSaiteki);
  {
    ModalResponder r;
    r.ExpectResult("TMyMessageForm", mrOk);
    EXPECT_FALSE(F().CreateLearningHistoryFile(title_, best));
    ASSERT_EQ(1u, r.Seen().size());
    EXPECT_EQ("このタイトルには「最適選択問題」で出題できる項目がありません\r\n\r\n" + title_,
              r.Seen()[0].message);
  }
  EXPECT_FALSE(FileExists(best));
  const AnsiString dictation = DataDir() + "c" + ResultExtensionOfMode(umDictation);
  EXPECT_TRUE(F().CreateLearningHistoryFile(title_, dictation));
  EXPECT_TRUE(FileExists(dictation));
}

// Saving a result file keeps the title it was made from, relative and at the head; a result
// file without one gets its disc title's, also relative.
TEST_F(Modes, SavingAResultFileKeepsItsParentTitle)
{
  WriteTitle();
  ASSERT_TRUE(F().CreateLearningHistoryFile(title_, record_));
  const AnsiString parent = "Parent=" + ExtractPlayerRelativePath(title_);
  ASSERT_EQ(ExtractFileDrive(ExtractPlayerRelativePath(title_)), "");
  ASSERT_TRUE(F().OpenTitle(record_, true));
  F().SetCurrentTitleFile(record_);
  F().Package->Cards.BeginGroupUndo("編集");
  F().Package->Cards.SetMainText(0, "The cat sat.");
  F().Package->Cards.EndGroupUndo();
  ASSERT_TRUE(F().OverwriteTitle());
  TCompressStringList lines;
  lines.LoadFromFile(record_);
  EXPECT_EQ(lines.Values("FileType"), "AudioCDDictate");
  EXPECT_GE(lines.IndexOf(parent), 0);
  int parents = 0;
  for (int i = 0; i < lines.Count(); ++i)
    parents += lines.Names(i) == "Parent" ? 1 : 0;
  EXPECT_EQ(1, parents);

  // A result file whose line was lost names the disc's title of its own name.
  TPlayPackage bare;
  ASSERT_TRUE(bare.LoadFromFile(record_, false, 0));
  bare.DeleteHeaderValue("Parent");
  ASSERT_TRUE(F().WriteTitleFile(record_, &bare.Header, nullptr, nullptr, nullptr, &bare.Cards));
  TPlayPackage out;
  ASSERT_TRUE(out.LoadFromFile(record_, false, 0));
  EXPECT_EQ(out.GetHeaderValue("Parent"),
            ExtractPlayerRelativePath(DiscTitlesFolder(ExeDir(), F().DiscSerial) + "Taro_Cats.qvc"));
  EXPECT_EQ(ExtractFileDrive(out.GetHeaderValue("Parent")), "");
}

// The mode menu's enabling for titles with and without background music.
// Unfinished at the deadline: a message box of the title loader is still unanswered here.
TEST_F(Modes, TheModeMenuIsEnabledByWhatTheTitleHolds)
{
  struct Row {
    const char* Item;
    bool Plain;  // without background music
    bool Music;  // with it
  };
  const Row rows[] = {
      {"miMenuDictate", true, false},      {"miMenuWordVoiEng", true, false},
      {"miMenuTranslate", true, true},     {"miMenuHojuwExVoice", true, false},
      {"miMenuHojuwExMute", false, true},  {"miMenuTyping", false, false},
      {"miMenuLightDictate", true, false}, {"miMenuLiDictate", true, false},
      {"miMenuKarutatori", false, false},  {"miMenuGojunSeeDic", false, false},
      {"miMenuBunseijo", false, false},    {"miMenuLightTranHint1", true, true},
      {"miMenuKuhSantaku", false, false},  {"miMenuGojunBlock", false, false},
  };
  for (bool music : {false, true}) {
    WriteTitle(music ? std::vector<AnsiString>{"BacMus=On"} : std::vector<AnsiString>{});
    if (music)
      F().CloseTitle();
    OpenTitle();
    ASSERT_EQ(music, F().BackMusicOn);
    F().pmMenusPopup(F().pmMenus);
    for (const Row& r : rows)
      EXPECT_EQ(music ? r.Music : r.Plain, F().FindModeMenuItem(r.Item)->Enabled())
          << r.Item << (music ? " with" : " without") << " background music";
    EXPECT_FALSE(F().FindModeMenuItem("miMenuBunseijo")->Visible());
    // The blank-filling items the title was prepared for are marked.
    EXPECT_EQ(!music, bool(F().FindModeMenuItem("miMenuHojuwExVoice")->OnAdvancedDrawItem));
    EXPECT_EQ(music, bool(F().FindModeMenuItem("miMenuHojuwExMute")->OnAdvancedDrawItem));
  }
}

// Unfinished at the deadline: a message box of the title loader is still unanswered here.
TEST_F(Modes, ATitleWithoutDisplayKeysAppliesThe48IfAbsentValues)
{
  WriteTitle();
  monitor_.Calls.clear();
  OpenTitle();
  ASSERT_EQ(DisplayKeyCount, F().AppliedDisplayKeys->Count());
  for (int k = 0; k < DisplayKeyCount; ++k)
    EXPECT_EQ(AnsiString(DisplayKeys[static_cast<std::size_t>(k)]) + "=",
              F().AppliedDisplayKeys->Strings(k));
  EXPECT_EQ(F().AppliedDisplayKeys->Text(), F().LoadedDisplayKeys->Text());
  auto last = [&](const std::string& name) {
    auto calls = monitor_.CallsOf(name);
    return calls.empty() ? std::string() : calls.back();
  };
  EXPECT_EQ(6, F().ShowTexts & 6);
  EXPECT_FALSE(F().ImageShow);
  EXPECT_EQ("SetMainFontName(Comic Sans MS,", last("SetMainFontName").substr(0, 30));
  EXPECT_EQ("SetMainFontSize(24)", last("SetMainFontSize"));
  EXPECT_EQ("SetSubFontName(ＭＳ Ｐ明朝)", last("SetSubFontName"));
  EXPECT_EQ("SetSubFontSize(20)", last("SetSubFontSize"));
  EXPECT_EQ("SetSubTextAlign(2)", last("SetSubTextAlign"));
  EXPECT_EQ("SetImageAlign(4)", last("SetImageAlign"));
  EXPECT_EQ("SetTextImageRatio(70)", last("SetTextImageRatio"));
  EXPECT_EQ("SetWindowPlacement(2)", last("SetWindowPlacement"));
  EXPECT_EQ("SetWindowBounds(0,0,800,420)", last("SetWindowBounds"));
  EXPECT_EQ("SetListLanguage(1)", last("SetListLanguage"));
  EXPECT_EQ("JE", F().EESOrder);
  EXPECT_EQ(2147483647, F().MainTextWidth);
}

TEST_F(Modes, DisplayKeyEdgeCases)
{
  struct Case {
    int Key;
    const char* Value;
    const char* Call;
  };
  const Case cases[] = {
      {dkMTxFSz, "100", "SetMainFontSize(104)"},
      // Above the largest entry the largest is taken (it used to stay on "11").
      {dkMTxFSz, "200", "SetMainFontSize(144)"},
      {dkSTxAln, "alClient", "SetSubTextAlign(2)"},
      {dkSTxAln, "alLeft", "SetSubTextAlign(2)"},
      {dkSTxAln, "ALTOP", "SetSubTextAlign(1)"},
      {dkImgAln, "alClient", "SetImageAlign(4)"},
      {dkMoDisT, "MSCINEMA", "SetDisplayColours(2298643,1250067,16777088,1250067,0,0,0)"},
      {dkColTag, "A,255,B", "SetPinpointColors(A:255)"},
      {dkColTag, "A,red", "SetPinpointColors(A:536870912)"},
      {dkSliderType, "9", "SetSliderSettings"},
  };
  for (const Case& c : cases) {
    monitor_.Calls.clear();
    F().ApplyDisplaySetting(c.Key, c.Value);
    bool found = false;
    for (const std::string& call : monitor_.Calls)
      found = found || call.compare(0, std::string(c.Call).size(), c.Call) == 0;
    EXPECT_TRUE(found) << DisplayKeys[static_cast<std::size_t>(c.Key)] << "=" << c.Value;
  }
  F().ApplyDisplaySetting(dkMTxFSz, "200");
  EXPECT_EQ("144", F().CurrentDisplayValue(dkMTxFSz));
  F().ApplyDisplaySetting(dkSliderType, "9");
  EXPECT_EQ(7, F().SliderType);
  F().ApplyDisplaySetting(dkSliderTempo, "-3");
  EXPECT_EQ(0, F().SliderTempo);
  monitor_.Calls.clear();
  F().ApplyDisplaySetting(dkMutTag, "");
  EXPECT_EQ((std::vector<std::string>{"SetVolumeOff(0)"}), monitor_.CallsOf("SetVolumeOff"));
  // A kept rectangle is not replaced while no title is open.
  F().SetMonitorBounds(10, 10, 300, 200);
  F().ApplyDisplaySetting(dkMoWiBd, "0,0,640,480");
  EXPECT_EQ(310, F().MonitorBounds[2]);
}

// The display-state dialog's report for a fixture, byte for byte, and the keys saving writes.
// Unfinished at the deadline: a message box of the title loader is still unanswered here.
TEST_F(Modes, TheDisplayStateReportAndSave)
{
  WriteTitle({"MTxFSz=200", "ImgMst=old.jpg", "TrapOn=On"});
  OpenTitle();
  monitor_.DisplayValues = {{dkMTxShw, "On"},           {dkMTxFNm, "Comic Sans MS"},
                            {dkMTxFCl, "clWindowText"}, {dkSTxShw, "On"},
                            {dkSTxAln, "alBottom"},     {dkSTxFNm, "ＭＳ Ｐ明朝"},
                            {dkSTxFCl, "clWindowText"}, {dkImgAln, "alRight"},
                            {dkTxIRat, "70"},           {dkMSbRat, "60"},
                            {dkGTxFSz, "20"},           {dkGTxFNm, "ＭＳ Ｐゴシック"},
                            {dkGTxLMd, "lmEnglish"},    {dkGTxSMm, "On"},
                            {dkGPicW, "100"},           {dkGPicH, "102"},
                            {dkMaskOn, "Off"},          {dkVHidRt, "0,0,0,0"}};
  TdlgSaveCtrlState dialog(nullptr);
  dlgSaveCtrlState = &dialog;
  dialog.CollectState();
  TStringList report;
  dialog.BuildReport(report);
  const AnsiString golden =
      AnsiString(ORVA_TEST_SOURCE_DIR) + "/mainwindow/golden/display-state-report.txt";
  std::ifstream in(golden, std::ios::binary);
  std::stringstream want;
  want << in.rdbuf();
  if (getenv("ORVA_WRITE_GOLDEN")) {
    std::ofstream(golden, std::ios::binary) << report.Text();
  }
  EXPECT_EQ(want.str(), std::string(report.Text()));

  dialog.SaveState(false);
  TCompressStringList lines;
  lines.LoadFromFile(title_);
  // Exactly the marked keys are in the header (TrapOn, read from the header while the monitor is
  // hidden, differs from its default and stays).
  std::vector<std::string> written, marked;
  for (int i = 0; i < lines.Count(); ++i)
    for (const char* key : DisplayKeys)
      if (lines.Names(i) == key)
        written.push_back(lines[i]);
  for (int i = 0; i < F().AppliedDisplayKeys->Count(); ++i)
    marked.push_back(F().AppliedDisplayKeys->Strings(i));
  std::sort(written.begin(), written.end());
  std::sort(marked.begin(), marked.end());
  EXPECT_EQ(marked, written);
  EXPECT_EQ("On", lines.Values("TrapOn"));
  EXPECT_EQ("144", lines.Values("MTxFSz"));
  dlgSaveCtrlState = nullptr;
}

TEST_F(Modes, ThePanelTheKeyboardLauncherAndTheKarutaCount)
{
  WriteTitle({}, "");
  OpenTitle();
  // A title that suits none of the recent modes lists none of them.
  F().UsingModePanelKind = 0;
  F().PopupUsingModes = {umTyping, umKarutatori};
  F().ShowUsingModePanel(1);
  EXPECT_EQ(1, F().UsingModePanelKind);
  EXPECT_EQ(0, F().lvPopupMenu->Items()->Count());
  F().ShowUsingModePanel(0);
  // The mode tree: nodes carry the mode, pictures and the preset as overlay.
  F().ShowUsingModePanel(3);
  TTreeNode* head1 = nullptr;
  for (int i = 0; i < F().tvPopupMenu->Items()->Count(); ++i) {
    TTreeNode* n = F().tvPopupMenu->Items()->Item(i);
    if (n->Text() == "１ 文字(1)" && n->Parent() && n->Parent()->Parent() &&
        n->Parent()->Parent()->Text() == "ディクテーション・ライト(L)")
      head1 = n;
  }
  ASSERT_NE(nullptr, head1);
  EXPECT_EQ(umLightDicHead, static_cast<int>(reinterpret_cast<std::intptr_t>(head1->Data())));
  EXPECT_EQ(1, head1->OverlayIndex());
  EXPECT_EQ(UsingModeImageIndexes[umLightDicHead], head1->ImageIndex());
  // Its preset is taken without asking; the learner page comes next.
  windows_.ModalResult = mrCancel;
  F().KeyLaunchMode(umLightDicHead, head1->OverlayIndex());
  EXPECT_EQ(0, F().UsingModePanelKind);
  EXPECT_EQ((std::vector<std::string>{"SetHeadLetters(1)"}), monitor_.CallsOf("SetHeadLetters"));
  EXPECT_EQ(1, std::count(windows_.Calls.begin(), windows_.Calls.end(), "Dialogue.Kind(4)"));
  // Without a preset the mode option is asked ("モードを選択"); cancelled, nothing starts.
  {
    ModalResponder responder;
    responder.ExpectResult("TMessageDlgRadioButtons", mrCancel);
    F().KeyLaunchMode(umLightDicHead, -1);
  }
  EXPECT_EQ(1, std::count(windows_.Calls.begin(), windows_.Calls.end(), "Dialogue.Kind(4)"));

  // The karuta card count: 16 is the last entry; changing it writes the settings file.
  F().DefaultKarutaCardCount = 16;
  F().TabSheet4Show(nullptr);
  EXPECT_EQ(14, F().cbNumKarutaCards->ItemIndex());
  EXPECT_EQ(15, F().cbNumKarutaCards->Items()->Count());
  EXPECT_EQ("2 枚", F().cbNumKarutaCards->Items()->Strings(0));
}

TEST_F(Modes, EnterOnEveryPlayOfTheModeTreeRunsItsAction)
{
  WriteTitle({}, "");
  OpenTitle();
  const struct {
    int mode;
    TAction* action;
  } plays[] = {{umPlayMute, F().acOpnTitlePlayMute},
               {umPlayOnce, F().acOpnTitleOnce},
               {umPlay3Beats, F().acOpnTitle3BeatsPlay},
               {um3StepSpeaking, F().acOpnTitle3StepSpeaking},
               {umRepeatAfter, F().acOpnTitleRepeat},
               {umShadowSpeaking, F().acOpnTitleShadowSpeaking},
               {umShadowingLight, F().acOpnTitleShadowingLight},
               {umTrans3Beats, F().acOpnTitleTrans3Beats},
               {um3BeatsReading, F().acOpnTitle3BeatsReading},
               {umMyPaceReading, F().acMyPaceReading}};
  std::vector<int> ran;
  for (const auto& p : plays) {
    ASSERT_NE(nullptr, p.action) << p.mode;
    p.action->OnExecute = [&ran, mode = p.mode](TObject*) { ran.push_back(mode); };
  }
  for (const auto& p : plays)
    F().KeyLaunchMode(p.mode, -1);
  std::vector<int> wanted;
  for (const auto& p : plays)
    wanted.push_back(p.mode);
  EXPECT_EQ(wanted, ran);
}

TEST_F(Modes, ThreeBeatsPlayChoosesThePanesAndPlaysInThreeBeats)
{
  WriteTitle({}, "");
  OpenTitle();
  F().SetDataState(F().DataState | dstDiscRead);
  bool played = false;
  F().acPlay->OnExecute = [&played](TObject*) { played = true; };
  monitor_.Calls.clear();
  F().acOpnTitle3BeatsPlay->Execute();
  EXPECT_TRUE(played);
  EXPECT_EQ((std::vector<std::string>{"SetPlayMode(6)"}), monitor_.CallsOf("SetPlayMode"));
}

TEST_F(Modes, ThePackCountIsStoredInTheTitleAsItsDefault)
{
  WriteTitle();
  OpenTitle();
  const auto stored = [this] {
    TCompressStringList lines;
    lines.LoadFromFile(title_);
    return lines.IndexOfName("SPackCnt") < 0 ? AnsiString("none") : lines.Values("SPackCnt");
  };
  EXPECT_FALSE(F().btSPackCnt->Enabled());
  F().udSPackCnt->ClickByUser(btNext);
  EXPECT_EQ(2, F().PackCount);
  EXPECT_TRUE(F().btSPackCnt->Enabled());
  {
    ModalResponder r;
    F().btSPackCnt->Click();
    EXPECT_EQ(1, r.Beeps());
  }
  EXPECT_EQ("2", stored());
  EXPECT_FALSE(F().btSPackCnt->Enabled());
  // Back to 1, the default of every title: the line goes.
  F().udSPackCnt->ClickByUser(btPrev);
  EXPECT_TRUE(F().btSPackCnt->Enabled());
  {
    ModalResponder r;
    F().btSPackCnt->Click();
  }
  EXPECT_EQ("none", stored());
}

// The stored pack count outlives the saves that write the open title from its header (the
// display state, the master picture, a title switch from the monitor).
TEST_F(Modes, TheStoredPackCountSurvivesARewriteFromTheHeader)
{
  WriteTitle();
  OpenTitle();
  F().udSPackCnt->ClickByUser(btNext);
  F().udSPackCnt->ClickByUser(btNext);
  {
    ModalResponder r;
    F().btSPackCnt->Click();
  }
  TdlgSaveCtrlState dialog(nullptr);
  dlgSaveCtrlState = &dialog;
  dialog.CollectState();
  ASSERT_TRUE(dialog.SaveState(false));
  dlgSaveCtrlState = nullptr;
  TCompressStringList lines;
  lines.LoadFromFile(title_);
  EXPECT_EQ("3", lines.Values("SPackCnt"));
}

// Writing the display state into the open title changes its display keys and nothing else: the
// title's lines, its user and its makers stay byte for byte (the program keeps no user name of its
// own, and an empty one must not join the makers).
TEST_F(Modes, TheDisplayStateWrittenIntoTheTitleLeavesTheRestOfItsLines)
{
  WriteTitle();
  OpenTitle();
  TCompressStringList before;
  before.LoadFromFile(title_);
  ASSERT_EQ("tester", before.Values("VolUser"));
  F().SetSliderOn(!F().SliderOn);
  TdlgSaveCtrlState dialog(nullptr);
  dlgSaveCtrlState = &dialog;
  dialog.CollectState();
  ASSERT_TRUE(dialog.SaveState(false));
  dlgSaveCtrlState = nullptr;
  TCompressStringList after;
  after.LoadFromFile(title_);
  const auto withoutDisplayKeys = [](const TCompressStringList& lines) {
    std::vector<AnsiString> kept;
    for (int i = 0; i < lines.Count(); ++i)
      if (std::none_of(DisplayKeys.begin(), DisplayKeys.end(),
                       [&](const char* key) { return lines.Names(i) == key; }))
        kept.push_back(lines.Strings(i));
    return kept;
  };
  EXPECT_EQ(withoutDisplayKeys(before), withoutDisplayKeys(after));
  EXPECT_NE(before.Text(), after.Text()) << "the display state was not written";
}

// The dialog's own save of the display state says when the title file took no write.
TEST_F(Modes, TheDisplayStateSaveSaysWhenTheTitleCannotBeWritten)
{
  WriteTitle();
  OpenTitle();
  F().TitleFileName = TitleOnReadOnlyDisc();
  TdlgSaveCtrlState dialog(nullptr);
  dlgSaveCtrlState = &dialog;
  dialog.CollectState();
  ModalResponder r;
  r.ExpectResult("TMyMessageForm", mrOk);
  EXPECT_FALSE(dialog.SaveState(true));
  dlgSaveCtrlState = nullptr;
  ASSERT_EQ(1u, r.Seen().size());
  EXPECT_EQ("保存できませんでした\r\n\r\nD:\\Cats.qvc", r.Seen()[0].message);
}

// Speakers made from "Tom: " notation in the selected titles: a title that takes no write is
// named, and the end is not reported as done.
TEST_F(Modes, SpeakersFromNotationNameTheTitlesThatCouldNotBeWritten)
{
  TPlayPackage pkg;
  pkg.Header.Add("VolSerialNum=DEMO0001");
  pkg.Cards.Add("Tom: Hello there.", "", "", "", 256, 2256, 0, 0, "", 0);
  ForceDirectories(DataDir());
  ASSERT_TRUE(pkg.SaveToFile(title_, "tester", "", ""));
  const AnsiString onDisc = TitleOnReadOnlyDisc();
  F().clbSelTitles->Items()->Clear();
  F().clbSelTitles->Items()->Add(onDisc);
  F().clbSelTitles->SetChecked(0, true);
  F().clbSelTitles->SetVisible(true);
  ModalResponder r;
  r.ExpectResult("", mrYes);
  r.ExpectResult("", mrOk);
  F().miCastToTagTitleClick(nullptr);
  EXPECT_EQ(0, r.Pending());
  ASSERT_EQ(2u, r.Seen().size());
  EXPECT_EQ("保存できませんでした\r\n\r\n" + onDisc, r.Seen()[1].message);
}

// The titles given speakers are written as an overwrite writes them: their makers stay.
TEST_F(Modes, SpeakersFromNotationKeepTheTitlesMakers)
{
  TPlayPackage pkg;
  pkg.Header.Add("VolSerialNum=DEMO0001");
  pkg.Cards.Add("Tom: Hello there.", "", "", "", 256, 2256, 0, 0, "", 0);
  ForceDirectories(DataDir());
  ASSERT_TRUE(pkg.SaveToFile(title_, "tester", "", ""));
  F().clbSelTitles->Items()->Clear();
  F().clbSelTitles->Items()->Add(title_);
  F().clbSelTitles->SetChecked(0, true);
  F().clbSelTitles->SetVisible(true);
  ModalResponder r;
  r.ExpectResult("", mrYes);
  r.ExpectResult("", mrOk);
  F().miCastToTagTitleClick(nullptr);
  ASSERT_EQ(2u, r.Seen().size());
  EXPECT_EQ("終了しました", r.Seen()[1].message);
  TCompressStringList lines;
  lines.LoadFromFile(title_);
  EXPECT_EQ("tester", lines.Values("VolMaker"));
  EXPECT_EQ("tester", lines.Values("VolUser"));
}

TEST_F(Modes, TheMuteOpenSwitchAndTheOptionsPage)
{
  F().SetMuteOpen(false);
  F().sbMuteOpen->Click();
  EXPECT_TRUE(F().MuteOpen);
  EXPECT_TRUE(F().sbMuteOpen->Down());
  F().sbMuteOpen->Click();
  EXPECT_FALSE(F().MuteOpen);
  F().rgShowAndPlay->SetItemIndex(1);
  EXPECT_TRUE(F().MuteOpen);
  F().rgShowAndPlay->SetItemIndex(0);
  EXPECT_FALSE(F().MuteOpen);

  F().SetPanelLayout(2);
  F().acOption->Execute();
  EXPECT_EQ(F().tsOption, F().pcControl->ActivePage());
  EXPECT_EQ(1, F().PanelLayout);
  // A second time closes it, as does its close button.
  F().acOption->Execute();
  EXPECT_EQ(0, F().PanelLayout);
  F().acOption->Execute();
  F().btCloseOption->Click();
  EXPECT_EQ(0, F().PanelLayout & 1);
}

TEST_F(Modes, CustomisingTheRecentModesKeeps26)
{
  WriteTitle();
  OpenTitle();
  F().UsingModePanelKind = 0;
  F().ShowUsingModePanel(1);
  for (int n : {26, 27}) {
    windows_.ChosenRows.clear();
    for (int i = 0; i < n; ++i)
      windows_.ChosenRows.push_back({"m", ExerciseUsingModes[static_cast<std::size_t>(i)]});
    {
      ModalResponder responder;
      if (n > 26)
        responder.ExpectResult("TMessageForm", mrOk);
      F().btPopupMenuClick(nullptr);
    }
    EXPECT_EQ(static_cast<std::size_t>(n), F().PopupUsingModes.size());
    TIniFile ini(DataDir() + "Play.ini");
    TStringList values;
    ini.ReadSectionValues("popupusingmode", values);
    EXPECT_EQ(26, values.Count());
    EXPECT_EQ("A", values.Names(0));
    EXPECT_EQ("Z", values.Names(25));
    EXPECT_EQ(IntToStr(ExerciseUsingModes[0]), values.ValueFromIndex(0));
  }
}


// The mode menu hangs under the title bar's メニュー button when the title page is not shown; its
// smooth-tempo entry sets the tempo and opens the menu there again for the mode.
TEST_F(Modes, TheModeMenuOpensUnderItsButtonAndTheSmoothEntryOpensItAgain)
{
  std::vector<std::pair<TPopupMenu*, TControl*>> shown;
  TPopupMenuHook previous = SetPopupMenuHook([&shown](TPopupMenu& menu, int, int) -> TMenuItem* {
    shown.emplace_back(&menu, PopupSourceControl);
    return nullptr;
  });
  ASSERT_NE(nullptr, F().sbMenus);
  F().DiscTitleDir = "C:\\titles";
  F().Package->Cards.Add("One.", "", "", "", 0, 1000, 1, 0, "", 0);
  F().SetPanelLayout(0);
  ASSERT_FALSE(F().IsTitleListShown());
  F().sbMenus->Click();
  ASSERT_EQ(1u, shown.size());
  EXPECT_EQ(F().pmMenus, shown[0].first);
  EXPECT_EQ(F().sbMenus, shown[0].second);

  F().SetTempo(1);
  F().miPIOff->Click();
  EXPECT_EQ(3, F().Tempo);
  ASSERT_EQ(2u, shown.size());
  EXPECT_EQ(F().pmMenus, shown[1].first);
  EXPECT_EQ(F().sbMenus, shown[1].second);
  SetPopupMenuHook(previous);
}

TEST_F(Modes, GatheringCardsFromAFolderNeedsAFolder)
{
  ModalResponder responder;
  responder.ExpectResult("TMessageForm", mrOk);
  F().tvTitles->SetSelected(nullptr);
  F().GatherCardsFromFolder(13);
  ASSERT_EQ(1u, responder.Seen().size());
  EXPECT_EQ("収集するフォルダを選択しましょう", responder.Seen()[0].message);
}


// A title opened over a running exercise is not written over the learner's result file when the
// display state is kept (the monitor closing, a title switch): the result file keeps its tries,
// and the display state goes to the open title's own file.
TEST_F(Modes, TheDisplayStateOfATitleOpenedOverAnExerciseLeavesTheResultFile)
{
  WriteTitle();
  ASSERT_TRUE(F().CreateLearningHistoryFile(title_, record_));
  TPlayPackage tried;
  ASSERT_TRUE(tried.LoadFromFile(record_, false, 0));
  tried.Cards.SetDataText(0, "KUT=A,DDT=2025/04/01 10:00:00,DRS=80,DCT=1");
  ASSERT_TRUE(tried.SaveToFile(record_, "tester", "", ""));
  ASSERT_EQ(1, GetHistoryStats(record_).TrySum);

  OpenTitle();
  F().UsingMode = umTranslate;
  F().LearningRecordFile = record_;
  TdlgSaveCtrlState dialog(nullptr);
  dlgSaveCtrlState = &dialog;
  dialog.CollectState();
  EXPECT_TRUE(dialog.SaveState(false));
  dlgSaveCtrlState = nullptr;
  EXPECT_EQ(1, GetHistoryStats(record_).TrySum);
  TPlayPackage title;
  ASSERT_TRUE(title.LoadFromFile(title_, false, 0));
  EXPECT_EQ("KUT=A", title.Cards.Item(0).DataText);
  F().UsingMode = umListen;
  F().LearningRecordFile.clear();
}

}  // namespace

/*
 * Lets code written against the monitor, main-window and window-factory interfaces run in a test
 * without the real windows. Calls on a fake append text such as "SetTempo(3)" to its Calls list,
 * and queries answer from public fields that the test fills in or a setter has stored. Optional
 * function members run inside some calls, so a test can act as the user or the real window at that
 * moment. The windows a factory makes keep a reference to it, write into its one log and read
 * their answers from its fields; the factory therefore has to outlive them. The monitor, main
 * window and factory have separate logs, so order across them is not recorded, and a few setters
 * store a value without logging it.
 */
#pragma once
// Fakes of the windows' seams: each records every call (name and arguments, in order) and
// answers queries from values the test sets.
#include "foundation/pictures/ImageField.h"
#include "foundation/text/CharSet.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Types.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ComCtrls.h"
#include "seams/IMainWindow.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"

#include <functional>
#include <memory>
#include "titledata/phrases/PlayCardItem.h"
#include "titledata/phrases/PlayCardList.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "titledata/title/PlayPackage.h"
#include "titledata/program/PlayFText.h"
#include "foundation/controls/NewEdit.h"
#include <algorithm>

// Its setters come in two kinds. Some just log, and the related query goes on answering the field
// as the test left it; others also store the value, so the query follows. Check the body before
// relying on a value being readable after a set.
class TFakeMonitor : public IMonitor {
public:
  // Text is logged without quotes, so an empty name gives "SetLearner()". That entry still has its
  // parenthesis and is found by CallsOf, unlike calls logged by bare name.
  void SetLearner(const AnsiString& n) override { Calls.push_back("SetLearner(" + n + ")"); }
  void SetBorderLine(int p) override { Log("SetBorderLine", p); }
  void SetReplayInterval(int m) override { Log("SetReplayInterval", m); }
  void SetUpdateInterval(int m) override { Log("SetUpdateInterval", m); }
  // Neutral answers to the operations no test of this fake sets.
  void RepaintMonitor() override {}
  void ShowPictureField(bool /*Value*/) override {}
  void ScrollMainTextToCaret() override {}
  void ScrollAnswerToCaret() override {}
  void StopTelopTimer() override {}
  bool ShowsPlayOptions() const override { return false; }
  bool ButtonPanelShown() const override { return false; }
  void RefreshItemCounter() override {}
  void MuteBySpeaker(int /*Row*/) override {}
  std::vector<std::string> Calls;
  // The typing control's characters; null until a test gives it some.
  std::unique_ptr<TCharSet> Typed;
  // Hands out a plain pointer while Typed keeps ownership, so it is good until the test replaces
  // or resets Typed.
  const TCharSet* TypedChars() const override { return Typed.get(); }
  bool Active = false;
  AnsiString FontName = "ＭＳ Ｐゴシック";
  int FontCharset = 128;

  bool IsMonitorActive() const override { return Active; }
  void SetMute(bool v) override { Log("SetMute", v); }
  void SetMaskOn(bool v) override { Log("SetMaskOn", v); }
  void SetTrappingOn(bool v) override { Log("SetTrappingOn", v); }
  // What the real monitor does besides, for tests that need it (its play mode sets the main
  // window's play options).
  std::function<void(int)> OnPlayMode;
  // Logs first and runs the hook afterwards, so whatever the hook makes the code log comes after
  // this entry. PlayModeValue is not touched: PlayMode and PlayModeNumber keep their answer unless
  // the test or its hook changes it.
  void SetPlayMode(int m) override
  {
    Log("SetPlayMode", m);
    if (OnPlayMode)
      OnPlayMode(m);
  }
  void ShowTrackButtons(bool v) override { Log("ShowTrackButtons", v); }
  void SetTrackLabelVisible(bool v) override { Log("SetTrackLabelVisible", v); }
  void SetTrackActionsEnabled(bool v) override { Log("SetTrackActionsEnabled", v); }
  void SetTrackListEnabled(bool v) override { Log("SetTrackListEnabled", v); }
  // The state bits are logged as one decimal number, so a state of 0x12 reads
  // "SetPlayControlState(18)".
  void SetPlayControlState(unsigned b) override { Log("SetPlayControlState", static_cast<int>(b)); }
  void MatchDictionarySubTextFont() override { Calls.push_back("MatchDictionarySubTextFont"); }
  void ShowGuide(unsigned t) override { Log("ShowGuide", static_cast<int>(t)); }
  // Notes just whether a title picture was given, as 1 or 0; the other two pictures leave no trace
  // in the log.
  void SetPanelPictures(const TBitmap* title, const TBitmap*, const TBitmap*) override
  {
    Log("SetPanelPictures", title != nullptr);
  }
  void SetCaretButton(bool v) override { Log("SetCaretButton", v); }
  void SetImagePane(bool v) override { Log("SetImagePane", v); }
  AnsiString MainTextFontName() const override { return FontName; }
  int MainTextFontCharset() const override { return FontCharset; }
  bool Shown = false;
  int PlayModeValue = 0;
  // The display keys the monitor reports as changed from their defaults.
  std::vector<std::string> ChangedKeys;
  bool IsMonitorShown() const override { return Shown; }
  // Appends ChangedKeys to the caller's list without clearing it, so entries already there stay in
  // front.
  void CollectState(TStringList& keys) override
  {
    Calls.push_back("CollectState");
    for (const std::string& k : ChangedKeys)
      keys.Add(k);
  }
  int PlayModeNumber() const override { return PlayModeValue; }
  // Shares its logged name and its answer with the overload that takes an index: "SwitchTitle(2)"
  // comes from a number, while a file name in the parentheses comes from here. CallsOf returns
  // both kinds.
  bool SwitchTitle(const AnsiString& f) override
  {
    Calls.push_back("SwitchTitle(" + f + ")");
    return SwitchResult;
  }
  void ClearPicture() override { Calls.push_back("ClearPicture"); }
  // The flag is logged as 1 or 0 before the hint, so showing it with the hint "next" reads
  // "ShowJumpToLinkPage(1,next)".
  void ShowJumpToLinkPage(bool v, const AnsiString& hint) override
  {
    Calls.push_back("ShowJumpToLinkPage(" + std::to_string(v) + "," + hint + ")");
  }
  void ShowTitleMemoOpen(bool v) override { Log("ShowTitleMemoOpen", v); }
  void SetPlayState(unsigned b) override { Log("SetPlayState", static_cast<int>(b)); }
  void SetMonitorMode(int m) override { Log("SetMonitorMode", m); }
  // The card list is left out of the entry; the four numbers follow in the order of the
  // parameters.
  void WriteDictationRecord(TPlayCards*, int i, int s, int r, int b) override
  {
    Calls.push_back("WriteDictationRecord(" + std::to_string(i) + "," + std::to_string(s) + "," +
                    std::to_string(r) + "," + std::to_string(b) + ")");
  }

  // asked by playback
  bool Visible = false;
  bool Hiding = false;
  AnsiString MainShown, SubShown, PictureShown, Data;
  bool SubPane = true, PicturePane = true;
  // Stays -1 until ExerciseStep stores a step, which lets a test tell "no step taken" from step 0.
  int StepTaken = -1;
  bool SwitchResult = true;
  AnsiString Telop, CounterText, OptionsLabel;

  // Answers the same field as PlayModeNumber, so a test sets PlayModeValue once for both queries.
  int PlayMode() const override { return PlayModeValue; }
  bool IsMonitorVisible() const override { return Visible; }
  bool IsHiding() const override { return Hiding; }
  void ShowMonitor() override
  {
    Visible = true;
    Calls.push_back("ShowMonitor");
  }
  void CloseMonitor() override
  {
    Visible = false;
    Calls.push_back("CloseMonitor");
  }
  // Keeps the data for ItemData and answers false whatever it is given, so a caller takes its
  // "false" branch in each test with this fake.
  bool SetItemData(const AnsiString& d) override
  {
    Data = d;
    LogText("SetItemData", d);
    return false;
  }
  void ShowPicture(const AnsiString& f) override
  {
    PictureShown = f;
    LogText("ShowPicture", f);
  }
  void ShowMainText(const AnsiString& t) override
  {
    // The text is kept and logged as given, with its line-break codes; just the lent editor
    // receives the decoded form. Expect the coded text from ShownMainText and in the log.
    MainShown = t;
    LogText("ShowMainText", t);
    // The editor the reading page holds shows the text as the real monitor's would.
    if (LendableEditor && EditorHost)
      LendableEditor->SetText(DecodeLineBreaks(t));
  }
  void ShowSubText(const AnsiString& t) override
  {
    SubShown = t;
    LogText("ShowSubText", t);
  }
  AnsiString ShownMainText() const override { return MainShown; }
  AnsiString ShownSubText() const override { return SubShown; }
  AnsiString ShownPicture() const override { return PictureShown; }
  AnsiString ItemData() const override { return Data; }
  void SetPictureSlider(bool v) override { Log("SetPictureSlider", v); }
  void ResetPictureField() override { Calls.push_back("ResetPictureField"); }
  bool SubPaneShown() const override { return SubPane; }
  bool PicturePaneShown() const override { return PicturePane; }
  void SetMainTextCaret(int p) override { Log("SetMainTextCaret", p); }
  void SetVolumeOff(bool v) override { Log("SetVolumeOff", v); }
  void UpdatePhraseLength() override { Calls.push_back("UpdatePhraseLength"); }
  void SyncOnce() override { Calls.push_back("SyncOnce"); }
  void SetTelopText(const AnsiString& t) override
  {
    Telop = t;
    LogText("SetTelopText", t);
  }
  int ExerciseStepTaken() const override { return StepTaken; }
  void AdvanceExercise() override { Calls.push_back("AdvanceExercise"); }
  void ExerciseStep(int s) override
  {
    StepTaken = s;
    Log("ExerciseStep", s);
  }
  void SetKarutaTimeLimit(int ms) override { Log("SetKarutaTimeLimit", ms); }
  void PlayTop() override { Calls.push_back("PlayTop"); }
  // Answers SwitchResult like the file-name overload, so one field makes both ways of switching
  // fail or succeed.
  bool SwitchTitle(int i) override
  {
    Log("SwitchTitle", i);
    return SwitchResult;
  }
  void SetTempo(int t) override { Log("SetTempo", t); }
  // Stored without a log entry, as SetOptionsLabel does with its label; a test checks CounterText
  // and not Calls, and sees just the last text set.
  void SetRepeatCounterText(const AnsiString& t) override { CounterText = t; }
  void SetAutoPause(bool v) override { Log("SetAutoPause", v); }
  void SetOptionsLabel(const AnsiString& t) override { OptionsLabel = t; }
  void SetSoundControlsEnabled(bool v) override { Log("SetSoundControlsEnabled", v); }
  void SetWideningMark(bool v) override { Log("SetWideningMark", v); }
  std::vector<int> DealtOrder;
  // No shuffling happens here: the order is the one the test put in DealtOrder, returned as a
  // copy. Left empty, it deals no cards.
  std::vector<int> DealKaruta() override
  {
    Calls.push_back("DealKaruta");
    return DealtOrder;
  }
  void SetOperationBar(int m) override { Log("SetOperationBar", m); }
  void TogglePane(int p) override { Log("TogglePane", p); }
  void SetTypingHeadCount(int n) override { Log("SetTypingHeadCount", n); }
  void SetTypingHintCount(int n) override { Log("SetTypingHintCount", n); }
  void PlayThisPage() override { Calls.push_back("PlayThisPage"); }
  void PlayVirtualTracks() override { Calls.push_back("PlayVirtualTracks"); }

  // asked by the message hook
  bool ExchangeMode = false;
  bool DblClickMode = false;
  // The windows the mouse modes apply to, with their kind (1 text box, 2 picture).
  std::vector<std::pair<const TMessageReceiver*, int>> ModeTargets;
  bool ButtonExchangeMode() const override { return ExchangeMode; }
  // Stores the mode before logging, so ButtonExchangeMode answers the new value at once.
  // SetDoubleClickMode works the same way with its own field.
  void SetButtonExchangeMode(bool v) override
  {
    ExchangeMode = v;
    Log("SetButtonExchangeMode", v);
  }
  bool DoubleClickMode() const override { return DblClickMode; }
  void SetDoubleClickMode(bool v) override
  {
    DblClickMode = v;
    Log("SetDoubleClickMode", v);
  }
  // Compares by address and takes the first entry that matches, so a window listed twice answers
  // with its earlier kind. A window that is not listed gives 0, which is neither of the two kinds.
  int MouseModeTarget(const TMessageReceiver* w) const override
  {
    for (const auto& t : ModeTargets)
      if (t.first == w)
        return t.second;
    return 0;
  }
  void ShowHiddenCursor() override { Calls.push_back("ShowHiddenCursor"); }
  // Writes the point and then the drop flag: a drop at x 10, y 20 is logged as
  // "FollowMouse(10,20,1)".
  void FollowMouse(const TPoint& p, bool dropped) override
  {
    Calls.push_back("FollowMouse(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
                    std::to_string(dropped) + ")");
  }
  void SetTitleBarActive(bool v) override { Log("SetTitleBarActive", v); }
  void SetStoreDemoLook() override { Calls.push_back("SetStoreDemoLook"); }
  void Replay() override { Calls.push_back("Replay"); }

  // asked by the usage modes and the display keys
  int Head = 0, Hint = 0;
  bool Underbars = false, KbChildren = false, KbLower = false, Trapping = false;
  // Keyed by the number of the display key. A key with no entry makes DisplayValue answer an empty
  // text, the same as a key whose value is empty.
  std::map<int, AnsiString> DisplayValues;
  void SaveViewState() override { Calls.push_back("SaveViewState"); }
  void RestoreViewState() override { Calls.push_back("RestoreViewState"); }
  bool HandEditingEnds = true;
  // The call is logged even when HandEditingEnds is false, so a test can check that ending was
  // tried and refused.
  bool EndHandEditing() override
  {
    Calls.push_back("EndHandEditing");
    return HandEditingEnds;
  }
  // Play-list positions already answered well enough; every other one may be asked.
  std::set<int> Answered;
  // With Answered holding 2, position 2 gives false and position 3 gives true; an empty set lets
  // each position be asked.
  bool CheckDictateCondition(int Position) override { return Answered.count(Position) == 0; }
  void ReportAllAnswered() override { Calls.push_back("ReportAllAnswered"); }
  void SetTypedChars(const AnsiString& c) override { LogText("SetTypedChars", c); }
  int HeadLetters() const override { return Head; }
  // Stores the number as well as logging it, so HeadLetters reads back what was set.
  // SetHintLetters does the same for Hint.
  void SetHeadLetters(int n) override
  {
    Head = n;
    Log("SetHeadLetters", n);
  }
  int HintLetters() const override { return Hint; }
  void SetHintLetters(int n) override
  {
    Hint = n;
    Log("SetHintLetters", n);
  }
  // Logged but not stored: UnderbarsChecked goes on answering Underbars as the test set it.
  void SetShowUnderbars(bool v) override { Log("SetShowUnderbars", v); }
  void SetWormEaten(bool v) override { Log("SetWormEaten", v); }
  bool UnderbarsChecked() const override { return Underbars; }
  void SetDecoyCount(int n) override { Log("SetDecoyCount", n); }
  void SetBaseTimeLimit(int ms) override { Log("SetBaseTimeLimit", ms); }
  // Both flags are stored, so KeyboardChildren and KeyboardLowerCase follow this call; the entry
  // holds them as 1 or 0 in parameter order.
  void SetKeyboardStyle(bool c, bool l) override
  {
    KbChildren = c;
    KbLower = l;
    Calls.push_back("SetKeyboardStyle(" + std::to_string(c) + "," + std::to_string(l) + ")");
  }
  bool KeyboardChildren() const override { return KbChildren; }
  bool KeyboardLowerCase() const override { return KbLower; }
  void ShowExerciseProgress() override { Calls.push_back("ShowExerciseProgress"); }
  void SetTrapLetters(int n) override { Log("SetTrapLetters", n); }
  void ClearKarutaCards() override { Calls.push_back("ClearKarutaCards"); }
  void FocusAnswerEdit() override { Calls.push_back("FocusAnswerEdit"); }
  void FocusTypingControl() override { Calls.push_back("FocusTypingControl"); }
  // Leaves FontName and FontCharset alone, so MainTextFontName and MainTextFontCharset still give
  // what the test chose after this call.
  void SetMainFontName(const AnsiString& n, int cs) override
  {
    Calls.push_back("SetMainFontName(" + n + "," + std::to_string(cs) + ")");
  }
  void SetMainFontSize(int n) override { Log("SetMainFontSize", n); }
  void SetSubFontName(const AnsiString& n) override { LogText("SetSubFontName", n); }
  void SetSubFontSize(int n) override { Log("SetSubFontSize", n); }
  void SetGridFont(const AnsiString& n, int size) override
  {
    Calls.push_back("SetGridFont(" + n + "," + std::to_string(size) + ")");
  }
  void SetSubTextAlign(int a) override { Log("SetSubTextAlign", a); }
  void SetImageAlign(int a) override { Log("SetImageAlign", a); }
  void SetTextImageRatio(int p) override { Log("SetTextImageRatio", p); }
  void SetMainSubRatio(int p) override { Log("SetMainSubRatio", p); }
  void SetWindowPlacement(int p) override { Log("SetWindowPlacement", p); }
  void SetWindowBounds(int l, int t, int w, int h) override
  {
    Calls.push_back("SetWindowBounds(" + std::to_string(l) + "," + std::to_string(t) + "," +
                    std::to_string(w) + "," + std::to_string(h) + ")");
  }
  // Gives a fixed rectangle of 800 by 600 at the origin. SetWindowBounds is logged but does not
  // change this answer.
  void WindowBoundsValue(int& l, int& t, int& w, int& h) const override
  {
    l = t = 0;
    w = 800;
    h = 600;
  }
  void SetListLanguage(int m) override { Log("SetListLanguage", m); }
  void SetShowMemo(bool v) override { Log("SetShowMemo", v); }
  void SetGridPictureWidth(int w) override { Log("SetGridPictureWidth", w); }
  void SetGridMemoHeight(int h) override { Log("SetGridMemoHeight", h); }
  void LayoutMainText() override { Calls.push_back("LayoutMainText"); }
  void RefreshMainText() override { Calls.push_back("RefreshMainText"); }
  // The four colours are logged in decimal and the three flags as 1 or 0, so a colour of 0xFFFFFF
  // appears as 16777215.
  void SetDisplayColours(unsigned sp, unsigned ed, unsigned tx, unsigned wn, bool border,
                         bool back, bool ex) override
  {
    Calls.push_back("SetDisplayColours(" + std::to_string(sp) + "," + std::to_string(ed) + "," +
                    std::to_string(tx) + "," + std::to_string(wn) + "," + std::to_string(border) +
                    "," + std::to_string(back) + "," + std::to_string(ex) + ")");
  }
  void SetMainTextAlign(int a) override { Log("SetMainTextAlign", a); }
  void SetTextIndent(int t) override { Log("SetTextIndent", t); }
  void SetCoverUp(bool v) override { Log("SetCoverUp", v); }
  void SetPullUp(bool v) override { Log("SetPullUp", v); }
  void SetUnderlineButton(bool v) override { Log("SetUnderlineButton", v); }
  void SetCropSides(int s) override { Log("SetCropSides", s); }
  void SetCropRect(int l, int t, int r, int b) override
  {
    Calls.push_back("SetCropRect(" + std::to_string(l) + "," + std::to_string(t) + "," +
                    std::to_string(r) + "," + std::to_string(b) + ")");
  }
  void SetFixedCropSides(int s) override { Log("SetFixedCropSides", s); }
  void SetHideInFlag(int s) override { Log("SetHideInFlag", s); }
  AnsiString MuteNames;
  // Keeps the names because PinpointMuteOn is worked out from them: an empty text switches the
  // muting off, any other text switches it on.
  void SetPinpointMute(const AnsiString& n) override
  {
    MuteNames = n;
    LogText("SetPinpointMute", n);
  }
  bool PinpointMuteOn() const override { return !MuteNames.empty(); }
  // Flattens the list into one entry so that a test can compare a single string: rows "a" with 1
  // and "b" with 2 become "SetPinpointColors(a:1;b:2)". An empty list gives "SetPinpointColors()".
  void SetPinpointColors(const TStringList& c) override
  {
    std::string t;
    // The object slot of each row carries a number in place of a pointer, hence the cast through
    // intptr_t before it is narrowed to int. Nothing is dereferenced. The separator goes before
    // each row except the first.
    for (int i = 0; i < c.Count(); ++i)
      t += (i ? ";" : "") + std::string(c[i]) + ":" +
           std::to_string(static_cast<int>(reinterpret_cast<std::intptr_t>(c.Objects(i))));
    Calls.push_back("SetPinpointColors(" + t + ")");
  }
  void SetSliderSettings(int ty, int d, int te) override
  {
    Calls.push_back("SetSliderSettings(" + std::to_string(ty) + "," + std::to_string(d) + "," +
                    std::to_string(te) + ")");
  }
  // Looks the key up with find, since the method is const and indexing the map would insert a
  // missing key.
  AnsiString DisplayValue(int key) const override
  {
    auto it = DisplayValues.find(key);
    return it == DisplayValues.end() ? AnsiString() : it->second;
  }
  bool IsTrappingOn() const override { return Trapping; }
  // A real editable picture field, made on first use; its click event notes "FieldClick".
  std::unique_ptr<TImageFieldEditable> Field;
  // Making the field is put off until a test needs it. Later calls hand back the same object,
  // still owned by the fake, and the call itself is not logged.
  TImageFieldEditable* EditablePictureField() override
  {
    if (!Field) {
      // A null owner leaves the unique_ptr as the one that deletes the field.
      Field = std::make_unique<TImageFieldEditable>(nullptr);
      // The handler captures this, so the fake must stay at its address while the field exists.
      // Field is declared after Calls and is therefore destroyed before the list that the handler
      // writes to.
      Field->OnFieldClick = [this](TObject*) { Calls.push_back("FieldClick"); };
    }
    return Field.get();
  }
  // Takes the field out of the borrower's window but keeps the object, so the next
  // EditablePictureField returns the same one. When no field was made yet, the call is just
  // logged.
  void ReturnPictureField() override
  {
    Calls.push_back("ReturnPictureField");
    if (Field)
      Field->SetParent(nullptr);
  }
  void SetVolumeBar(int v, bool down, bool up) override
  {
    Calls.push_back("SetVolumeBar(" + std::to_string(v) + "," + std::to_string(down) + "," +
                    std::to_string(up) + ")");
  }
  void SetWaveVolumeBar(int v) override { Log("SetWaveVolumeBar", v); }
  void SetSyncTimer(bool on) override { Log("SetSyncTimer", on); }

  // asked by the title plays
  bool OverPicture = false;
  bool MainFocused = false;
  // Where the picture field is (nullptr: its own panel).
  TWinControl* PictureHost = nullptr;
  std::map<std::string, std::string> BoxFonts;  // box -> "name,size"
  bool PointerOverPicture() const override { return OverPicture; }
  // A null host means "give it back" and is logged under the name of ReturnPictureField, so both
  // ways of returning look alike in Calls. PictureHost is a note for the test; the parent of Field
  // is not changed here.
  void LendPictureField(TWinControl* host) override
  {
    PictureHost = host;
    Calls.push_back(host ? "LendPictureField" : "ReturnPictureField");
  }
  // Packs the font into "name,size", the form GetBoxFont takes apart again. The second use of
  // BoxFonts[box] puts that same text in the log, as in "SetBoxFont(memo,Arial,12)".
  void SetBoxFont(const AnsiString& box, const TFont& font) override
  {
    BoxFonts[box] = std::string(font.Name()) + "," + std::to_string(font.Size());
    Calls.push_back("SetBoxFont(" + box + "," + BoxFonts[box] + ")");
  }
  // Reads back what SetBoxFont stored. A test that fills BoxFonts itself has to keep the
  // "name,size" form, because std::stoi throws on a size that does not start with a number.
  void GetBoxFont(const AnsiString& box, TFont& font) const override
  {
    auto it = BoxFonts.find(box);
    // A box with no stored font leaves the caller's font as it was, so the caller's own defaults
    // survive.
    if (it == BoxFonts.end())
      return;
    // Splits at the last comma because a font name may contain one: "A,B,12" gives the name "A,B"
    // and the size 12.
    const std::size_t comma = it->second.rfind(',');
    font.SetName(it->second.substr(0, comma));
    font.SetSize(std::stoi(it->second.substr(comma + 1)));
  }
  bool MainEditFocused() const override { return MainFocused; }
  void MainFontBigger() override { Calls.push_back("MainFontBigger"); }
  void MainFontSmaller() override { Calls.push_back("MainFontSmaller"); }
  void ShowAutoPlayTitleButton(bool v) override { Log("ShowAutoPlayTitleButton", v); }
  void SetRepeatTitleButton(bool v) override { Log("SetRepeatTitleButton", v); }

  // The calls of that name, with their argument.
  std::vector<std::string> CallsOf(const std::string& name) const
  {
    std::vector<std::string> out;
    // The compared prefix includes the opening parenthesis, so "SetMute" does not pick up a longer
    // name that begins the same way. Calls logged by bare name, such as "PlayTop", are not found
    // here; search Calls for those.
    for (const std::string& c : Calls)
      if (c.compare(0, name.size() + 1, name + "(") == 0)
        out.push_back(c);
    return out;
  }
  // ---- asked by the item-filter dialog
  int KarutaLimitValue = 6, KarutaCountValue = 6, KarutaAlignState = 0, UpdateIntervalValue = 20;
  int KarutaCardLimit() const override { return KarutaLimitValue; }
  int KarutaCardCount() const override { return KarutaCountValue; }
  int KarutaAlign() const override { return KarutaAlignState; }
  // Alignment comes before count both in the parameters and in the entry. Both are stored, so
  // KarutaAlign and KarutaCardCount follow, while KarutaCardLimit keeps the test's value.
  void ApplyKarutaLayout(int Align, int Count) override
  {
    KarutaAlignState = Align;
    KarutaCountValue = Count;
    Calls.push_back("ApplyKarutaLayout(" + std::to_string(Align) + "," + std::to_string(Count) +
                    ")");
  }
  int RecordUpdateInterval() const override { return UpdateIntervalValue; }

  // The writing board and its bar lent to another window: where they went, what the bar's button
  // runs; given back.
  TWinControl* BoardHost = nullptr;
  TWinControl* BoardSheet = nullptr;
  TWinControl* BoardBarHost = nullptr;
  TNotifyEvent BoardAction;
  // Records the three windows and the button's handler without moving any control, and ignores the
  // two numbers. A test can run BoardAction to press the bar's button.
  void LendWritingBoard(TWinControl* Host, TWinControl* MainSheet, TWinControl* BarHost, int,
                        int, TNotifyEvent BoardActionGiven) override
  {
    Calls.push_back("LendWritingBoard");
    BoardHost = Host;
    BoardSheet = MainSheet;
    BoardBarHost = BarHost;
    BoardAction = std::move(BoardActionGiven);
  }
  // Resets all that LendWritingBoard recorded, so null hosts tell a test that the board is back.
  void TakeBackWritingBoard() override
  {
    Calls.push_back("TakeBackWritingBoard");
    BoardHost = BoardSheet = BoardBarHost = nullptr;
    // Drops the handler too; it may be bound to the borrowing window, which can be gone by the
    // time someone would run it.
    BoardAction = nullptr;
  }
  // The dialogue window's text pages.
  unsigned MainTextColor() const override { return MainTextColorValue; }
  unsigned MainTextColorValue = 0xFFFFFF;
  // The lent board shown over its borrower's panel, the board switch's image, the bar shown.
  bool LentBoardOn = false;
  bool BoardBarShown = false;
  int ExtraBoardImage = 113;
  bool LentBoardShown() const override { return LentBoardOn; }
  // Stores the state so that LentBoardShown answers true until HideLentBoard; both calls are
  // logged by bare name.
  void ShowLentBoard() override
  {
    LentBoardOn = true;
    Calls.push_back("ShowLentBoard");
  }
  void HideLentBoard() override
  {
    LentBoardOn = false;
    Calls.push_back("HideLentBoard");
  }
  void SetExtraBoardImageIndex(int Index) override
  {
    ExtraBoardImage = Index;
    Log("SetExtraBoardImageIndex", Index);
  }
  // The parameter hides the member of the same name, so the bar's state goes to BoardBarShown and
  // the monitor's own Visible stays as it was.
  void ShowBoardBar(bool Visible) override
  {
    BoardBarShown = Visible;
    Log("ShowBoardBar", Visible);
  }
  // The reading page: the editor a test gives the fake to lend (none by default), where it went
  // and the right-button handler it was given; the monitor actions the page runs.
  TNewULEdit* LendableEditor = nullptr;
  TWinControl* EditorHost = nullptr;
  TMouseEvent EditorRightUp;
  // One method for lending and taking back: a null Host means taking back and is logged as
  // "TakeBackMainTextEditor". The result is null when taking back, and also when lending if the
  // test supplied no editor.
  TNewULEdit* LendMainTextEditor(TWinControl* Host, TMouseEvent RightUp) override
  {
    Calls.push_back(Host ? "LendMainTextEditor" : "TakeBackMainTextEditor");
    // Passing the host on as the parent also covers the return, since a null parent takes the
    // editor out of the borrower's window.
    if (LendableEditor)
      LendableEditor->SetParent(Host);
    // Set even when there is no editor, so a test can see where it would have gone; ShowMainText
    // therefore checks both the editor and the host.
    EditorHost = Host;
    // The handler is kept just while the editor is lent, so a returned editor has no link left to
    // the page that borrowed it.
    EditorRightUp = Host ? std::move(RightUp) : nullptr;
    return Host ? LendableEditor : nullptr;
  }
  void SetMainTextHandlersAside(bool Aside) override { Log("SetMainTextHandlersAside", Aside); }
  void PlayBackward() override { Calls.push_back("PlayBackward"); }
  void PlayAuto() override { Calls.push_back("PlayAuto"); }
  void PlayContinuousInMode(int Mode) override { Log("PlayContinuousInMode", Mode); }

private:
  // Serves numbers and flags alike: a bool converts to int, so SetMute(true) is logged as
  // "SetMute(1)".
  void Log(const char* name, int v)
  {
    Calls.push_back(std::string(name) + "(" + std::to_string(v) + ")");
  }
  // The form for texts; it takes them as they are, so commas or parentheses inside the text appear
  // unescaped in the entry.
  void LogText(const char* name, const AnsiString& t)
  {
    Calls.push_back(std::string(name) + "(" + std::string(t) + ")");
  }
};

// A main window made of fields. Transport commands are logged under short names such as "Play" and
// "Next", and some other entries also differ from the method's name, so look at the logged text
// before writing an expectation. Pointers held here belong to the test and must outlive their use.
class TFakeMainWindow : public IMainWindow {
public:
  // Neutral answers to the operations no test of this fake sets.
  void ShowDisplayStateDialog() override {}
  void SetSearchHitList(TPlayCards* /*List*/) override {}
  // Answers false without touching the package, so a caller that continues on true will not do so
  // with this fake.
  bool ClearTrapping(TPlayPackage* /*Pkg*/) override
  {
    Calls.push_back("ClearTrapping");
    return false;
  }
  AnsiString CurrentDiscName() const override { return AnsiString(); }
  const TBitmap* PaperPicture(const AnsiString& /*Name*/) override { return nullptr; }
  void CollectDisplayState(TStringList& /*Keys*/) override {}
  std::vector<std::string> Calls;
  int PlaySourceValue = 0;
  int UsingModeValue = 0;
  unsigned PlayControlStateValue = 0;
  // Lent by the test and not deleted here. Null makes OpenPackage answer null and
  // LoadPlayOrderTimes fail.
  TPlayPackage* Package = nullptr;
  TOrvaMediaPlayer* MainPlayer = nullptr;
  bool WaitResult = true;
  bool ModifiedResult = false;

  void ExecutePlay() override { Calls.push_back("Play"); }
  void ExecuteStop() override { Calls.push_back("Stop"); }
  void ExecutePause() override { Calls.push_back("Pause"); }
  void ExecuteNext() override { Calls.push_back("Next"); }
  void ExecutePrev() override { Calls.push_back("Prev"); }
  int CurrentPlaySource() const override { return PlaySourceValue; }
  int CurrentUsingMode() const override { return UsingModeValue; }
  unsigned CurrentPlayControlState() const override { return PlayControlStateValue; }
  TPlayPackage* OpenPackage() override { return Package; }
  TOrvaMediaPlayer* Player() override { return MainPlayer; }
  // The unsigned char is promoted to int by std::to_string, so the value 2 is logged as the digit
  // 2 and not as a control character. PlaySourceValue stays as it was.
  void SetPlaySource(unsigned char v) override
  {
    Calls.push_back("SetPlaySource(" + std::to_string(v) + ")");
  }
  // Logged but not stored: IsMuted answers Muted, which the test sets itself.
  void SetMute(bool v) override { Calls.push_back("SetMute(" + std::to_string(v) + ")"); }
  // Stores the tempo so that CurrentTempo reads back the new value after the call.
  void SetTempo(int v) override
  {
    Tempo = v;
    Calls.push_back("SetTempo(" + std::to_string(v) + ")");
  }
  // Logged without changing RepeatCount, so RepeatCountValue keeps the test's number;
  // SetRepeatCounter behaves the same way.
  void SetRepeatCount(int v) override { Calls.push_back("SetRepeatCount(" + std::to_string(v) + ")"); }
  void SetAutoPause(bool v) override { Calls.push_back("SetAutoPause(" + std::to_string(v) + ")"); }
  void SetRepeatPlay(bool v) override
  {
    Calls.push_back("SetRepeatPlay(" + std::to_string(v) + ")");
  }
  // The answer is ModifiedResult whichever value is passed in, so set it before the call when the
  // code under test uses the result.
  bool SetModified(bool v) override
  {
    Calls.push_back("SetModified(" + std::to_string(v) + ")");
    return ModifiedResult;
  }
  bool SettleTitleEdits() override
  {
    Calls.push_back("SettleTitleEdits");
    return true;
  }
  // Returns at once instead of waiting, which keeps tests fast; the requested milliseconds are in
  // the entry. WaitResult decides whether the wait seems to have run out or been broken off, as
  // the caller reads it.
  bool InterruptibleWait(int ms) override
  {
    Calls.push_back("InterruptibleWait(" + std::to_string(ms) + ")");
    return WaitResult;
  }
  void EndCapture() override { Calls.push_back("EndCapture"); }
  bool StartCapture() override { return false; }

  // What the monitor reads and sets.
  int Tempo = 1;
  int SkipPercent = 75;
  int ExtendSeconds = 0;
  bool CaretOn = false;
  bool SliderOn = false;
  AnsiString EESOrder = "J";
  int EditEnd = 0;
  unsigned char TimeFormat = 0;
  bool TextKept = false;
  // -1 stands for no selected phrase. SelectPhraseRow sets it without a range check, and
  // MoveListSelection steps it within PhraseRows.
  int PhraseRow = -1;
  TMainListView ListView = lvkOther;
  AnsiString Master;
  // Picture references resolved by the test; an unknown one is not found.
  std::function<AnsiString(const AnsiString&)> PicturePath;
  int ImageZoom = 1;
  bool ImageShow = false;
  bool WordInDictionary = false;
  AnsiString RecordFile;
  // Writes the learning-result file as the main window would; without it nothing is written.
  std::function<bool(const AnsiString&)> OnWriteTitleFile;
  bool Muted = false;
  bool InNotify = false;
  bool GridMode = false;
  bool SearchHitList = false;
  bool SearchExists = false;
  int ShowTextsValue = 6;
  int Placement = 0;
  int BoundsLeft = 0, BoundsTop = 0, BoundsWidth = 800, BoundsHeight = 600;

  int CurrentTempo() const override { return Tempo; }
  int CurrentSkipPercent() const override { return SkipPercent; }
  int CurrentExtendSeconds() const override { return ExtendSeconds; }
  bool IsCaretOn() const override { return CaretOn; }
  bool IsSliderOn() const override { return SliderOn; }
  AnsiString CurrentEESOrder() const override { return EESOrder; }
  // Answers null for each order, so code using this action must cope with having none.
  TAction* EESOrderAction(const AnsiString&) override { return nullptr; }
  // Stores the order for CurrentEESOrder before logging it.
  void SetEESOrder(const AnsiString& Order) override
  {
    EESOrder = Order;
    Calls.push_back("SetEESOrder(" + Order + ")");
  }
  // Follows the selected row through SelectPlayOrderRow. Changing PlayOrder or OrderRow directly
  // does not update it, so a test that does so sets this field as well.
  int PlayOrderItem = -1;
  int SelectedPlayOrderItem() const override { return PlayOrderItem; }
  int EditEndPos() override { return EditEnd; }
  unsigned char PlayerTimeFormat() override { return TimeFormat; }
  // Gives the item's SubText unchanged and ignores the second argument, so no composing rules are
  // exercised here.
  AnsiString ComposeSubText(const TPlayCardItem& Item, const AnsiString&) override
  {
    return Item.SubText;
  }
  bool PlaysWithTextKept() const override { return TextKept; }
  int SelectedPhraseRow() const override { return PhraseRow; }
  // The row is stored as given, with no check against PhraseRows; the focus flag is noted in the
  // entry alone.
  void SelectPhraseRow(int Index, bool Focus) override
  {
    PhraseRow = Index;
    Calls.push_back("SelectPhraseRow(" + std::to_string(Index) + "," + std::to_string(Focus) + ")");
  }
  void SetPhraseListTag(int Index) override
  {
    Calls.push_back("SetPhraseListTag(" + std::to_string(Index) + ")");
  }
  TMainListView CurrentListView() const override { return ListView; }
  AnsiString DiscCode;
  AnsiString WpmDiscCode;
  AnsiString CurrentDiscCode() const override { return DiscCode; }
  AnsiString WordsPerMinuteDiscCode() const override { return WpmDiscCode; }
  TMaskStringList* MaskList = nullptr;
  TMaskStringList* TitleMasks() override { return MaskList; }
  AnsiString MasterImage() const override { return Master; }
  // Without a PicturePath function each reference resolves to an empty path, which callers see as
  // a picture that was not found.
  AnsiString ExpandPicturePath(const AnsiString& Reference) override
  {
    return PicturePath ? PicturePath(Reference) : AnsiString();
  }
  int CurrentImageZoom() const override { return ImageZoom; }
  bool IsImageShowOn() const override { return ImageShow; }
  bool IsWordInDictionary(const TPlayCardItem&) override { return WordInDictionary; }
  AnsiString LearningRecordFileName() const override { return RecordFile; }
  // Logs the file name alone and ignores the five lists. Without OnWriteTitleFile it answers
  // false, so a test of the success path has to supply the function.
  bool WriteTitleFile(const AnsiString& FileName, TStringList*, TPlayCards*, TPlayCards*,
                      TPlayCards*, TPlayCards*) override
  {
    Calls.push_back("WriteTitleFile(" + FileName + ")");
    return OnWriteTitleFile ? OnWriteTitleFile(FileName) : false;
  }
  void HideMainWindow() override { Calls.push_back("HideMainWindow"); }
  void ReturnFromMonitor() override { Calls.push_back("ReturnFromMonitor"); }
  void LendControls(TWinControl*, TWinControl*, TWinControl*) override
  {
    Calls.push_back("LendControls");
  }
  void TakeBackControls() override { Calls.push_back("TakeBackControls"); }
  // The real window leaves no usage mode behind.
  void EndUsingMode() override
  {
    Calls.push_back("EndUsingMode");
    UsingModeValue = 0;
  }
  bool IsMuted() const override { return Muted; }
  bool IsInNotify() const override { return InNotify; }
  bool IsMonitorGridMode() const override { return GridMode; }
  bool IsSearchHitListActive() const override { return SearchHitList; }
  bool SearchWindowExists() const override { return SearchExists; }
  int CurrentTextPanes() const override { return ShowTextsValue; }
  // Logged without changing ShowTextsValue, so CurrentTextPanes keeps the test's value.
  void SetTextPanes(int Panes) override
  {
    Calls.push_back("SetTextPanes(" + std::to_string(Panes) + ")");
  }
  int MonitorPlacementValue() const override { return Placement; }
  // Reads the four Bounds fields, which just the test changes: SetMonitorBounds is logged and does
  // not write to them.
  void MonitorBoundsValue(int& Left, int& Top, int& Width, int& Height) const override
  {
    Left = BoundsLeft;
    Top = BoundsTop;
    Width = BoundsWidth;
    Height = BoundsHeight;
  }
  void SetMonitorPlacement(int Value) override
  {
    Calls.push_back("SetMonitorPlacement(" + std::to_string(Value) + ")");
  }
  void SetMonitorBounds(int Left, int Top, int Width, int Height) override
  {
    Calls.push_back("SetMonitorBounds(" + std::to_string(Left) + "," + std::to_string(Top) + "," +
                    std::to_string(Width) + "," + std::to_string(Height) + ")");
  }
  // Leaves Waiting and WaitResult alone, so a test that wants the wait to look cancelled changes
  // those itself.
  void CancelWait() override { Calls.push_back("CancelWait"); }
  // The trimming answers with TrimAnswer: true hands back the picture it was given, and
  // TrimSavedFile as the file the editor saved it to.
  bool TrimAnswer = false;
  AnsiString TrimSavedFile;
  // The call is logged before the answer is looked at, so a refused trimming shows in Calls as
  // well. SavedFile is emptied on refusal, which keeps a name from an earlier call from being
  // taken as new.
  bool TrimPicture(const TBitmap& Picture, TBitmap& Result, AnsiString& SavedFile) override
  {
    Calls.push_back("TrimPicture");
    SavedFile = TrimAnswer ? TrimSavedFile : AnsiString();
    // The result picture is written just on success; after a refusal the caller's bitmap holds
    // what it held before.
    if (TrimAnswer)
      Result.Assign(Picture);
    return TrimAnswer;
  }

  // What the monitor borrows of the main window's looks and settings.
  TImageList* Images = nullptr;
  std::map<std::string, const TBitmap*> Glyphs;
  int Volume = 0;
  TImageList* TitleImages() override { return Images; }
  // Looks the name up without inserting it and answers null for a glyph the test did not give. The
  // bitmaps in Glyphs stay the test's own.
  const TBitmap* ButtonGlyph(const AnsiString& Name) override
  {
    const auto it = Glyphs.find(Name);
    return it == Glyphs.end() ? nullptr : it->second;
  }
  int CurrentVolume() override { return Volume; }

  // What the exercise steps, the checks, the pages and the karuta game read and set: the play
  // order (its list has a row per entry unless OrderRows is set), its selected row, the repeat
  // count and the pause between entries.
  std::vector<int> PlayOrder;
  int OrderRow = -1;
  // Below zero, the row count comes from PlayOrder; zero or more replaces it. With three entries
  // in PlayOrder, -1 gives 3 rows, 0 gives none and 5 gives 5.
  int OrderRows = -1;
  int RepeatCount = 1;
  int Interval = 0;
  // The pause between entries when an entry was played last.
  int PlayedAtInterval = -1;
  bool BackMusic = false;
  bool RandomPlay = false;
  bool AutoPauseOn = false;
  unsigned DataStateValue = 0;
  int KarutaCards = 6;
  int KarutaAlign = 1;
  void StopPauseTimer() override { Calls.push_back("StopPauseTimer"); }
  int SelectedPlayOrderRow() const override { return OrderRow; }
  std::vector<int> PlayOrderItems() const override { return PlayOrder; }
  // Replaces the order and logs just the number of entries. The selected row and PlayOrderItem are
  // not adjusted, so they may refer to the earlier order until a row is selected again.
  void SetPlayOrderItems(const std::vector<int>& Items) override
  {
    PlayOrder = Items;
    Calls.push_back("SetPlayOrderItems(" + std::to_string(Items.size()) + ")");
  }
  int RepeatCountValue() const override { return RepeatCount; }
  void SetRepeatCounter(int v) override
  {
    Calls.push_back("SetRepeatCounter(" + std::to_string(v) + ")");
  }
  bool IsBackMusicOn() const override { return BackMusic; }
  bool IsRandomPlay() const override { return RandomPlay; }
  int KarutaCardCountValue() const override { return KarutaCards; }
  int KarutaAlignValue() const override { return KarutaAlign; }
  // What the monitor's modes and guidance line read and set.
  int OperationBar = 0;
  bool FunctionKeysOff = false;
  bool Guidance = true;
  int GuideDelay = 6000;
  bool HoverHints = true;
  bool RecRead = false, ListEnded = false;
  int LaunchedMode = 0;
  AnsiString FormTitle;
  AnsiString MainTelop;
  int OperationBarSetting() const override { return OperationBar; }
  bool FunctionKeysHidden() const override { return FunctionKeysOff; }
  bool GuidanceShown() const override { return Guidance; }
  int GuidanceDelay() const override { return GuideDelay; }
  bool HoverHintsOn() const override { return HoverHints; }
  bool TitleRecommendsReading() const override { return RecRead; }
  bool PlayListEnded() const override { return ListEnded; }
  int LastLaunchedUsingMode() const override { return LaunchedMode; }
  // Stored because two later calls report it: ExecutePlayList copies it to PlayedAtInterval, and
  // PlayListWithText writes it into its entry.
  void SetPlayInterval(int Ms) override
  {
    Interval = Ms;
    Calls.push_back("SetPlayInterval(" + std::to_string(Ms) + ")");
  }
  void SelectFontSizes(int Main, int Sub) override
  {
    Calls.push_back("SelectFontSizes(" + std::to_string(Main) + "," + std::to_string(Sub) + ")");
  }
  AnsiString FormTitleText() const override { return FormTitle; }
  // Kept in MainTelop without a log entry, so a test sees the last caption but not how often it
  // was set.
  void SetTelopCaption(const AnsiString& Text) override { MainTelop = Text; }

  // The monitor's pages and tracks: the play-order and virtual-track rows, the repeat options.
  bool ContentsTable = false;
  int TrackRow = -1, PhraseRows = 0;
  bool WaveData = false;
  bool HasContentsTable() const override { return ContentsTable; }
  // The row count can differ from PlayOrderCount, which counts PlayOrder itself and takes no
  // notice of OrderRows.
  int PlayOrderRowCount() const override
  {
    return OrderRows < 0 ? static_cast<int>(PlayOrder.size()) : OrderRows;
  }
  // Moves the row and the item together, as a selection in a list would. With PlayOrder {4, 7},
  // row 1 makes the selected item 7; row 2 is kept as the row but makes the item -1.
  void SelectPlayOrderRow(int Row) override
  {
    OrderRow = Row;
    PlayOrderItem = PlayOrderItemAt(Row);
    Calls.push_back("SelectPlayOrderRow(" + std::to_string(Row) + ")");
  }
  int VirtualTrackRow() const override { return TrackRow; }
  void SelectVirtualTrackRow(int Row) override
  {
    TrackRow = Row;
    Calls.push_back("SelectVirtualTrackRow(" + std::to_string(Row) + ")");
  }
  int PhraseRowCount() const override { return PhraseRows; }
  void UpdatePlayOptionsLabel() override { Calls.push_back("UpdatePlayOptionsLabel"); }
  // The entry has start, end and then the two flags: playing 100 to 900 with notification and no
  // timer reads "PlayRange(100,900,1,0)".
  void PlayRange(int Start, int End, bool Notify, bool MonitorTimer) override
  {
    Calls.push_back("PlayRange(" + std::to_string(Start) + "," + std::to_string(End) + "," +
                    std::to_string(Notify) + "," + std::to_string(MonitorTimer) + ")");
  }
  bool MainMediaHasWaveData() override { return WaveData; }

  // The monitor's transport, replay, play modes and grid page.
  bool PositionTimer = false;
  int EditStart = 0;
  int Anchor = -1;
  bool HasSubText = false;
  bool HasSubComment = false;
  // How far the widened range reaches from a phrase; without it the full distance.
  std::function<int(int, int)> Widening;
  // What the item filter does when asked (select a phrase, ...).
  std::function<void()> OnItemFilter;
  std::function<void(int)> OnFindFiltered;
  AnsiString FilterWord1, FilterWord2;
  TNotifyEvent ItemListHandler;

  void ExecuteVolUp() override { Calls.push_back("VolUp"); }
  void ExecuteVolDown() override { Calls.push_back("VolDown"); }
  // Stands for playing one entry: nothing sounds, but the interval is noted and the test's hook
  // runs, which may change the fake's state or throw to end a loop.
  void ExecutePlayList() override
  {
    Calls.push_back("PlayList");
    // Copied before the hook runs, so PlayedAtInterval shows the pause in force when playing began
    // even if the hook changes Interval or throws.
    PlayedAtInterval = Interval;
    if (OnPlayEntry)
      OnPlayEntry();
  }
  // Not logged; a test reads PositionTimer for the last state.
  void SetPositionTimer(bool On) override { PositionTimer = On; }
  bool IsAutoPauseOn() const override { return AutoPauseOn; }
  int PlayOrderCount() const override { return static_cast<int>(PlayOrder.size()); }
  // Any row outside the list, -1 included, gives -1 instead of reading past the vector, so callers
  // may pass an unselected row.
  int PlayOrderItemAt(int Row) const override
  {
    return Row >= 0 && Row < PlayOrderCount() ? PlayOrder[static_cast<std::size_t>(Row)] : -1;
  }
  void RebuildPlayOrder() override { Calls.push_back("RebuildPlayOrder"); }
  // Searches for the phrase index among the values of PlayOrder, not among its row numbers: with
  // {4, 7}, index 7 is found and index 1 is not.
  bool PlayOrderHasPhrase(int Index) const override
  {
    return std::find(PlayOrder.begin(), PlayOrder.end(), Index) != PlayOrder.end();
  }
  int EditStartPos() override { return EditStart; }
  void SetEditStartPos(int Pos) override { EditStart = Pos; }
  void SetEditEndPos(int Pos) override { EditEnd = Pos; }
  // Goes from the row to a phrase through PlayOrderItemAt and copies that card's times into
  // EditStart and EditEnd. The phrase number goes to Cards.Item as it is, so the test's PlayOrder
  // has to match the package.
  bool LoadPlayOrderTimes(int Row) override
  {
    const int phrase = PlayOrderItemAt(Row);
    // With no package or no phrase at that row, the earlier start and end positions are kept and
    // false is returned.
    if (!Package || phrase < 0)
      return false;
    EditStart = Package->Cards.Item(phrase).StartPos;
    EditEnd = Package->Cards.Item(phrase).EndPos;
    return true;
  }
  int ExtendAnchor() const override { return Anchor; }
  // Without a Widening function the full distance comes back, as if no neighbouring phrase or end
  // of the media stood in the way.
  int WidenedOffset(int Index, int DistanceMs) override
  {
    return Widening ? Widening(Index, DistanceMs) : DistanceMs;
  }
  void SetMonitorGridRange(int Top, int Bottom) override
  {
    Calls.push_back("SetMonitorGridRange(" + std::to_string(Top) + "," + std::to_string(Bottom) +
                    ")");
  }
  bool TitleHasSubText() override { return HasSubText; }
  bool TitleHasComments() const override { return HasSubComment; }
  unsigned CurrentDataState() const override { return DataStateValue; }
  // Adds no items to the menu it is given; it keeps the handler, and logs the two flags.
  void BuildItemListMenu(TPopupMenu*, bool VirtualTracks, bool MarkInPhrases,
                         TNotifyEvent Handler) override
  {
    // The test calls the stored handler to imitate a click on a menu item. A later call replaces
    // it, so the handler of the last built menu is the one held.
    ItemListHandler = std::move(Handler);
    Calls.push_back("BuildItemListMenu(" + std::to_string(VirtualTracks) + "," +
                    std::to_string(MarkInPhrases) + ")");
  }
  void SetPopupOpen(bool Value) override
  {
    Calls.push_back("SetPopupOpen(" + std::to_string(Value) + ")");
  }
  // The entry comes first and the test's action second, so selections made by OnItemFilter follow
  // "RunItemFilter" in the log.
  void RunItemFilter() override
  {
    Calls.push_back("RunItemFilter");
    if (OnItemFilter)
      OnItemFilter();
  }
  // Logs the direction and passes it to OnFindFiltered, which has to move the selection itself;
  // without the hook nothing changes.
  void FindFilteredItem(int Direction) override
  {
    Calls.push_back("FindFilteredItem(" + std::to_string(Direction) + ")");
    if (OnFindFiltered)
      OnFindFiltered(Direction);
  }
  void ItemFilterWords(AnsiString& Word1, AnsiString& Word2) const override
  {
    Word1 = FilterWord1;
    Word2 = FilterWord2;
  }

  // What the exercise checks read and set: the font-size choices, the window factory.
  int FontChoice[2] = {-1, -1};
  IWindowFactory* Factory = nullptr;
  // Runs when an entry is played (a test may throw from it).
  std::function<void()> OnPlayEntry;
  // Has its own hook, OnPlayListWithText, and does not run OnPlayEntry or set PlayedAtInterval;
  // those belong to ExecutePlayList.
  void PlayListWithText() override
  {
    // The pause is written into the entry in words: an interval of 500 reads
    // "PlayListWithText(interval 500)".
    Calls.push_back("PlayListWithText(interval " + std::to_string(Interval) + ")");
    if (OnPlayListWithText)
      OnPlayListWithText();
  }
  int PlayIntervalValue() const override { return Interval; }
  // Logged as "SetPaused", without the rest of the method's name; SetWaveVolumeValue below is
  // likewise logged as "SetWaveVolume".
  void SetPausedState(bool v) override { Calls.push_back("SetPaused(" + std::to_string(v) + ")"); }
  void SetWaveVolumeValue(int v) override
  {
    Calls.push_back("SetWaveVolume(" + std::to_string(v) + ")");
  }
  // Slot 0 holds the main text's choice and slot 1 the subtext's; both start at -1, before any
  // size is chosen.
  int FontSizeChoice(bool Sub) const override { return FontChoice[Sub ? 1 : 0]; }
  IWindowFactory* WindowFactory() override { return Factory; }

  int TextAlign = 0;
  int CurrentMainTextAlign() const override { return TextAlign; }
  // Stores the alignment for CurrentMainTextAlign and leaves no entry, the reverse of
  // SetMainTextAlign, which logs and stores nothing.
  void ApplyMainTextAlign(int Alignment) override { TextAlign = Alignment; }

  // What the games' questions read: the play order over a phrase list, the mode test (every
  // phrase usable unless the test says otherwise), the settings and the disc.
  TPlayCards* Phrases = nullptr;
  std::function<bool(int, const TPlayCardItem&)> UsableForMode;
  int NumOfSelections = 0;
  std::vector<int> FontSizes;
  std::vector<AnsiString> DictionaryLines;
  int DriveState = 0;
  char DriveLetter = 'C';
  AnsiString DiscFolder;
  AnsiString VirtualCDFolder;
  std::function<void()> OnPlayListWithText;
  std::function<bool(const AnsiString&, AnsiString&)> LocateMedia;
  // Without a LocateMedia function the answer is false and Found keeps the caller's value, so
  // callers must not read it after a failure.
  bool LocateMediaFile(const AnsiString& Stored, AnsiString& Found) override
  {
    return LocateMedia ? LocateMedia(Stored, Found) : false;
  }
  TPlayCards* ActivePhraseList() override { return Phrases; }
  bool IsItemUsableForMode(int Mode, const TPlayCardItem& Item) override
  {
    return UsableForMode ? UsableForMode(Mode, Item) : true;
  }
  int NumOfSelectionsIndex() const override { return NumOfSelections; }
  // Brings the index into the list's range instead of failing: with sizes {10, 12, 16}, index 5
  // gives 16 and index -1 gives 10.
  int MainFontSizeAt(int Index) const override
  {
    // An empty list has to be caught first, since the clamping below would end at index 0, which
    // does not exist there.
    if (FontSizes.empty())
      return 0;
    Index = std::max(0, std::min(Index, static_cast<int>(FontSizes.size()) - 1));
    return FontSizes[static_cast<std::size_t>(Index)];
  }
  // Both kinds of text are logged, but just the main text's choice moves; a step for the subtext
  // leaves FontChoice[1] as it was.
  void StepFontSizeChoice(bool SubText, int Step) override
  {
    Calls.push_back("StepFontSizeChoice(" + std::to_string(SubText) + "," + std::to_string(Step) +
                    ")");
    // Stops at both ends of FontSizes: with three sizes, choice 2 plus 1 stays 2, and the starting
    // -1 plus 1 becomes 0. With no sizes the choice is left alone.
    if (!SubText && !FontSizes.empty())
      FontChoice[0] =
          std::max(0, std::min(FontChoice[0] + Step, static_cast<int>(FontSizes.size()) - 1));
  }
  // Clears the caller's list first, so lines of an earlier word cannot remain, and answers true
  // just when DictionaryLines has something to give. The item itself is not looked at.
  bool DictionaryRecord(const TPlayCardItem&, TStringList& Lines) override
  {
    Lines.Clear();
    for (const AnsiString& l : DictionaryLines)
      Lines.Add(l);
    return !DictionaryLines.empty();
  }
  int SelectedDriveStateValue() override { return DriveState; }
  char CurrentDriveLetter() const override { return DriveLetter; }
  AnsiString CurrentDiscFolder() const override { return DiscFolder; }
  AnsiString VirtualCDPath(const AnsiString&, char) override { return VirtualCDFolder; }

  // The monitor's layout: what it reads, and what it sets noted in Calls.
  bool BarAtTop = true;
  int BarMode = 0;
  // The largest 32-bit int, so no width compares greater than it; code that adds a margin to it
  // without limiting it first would overflow.
  int TextWidth = 2147483647;
  int StyleValue = 0;
  bool UnderlineOn = true;
  bool VirtualTracks = false;
  bool OperationBarAtTop() const override { return BarAtTop; }
  // Stored as well as logged, so OperationBarAtTop follows the call.
  void SetOperationBarAtTop(bool v) override
  {
    BarAtTop = v;
    Calls.push_back("SetOperationBarAtTop(" + std::to_string(v) + ")");
  }
  int OperationBarMode() const override { return BarMode; }
  int MainTextWidthValue() const override { return TextWidth; }
  void SetMainTextWidth(int v) override
  {
    TextWidth = v;
    Calls.push_back("SetMainTextWidth(" + std::to_string(v) + ")");
  }
  int MonitorStyleValue() const override { return StyleValue; }
  // Logged without changing StyleValue, so MonitorStyleValue keeps the value the test gave.
  void SetMonitorDisplayType(int v) override
  {
    Calls.push_back("SetMonitorDisplayType(" + std::to_string(v) + ")");
  }
  void SetMainTextAlign(int v) override
  {
    Calls.push_back("SetMainTextAlign(" + std::to_string(v) + ")");
  }
  void SetTextIndent(int v) override { Calls.push_back("SetTextIndent(" + std::to_string(v) + ")"); }
  bool IsUnderlineOn() const override { return UnderlineOn; }
  // Logged alone; IsUnderlineOn answers UnderlineOn, which starts true and is changed by the test.
  void SetUnderline(bool v) override { Calls.push_back("SetUnderline(" + std::to_string(v) + ")"); }
  void SetCaret(bool v) override { Calls.push_back("SetCaret(" + std::to_string(v) + ")"); }
  void SetImageShow(bool v) override { Calls.push_back("SetImageShow(" + std::to_string(v) + ")"); }
  void SetMainFontSizeIndex(int v) override
  {
    Calls.push_back("SetMainFontSizeIndex(" + std::to_string(v) + ")");
  }
  bool HasVirtualTracks() const override { return VirtualTracks; }

  // The main text's pointer handling and the monitor's small commands.
  bool Waiting = false;
  bool PhraseBreaks = false;
  bool IsWaiting() const override { return Waiting; }
  bool TakesPhraseBreaks() const override { return PhraseBreaks; }
  // Writes ExtendSeconds, the field CurrentExtendSeconds answers, so the widening can be read back
  // at once.
  void SetWideningSeconds(int Seconds) override
  {
    ExtendSeconds = Seconds;
    Calls.push_back("SetWideningSeconds(" + std::to_string(Seconds) + ")");
  }
  // Writes SliderOn, which is what IsSliderOn answers.
  void SetSlideIn(bool On) override
  {
    SliderOn = On;
    Calls.push_back("SetSlideIn(" + std::to_string(On) + ")");
  }
  // Logs the three values and stores none of them: SlideInChoice keeps answering its own fields.
  // The Tempo parameter hides the playing tempo of the same name, which is not affected.
  void SetSlideInKind(int Type, int Dir, int Tempo) override
  {
    Calls.push_back("SetSlideInKind(" + std::to_string(Type) + "," + std::to_string(Dir) + "," +
                    std::to_string(Tempo) + ")");
  }
  // The monitor's text tools: the operation-bar mode set, the media number, the mode menu and
  // the contents command noted in Calls.
  int MediaNo = 0;
  // Shares BarMode with OperationBarMode, so the mode reads back after the call; OperationBar,
  // answered by OperationBarSetting, is a separate value.
  void SetOperationBarMode(int v) override
  {
    BarMode = v;
    Calls.push_back("SetOperationBarMode(" + std::to_string(v) + ")");
  }
  int CurrentMediaNumber() const override { return MediaNo; }
  void PopUpModeMenu(TControl*) override { Calls.push_back("PopUpModeMenu"); }
  void ExecuteOpenMokuji() override { Calls.push_back("OpenMokuji"); }
  // The reading aids, the volume and the picture zoom the monitor reads and sets (sets noted in
  // Calls).
  bool CoverUp = false, PullUp = false, ShadowText = false;
  AnsiString VideoDiscCode;
  bool IsCoverUpOn() const override { return CoverUp; }
  bool IsPullUpOn() const override { return PullUp; }
  bool IsShadowTextOn() const override { return ShadowText; }
  void SetCoverUp(bool v) override
  {
    CoverUp = v;
    Calls.push_back("SetCoverUp(" + std::to_string(v) + ")");
  }
  void SetPullUp(bool v) override
  {
    PullUp = v;
    Calls.push_back("SetPullUp(" + std::to_string(v) + ")");
  }
  // The monitor's copy, search and board tools: the word-form dictionary, the lists kept while
  // the search window is open.
  TLexivo* WordForms = nullptr;
  TLexivo* WordFormDictionary() override { return WordForms; }
  void SetVolume(int v) override
  {
    Volume = v;
    Calls.push_back("SetVolume(" + std::to_string(v) + ")");
  }
  void SetImageZoom(int v) override
  {
    ImageZoom = v;
    Calls.push_back("SetImageZoom(" + std::to_string(v) + ")");
  }
  AnsiString ReadingSpeedVideoDiscCode() const override { return VideoDiscCode; }
  // Brackets the body in the log: "KeepActiveLists", then whatever the body logs, then
  // "RestoreActiveLists". A test can check by position that work was done while the lists were
  // kept.
  void KeepingActiveLists(const std::function<void()>& Body) override
  {
    Calls.push_back("KeepActiveLists");
    // Its destructor writes the closing entry, so the restoring is logged even when the body
    // throws.
    struct Back {
      TFakeMainWindow* f;
      ~Back() { f->Calls.push_back("RestoreActiveLists"); }
    } back{this};
    Body();
  }
  // The monitor's title switch and title menu: the open title and its edits, what closing,
  // opening and the opening play do (noted in Calls), and the lists the title menu reads.
  AnsiString TitleFile;
  bool TitleEdited = false;
  AnsiString TitleFolder;
  bool CloseFails = false;
  std::function<bool(const AnsiString&)> OnOpenTitle;
  std::function<void()> OnOpeningPlay;
  bool AutoPlayTitles = false;
  std::vector<AnsiString> TitlePlayList;
  int TitlePlayIndex = 0;
  bool RepeatTitle = false;
  std::vector<AnsiString> RecentTitles;
  std::vector<TTitleHistoryEntry> History;
  std::vector<AnsiString> TitleRows;
  int FocusedTitleRow = -1;
  std::vector<TTitleFolderNode> FolderTree;
  std::vector<AnsiString> MemoAnchors;
  AnsiString LinkPage;
  // Stored paths below this folder ('' leaves them as they are).
  AnsiString PlayerFolder;
  AnsiString CurrentTitleFile() const override { return TitleFile; }
  AnsiString ExerciseSourceFile;
  // Falls back to the open title while ExerciseSourceFile is empty, so a test sets that field just
  // when the exercise came from another file.
  AnsiString ExerciseTitleFile() const override
  {
    return ExerciseSourceFile.empty() ? TitleFile : ExerciseSourceFile;
  }
  bool IsTitleEdited() override { return TitleEdited; }
  AnsiString DiscTitleFolder() const override { return TitleFolder; }
  // A path with a colon counts as complete and stays as it is. Any other is joined to PlayerFolder
  // with nothing in between, so the folder needs its closing "\": "C:\Orva\" and "a.txt" give
  // "C:\Orva\a.txt".
  AnsiString ExpandPlayerPath(const AnsiString& Path) const override
  {
    return PlayerFolder.empty() || Path.find(':') != AnsiString::npos ? Path
                                                                       : PlayerFolder + Path;
  }
  void StoreDisplayStateQuietly() override { Calls.push_back("StoreDisplayState"); }
  // Returns nothing, so success shows in CurrentTitleFile: it is empty after a close that worked.
  void CloseCurrentTitle() override
  {
    Calls.push_back("CloseCurrentTitle");
    // With CloseFails set, the title stays open and the attempt is still logged, as when a user
    // refuses to leave the title.
    if (!CloseFails)
      TitleFile.clear();
  }
  // Does not change TitleFile; the open title changes through SetCurrentTitle or in the test's
  // OnOpenTitle. Without that function, opening fails.
  bool OpenTitleFile(const AnsiString& FileName) override
  {
    Calls.push_back("OpenTitleFile(" + FileName + ")");
    return OnOpenTitle ? OnOpenTitle(FileName) : false;
  }
  // Makes the file the one CurrentTitleFile answers, without looking whether it exists.
  void SetCurrentTitle(const AnsiString& FileName) override
  {
    TitleFile = FileName;
    Calls.push_back("SetCurrentTitle(" + FileName + ")");
  }
  // Logged as "OpeningPlay(0)" or "OpeningPlay(1)". The parameter hides the member that
  // HasVirtualTracks answers, and that member stays as it was.
  void ExecuteOpeningPlay(bool VirtualTracks) override
  {
    Calls.push_back("OpeningPlay(" + std::to_string(VirtualTracks) + ")");
    if (OnOpeningPlay)
      OnOpeningPlay();
  }
  bool AutoPlayTitlesOn() const override { return AutoPlayTitles; }
  std::vector<AnsiString> TitlePlayListFiles() const override { return TitlePlayList; }
  int TitlePlayListIndex() const override { return TitlePlayIndex; }
  // The entry asked for is logged, but TitlePlayIndex does not move; a test following several
  // steps updates it itself.
  void GoToTitlePlayEntry(int Index) override
  {
    Calls.push_back("GoToTitlePlayEntry(" + std::to_string(Index) + ")");
  }
  bool RepeatTitleOn() const override { return RepeatTitle; }
  // Logs the wish without changing AutoPlayTitles, whereas SetRepeatTitleSwitch does store its
  // value.
  void SetAutoPlayTitles(bool Value) override
  {
    Calls.push_back("SetAutoPlayTitles(" + std::to_string(Value) + ")");
  }
  void SetSoundLengthDelay(bool Value) override
  {
    Calls.push_back("SetSoundLengthDelay(" + std::to_string(Value) + ")");
  }
  void SetShadowText(bool Value) override
  {
    ShadowText = Value;
    Calls.push_back("SetShadowText(" + std::to_string(Value) + ")");
  }
  // Stored for RepeatTitleOn and logged under the shorter name "SetRepeatTitle".
  void SetRepeatTitleSwitch(bool Value) override
  {
    RepeatTitle = Value;
    Calls.push_back("SetRepeatTitle(" + std::to_string(Value) + ")");
  }
  std::vector<AnsiString> RecentTitleEntries() const override { return RecentTitles; }
  std::vector<TTitleHistoryEntry> TitleHistoryEntries() override { return History; }
  void OpenHistoryEntry(int Index) override
  {
    Calls.push_back("OpenHistoryEntry(" + std::to_string(Index) + ")");
  }
  // Hands back the rows together with the focused one; -1 in Focused means that no row has the
  // focus.
  std::vector<AnsiString> TitleListFiles(int& Focused) override
  {
    Focused = FocusedTitleRow;
    return TitleRows;
  }
  std::vector<TTitleFolderNode> TitleFolderTree() override { return FolderTree; }
  std::vector<AnsiString> TitleMemoAnchors() const override { return MemoAnchors; }
  void OpenTitleMemoAt(int Index) override
  {
    Calls.push_back("OpenTitleMemoAt(" + std::to_string(Index) + ")");
  }
  void OpenHelpPage(const AnsiString& Page) override { Calls.push_back("OpenHelpPage(" + Page + ")"); }
  void ShowUsingModeHelp(int Mode) override
  {
    Calls.push_back("ShowUsingModeHelp(" + std::to_string(Mode) + ")");
  }
  void StartPointHelp() override { Calls.push_back("StartPointHelp"); }
  void ShowDiscGuide() override { Calls.push_back("ShowDiscGuide"); }
  AnsiString LinkPageFile() const override { return LinkPage; }

  // ---- asked by the item-filter dialog
  bool InstallAnswer = false;
  std::function<void()> OnInstall;
  int GameLevelValue = 1;
  bool RandomOrder = false;
  AnsiString UserNameValue = "user";
  int HistoryClearChoiceValue = 0;
  bool CreateHistoryAnswer = true;
  // What making a learning-record file does, when the test says (it then gives the answer).
  std::function<bool(const AnsiString&, const AnsiString&)> CreateHistory;
  bool ReplaceItemsAnswer = true;
  std::vector<AnsiString> SelectedTitles;
  // Related references of a title file and those of them missing, by title file.
  std::map<std::string, std::pair<std::vector<AnsiString>, std::vector<AnsiString>>> Related;
  AnsiString PlayerPath;
  std::vector<char> Quodiscs;
  std::map<std::string, AnsiString> DiscTitlePaths;
  // Imitates an installation from a drive: the hook can create files or change the fake's title
  // lists, as installing would.
  bool InstallTitlesFromDrive() override
  {
    Calls.push_back("InstallTitlesFromDrive");
    // Runs before InstallAnswer is read, so the hook itself can decide whether the installation
    // succeeds.
    if (OnInstall)
      OnInstall();
    return InstallAnswer;
  }
  int GameLevel() const override { return GameLevelValue; }
  bool ExerciseRandomOrder() const override { return RandomOrder; }
  // Stored for ExerciseRandomOrder and logged. SetRandomPlay, next to it, concerns another setting
  // and just logs.
  void SetExerciseRandomOrder(bool Value) override
  {
    RandomOrder = Value;
    Calls.push_back("SetExerciseRandomOrder(" + std::to_string(Value) + ")");
  }
  void SetRandomPlay(bool Value) override
  {
    Calls.push_back("SetRandomPlay(" + std::to_string(Value) + ")");
  }
  // Stored without a log entry, as is the alignment below; KarutaCardCountValue and
  // KarutaAlignValue read the two back.
  void SetKarutaCardCount(int Count) override { KarutaCards = Count; }
  void SetKarutaAlign(int Align) override { KarutaAlign = Align; }
  AnsiString TitleUserName() const override { return UserNameValue; }
  int HistoryClearChoice() const override { return HistoryClearChoiceValue; }
  // Both names go into the entry, title first. The TitleFile parameter hides the open title's
  // field, so this call does not depend on which title is open.
  bool CreateLearningHistoryFile(const AnsiString& TitleFile, const AnsiString& ResultFile) override
  {
    Calls.push_back("CreateLearningHistoryFile(" + TitleFile + "," + ResultFile + ")");
    // A CreateHistory function takes over the answer completely; CreateHistoryAnswer counts just
    // when there is none.
    if (CreateHistory)
      return CreateHistory(TitleFile, ResultFile);
    return CreateHistoryAnswer;
  }
  bool ReplaceOpenItemsFrom(const AnsiString& RecordFile) override
  {
    Calls.push_back("ReplaceOpenItemsFrom(" + RecordFile + ")");
    return ReplaceItemsAnswer;
  }
  // The search window's: title folders by disc code (DiscTitleFolders holds "code=folder\"
  // lines; a code not there has none), the player's folder (PlayerFolder), pictures found where
  // the test says.
  TStringList DiscTitleFolders;
  std::function<AnsiString(const AnsiString&, const AnsiString&)> PictureFinder;
  // Without a PictureFinder function no picture is found, whatever folder is named.
  AnsiString FindPictureFile(const AnsiString& Picture, const AnsiString& Folder) override
  {
    return PictureFinder ? PictureFinder(Picture, Folder) : AnsiString();
  }
  void ShowMainWindow() override { Calls.push_back("ShowMainWindow"); }
  void ShowSearchFromLauncher() override { Calls.push_back("ShowSearchFromLauncher"); }
  void OpenPosterFromLauncher() override { Calls.push_back("OpenPosterFromLauncher"); }
  bool LauncherAtStart() const override { return LauncherAtStartValue; }
  void SetLauncherAtStart(bool Value) override { LauncherAtStartValue = Value; }
  bool LauncherAtStartValue = true;
  // The dialogue window's text pages.
  AnsiString WindowCaption() const override { return WindowCaptionValue; }
  AnsiString WindowCaptionValue = "Orva";
  // The reading page's share of the main window.
  bool ContinuousPlayOn = false;
  int SkipPercentValue = 75;
  bool AsTextOnValue = false;
  int PlayerReadingDefaultValue = 0, DiscReadingDefaultValue = 0;
  AnsiString DiscCaptionValue, TitleNameValue;
  AnsiString WriterUser = "writer", WriterOwner, WriterMaker;
  void SetContinuousPlay(bool Value) override
  {
    ContinuousPlayOn = Value;
    Calls.push_back(Value ? "SetContinuousPlay(1)" : "SetContinuousPlay(0)");
  }
  void SetSkipPercent(int Percent) override
  {
    SkipPercentValue = Percent;
    Calls.push_back("SetSkipPercent(" + std::to_string(Percent) + ")");
  }
  bool IsAsTextOn() const override { return AsTextOnValue; }
  int PlayerReadingDefault() const override { return PlayerReadingDefaultValue; }
  int DiscReadingDefault() const override { return DiscReadingDefaultValue; }
  AnsiString CurrentDiscCaption() const override { return DiscCaptionValue; }
  AnsiString CurrentTitleName() const override { return TitleNameValue; }
  void StopPlay() override { Calls.push_back("StopPlay"); }
  void PlayNextItem() override { Calls.push_back("PlayNextItem"); }
  void PlayPreviousItem() override { Calls.push_back("PlayPreviousItem"); }
  void TitleWriterNames(AnsiString& User, AnsiString& Owner, AnsiString& Maker) override
  {
    User = WriterUser;
    Owner = WriterOwner;
    Maker = WriterMaker;
  }
  // The card games' media files by media number, as the test sets them.
  std::function<AnsiString(int)> MediaFileOfNumber;
  // Without MediaFileOfNumber each media number gives an empty file name.
  AnsiString TrackMediaFile(int MediaNumber) override
  {
    return MediaFileOfNumber ? MediaFileOfNumber(MediaNumber) : AnsiString();
  }
  void ShowOperationHelp(const AnsiString& Topic) override
  {
    Calls.push_back("ShowOperationHelp(" + Topic + ")");
  }
  std::vector<AnsiString> SelectedTitleFiles() const override { return SelectedTitles; }
  // Adds to both lists without clearing them, so a caller can gather the files of several titles
  // in turn. A title not in Related adds nothing.
  void CollectTitleRelatedFiles(const AnsiString& TitleFile, TStringList& RelatedFiles,
                                TStringList& Missing) override
  {
    auto it = Related.find(TitleFile);
    if (it == Related.end())
      return;
    // The first list of the pair holds the references and the second the missing ones. They are
    // copied independently, so a test that wants a missing file in both lists must put it in both.
    for (const AnsiString& r : it->second.first)
      RelatedFiles.Add(r);
    for (const AnsiString& m : it->second.second)
      Missing.Add(m);
  }
  // Tests set either the player's path or its folder; the path wins.
  AnsiString GetPlayerPath() override { return PlayerPath.empty() ? PlayerFolder : PlayerPath; }
  std::vector<char> QuodiscDrives() override { return Quodiscs; }
  int SlideType = 2, SlideDir = 5, SlideTempo = 0;
  void SlideInChoice(int& Type, int& Dir, int& Tempo) const override
  {
    Type = SlideType;
    Dir = SlideDir;
    Tempo = SlideTempo;
  }
  AnsiString GetDiscTitlePath(const AnsiString& Code) override
  {
    // Tests give the folders either as a map or as "code=folder\" lines.
    auto it = DiscTitlePaths.find(Code);
    // An entry in the map wins, even one with an empty folder; the "code=folder\" lines are
    // consulted just for codes the map lacks.
    return it == DiscTitlePaths.end() ? DiscTitleFolders.Values(Code) : it->second;
  }
  // ---- asked by the dialogue window
  AnsiString Hints[5];
  AnsiString LearnerValue;
  // The action is used directly as an index, so its number has to lie between 0 and 4.
  AnsiString TransportHint(TTransportAction a) const override { return Hints[a]; }
  void ShowHelpPage(const AnsiString& Page, const AnsiString& Topic) override
  {
    Calls.push_back("ShowHelpPage(" + std::string(Page) + "," + std::string(Topic) + ")");
  }
  void PointHelpAction(const AnsiString& Page, const AnsiString& Topic) override
  {
    Calls.push_back("PointHelpAction(" + std::string(Page) + "," + std::string(Topic) + ")");
  }
  AnsiString CurrentLearner() const override { return LearnerValue; }
  // ---- asked by the CD viewer
  AnsiString PlayerDir;  // '' : the player path without its "\"
  AnsiString CodePrefix;
  // An explicit PlayerDir is returned as it stands; otherwise the folder is derived from
  // GetPlayerPath, which itself falls back from PlayerPath to PlayerFolder.
  AnsiString GetPlayerDir() override
  {
    if (!PlayerDir.empty())
      return PlayerDir;
    AnsiString path = GetPlayerPath();
    // Removes one closing "\": "C:\Orva\" becomes "C:\Orva". The test for an empty path must come
    // first, because back() on an empty text is undefined.
    if (!path.empty() && path.back() == '\\')
      path.pop_back();
    return path;
  }
  bool CloseOpenDisc() override
  {
    Calls.push_back("CloseOpenDisc");
    return true;
  }
  AnsiString DiscCodePrefix() const override { return CodePrefix; }
  // ---- asked by the learning history
  int DiscOrder = 0, PlayerOrder = 0;
  int TrainingOrderOfDisc() const override { return DiscOrder; }
  int TrainingOrderOfPlayer() const override { return PlayerOrder; }
  void ReturnToListening() override { Calls.push_back("ReturnToListening"); }
  // ---- asked by the play-bar pages of the dialogue window
  // The phrase list moves within PhraseRows rows from PhraseRow (-1 none), as the real list.
  bool MoveListSelection(int Direction) override
  {
    // The attempt is logged before the limits are checked, so moves that were refused appear in
    // Calls too.
    Calls.push_back("MoveListSelection(" + std::to_string(Direction) + ")");
    // Direction 2 steps back and any other value steps forward. With no row selected, either
    // direction aims at row 0.
    const int target = PhraseRow < 0 ? 0 : PhraseRow + (Direction == 2 ? -1 : 1);
    // Refuses a move off either end and leaves the selection alone: with three rows, forward from
    // row 2 aims at 3 and fails. A list of fewer than two rows does not move at all, not even from
    // -1 to 0.
    if (PhraseRows < 2 || target < 0 || target >= PhraseRows)
      return false;
    PhraseRow = target;
    return true;
  }
  void PlayCurrent() override { Calls.push_back("PlayCurrent"); }
  void PopUpPhraseMenu(TControl*) override { Calls.push_back("PopUpPhraseMenu"); }
  // Whether a player's media has a waveform; unset players answer WaveData.
  std::map<const TOrvaMediaPlayer*, bool> PlayerWaveData;
  // Looks the player up by address without dereferencing it. One not listed answers WaveData, the
  // same field MainMediaHasWaveData uses.
  bool HasWaveData(TOrvaMediaPlayer* Player) override
  {
    auto it = PlayerWaveData.find(Player);
    return it == PlayerWaveData.end() ? WaveData : it->second;
  }
  // ---- the poster board's services: the folder routines answer StorageAnswer (a made node is
  // added under the given one, named StorageName), the node path is the texts joined by "\",
  // the history entries and player closings are recorded.
  int StorageAnswer = 0;
  AnsiString StorageName = "new";
  // Changes the tree and no folder on disk. StorageAnswer is returned as the result code, with 0
  // for success, and Root appears in the entry.
  int CreateStorageFolder(TTreeNode* Node, TTreeNode*& NewNode, const AnsiString& Root) override
  {
    Calls.push_back("CreateStorageFolder(" + Root + ")");
    // Cleared first so that after a failure the caller finds null and not a pointer left from
    // before.
    NewNode = nullptr;
    // Success alone is not enough: with a null Node there is no tree to add to, so the answer can
    // be 0 while NewNode stays null.
    if (StorageAnswer == 0 && Node)
      NewNode = Node->Owner()->AddChild(Node, StorageName);
    return StorageAnswer;
  }
  // Returns the code as it is and leaves the node's text unchanged.
  int RenameStorageFolder(TTreeNode* Node, const AnsiString& Root) override
  {
    Calls.push_back("RenameStorageFolder(" + Root + ")");
    (void)Node;
    return StorageAnswer;
  }
  // Turns the shared code into a yes or no: StorageAnswer 0 gives true, anything else false. The
  // node stays in the tree, so removing it is left to the caller.
  bool DeleteStorageFolder(TTreeNode* Node, const AnsiString& Root) override
  {
    Calls.push_back("DeleteStorageFolder(" + Root + ")");
    (void)Node;
    return StorageAnswer == 0;
  }
  // Answers like DeleteStorageFolder, and the node keeps its place; neither node is noted in the
  // entry.
  bool MoveStorageFolder(TTreeNode* Node, TTreeNode* Target, const AnsiString& Root) override
  {
    Calls.push_back("MoveStorageFolder(" + Root + ")");
    (void)Node;
    (void)Target;
    return StorageAnswer == 0;
  }
  // Puts the path together without logging. A null node gives an empty path.
  AnsiString GetFullNodePath(TTreeNode* Node) override
  {
    AnsiString path;
    // Walks up to the root and puts each text in front, with a "\" before each node that has a
    // parent. For C under B under A the path grows as "\C", "\B\C", "A\B\C".
    for (TTreeNode* n = Node; n; n = n->Parent())
      path = n->Parent() ? "\\" + n->Text() + path : n->Text() + path;
    return path;
  }
  std::vector<AnsiString> IniHistory;
  // Records one line per call as "section:maximum:value" in IniHistory and not in Calls. The ini
  // file's name is dropped, and the maximum is noted but not applied, so the list grows past it.
  void AddIniHistoryEntry(const AnsiString& IniFile, const AnsiString& Section, int Maximum,
                          const AnsiString& Value) override
  {
    (void)IniFile;
    IniHistory.push_back(Section + ":" + std::to_string(Maximum) + ":" + Value);
  }
  void CloseMainPlayer() override { Calls.push_back("CloseMainPlayer"); }
};

// A search window that records what it was told.
class TFakeSearchWindow : public ISearchWindow {
public:
  // Neutral answers to the operations no test of this fake sets.
  void SetConditions(const TSearchConditions& /*Conditions*/) override {}
  // Answers a default-made set of conditions, whatever was passed to SetConditions. The factory's
  // Search class is the one that keeps them.
  TSearchConditions Conditions() const override { return {}; }
  void SetPreSearchVCD(const AnsiString& /*Value*/) override {}
  AnsiString PreSearchVCD() const override { return AnsiString(); }
  void SetWords(const AnsiString& /*Word1*/, const AnsiString& /*Word2*/) override {}
  std::vector<std::string> Calls;
  void SetOpenMode(int m) override { Calls.push_back("SetOpenMode(" + std::to_string(m) + ")"); }
  void SetCurrentDisc(const AnsiString& c) override { Calls.push_back("SetCurrentDisc(" + c + ")"); }
  void SetSearchWord(const AnsiString& w) override { Calls.push_back("SetSearchWord(" + w + ")"); }
  // Returns 0 at once and logs nothing, so a test cannot tell from Calls that this window was
  // shown.
  int ShowModal() override { return 0; }
  bool Active = false;
  bool IsActive() const override { return Active; }
  // Notes the pointer's position and does not decide whether the pointer is away.
  void ClosePhrasingWhenAway(const TPoint& p) override
  {
    Calls.push_back("ClosePhrasingWhenAway(" + std::to_string(p.x) + "," + std::to_string(p.y) +
                    ")");
  }
};

// The windows the main window makes, as fakes that note what they were given (in one log shared
// by the factory) and answer ShowModal with the result the test sets.
class TFakeWindowFactory : public IWindowFactory {
public:
  // One log for all windows, with prefixes such as "Dialogue." and "Filter." to tell them apart,
  // so a test can check the order across windows. It remains after the windows are destroyed.
  std::vector<std::string> Calls;
  // Shared by the dialogue, the item filter, the search window and the learning history, including
  // its start button. The launcher answers from LauncherResults instead. Change it in a hook when
  // windows shown in turn need different results.
  int ModalResult = 1;
  // What the dialogue window's input box holds when it closes.
  AnsiString DialogueAnswer;
  int Level = 0;
  TDictationSummary Summary;
  bool DemoMode = false;
  bool CheckStateAfter = false;
  bool LauncherAround = false;
  // What the title-copy page answers.
  TCopyTitleChoices CopyChoices;

  // The launcher: made once and kept; it answers ShowModal from LauncherResults in turn (the
  // last one repeated) and reports the choice set here. OnLauncherShown runs while it is shown.
  std::vector<int> LauncherResults = {3};
  // Counts showings, not launchers, and also serves as the position in LauncherResults. It belongs
  // to the factory, so a newly made launcher carries on where the last one stopped.
  int LauncherShown = 0;
  int LaunchersMade = 0;
  AnsiString LauncherLearnerName;
  // What the factory's LauncherLearner answers. It is separate from LauncherLearnerName, which a
  // launcher's SetPresetLearner fills.
  AnsiString RememberedLearner;
  AnsiString ChosenFile, ChosenExtension;
  int ChosenWidening = 0, ChosenItem = 0, ChosenAction = 0, ChosenOption = 0;
  bool LauncherDemo = false;
  bool LauncherActive = false;
  bool LauncherCanClose = true;
  std::function<void()> OnLauncherShown;
  // The media files handed to the item filter, one line each.
  std::vector<std::string> FilterMedia;
  // The learner chosen on the learner page.
  AnsiString Learner = "Taro";
  // The learning-history window's answers after its start button; OnStart runs first (it may
  // make the result file, as the real button does when the file is missing).
  struct THistoryAnswer {
    int Mode = -1;  // -1: the mode it was given
    AnsiString RecordFile;
    int Average = 50, Progress = 0, Count = 0;
    AnsiString Date, JumpFile;
  } HistoryAnswer;
  std::function<void(const AnsiString& TitleFile, const AnsiString& RecordFile)> OnStart;
  // What the user does in the learning-history window while it is shown.
  std::function<void()> OnHistoryShown;
  // The statistics of a learning-result file; without it, Summary.
  std::function<TDictationSummary(const AnsiString& File)> OnHistoryStats;
  // The exercise settings and slide-in answers.
  int KeyCase = 0, KeyFont = 0, Order = 0;
  int SliderTypeAnswer = 0, SliderDirAnswer = 0, SliderTempoAnswer = 0;
  bool SliderNext = false;
  std::vector<std::pair<AnsiString, int>> ChosenRows;
  // The karuta page's picture panel; the virtual CD name the media page answers.
  TWinControl* DialoguePictureHost = nullptr;
  AnsiString VCDNameAnswer;
  // The player the selection-play page was given (it lives only while the page is shown).
  TOrvaMediaPlayer* SelectionPlayer = nullptr;
  // The karuta counter the main window wrote; whether the window is the active form.
  AnsiString KarutaCounter;
  bool DialogueActive = true;
  bool StoreDemoMode() const override { return DemoMode; }
  // The exercise settings report a cleared history.
  bool HistoryWasCleared = false;
  // The exercise the settings were given for (0: none given).
  int ExerciseModeGiven = 0;

  // Holds nothing but the reference to its factory, so what it was given can be inspected after
  // the code under test has destroyed the window. Values set are logged or stored as given, while
  // most queries answer other fields that stand for what the user did.
  class Dialogue : public IDialogueWindow {
  public:
  // Neutral answers to the operations no test of this fake sets.
  void SetHelp(const AnsiString& /*Page*/, const AnsiString& /*Anchor*/) override {}
    explicit Dialogue(TFakeWindowFactory& f) : f_(f) {}
    void SetDialogueKind(int k) override
    {
      f_.Calls.push_back("Dialogue.Kind(" + std::to_string(k) + ")");
    }
    void SetMessageText(const AnsiString& t) override
    {
      f_.Calls.push_back("Dialogue.Text(" + t + ")");
    }
    // The text offered is logged, but Input answers DialogueAnswer. A user who leaves the text
    // unchanged is imitated by putting the same text there.
    void SetInput(const AnsiString& t) override { f_.Calls.push_back("Dialogue.Input(" + t + ")"); }
    AnsiString Input() const override { return f_.DialogueAnswer; }
    // Returns as soon as the hook has run; no window appears and nothing waits.
    int ShowModal() override
    {
      f_.Calls.push_back("Dialogue.ShowModal");
      // The hook runs before the result and the answers are read, so it can set ModalResult or
      // DialogueAnswer for this very showing.
      if (f_.OnDialogueShown)
        f_.OnDialogueShown();
      return f_.ModalResult;
    }
    void SetCaption(const AnsiString& c) override
    {
      f_.Calls.push_back("Dialogue.Caption(" + c + ")");
    }
    void SetButtons(unsigned b) override
    {
      f_.Calls.push_back("Dialogue.Buttons(" + std::to_string(b) + ")");
    }
    // Notes the caption and the starting state. CheckState later answers CheckStateAfter and does
    // not take over the starting state.
    void SetCheck(const AnsiString& c, bool v) override
    {
      f_.Calls.push_back("Dialogue.Check(" + c + "," + std::to_string(v) + ")");
    }
    bool CheckState() const override { return f_.CheckStateAfter; }
    void SetUsingMode(int m) override
    {
      f_.Calls.push_back("Dialogue.Mode(" + std::to_string(m) + ")");
    }
    AnsiString SelectedLearner() const override { return f_.Learner; }
    bool MeasuresReading() const override { return f_.ReadingMeasured; }
    void SetBackupPackage(TPlayPackage* p) override
    {
      f_.DialogueBackup = p;
      f_.Calls.push_back("Dialogue.BackupPackage");
    }
    void SetMaximizeBox() override { f_.Calls.push_back("Dialogue.MaximizeBox"); }
    void SetFullScreen(bool icons) override
    {
      f_.Calls.push_back("Dialogue.FullScreen(" + std::to_string(icons) + ")");
    }
    void SetCards(TPlayCards*) override { f_.Calls.push_back("Dialogue.Cards"); }
    void SetPackage(TPlayPackage* p) override
    {
      f_.DialoguePackage = p;
      f_.Calls.push_back("Dialogue.Package");
    }
    void SetTexts(const AnsiString& m, const AnsiString& s) override
    {
      f_.Calls.push_back("Dialogue.Texts(" + m + "," + s + ")");
    }
    void SetBounds(int l, int t, int w, int h) override
    {
      f_.Calls.push_back("Dialogue.Bounds(" + std::to_string(l) + "," + std::to_string(t) + "," +
                         std::to_string(w) + "," + std::to_string(h) + ")");
    }
    // Gives left, top, width and height from MovedBounds, where the test says the user left the
    // window; the values passed to SetBounds are not reused.
    void GetBounds(int& l, int& t, int& w, int& h) const override
    {
      l = f_.MovedBounds[0], t = f_.MovedBounds[1], w = f_.MovedBounds[2], h = f_.MovedBounds[3];
    }
    void SetSelectedTitles(const TStringList& files) override
    {
      f_.Calls.push_back("Dialogue.Titles(" + std::to_string(files.Count()) + ")");
    }
    int GatherSortCount() const override { return f_.GatherSortItems; }
    // What was given goes to GatherSortGiven, while GatherSort answers GatherSortAnswer, so a test
    // can check the preset and imitate another choice.
    void SetGatherSort(int i) override
    {
      f_.GatherSortGiven = i;
      f_.Calls.push_back("Dialogue.Sort(" + std::to_string(i) + ")");
    }
    int GatherSort() const override { return f_.GatherSortAnswer; }
    void SetSizeable() override { f_.Calls.push_back("Dialogue.Sizeable"); }
    // Copies the words into the factory, because the caller's list may be gone by the time the
    // test looks; the entry holds just their number.
    void SetWordList(const TStringList& words) override
    {
      f_.WordList.Assign(words);
      f_.Calls.push_back("Dialogue.Words(" + std::to_string(words.Count()) + ")");
    }
    void GatherAndConfirm() override { f_.Calls.push_back("Dialogue.GatherAndConfirm"); }
    // Points into the factory's own list, so the cards stay readable after this window is
    // destroyed, as long as the factory lives.
    const TPlayCards* GatheredCards() const override { return &f_.Gathered; }
    TWinControl* PictureHost() override { return f_.DialoguePictureHost; }
    void ShowImageButton(bool v) override
    {
      f_.Calls.push_back("Dialogue.ImageButton(" + std::to_string(v) + ")");
    }
    void SetSelectionPlayer(TOrvaMediaPlayer* p) override
    {
      f_.SelectionPlayer = p;
      f_.Calls.push_back("Dialogue.Player");
    }
    void SetSelStart(int pos) override
    {
      f_.Calls.push_back("Dialogue.SelStart(" + std::to_string(pos) + ")");
    }
    void SetSelEnd(int pos) override
    {
      f_.Calls.push_back("Dialogue.SelEnd(" + std::to_string(pos) + ")");
    }
    void SetKarutaCounter(const AnsiString& Text) override
    {
      f_.KarutaCounter = Text;
      f_.Calls.push_back("Dialogue.KarutaCounter(" + Text + ")");
    }
    bool IsActiveForm() const override { return f_.DialogueActive; }

  private:
    TFakeWindowFactory& f_;
  };
  // Stands for all pages of the item filter at once; there is no check that the values set or
  // asked for belong to the mode given.
  class Filter : public IItemFilter {
  public:
    explicit Filter(TFakeWindowFactory& f) : f_(f) {}
    void SetMode(int m) override { f_.Calls.push_back("Filter.Mode(" + std::to_string(m) + ")"); }
    // Logged alone; Folder answers FilterFolder, the folder the user is supposed to have chosen.
    void SetFolder(const AnsiString& d) override { f_.Calls.push_back("Filter.Folder(" + d + ")"); }
    AnsiString Folder() const override { return f_.FilterFolder; }
    int ShowModal() override
    {
      f_.Calls.push_back("Filter.ShowModal");
      return f_.ModalResult;
    }
    void SetFileClearEnabled(bool v) override
    {
      f_.Calls.push_back("Filter.Clear(" + std::to_string(v) + ")");
    }
    void SetFileLabel(const AnsiString& t) override
    {
      f_.Calls.push_back("Filter.Label(" + t + ")");
    }
    // The share is logged as a whole percentage, rounded by adding a half before the cut: 0.125
    // becomes 13 and 0.333 becomes 33. The colour is not noted.
    void AddChartSlice(const AnsiString& c, double share, unsigned) override
    {
      f_.Calls.push_back("Filter.Slice(" + c + "," +
                         std::to_string(static_cast<int>(share * 100 + 0.5)) + ")");
    }
    int LevelIndex() const override { return f_.Level; }
    void SetSelectFileIndex(int i) override
    {
      f_.Calls.push_back("Filter.SelectFileIndex(" + std::to_string(i) + ")");
    }
    // The hook can remove the folder's files as a real uninstall would; the answer is true with or
    // without it.
    bool UninstallVirtualDiscs(const AnsiString& folder) override
    {
      f_.Calls.push_back("Filter.Uninstall(" + folder + ")");
      if (f_.OnUninstall)
        f_.OnUninstall(folder);
      return true;
    }
    void AddTrainerTitle(const AnsiString& t, bool c) override
    {
      f_.Calls.push_back("Filter.Trainer(" + t + "," + std::to_string(c) + ")");
    }
    void UpdateTrainerStatus() override { f_.Calls.push_back("Filter.TrainerStatus"); }
    void SetTrainerFileName(const AnsiString& n) override
    {
      f_.Calls.push_back("Filter.TrainerFile(" + n + ")");
    }
    void SetCopyTitleText(const AnsiString& t) override
    {
      f_.Calls.push_back("Filter.CopyText(" + t + ")");
    }
    void AddCopySystemFile(const AnsiString& n, bool c) override
    {
      f_.Calls.push_back("Filter.System(" + n + "," + std::to_string(c) + ")");
    }
    void AddCopyHelpFile(const AnsiString& n, bool c) override
    {
      f_.Calls.push_back("Filter.Help(" + n + "," + std::to_string(c) + ")");
    }
    TCopyTitleChoices CopyTitleChoices() const override { return f_.CopyChoices; }
    // Logs just the number of files and puts the details into FilterMedia.
    void SetMediaFiles(const TStringList& files) override
    {
      f_.Calls.push_back("Filter.Media(" + std::to_string(files.Count()) + ")");
      // The object slot holds a number, not a pointer, and is written after "=": a file "a.wav"
      // with 2 gives "a.wav=2". Rows are appended, so a second call adds to those of the first.
      for (int i = 0; i < files.Count(); ++i)
        f_.FilterMedia.push_back(std::string(files[i]) + "=" +
                                 std::to_string(reinterpret_cast<std::intptr_t>(files.Objects(i))));
    }
    void ClearChart() override { f_.Calls.push_back("Filter.ClearChart"); }
    void SetLevelIndex(int i) override
    {
      f_.Calls.push_back("Filter.Level(" + std::to_string(i) + ")");
    }
    void SetKeyboardCase(int i) override
    {
      f_.Calls.push_back("Filter.Case(" + std::to_string(i) + ")");
    }
    int KeyboardCase() const override { return f_.KeyCase; }
    void SetKeyboardFont(int i) override
    {
      f_.Calls.push_back("Filter.Font(" + std::to_string(i) + ")");
    }
    int KeyboardFont() const override { return f_.KeyFont; }
    void SetOrderIndex(int i, bool e) override
    {
      f_.Calls.push_back("Filter.Order(" + std::to_string(i) + "," + std::to_string(e) + ")");
    }
    int OrderIndex() const override { return f_.Order; }
    void SetSliderChoice(int t, int d, int p) override
    {
      f_.Calls.push_back("Filter.Slider(" + std::to_string(t) + "," + std::to_string(d) + "," +
                         std::to_string(p) + ")");
    }
    int SliderType() const override { return f_.SliderTypeAnswer; }
    int SliderDir() const override { return f_.SliderDirAnswer; }
    int SliderTempo() const override { return f_.SliderTempoAnswer; }
    bool SliderNextTime() const override { return f_.SliderNext; }
    void AddOffered(const AnsiString& c, int d, int i) override
    {
      f_.Calls.push_back("Filter.Offered(" + c + "," + std::to_string(d) + "," +
                         std::to_string(i) + ")");
    }
    // Logged without adding to ChosenRows. That list is the user's final choice and comes from the
    // test, so rows offered as already chosen have to be repeated there if they should remain.
    void AddChosen(const AnsiString& c, int d, int i) override
    {
      f_.Calls.push_back("Filter.Chosen(" + c + "," + std::to_string(d) + "," +
                         std::to_string(i) + ")");
    }
    int ChosenCount() const override { return static_cast<int>(f_.ChosenRows.size()); }
    // The checked access throws std::out_of_range for a wrong row; a negative index turns into a
    // huge unsigned number and is caught the same way. ChosenData relies on this too.
    AnsiString ChosenCaption(int i) const override
    {
      return f_.ChosenRows.at(static_cast<std::size_t>(i)).first;
    }
    int ChosenData(int i) const override { return f_.ChosenRows.at(static_cast<std::size_t>(i)).second; }
    void SetSizeableToolWindow() override { f_.Calls.push_back("Filter.SizeableToolWindow"); }
    // Copied into the factory without a log entry, so the test compares RecentWords itself.
    void SetRecentWords(const TStringList& words) override { f_.RecentWords.Assign(words); }
    // Kept in FilterGiven, apart from FilterAnswer, which FilterChoice returns. This lets a test
    // check what the page started with and answer something else.
    void SetFilterChoice(const TItemFilterChoice& c) override { f_.FilterGiven = c; }
    TItemFilterChoice FilterChoice() const override { return f_.FilterAnswer; }
    AnsiString SelectedDictionary() const override { return f_.DictionaryAnswer; }
    void SetVirtualCDName(const AnsiString& n) override
    {
      f_.Calls.push_back("Filter.VCDName(" + n + ")");
    }
    AnsiString VirtualCDName() const override { return f_.VCDNameAnswer; }
    // The statistics are written as score sum, answered and asked with slashes: 240 points, 3
    // answered of 5, reads "240/3/5" within the entry. Other figures in the summary are not
    // logged.
    void SetExerciseFinished(int replay, const AnsiString& learner, const AnsiString& exercise,
                             const TDictationSummary& stats, bool nothingLeft) override
    {
      f_.Calls.push_back("Filter.Finished(" + std::to_string(replay) + "," + learner + "," +
                         exercise + "," + std::to_string(stats.ScoreSum) + "/" +
                         std::to_string(stats.AnsweredCount) + "/" +
                         std::to_string(stats.QuestionCount) + "," + std::to_string(nothingLeft) +
                         ")");
    }
    void HideSliderNextTime() override { f_.Calls.push_back("Filter.HideSliderNextTime"); }
    void SetChosenMatch(int p) override
    {
      f_.Calls.push_back("Filter.Match(" + std::to_string(p) + ")");
    }
    bool HistoryCleared() const override { return f_.HistoryWasCleared; }
    // Stored without an entry; ExerciseModeGiven keeps the last exercise given.
    void SetExerciseMode(int m) override { f_.ExerciseModeGiven = m; }

  private:
    TFakeWindowFactory& f_;
  };
  // Keeps all its state in the factory, so destroying one launcher and making another loses
  // neither the learner nor the count of showings.
  class Launcher : public ILauncher {
  public:
    explicit Launcher(TFakeWindowFactory& f) : f_(f) {}
    void SetDiscCode(const AnsiString& c) override { f_.Calls.push_back("Launcher.Disc(" + c + ")"); }
    void SetTitlesFolder(const AnsiString& d) override
    {
      f_.Calls.push_back("Launcher.TitleFolder(" + d + ")");
    }
    // Takes its result from one of two places: a value handed to EndModal comes first, and
    // otherwise the next one in LauncherResults.
    int ShowModal() override
    {
      f_.Calls.push_back("Launcher.ShowModal");
      // The old count is this showing's zero-based position, and the count goes up before the hook
      // runs, so a hook sees 1 in LauncherShown during the first showing.
      const std::size_t n = static_cast<std::size_t>(f_.LauncherShown++);
      if (f_.OnLauncherShown)
        f_.OnLauncherShown();
      // EndModal, called as a rule from the hook, leaves its value here. It is reset after use so
      // that the next showing is not ended by it, and this showing still uses up its turn in
      // LauncherResults.
      if (f_.EndedWith != 0) {
        const int r = f_.EndedWith;
        f_.EndedWith = 0;
        return r;
      }
      // With results {1, 2}, showings give 1, 2, 2 and so on; an empty list gives 3 each time. The
      // emptiness test has to come first because back() needs at least one element.
      return f_.LauncherResults.empty() ? 3
             : n < f_.LauncherResults.size() ? f_.LauncherResults[n]
                                             : f_.LauncherResults.back();
    }
    AnsiString ChosenFile() const override { return f_.ChosenFile; }
    // Stored as well as logged, so Learner and ChosenLearner both answer this name unless a hook
    // changes LauncherLearnerName while the launcher is shown.
    void SetPresetLearner(const AnsiString& n) override
    {
      f_.LauncherLearnerName = n;
      f_.Calls.push_back("Launcher.Learner(" + n + ")");
    }
    AnsiString Learner() const override { return f_.LauncherLearnerName; }
    AnsiString ChosenLearner() const override { return f_.LauncherLearnerName; }
    void RefreshHistory(const AnsiString& d) override
    {
      f_.Calls.push_back("Launcher.Refresh(" + d + ")");
    }
    void SetDiscButton(bool v) override
    {
      f_.Calls.push_back("Launcher.DiscButton(" + std::to_string(v) + ")");
    }
    void LoadContents(const AnsiString& d) override
    {
      f_.Calls.push_back("Launcher.Load(" + d + ")");
    }
    bool StoreDemoMode() const override { return f_.LauncherDemo; }
    void PrepareStoreDemo() override { f_.Calls.push_back("Launcher.PrepareStoreDemo"); }
    void SetLearnerRoot(const AnsiString& d) override
    {
      f_.Calls.push_back("Launcher.Learners(" + d + ")");
    }
    AnsiString ChosenExt() const override { return f_.ChosenExtension; }
    int ChosenWidening() const override { return f_.ChosenWidening; }
    int ChosenItemIndex() const override { return f_.ChosenItem; }
    int ChosenMode() const override { return f_.ChosenAction; }
    int ChosenParam() const override { return f_.ChosenOption; }
    bool IsActive() const override { return f_.LauncherActive; }
    // Nothing is picked at random: the answer is LauncherCanClose, and the Chosen fields stay as
    // the test set them.
    bool PickRandomChoice() override { return f_.LauncherCanClose; }
    // Does not end anything itself; it leaves the result for ShowModal to return. A result of 0
    // counts as "not ended".
    void EndModal(int r) override
    {
      f_.EndedWith = r;
      f_.Calls.push_back("Launcher.EndModal(" + std::to_string(r) + ")");
    }
    void CloseModeComboWhenAway(const TPoint& p) override
    {
      f_.Calls.push_back("Launcher.Away(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")");
    }

  private:
    TFakeWindowFactory& f_;
  };
  // Zero means that no early end is waiting. It lives in the factory, so a value left after a
  // showing would be used by the next showing, even of another launcher.
  int EndedWith = 0;
  // Unlike the other windows it remembers two things of its own, the title file and the mode,
  // because ClickStart and UsingMode need what this particular window was given.
  class History : public ILearningHistory {
  public:
    explicit History(TFakeWindowFactory& f) : f_(f) {}
    // Kept for ClickStart, which passes it to the test's OnStart; set it before the start, or the
    // hook gets an empty name.
    void SetTitleFile(const AnsiString& t) override
    {
      title_ = t;
      f_.Calls.push_back("History.Title(" + t + ")");
    }
    int ShowModal() override
    {
      f_.Calls.push_back("History.ShowModal");
      if (f_.OnHistoryShown)
        f_.OnHistoryShown();
      return f_.ModalResult;
    }
    // Without OnHistoryStats each file gives the same Summary. The call is not logged.
    TDictationSummary GetHistoryStats(const AnsiString& file) override
    {
      return f_.OnHistoryStats ? f_.OnHistoryStats(file) : f_.Summary;
    }
    bool StoreDemoMode() const override { return f_.DemoMode; }
    void SetUsingMode(int m) override
    {
      mode_ = m;
      f_.Calls.push_back("History.Mode(" + std::to_string(m) + ")");
    }
    void SetLearner(const AnsiString& n) override { f_.Calls.push_back("History.Learner(" + n + ")"); }
    void SetRecordFile(const AnsiString& r) override
    {
      f_.Calls.push_back("History.Record(" + r + ")");
    }
    void SetOrderIndex(int i) override
    {
      f_.Calls.push_back("History.Order(" + std::to_string(i) + ")");
    }
    // Imitates the start button without showing the window, and returns the same ModalResult as
    // ShowModal.
    int ClickStart() override
    {
      f_.Calls.push_back("History.Start");
      // The record file passed on is the one in HistoryAnswer, not the one given to SetRecordFile.
      // The hook runs before the result is read, so it may change that as well.
      if (f_.OnStart)
        f_.OnStart(title_, f_.HistoryAnswer.RecordFile);
      return f_.ModalResult;
    }
    // A negative Mode in HistoryAnswer means that the user kept the mode, so the one given to
    // SetUsingMode comes back; zero or more stands for another choice.
    int UsingMode() const override { return f_.HistoryAnswer.Mode < 0 ? mode_ : f_.HistoryAnswer.Mode; }
    // Shares the factory's Learner with the dialogue's learner page and does not depend on
    // SetLearner, which is just logged.
    AnsiString Learner() const override { return f_.Learner; }
    AnsiString RecordFile() const override { return f_.HistoryAnswer.RecordFile; }
    int AverageScore() const override { return f_.HistoryAnswer.Average; }
    int Progress() const override { return f_.HistoryAnswer.Progress; }
    int ItemCount() const override { return f_.HistoryAnswer.Count; }
    AnsiString UpdateDate() const override { return f_.HistoryAnswer.Date; }
    AnsiString JumpTitleFile() const override { return f_.HistoryAnswer.JumpFile; }
    // Logged alone: HistoryAnswer keeps its values, so the queries give the same answers after
    // this call.
    void ClearChosenValues() override { f_.Calls.push_back("History.ClearChosen"); }

  private:
    TFakeWindowFactory& f_;
    AnsiString title_;
    int mode_ = 0;
  };

  // Each call makes a new window that belongs to the caller; the owner passed in is ignored. The
  // answers are shared, so two dialogues alive at once would read and overwrite the same fields.
  std::unique_ptr<IDialogueWindow> NewDialogue(TComponent*) override
  {
    return std::make_unique<Dialogue>(*this);
  }
  std::unique_ptr<IItemFilter> NewItemFilter(TComponent*) override
  {
    return std::make_unique<Filter>(*this);
  }
  // Keeps the conditions and the pre-search text in the window itself, so they are lost with it; a
  // test that needs them reads them in OnSearchShown or from the log.
  class Search : public ISearchWindow {
  public:
  // Neutral answers to the operations no test of this fake sets.
  bool IsActive() const override { return false; }
  void ClosePhrasingWhenAway(const TPoint& /*Screen*/) override {}
    explicit Search(TFakeWindowFactory& f) : f_(f) {}
    void SetOpenMode(int m) override { f_.Calls.push_back("Search.Mode(" + std::to_string(m) + ")"); }
    void SetCurrentDisc(const AnsiString& c) override { f_.Calls.push_back("Search.Disc(" + c + ")"); }
    void SetSearchWord(const AnsiString& w) override
    {
      f_.Calls.push_back("Search.SearchWord(" + w + ")");
    }
    int ShowModal() override
    {
      f_.Calls.push_back("Search.ShowModal");
      // The window passes itself to the hook, which can change the conditions as a user would; the
      // caller then reads them back through Conditions.
      if (f_.OnSearchShown)
        f_.OnSearchShown(*this);
      return f_.ModalResult;
    }
    // Stores the whole set but logs just three of its values, so a check on any other condition
    // needs the stored copy.
    void SetConditions(const TSearchConditions& c) override
    {
      conditions_ = c;
      f_.Calls.push_back("Search.Conditions(" + std::to_string(c.Cond1) + "," +
                         std::to_string(c.InMainText) + "," + std::to_string(c.IsUpper) + ")");
    }
    TSearchConditions Conditions() const override { return conditions_; }
    void SetPreSearchVCD(const AnsiString& v) override
    {
      preSearch_ = v;
      f_.Calls.push_back("Search.PreSearchVCD(" + v + ")");
    }
    AnsiString PreSearchVCD() const override { return preSearch_; }
    void SetWords(const AnsiString& a, const AnsiString& b) override
    {
      f_.Calls.push_back("Search.Words(" + a + "," + b + ")");
    }
    // Public so that OnSearchShown can change single conditions directly, without another
    // "Search.Conditions" entry in the log.
    TSearchConditions conditions_;
    AnsiString preSearch_;

  private:
    TFakeWindowFactory& f_;
  };
  // The word tools: the gathering page's sort group (entries, what it was given, what it
  // answers), the word list it was given, the cards it gathered; the search page's boxes as
  // given and as answered, the recent words it was given; the sound dictionary chosen.
  int GatherSortItems = 3;
  int GatherSortGiven = -1;
  int GatherSortAnswer = 0;
  TStringList WordList;
  TPlayCardList Gathered;
  TItemFilterChoice FilterGiven;
  TItemFilterChoice FilterAnswer;
  TStringList RecentWords;
  AnsiString DictionaryAnswer;
  // The package the dialogue window was given, what happens while it is shown, where the user
  // left it.
  TPlayPackage* DialoguePackage = nullptr;
  TPlayPackage* DialogueBackup = nullptr;
  bool ReadingMeasured = false;
  std::function<void()> OnDialogueShown;
  int MovedBounds[4] = {0, 0, 0, 0};
  // What the item filter hands back, what its uninstall does, what the search window does while
  // it is shown (the test changes its conditions or the main window's state there).
  AnsiString FilterFolder;
  std::function<void(const AnsiString&)> OnUninstall;
  std::function<void(Search&)> OnSearchShown;
  std::unique_ptr<ISearchWindow> NewSearch(TComponent*) override
  {
    return std::make_unique<Search>(*this);
  }
  // Counts the launchers made so that a test can check that one was kept and reused; LauncherShown
  // counts the showings separately.
  std::unique_ptr<ILauncher> NewLauncher(TComponent*) override
  {
    ++LaunchersMade;
    return std::make_unique<Launcher>(*this);
  }
  AnsiString LauncherLearner() const override { return RememberedLearner; }
  std::unique_ptr<ILearningHistory> NewLearningHistory(TComponent*) override
  {
    return std::make_unique<History>(*this);
  }
  // Answers the test's LauncherAround and does not follow NewLauncher, so making a launcher does
  // not by itself turn this true.
  bool LauncherExists() const override { return LauncherAround; }
  // How often the launcher was brought to the front.
  int LauncherRaised = 0;
  void BringLauncherToFront() override { ++LauncherRaised; }
};

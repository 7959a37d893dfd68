#pragma once
// Fakes of the windows' seams: each records every call (name and arguments, in order) and
// answers queries from values the test sets.
#include "platform/text/Numbers.h"
#include "seams/IMainWindow.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"

#include <memory>
#include <string>
#include <vector>

class TFakeMonitor : public IMonitor {
public:
  std::vector<std::string> Calls;
  bool Active = false;
  AnsiString FontName = "ＭＳ Ｐゴシック";
  int FontCharset = 128;

  bool IsMonitorActive() const override { return Active; }
  void SetMute(bool v) override { Log("SetMute", v); }
  void SetMaskOn(bool v) override { Log("SetMaskOn", v); }
  void SetTrappingOn(bool v) override { Log("SetTrappingOn", v); }
  void SetPlayMode(int m) override { Log("SetPlayMode", m); }
  void ShowTrackButtons(bool v) override { Log("ShowTrackButtons", v); }
  void SetTrackLabelVisible(bool v) override { Log("SetTrackLabelVisible", v); }
  void SetTrackActionsEnabled(bool v) override { Log("SetTrackActionsEnabled", v); }
  void SetTrackListEnabled(bool v) override { Log("SetTrackListEnabled", v); }
  void SetPlayControlState(unsigned b) override { Log("SetPlayControlState", static_cast<int>(b)); }
  void MatchDictionarySubTextFont() override { Calls.push_back("MatchDictionarySubTextFont"); }
  void ShowGuide(unsigned t) override { Log("ShowGuide", static_cast<int>(t)); }
  AnsiString MainTextFontName() const override { return FontName; }
  int MainTextFontCharset() const override { return FontCharset; }

  // asked by playback
  int PlayModeValue = 0;
  bool Visible = false;
  bool Hiding = false;
  AnsiString MainShown, SubShown, PictureShown, Data;
  bool SubPane = true, PicturePane = true;
  int StepTaken = -1;
  bool SwitchResult = true;
  AnsiString Telop, CounterText, OptionsLabel;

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
  void SetItemData(const AnsiString& d) override
  {
    Data = d;
    LogText("SetItemData", d);
  }
  void ShowPicture(const AnsiString& f) override
  {
    PictureShown = f;
    LogText("ShowPicture", f);
  }
  void ShowMainText(const AnsiString& t) override
  {
    MainShown = t;
    LogText("ShowMainText", t);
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
  void ExerciseStep(int s) override
  {
    StepTaken = s;
    Log("ExerciseStep", s);
  }
  void SetKarutaTimeLimit(int ms) override { Log("SetKarutaTimeLimit", ms); }
  void PlayTop() override { Calls.push_back("PlayTop"); }
  bool SwitchTitle(int i) override
  {
    Log("SwitchTitle", i);
    return SwitchResult;
  }
  void SetTempo(int t) override { Log("SetTempo", t); }
  void SetRepeatCounterText(const AnsiString& t) override { CounterText = t; }
  void SetAutoPause(bool v) override { Log("SetAutoPause", v); }
  void SetOptionsLabel(const AnsiString& t) override { OptionsLabel = t; }
  void SetSoundControlsEnabled(bool v) override { Log("SetSoundControlsEnabled", v); }
  void SetWideningMark(bool v) override { Log("SetWideningMark", v); }
  std::vector<int> DealtOrder;
  std::vector<int> DealKaruta() override
  {
    Calls.push_back("DealKaruta");
    return DealtOrder;
  }
  void SetOperationBar(int m) override { Log("SetOperationBar", m); }
  void TogglePane(int p) override { Log("TogglePane", p); }

  // The calls of that name, with their argument.
  std::vector<std::string> CallsOf(const std::string& name) const
  {
    std::vector<std::string> out;
    for (const std::string& c : Calls)
      if (c.compare(0, name.size() + 1, name + "(") == 0)
        out.push_back(c);
    return out;
  }

private:
  void Log(const char* name, int v)
  {
    Calls.push_back(std::string(name) + "(" + std::to_string(v) + ")");
  }
  void LogText(const char* name, const AnsiString& t)
  {
    Calls.push_back(std::string(name) + "(" + std::string(t) + ")");
  }
};

class TFakeMainWindow : public IMainWindow {
public:
  std::vector<std::string> Calls;
  int PlaySourceValue = 0;
  int UsingModeValue = 0;
  unsigned PlayControlStateValue = 0;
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
  void SetPlaySource(unsigned char v) override
  {
    Calls.push_back("SetPlaySource(" + std::to_string(v) + ")");
  }
  void SetMute(bool v) override { Calls.push_back("SetMute(" + std::to_string(v) + ")"); }
  void SetRepeatPlay(bool v) override
  {
    Calls.push_back("SetRepeatPlay(" + std::to_string(v) + ")");
  }
  bool SetModified(bool v) override
  {
    Calls.push_back("SetModified(" + std::to_string(v) + ")");
    return ModifiedResult;
  }
  bool InterruptibleWait(int ms) override
  {
    Calls.push_back("InterruptibleWait(" + std::to_string(ms) + ")");
    return WaitResult;
  }
  void EndCapture() override { Calls.push_back("EndCapture"); }
};

// The windows the main window makes, as fakes that note what they were given (in one log shared
// by the factory) and answer ShowModal with the result the test sets.
class TFakeWindowFactory : public IWindowFactory {
public:
  std::vector<std::string> Calls;
  int ModalResult = 1;
  int Level = 0;
  TDictationSummary Summary;
  bool DemoMode = false;
  bool CheckStateAfter = false;

  class Dialogue : public IDialogueWindow {
  public:
    explicit Dialogue(TFakeWindowFactory& f) : f_(f) {}
    void SetDialogueKind(int k) override
    {
      f_.Calls.push_back("Dialogue.Kind(" + std::to_string(k) + ")");
    }
    void SetMessageText(const AnsiString& t) override
    {
      f_.Calls.push_back("Dialogue.Text(" + t + ")");
    }
    void SetInput(const AnsiString&) override {}
    AnsiString Input() const override { return AnsiString(); }
    int ShowModal() override
    {
      f_.Calls.push_back("Dialogue.ShowModal");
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
    void SetCheck(const AnsiString& c, bool v) override
    {
      f_.Calls.push_back("Dialogue.Check(" + c + "," + std::to_string(v) + ")");
    }
    bool CheckState() const override { return f_.CheckStateAfter; }

  private:
    TFakeWindowFactory& f_;
  };
  class Filter : public IItemFilter {
  public:
    explicit Filter(TFakeWindowFactory& f) : f_(f) {}
    void SetMode(int m) override { f_.Calls.push_back("Filter.Mode(" + std::to_string(m) + ")"); }
    void SetFolder(const AnsiString&) override {}
    AnsiString Folder() const override { return AnsiString(); }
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
    void AddChartSlice(const AnsiString& c, double share, unsigned) override
    {
      f_.Calls.push_back("Filter.Slice(" + c + "," +
                         std::to_string(static_cast<int>(share * 100 + 0.5)) + ")");
    }
    int LevelIndex() const override { return f_.Level; }

  private:
    TFakeWindowFactory& f_;
  };
  class History : public ILearningHistory {
  public:
    explicit History(TFakeWindowFactory& f) : f_(f) {}
    void SetTitleFile(const AnsiString&) override {}
    int ShowModal() override { return f_.ModalResult; }
    TDictationSummary GetHistoryStats(const AnsiString&) override { return f_.Summary; }
    bool StoreDemoMode() const override { return f_.DemoMode; }

  private:
    TFakeWindowFactory& f_;
  };

  std::unique_ptr<IDialogueWindow> NewDialogue(TComponent*) override
  {
    return std::make_unique<Dialogue>(*this);
  }
  std::unique_ptr<IItemFilter> NewItemFilter(TComponent*) override
  {
    return std::make_unique<Filter>(*this);
  }
  std::unique_ptr<ISearchWindow> NewSearch(TComponent*) override { return nullptr; }
  std::unique_ptr<ILauncher> NewLauncher(TComponent*) override { return nullptr; }
  std::unique_ptr<ILearningHistory> NewLearningHistory(TComponent*) override
  {
    return std::make_unique<History>(*this);
  }
};

#pragma once
// Fakes of the windows' seams: each records every call (name and arguments, in order) and
// answers queries from values the test sets.
#include "platform/classes/StringList.h"
#include "platform/text/Numbers.h"
#include "seams/IMainWindow.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"

#include <functional>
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
  void SetPanelPictures(const TBitmap* title, const TBitmap*, const TBitmap*) override
  {
    Log("SetPanelPictures", title != nullptr);
  }
  void SetCaretButton(bool v) override { Log("SetCaretButton", v); }
  AnsiString MainTextFontName() const override { return FontName; }
  int MainTextFontCharset() const override { return FontCharset; }
  bool Shown = false;
  int PlayModeValue = 0;
  // The display keys the monitor reports as changed from their defaults.
  std::vector<std::string> ChangedKeys;
  bool IsMonitorShown() const override { return Shown; }
  void CollectState(TStringList& keys) override
  {
    Calls.push_back("CollectState");
    for (const std::string& k : ChangedKeys)
      keys.Add(k);
  }
  int PlayModeNumber() const override { return PlayModeValue; }
  void SwitchTitle(const AnsiString& f) override { Calls.push_back("SwitchTitle(" + f + ")"); }
  void ClearPicture() override { Calls.push_back("ClearPicture"); }
  void ShowJumpToLinkPage(bool v, const AnsiString& hint) override
  {
    Calls.push_back("ShowJumpToLinkPage(" + std::to_string(v) + "," + hint + ")");
  }
  void ShowTitleMemoOpen(bool v) override { Log("ShowTitleMemoOpen", v); }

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

// A search window that records what it was told.
class TFakeSearchWindow : public ISearchWindow {
public:
  std::vector<std::string> Calls;
  void SetOpenMode(int m) override { Calls.push_back("SetOpenMode(" + std::to_string(m) + ")"); }
  void SetCurrentDisc(const AnsiString& c) override { Calls.push_back("SetCurrentDisc(" + c + ")"); }
  int ShowModal() override { return 0; }
};

// A dialogue window that records what it was set to and answers as the test says.
class TFakeDialogue : public IDialogueWindow {
public:
  std::vector<std::string>* Log = nullptr;
  int Result = 2;  // mrCancel
  AnsiString Answer;
  void SetDialogueKind(int k) override { Log->push_back("Kind(" + std::to_string(k) + ")"); }
  void SetMessageText(const AnsiString& t) override { Log->push_back("Message(" + t + ")"); }
  void SetInput(const AnsiString& t) override { Log->push_back("Input(" + t + ")"); }
  AnsiString Input() const override { return Answer; }
  int ShowModal() override { return Result; }
};

// The window factory of tests: dialogues answer with the test's result and input; the item filter
// records its mode.
class TFakeWindowFactory : public IWindowFactory {
public:
  std::vector<std::string> Calls;
  int DialogueResult = 2;
  AnsiString DialogueAnswer;

  class Filter : public IItemFilter {
  public:
    std::vector<std::string>* Log = nullptr;
    AnsiString folder;
    void SetMode(int m) override { Log->push_back("FilterMode(" + std::to_string(m) + ")"); }
    void SetFolder(const AnsiString& f) override { folder = f; }
    AnsiString Folder() const override { return folder; }
    int ShowModal() override { return 1; }
  };

  std::unique_ptr<IDialogueWindow> NewDialogue(TComponent*) override
  {
    auto d = std::make_unique<TFakeDialogue>();
    d->Log = &Calls;
    d->Result = DialogueResult;
    d->Answer = DialogueAnswer;
    return d;
  }
  std::unique_ptr<IItemFilter> NewItemFilter(TComponent*) override
  {
    auto f = std::make_unique<Filter>();
    f->Log = &Calls;
    return f;
  }
  std::unique_ptr<ISearchWindow> NewSearch(TComponent*) override { return nullptr; }
  std::unique_ptr<ILauncher> NewLauncher(TComponent*) override { return nullptr; }
  std::unique_ptr<ILearningHistory> NewLearningHistory(TComponent*) override { return nullptr; }
};

#pragma once
// Actions: one command with its caption, state and shortcut, shared by the buttons and menu items
// linked to it, and the list that holds a form's actions. Shortcuts are the class library's
// values (key in the low byte, scShift/scCtrl/scAlt above) with its text form ("Ctrl+P", "F5").
#include "platform/ui/Component.h"
#include "platform/ui/UiTypes.h"

#include <vector>

using TShortCut = WORD;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

TShortCut ShortCut(WORD key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift);
AnsiString ShortCutToText(TShortCut shortCut);
TShortCut TextToShortCut(const AnsiString& text);

class TActionList;

class TAction : public TComponent {
public:
  explicit TAction(TComponent* AOwner);
  ~TAction() override;

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& s);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  const AnsiString& Hint() const { return hint_; }
  void SetHint(const AnsiString& s);
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut s) { shortCut_ = s; Changed(); }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int i) { imageIndex_ = i; Changed(); }
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int i) { groupIndex_ = i; }
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool v) { autoCheck_ = v; }
  const AnsiString& Category() const { return category_; }
  void SetCategory(const AnsiString& s) { category_ = s; }

  TActionList* ActionList() const { return list_; }
  void SetActionList(TActionList* list);

  // Runs OnExecute (after checking an auto-check action); false when there is no handler or the
  // action is disabled.
  virtual bool Execute();
  // Runs OnUpdate, where the program sets the action's state.
  virtual bool Update();

  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;

  void AddClient(TActionClient* client);
  void RemoveClient(TActionClient* client);
  // The menu items and controls linked to the action, in the order they were linked.
  const std::vector<TActionClient*>& Clients() const { return clients_; }

private:
  friend class TActionList;
  void Changed();
  AnsiString caption_;
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
  AnsiString hint_;
  TShortCut shortCut_ = 0;
  int imageIndex_ = -1;
  int groupIndex_ = 0;
  bool autoCheck_ = false;
  AnsiString category_;
  TActionList* list_ = nullptr;
  std::vector<TActionClient*> clients_;
};

class TActionList : public TComponent {
public:
  explicit TActionList(TComponent* AOwner) : TComponent(AOwner) {}
  ~TActionList() override;
  int ActionCount() const { return static_cast<int>(actions_.size()); }
  TAction* Actions(int index) const { return actions_.at(static_cast<std::size_t>(index)); }
  // Runs the enabled action with this shortcut; true when one ran.
  bool IsShortCut(TShortCut shortCut);
  // Runs every action's OnUpdate (the idle update of the class library).
  void UpdateActions();

private:
  friend class TAction;
  std::vector<TAction*> actions_;
};

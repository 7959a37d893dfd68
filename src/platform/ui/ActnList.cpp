/*
 * Converts shortcuts between key codes, packed words and text, and keeps actions, their list and
 * their linked clients in step. A setter that really alters an action's caption, hint or state
 * calls Changed, which tells the linked clients through ActionChanged. Running goes the other way:
 * IsShortCut finds the action, refreshes it through OnUpdate and lets Execute call OnExecute. The
 * links are plain pointers, so the destructors here undo them.
 */
#include "platform/ui/ActnList.h"

#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"

#include <algorithm>

namespace {

struct KeyName {
  WORD key;
  const char* name;
};

const KeyName kKeyNames[] = {
  {VK_BACK, "BkSp"}, {VK_TAB, "Tab"}, {VK_ESCAPE, "Esc"}, {VK_RETURN, "Enter"}, {VK_SPACE, "Space"},
  {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"}, {VK_END, "End"}, {VK_HOME, "Home"}, {VK_LEFT, "Left"},
  {VK_UP, "Up"}, {VK_RIGHT, "Right"}, {VK_DOWN, "Down"}, {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
  // Keys without a name of the menu's own are named as the keyboard names them.
  {VK_PAUSE, "Pause"}, {VK_MULTIPLY, "Num *"}, {VK_ADD, "Num +"}, {VK_SUBTRACT, "Num -"},
  {VK_DECIMAL, "Num Del"}, {VK_DIVIDE, "Num /"},
};

AnsiString KeyText(WORD key)
{
  // Key codes of letters and digits equal their ASCII codes, so the code itself is the text.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return AnsiString(1, static_cast<char>(key));
  // The function keys run on to F24; the keypad's digits are named as the digits themselves.
  if (key >= VK_F1 && key <= VK_F1 + 23)
    return "F" + IntToStr(key - VK_F1 + 1);
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
    return AnsiString(1, static_cast<char>('0' + (key - VK_NUMPAD0)));
  for (const KeyName& k : kKeyNames)
    if (k.key == key)
      return k.name;
  return "";
}

}  // namespace

TShortCut ShortCut(WORD key, TShiftState shift)
{
  // The high byte is kept for the modifier bits, so a larger key gives no shortcut. P (0x50) with
  // ssCtrl gives 0x4050.
  if (key & 0xFF00)
    return 0;
  TShortCut s = key;
  if (shift.Contains(ssShift))
    s |= scShift;
  if (shift.Contains(ssCtrl))
    s |= scCtrl;
  if (shift.Contains(ssAlt))
    s |= scAlt;
  return s;
}

void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift)
{
  key = shortCut & 0xFF;
  shift = TShiftState();
  if (shortCut & scShift)
    shift << ssShift;
  if (shortCut & scCtrl)
    shift << ssCtrl;
  if (shortCut & scAlt)
    shift << ssAlt;
}

AnsiString ShortCutToText(TShortCut shortCut)
{
  const AnsiString name = KeyText(shortCut & 0xFF);
  if (name.empty())
    return "";
  AnsiString out;
  if (shortCut & scShift)
    out += "Shift+";
  if (shortCut & scCtrl)
    out += "Ctrl+";
  if (shortCut & scAlt)
    out += "Alt+";
  return out + name;
}

TShortCut TextToShortCut(const AnsiString& text)
{
  TShortCut mods = 0;
  AnsiString rest = text;
  // Prefixes are taken in any order and letter case, until a pass finds none: "Ctrl+Shift+P" loses
  // "Ctrl+", then "Shift+", leaving "P" and 0x6000, so the result is 0x6050.
  for (bool again = true; again;) {
    again = false;
    const struct {
      const char* prefix;
      TShortCut bit;
    } prefixes[] = {{"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}};
    for (const auto& p : prefixes) {
      const AnsiString pre = p.prefix;
      // The strict comparison leaves at least one character for the key's name.
      if (rest.size() > pre.size() && SameText(rest.substr(0, pre.size()), pre)) {
        mods |= p.bit;
        rest = rest.substr(pre.size());
        again = true;
      }
    }
  }
  // The lowest code with the name wins, so "5" gives the digit key 0x35, not the keypad's 0x65. An
  // unknown name gives 0, even after valid prefixes.
  for (WORD key = 1; key < 0x100; ++key) {
    const AnsiString name = KeyText(key);
    if (!name.empty() && SameText(name, rest))
      return static_cast<TShortCut>(key | mods);
  }
  return 0;
}

// ---- TAction ----

TAction::TAction(TComponent* AOwner) : TComponent(AOwner) {}

TAction::~TAction()
{
  SetActionList(nullptr);
  // The member is emptied first, so a RemoveClient call made during ActionFreed cannot disturb
  // this loop.
  std::vector<TActionClient*> clients;
  clients.swap(clients_);
  for (TActionClient* c : clients)
    c->ActionFreed();
}

void TAction::SetActionList(TActionList* list)
{
  if (list_ == list)
    return;
  if (list_)
    list_->actions_.erase(std::remove(list_->actions_.begin(), list_->actions_.end(), this), list_->actions_.end());
  list_ = list;
  if (list_)
    list_->actions_.push_back(this);
}

void TAction::Changed()
{
  // A copy: a client may unlink itself while it updates.
  std::vector<TActionClient*> clients = clients_;
  for (TActionClient* c : clients)
    c->ActionChanged();
}

void TAction::SetCaption(const AnsiString& s)
{
  if (s == caption_)
    return;
  caption_ = s;
  Changed();
}

void TAction::SetEnabled(bool v)
{
  if (v == enabled_)
    return;
  enabled_ = v;
  Changed();
}

void TAction::SetChecked(bool v)
{
  if (v == checked_)
    return;
  checked_ = v;
  // Checking one action of a group unchecks the others of its list.
  if (v && groupIndex_ > 0 && list_) {
    // The others' field is written directly, and their clients are told before this action's own.
    // Group 0 means no group.
    for (TAction* a : list_->actions_)
      if (a != this && a->groupIndex_ == groupIndex_ && a->checked_) {
        a->checked_ = false;
        a->Changed();
      }
  }
  Changed();
}

void TAction::SetVisible(bool v)
{
  if (v == visible_)
    return;
  visible_ = v;
  Changed();
}

void TAction::SetHint(const AnsiString& s)
{
  if (s == hint_)
    return;
  hint_ = s;
  Changed();
}

bool TAction::Execute()
{
  // OnUpdate runs first, so that it can still disable the action before the test below.
  Update();
  if (!enabled_)
    return false;
  // The state flips before OnExecute, which therefore sees the new value; it flips even when no
  // handler is set.
  if (autoCheck_)
    SetChecked(!checked_);
  if (!OnExecute)
    return false;
  OnExecute(this);
  return true;
}

bool TAction::Update()
{
  if (!OnUpdate)
    return false;
  OnUpdate(this);
  return true;
}

void TActionClient::SetAction(TAction* action)
{
  if (action == action_)
    return;
  // The old action must drop this client before the pointer is overwritten.
  UnlinkAction();
  action_ = action;
  if (action_) {
    action_->AddClient(this);
    ActionChanged();
  }
}

void TActionClient::UnlinkAction()
{
  if (action_)
    action_->RemoveClient(this);
  action_ = nullptr;
}

void TAction::AddClient(TActionClient* client)
{
  if (std::find(clients_.begin(), clients_.end(), client) == clients_.end())
    clients_.push_back(client);
}

void TAction::RemoveClient(TActionClient* client)
{
  clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

// ---- TActionList ----

TActionList::~TActionList()
{
  std::vector<TAction*> actions;
  // The actions are not deleted here; with list_ cleared, their own destructors no longer reach
  // for this list.
  actions.swap(actions_);
  for (TAction* a : actions)
    a->list_ = nullptr;
}

bool TActionList::IsShortCut(TShortCut shortCut)
{
  // Actions without a shortcut hold 0, so 0 must not match them.
  if (shortCut == 0)
    return false;
  // Iterates over a copy, because a handler may add or remove actions.
  for (TAction* a : std::vector<TAction*>(actions_)) {
    if (a->ShortCut() != shortCut)
      continue;
    a->Update();
    // A disabled or hidden match is passed over for a later one with the same shortcut.
    if (a->Enabled() && a->Visible())
      return a->Execute();
  }
  return false;
}

void TActionList::UpdateActions()
{
  for (TAction* a : std::vector<TAction*>(actions_))
    a->Update();
}

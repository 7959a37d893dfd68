#pragma once
// Menus built at run time: items with "&" access keys, "-" separators, radio groups, breaks into a
// new column, shortcuts and actions; pop-up menus shown synchronously at a screen point.
//
// A pop-up menu is modal like a dialog, so it passes through a hook of its own: with a hook
// installed (the tests' responder) the hook picks the item in place of the user.
#include "platform/ui/ActnList.h"
#include "platform/ui/Component.h"

#include <functional>
#include <vector>

enum TMenuBreak { mbNone, mbBreak, mbBarBreak };

class TMenu;
class TCanvas;
struct TRect;

// Draws a menu item in place of the menu: the item, the canvas, the item's rectangle on it and
// whether the item is selected (under the pointer).
using TMenuDrawItemEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, const TRect& Rect, bool Selected)>;

class TMenuItem : public TComponent, public TActionClient {
public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& s) { caption_ = s; }
  // A separator is an item whose caption is "-".
  bool IsLine() const { return caption_ == "-"; }
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool v) { radioItem_ = v; }
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int v) { groupIndex_ = v; }
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool v) { autoCheck_ = v; }
  bool Default() const { return default_; }
  void SetDefault(bool v) { default_ = v; }
  TMenuBreak Break() const { return break_; }
  void SetBreak(TMenuBreak b) { break_ = b; }
  const AnsiString& Hint() const { return hint_; }
  void SetHint(const AnsiString& s) { hint_ = s; }
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut s) { shortCut_ = s; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int i) { imageIndex_ = i; }
  void ActionChanged() override;

  // Sub-items. Added items belong to this item: they are freed with it.
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  TMenuItem* operator[](int index) const { return Items(index); }
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Delete(int index);    // frees the item
  void Remove(TMenuItem* item);  // takes it out without freeing it
  void Clear();              // frees every sub-item
  int IndexOf(const TMenuItem* item) const;
  int MenuIndex() const;
  TMenuItem* Parent() const { return parent_; }
  // The sub-item with this caption (access-key "&" ignored), or nullptr.
  TMenuItem* Find(const AnsiString& caption) const;

  // What choosing the item does: an auto-check item toggles, then OnClick or the action runs.
  virtual void Click();
  TNotifyEvent OnClick;
  // When set the item is owner-drawn: the menu leaves the whole item to this event.
  TMenuDrawItemEvent OnAdvancedDrawItem;

private:
  AnsiString caption_;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  bool radioItem_ = false;
  int groupIndex_ = 0;
  bool autoCheck_ = false;
  bool default_ = false;
  TMenuBreak break_ = mbNone;
  AnsiString hint_;
  TShortCut shortCut_ = 0;
  int imageIndex_ = -1;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
};

class TImageList;

class TMenu : public TComponent {
public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;
  TMenuItem* Items() const { return items_; }
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images) { images_ = images; }
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool v) { ownerDraw_ = v; }
  // The enabled, visible item (searched through sub-menus) with this shortcut; runs it.
  bool IsShortCut(TShortCut shortCut);

private:
  TMenuItem* items_;
  TImageList* images_ = nullptr;
  bool ownerDraw_ = false;
};

class TMainMenu : public TMenu {
public:
  explicit TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}
};

class TPopupMenu : public TMenu {
public:
  explicit TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}
  // Runs OnPopup, shows the menu at the screen point and returns once it is closed; the chosen
  // item's Click has run by then.
  virtual void Popup(int x, int y);
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* c) { popupComponent_ = c; }
  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool v) { autoPopup_ = v; }
  TNotifyEvent OnPopup;

private:
  TComponent* popupComponent_ = nullptr;
  bool autoPopup_ = true;
};

// Picks the item of a shown pop-up menu (nullptr: the menu was dismissed).
using TPopupMenuHook = std::function<TMenuItem*(TPopupMenu& menu, int x, int y)>;
TPopupMenuHook SetPopupMenuHook(TPopupMenuHook hook);

// Caption without its access-key marks ("&F" → "F", "&&" → "&").
AnsiString StripHotkey(const AnsiString& caption);

#pragma once
// Tool bars: buttons laid out side by side in the order they were put on the bar (Left and Width
// are where the layout placed them), with check buttons that may form a group, separators,
// drop-down buttons and other controls set in among them; rows wrap when the bar is too narrow.
#include "platform/ui/Controls.h"

class TImageList;
class TPopupMenu;
class TToolBar;
class QPainter;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolButton : public TControl {
public:
  explicit TToolButton(TComponent* AOwner);
  ~TToolButton() override;

  // The bar the button is on (its parent), or nullptr.
  TToolBar* ToolBar() const;
  // The button's place among the bar's controls.
  int Index() const;

  // A separator or divider takes its own Width (8 when the style is set); the other styles take
  // the bar's button size, a drop-down button the width of its arrow more.
  TToolButtonStyle Style() const { return style_; }
  void SetStyle(TToolButtonStyle s);
  // Check buttons next to each other that are all Grouped: one of them is down at a time (with
  // AllowAllUp the down one may be raised again).
  bool Grouped() const { return grouped_; }
  void SetGrouped(bool v) { grouped_ = v; }
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool v) { allowAllUp_ = v; }
  // Setting a grouped check button down raises the others of its group. No event runs.
  bool Down() const { return down_; }
  void SetDown(bool v);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int i);
  // The menu a drop-down button's arrow shows.
  TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
  void SetDropdownMenu(TPopupMenu* m) { dropdownMenu_ = m; }
  // With the bar's ShowCaptions, the button is as wide as its caption needs.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  // The row ends after this button.
  bool Wrap() const { return wrap_; }
  void SetWrap(bool v);

  // Shows the drop-down menu under the button (synchronously); false when there is none.
  bool CheckMenuDropdown();
  // The user's click: a check button changes its state, then OnClick (or the action) runs.
  void UserClick() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  // The linked action's state, its image and its checked state as Down as well.
  void ActionChanged() override;

protected:
  void TextChanged() override;
  void EnabledChanged() override { Invalidate(); }

private:
  void Paint(QPainter& p);
  void BarChanged();
  TToolButtonStyle style_ = tbsButton;
  bool grouped_ = false;
  bool allowAllUp_ = false;
  bool down_ = false;
  int imageIndex_ = -1;
  TPopupMenu* dropdownMenu_ = nullptr;
  bool autoSize_ = false;
  bool wrap_ = false;
  bool pressed_ = false;
  bool hot_ = false;
};

class TToolBar : public TWinControl {
public:
  explicit TToolBar(TComponent* AOwner);

  int ButtonCount() const;
  TToolButton* Buttons(int index) const;
  // How many rows the controls take.
  int RowCount() const { return rows_; }

  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  int ButtonWidth() const { return buttonWidth_; }
  void SetButtonWidth(int w);
  int ButtonHeight() const { return buttonHeight_; }
  void SetButtonHeight(int h);
  int Indent() const { return indent_; }
  void SetIndent(int v);
  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  bool ShowCaptions() const { return showCaptions_; }
  void SetShowCaptions(bool v);
  bool Wrapable() const { return wrapable_; }
  void SetWrapable(bool v);
  // The bar's height follows its rows.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);

  // Places the controls again (done by itself after every change).
  void LayoutButtons();
  // The size every button of the ordinary styles gets (larger with captions).
  int EffectiveButtonWidth() const;
  int EffectiveButtonHeight() const;

  void ChildGeometryChanged(TControl* child) override;

protected:
  void Resized() override;

private:
  TImageList* images_ = nullptr;
  int buttonWidth_ = 23;
  int buttonHeight_ = 22;
  int indent_ = 0;
  bool flat_ = false;
  bool showCaptions_ = false;
  bool wrapable_ = true;
  bool autoSize_ = false;
  int rows_ = 1;
  bool layingOut_ = false;
};

#pragma once
// Tab controls: a row (or rows) of tabs over one area the program fills itself; picking a tab
// changes TabIndex, not the controls shown. Also the tab types the page control shares.
#include "platform/ui/Controls.h"

#include <functional>
#include <memory>
#include <vector>

class TStringList;
using TStrings = TStringList;
class TControlStrings;
struct TListChange;
class QPainter;

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TTabControl;
using TDrawTabEvent =
    std::function<void(TTabControl* Control, int TabIndex, const TRect& Rect, bool Active)>;

class TTabControl : public TWinControl {
public:
  explicit TTabControl(TComponent* AOwner);
  ~TTabControl() override;

  // The tabs' captions; a change of the list shows at once. The chosen tab stays chosen when
  // others come or go; when it goes itself no tab is chosen. The first tab added to an empty
  // control is chosen.
  TStrings* Tabs() const;
  void SetTabs(const TStrings* tabs);
  // -1: no tab chosen. Setting it by program runs no event.
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int index);
  // Tabs that do not fit one row go on further rows; the chosen tab's row is kept next to the area.
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool v);
  // Top or bottom (left and right are shown at the top).
  TTabPosition TabPosition() const { return tabPosition_; }
  void SetTabPosition(TTabPosition p);
  // 0: from the font (height) and from each caption (width).
  int TabHeight() const { return tabHeight_; }
  void SetTabHeight(int h);
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int w);
  // The control draws the tabs' frames and OnDrawTab their insides on Canvas().
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool v);
  TCanvas* Canvas();

  // A tab's rectangle in the control (empty for a bad index).
  TRect TabRect(int index) const;
  // The area under the tabs, which aligned children fill.
  TRect DisplayRect() const;
  int IndexOfTabAt(int X, int Y) const;
  int RowCount() const { return rows_; }

  // The user picks a tab: OnChanging may refuse; then TabIndex changes and OnChange runs.
  void SelectTabByUser(int index);

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;

  TTabChangingEvent OnChanging;
  TNotifyEvent OnChange;
  TDrawTabEvent OnDrawTab;

protected:
  void AdjustClientRect(TRect& rect) const override { rect = DisplayRect(); }
  void Resized() override;
  void FontChanged() override;

private:
  void TabsChanged(const TListChange& change);
  void LayoutTabs();
  int TabAreaHeight() const;
  void PaintTabs(QPainter& p);

  std::unique_ptr<TControlStrings> tabs_;
  std::unique_ptr<TCanvas> canvas_;
  std::vector<TRect> rects_;
  int tabIndex_ = -1;
  bool multiLine_ = false;
  TTabPosition tabPosition_ = tpTop;
  int tabHeight_ = 0;
  int tabWidth_ = 0;
  bool ownerDraw_ = false;
  int rows_ = 1;
  int rowHeight_ = 0;
};

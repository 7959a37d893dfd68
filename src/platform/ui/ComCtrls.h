#pragma once
// The common controls: progress bars, track bars, page controls (tabs may be hidden, so that the
// pages switch only by program), status bars and tree views; the list view, tool and cool bars,
// tab control and up-down buttons come with their own headers.
#include "platform/ui/Controls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/UpDown.h"

#include <functional>
#include <memory>
#include <vector>

class TImageList;
class QTreeWidgetItem;

// ---- progress bar ----

enum TProgressBarOrientation { pbHorizontal, pbVertical };

class TProgressBar : public TWinControl {
public:
  explicit TProgressBar(TComponent* AOwner);

  int Min() const { return min_; }
  void SetMin(int v);
  int Max() const { return max_; }
  void SetMax(int v);
  int Position() const { return position_; }
  void SetPosition(int v);
  int Step() const { return step_; }
  void SetStep(int v) { step_ = v; }
  // Moves on by Step; past Max it starts again from Min, as the class library's bar does.
  void StepIt();
  void StepBy(int delta);
  bool Smooth() const { return smooth_; }
  void SetSmooth(bool v) { smooth_ = v; }
  TProgressBarOrientation Orientation() const { return orientation_; }
  void SetOrientation(TProgressBarOrientation o);
  // On (the default) the bar paints itself at once whenever its fill visibly moves, so that a
  // loop that lets no messages run still shows its progress. Off, a move only asks for a paint,
  // which runs with the next messages: for owners that let messages run on a clock of their own.
  bool PaintAtOnce() const { return paintAtOnce_; }
  void SetPaintAtOnce(bool v) { paintAtOnce_ = v; }

private:
  void Apply();
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int step_ = 10;
  bool smooth_ = false;
  bool paintAtOnce_ = true;
  TProgressBarOrientation orientation_ = pbHorizontal;
};

// ---- track bar ----

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickStyle { tsNone, tsAuto, tsManual };

class TTimer;

class TTrackBar : public TWinControl {
public:
  explicit TTrackBar(TComponent* AOwner);
  ~TTrackBar() override;

  int Min() const { return min_; }
  void SetMin(int v);
  int Max() const { return max_; }
  void SetMax(int v);
  int Position() const { return position_; }
  // OnChange runs for changes by program as well as by the user.
  void SetPosition(int v);
  // The least position above Position() at which the handle stands on another pixel, for a
  // caller that moves the bar along and need not come back before: Max() + 1 when no position up
  // to Max() moves it, or the bar is not on screen.
  int NextHandleMove() const;
  int Frequency() const { return frequency_; }
  void SetFrequency(int v);
  int PageSize() const { return pageSize_; }
  void SetPageSize(int v);
  int LineSize() const { return lineSize_; }
  void SetLineSize(int v);
  int SelStart() const { return selStart_; }
  void SetSelStart(int v) { selStart_ = v; Invalidate(); }
  int SelEnd() const { return selEnd_; }
  void SetSelEnd(int v) { selEnd_ = v; Invalidate(); }
  TTrackBarOrientation Orientation() const { return orientation_; }
  void SetOrientation(TTrackBarOrientation o);
  TTickStyle TickStyle() const { return tickStyle_; }
  void SetTickStyle(TTickStyle t);

  TNotifyEvent OnChange;

private:
  void Apply();
  // Hands a new position to the screen: at most every 40 ms, the last one always.
  void ShowPosition();
  int min_ = 0;
  int max_ = 10;
  int position_ = 0;
  std::unique_ptr<TTimer> showLater_;
  std::uint32_t shownAt_ = 0;
  bool shown_ = false;
  int frequency_ = 1;
  int pageSize_ = 2;
  int lineSize_ = 1;
  int selStart_ = 0;
  int selEnd_ = 0;
  TTrackBarOrientation orientation_ = trHorizontal;
  TTickStyle tickStyle_ = tsAuto;
  bool applying_ = false;
};

// ---- page control ----

class TPageControl;

class TTabSheet : public TWinControl {
public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return pageControl_; }
  void SetPageControl(TPageControl* pc);
  // Position among the pages of its control.
  int PageIndex() const;
  void SetPageIndex(int index);
  // Position among the tabs that are shown (-1 when its tab is hidden).
  int TabIndex() const;
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int i) { imageIndex_ = i; }

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

protected:
  void TextChanged() override;

private:
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
  int imageIndex_ = -1;
};


class TPageControl : public TWinControl {
public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
  TTabSheet* ActivePage() const { return active_; }
  // Switching by program runs the sheets' OnHide and OnShow, not OnChanging or OnChange.
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  // The next (or previous) page whose tab is shown, wrapping round.
  void SelectNextPage(bool goForward);
  TTabPosition TabPosition() const { return tabPosition_; }
  void SetTabPosition(TTabPosition p);
  TTabStyle Style() const { return style_; }
  void SetStyle(TTabStyle s) { style_ = s; }
  // Where the pages lie inside the control.
  TRect DisplayRect() const;
  // The user picks the tab with this index among the shown ones.
  void SelectTabByUser(int tabIndex);
  // The rectangle of a shown tab (empty for hidden ones).
  TRect TabRect(int tabIndex) const;

  TTabChangingEvent OnChanging;
  TNotifyEvent OnChange;

protected:
  void Resized() override;

private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void UpdateTabs();
  void LayoutPages();
  std::vector<TTabSheet*> pages_;
  TTabSheet* active_ = nullptr;
  TTabPosition tabPosition_ = tpTop;
  TTabStyle style_ = tsTabs;
  bool updatingTabs_ = false;
  QWidget* tabBar_ = nullptr;
};

// ---- status bar ----

class TStatusPanel {
public:
  AnsiString Text;
  int Width = 50;
  TAlignment Alignment = taLeftJustify;
};

class TStatusBar : public TWinControl {
public:
  explicit TStatusBar(TComponent* AOwner);
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  TStatusPanel& Panels(int index) { return panels_.at(static_cast<std::size_t>(index)); }
  TStatusPanel& AddPanel();
  void ClearPanels();
  // Tells the bar that a panel's text or width changed.
  void PanelsChanged() { Invalidate(); }
  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool v) { simplePanel_ = v; Invalidate(); }
  const AnsiString& SimpleText() const { return simpleText_; }
  void SetSimpleText(const AnsiString& s) { simpleText_ = s; Invalidate(); }

private:
  std::vector<TStatusPanel> panels_;
  bool simplePanel_ = false;
  AnsiString simpleText_;
};

// ---- tree view ----

class TTreeNodes;
class TTreeView;

enum TNodeAttachMode { naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert };

class TTreeNode {
public:
  TTreeNodes* Owner() const { return owner_; }
  TTreeView* TreeView() const;

  const AnsiString& Text() const { return text_; }
  void SetText(const AnsiString& s);
  void* Data() const { return data_; }
  void SetData(void* d) { data_ = d; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int i);
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int i) { selectedIndex_ = i; }
  int StateIndex() const { return stateIndex_; }
  void SetStateIndex(int i) { stateIndex_ = i; }
  int OverlayIndex() const { return overlayIndex_; }
  void SetOverlayIndex(int i) { overlayIndex_ = i; }

  TTreeNode* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(children_.size()); }
  TTreeNode* Item(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  bool HasChildren() const { return !children_.empty(); }
  int Index() const;
  int Level() const;
  int AbsoluteIndex() const;
  TTreeNode* getFirstChild() const { return children_.empty() ? nullptr : children_.front(); }
  TTreeNode* GetLastChild() const { return children_.empty() ? nullptr : children_.back(); }
  TTreeNode* getNextSibling() const;
  TTreeNode* getPrevSibling() const;
  // The next node in the order the whole tree lists them (children before siblings).
  TTreeNode* GetNext() const;

  bool Expanded() const;
  void SetExpanded(bool v);
  void Expand(bool recurse);
  void Collapse(bool recurse);
  bool Selected() const;
  void SetSelected(bool v);
  bool Focused() const { return Selected(); }
  void SetFocused(bool v) { SetSelected(v); }
  void MakeVisible();
  TRect DisplayRect(bool textOnly) const;

  // Moves the node (with its children) relative to another one.
  void MoveTo(TTreeNode* destination, TNodeAttachMode mode);
  // Sorts the children by the compare function (or by text); recurse sorts every level below.
  void CustomSort(const std::function<int(TTreeNode*, TTreeNode*)>& compare, bool recurse = false);
  void AlphaSort(bool recurse = false);
  void Delete();
  void DeleteChildren();

  QTreeWidgetItem* Handle() const { return item_; }

private:
  friend class TTreeNodes;
  TTreeNode(TTreeNodes* owner, QTreeWidgetItem* item) : owner_(owner), item_(item) {}
  std::vector<TTreeNode*>& Siblings() const;

  TTreeNodes* owner_;
  QTreeWidgetItem* item_;
  TTreeNode* parent_ = nullptr;
  std::vector<TTreeNode*> children_;
  AnsiString text_;
  void* data_ = nullptr;
  int imageIndex_ = -1;
  int selectedIndex_ = -1;
  int stateIndex_ = -1;
  int overlayIndex_ = -1;
};

class TTreeNodes {
public:
  explicit TTreeNodes(TTreeView* view);
  ~TTreeNodes();
  TTreeNodes(const TTreeNodes&) = delete;
  TTreeNodes& operator=(const TTreeNodes&) = delete;

  TTreeView* Owner() const { return view_; }
  // Every node, in the order the tree lists them.
  int Count() const;
  TTreeNode* Item(int absoluteIndex) const;
  TTreeNode* GetFirstNode() const { return roots_.empty() ? nullptr : roots_.front(); }
  int RootCount() const { return static_cast<int>(roots_.size()); }
  TTreeNode* Root(int index) const { return roots_.at(static_cast<std::size_t>(index)); }

  // A node after the last sibling of `sibling` (a new root when sibling is nullptr).
  TTreeNode* Add(TTreeNode* sibling, const AnsiString& text);
  TTreeNode* AddObject(TTreeNode* sibling, const AnsiString& text, void* data);
  TTreeNode* AddFirst(TTreeNode* sibling, const AnsiString& text);
  TTreeNode* AddChild(TTreeNode* parent, const AnsiString& text);
  TTreeNode* AddChildObject(TTreeNode* parent, const AnsiString& text, void* data);
  TTreeNode* AddChildFirst(TTreeNode* parent, const AnsiString& text);
  // A node in front of `sibling`.
  TTreeNode* Insert(TTreeNode* sibling, const AnsiString& text);
  void Delete(TTreeNode* node);
  void Clear();
  void BeginUpdate();
  void EndUpdate();

  TTreeNode* NodeOf(const QTreeWidgetItem* item) const;

private:
  friend class TTreeNode;
  friend class TTreeView;
  TTreeNode* Attach(TTreeNode* parent, int index, const AnsiString& text, void* data);
  void Detach(TTreeNode* node);
  void FreeNode(TTreeNode* node);
  TTreeView* view_;
  std::vector<TTreeNode*> roots_;
  int updates_ = 0;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVExpandingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVEditedEvent = std::function<void(TObject* Sender, TTreeNode* Node, AnsiString& S)>;
using TTVEditingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
// Drawing one node: the handler paints on the tree's Canvas (the tree's client coordinates); with
// DefaultDraw false the tree draws nothing of the node, neither its text nor its two images, and
// the handler places them by the node's text rectangle (DisplayRect(true)).
using TTVCustomDrawItemEvent = std::function<void(TTreeView* Sender, TTreeNode* Node,
                                                  TCustomDrawState State, bool& DefaultDraw)>;

// Where a point lies on a tree's row.
enum THitTest {
  htNowhere = 1,
  htOnItem = 2,  // on the label or either image
  htOnIcon = 4,
  htOnIndent = 8,
  htOnLabel = 16,
  htOnStateIcon = 32,
};
using THitTests = unsigned;

class TTreeView : public TWinControl {
public:
  explicit TTreeView(TComponent* AOwner);
  ~TTreeView() override;

  TTreeNodes* Items() const { return items_.get(); }
  TTreeNode* Selected() const;
  // Selecting by program runs OnChanging and OnChange as the class library's tree does.
  void SetSelected(TTreeNode* node);
  TTreeNode* TopItem() const;
  void SetTopItem(TTreeNode* node);
  TTreeNode* GetNodeAt(int x, int y) const;
  void FullExpand();
  void FullCollapse();
  void AlphaSort(bool recurse = true);
  void CustomSort(const std::function<int(TTreeNode*, TTreeNode*)>& compare, bool recurse = true);

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  bool ShowLines() const { return showLines_; }
  void SetShowLines(bool v) { showLines_ = v; }
  bool ShowRoot() const { return showRoot_; }
  void SetShowRoot(bool v);
  bool ShowButtons() const { return showButtons_; }
  void SetShowButtons(bool v) { showButtons_ = v; }
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool v) { rowSelect_ = v; }
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v) { hideSelection_ = v; }
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  TImageList* StateImages() const { return stateImages_; }
  void SetStateImages(TImageList* images) { stateImages_ = images; }

  // The canvas the custom drawing paints on; valid inside OnCustomDrawItem.
  TCanvas* Canvas() const { return canvas_.get(); }
  // Where the point (client coordinates) lies: its state image, image, label or indent.
  THitTests GetHitTestInfoAt(int x, int y) const;
  // The room left of a node's text for its state image and image, in pixels.
  int ImagesReserve() const;

  // The user clicks a node (selects it, then OnClick), or expands or collapses it.
  void ClickNodeByUser(TTreeNode* node);
  void ToggleByUser(TTreeNode* node);
  // The in-place edit of a node's text: whether it may start (not read-only, and OnEditing
  // allows it), and an edit the user ends with Enter (OnEdited may change the text the node
  // keeps); false when the edit could not start.
  bool CanEditNode(TTreeNode* node);
  bool EditTextByUser(TTreeNode* node, const AnsiString& text);

  TTVChangingEvent OnChanging;
  TTVChangedEvent OnChange;
  TTVExpandingEvent OnExpanding;
  TTVExpandingEvent OnCollapsing;
  TTVChangedEvent OnExpanded;
  TTVChangedEvent OnCollapsed;
  TTVEditingEvent OnEditing;
  TTVEditedEvent OnEdited;
  TTVChangedEvent OnDeletion;
  TTVCustomDrawItemEvent OnCustomDrawItem;

  // For the nodes: the icon of a node changed, or a node is being freed.
  void NodeImageChanged(TTreeNode* node);
  void NodeDeleting(TTreeNode* node);

protected:
  TColor DefaultColor() const override { return clWindow; }
  void ColorChanged() override;
  // A double click opens or closes the node under it, unless the click it began with already did
  // (a handler that opens a node on its click): the two clicks of one gesture never undo each other.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
  void NodeEdited(TTreeNode* node, const AnsiString& text);
  // The node the last single press of the left button was on, and whether it was open then.
  TTreeNode* pressed_ = nullptr;
  bool pressedExpanded_ = false;
  std::unique_ptr<TTreeNodes> items_;
  bool readOnly_ = false;
  bool showLines_ = true;
  bool showRoot_ = true;
  bool showButtons_ = true;
  bool rowSelect_ = false;
  bool hideSelection_ = true;
  TImageList* images_ = nullptr;
  TImageList* stateImages_ = nullptr;
  bool changing_ = false;
  std::unique_ptr<TCanvas> canvas_;
};

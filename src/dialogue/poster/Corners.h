#pragma once
// The selection handles of one poster page: twelve small buttons laid around the picked image
// (eight to reshape it, one to turn it, the centre to play its sound, one for its menu, one for
// its linked file) with a dotted outline through its corners. They hide by themselves after
// seven seconds. Every change goes through the image's SetTransform.
#include "dialogue/poster/CornersDrag.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"

#include <memory>
#include <vector>

class TCorners;
class TSoundRotateImage;
class TTimer;
class TWritingImage;

class TCornersPanel : public TSpeedButton {
public:
  TCornersPanel(TCorners* ACorners, TWinControl* AOwner);
  TCorners* Corners;

  // The handle's picture, drawn at run time (kinds 0-10).
  void DrawGlyph(int Kind);
  // The file's small icon on a near-white face; DrawGlyph(Kind) when the file is missing.
  void DrawFileIconGlyph(int Kind, const AnsiString& FileName);

protected:
  void HandleMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void HandleMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // Whether the centre stays shown as the pivot while this handle drags.
  virtual bool ShowsPivot() const { return false; }
  // The press point and the pointer, in poster coordinates.
  TPoint PosterPoint(int X, int Y) const { return TPoint(Left() + X, Top() + Y); }
  // A drag step of the left button alone applies the transform the handle's formula gives.
  bool DragStep(TShiftState Shift, bool defaultCursor);
  void Apply(const std::optional<TImageTransform>& t);
  TDragGeometry Geometry() const;
};

class TCenterPanel : public TCornersPanel {
public:
  TCenterPanel(TCorners* ACorners, TWinControl* AOwner);
};
class TMenuPanel : public TCornersPanel {
public:
  TMenuPanel(TCorners* ACorners, TWinControl* AOwner);
};
class TRotatePanel : public TCornersPanel {
public:
  TRotatePanel(TCorners* ACorners, TWinControl* AOwner);

protected:
  bool ShowsPivot() const override { return true; }
};
class TLinkAppliPanel : public TCornersPanel {
public:
  TLinkAppliPanel(TCorners* ACorners, TWinControl* AOwner);
};
class TCornerPanel : public TCornersPanel {
public:
  TCornerPanel(TCorners* ACorners, TWinControl* AOwner);

protected:
  bool ShowsPivot() const override { return true; }
};
class TCornerRightBottomPanel : public TCornersPanel {
public:
  TCornerRightBottomPanel(TCorners* ACorners, TWinControl* AOwner);
};
class TSidePanel : public TCornersPanel {
public:
  TSidePanel(TCorners* ACorners, TWinControl* AOwner);

protected:
  bool ShowsPivot() const override { return true; }
};
class TSideTatePanel : public TSidePanel {
public:
  TSideTatePanel(TCorners* ACorners, TWinControl* AOwner);
};
class TSideYokoPanel : public TSidePanel {
public:
  TSideYokoPanel(TCorners* ACorners, TWinControl* AOwner);
};

class TCorners : public TPersistent {
public:
  explicit TCorners(TWinControl* APoster);
  ~TCorners() override;
  TCorners(const TCorners&) = delete;
  TCorners& operator=(const TCorners&) = delete;

  bool Visible() const;
  TSoundRotateImage* LinkImage() const { return linkImage_; }
  // Lays the handles out around the image without showing them.
  void SetLinkImage(TSoundRotateImage* Image);
  void ShowFor(TSoundRotateImage* Image);
  void ShowHandles();
  void HideHandles() { HideHandlesBut(nullptr); }
  // Hides every handle but the one held: a handle hidden under the pointer would lose the drag
  // to the poster below it.
  void HideHandlesBut(TCornersPanel* Held);
  // Draws the dotted outline through the corner handles (Draw) or erases the one drawn.
  void ShowOutline(bool Draw);
  void SetAssistPicture(TWritingImage* WritingImage);

  TWinControl* Poster() const { return poster_; }
  TTimer* HideTimer = nullptr;
  TImage* AssistImage = nullptr;
  TCenterPanel* CornerCenter = nullptr;
  TMenuPanel* CornerMenu = nullptr;
  TRotatePanel* CornerRotate = nullptr;
  TLinkAppliPanel* CornerLinkAppli = nullptr;
  TSideTatePanel* CornerTop = nullptr;
  TSideTatePanel* CornerBottom = nullptr;
  TSideYokoPanel* CornerLeft = nullptr;
  TSideYokoPanel* CornerRight = nullptr;
  TCornerPanel* CornerBottomLeft = nullptr;
  TCornerPanel* CornerTopLeft = nullptr;
  TCornerPanel* CornerTopRight = nullptr;
  TCornerRightBottomPanel* CornerBottomRight = nullptr;
  // Top, top-left, left, bottom-left, bottom, bottom-right, right, top-right.
  std::vector<TCornersPanel*> EdgeHandles;
  bool OutlineShown = false;
  TPoint OutlinePoints[5];

private:
  void Layout();
  std::vector<TCornersPanel*> All() const;
  TWinControl* poster_;
  TSoundRotateImage* linkImage_ = nullptr;
  bool outlining_ = false;
  bool posterGone_ = false;
  TComponent* watch_ = nullptr;
};

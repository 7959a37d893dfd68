#pragma once
// The zoomable picture panel: one picture fitted into the panel, zoom in steps, pan with the
// right button, pen strokes with the left button (undo and redo), highlight rectangles, a pointer
// stick, its own pop-up menu, and an animated page turn to the next picture (the slider).
//
// Strokes are kept in picture coordinates, so they follow zoom and pan; rectangles are kept in
// display coordinates and recolour the source picture at the same place (the drawing board shows
// its picture at its natural size, where both agree).
#include "foundation/pictures/PointLists.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/ExtCtrls.h"

#include <memory>

class TPicture;
class TPopupMenu;

enum TSliderType {
  stAny,
  stRandom,
  stSlideInsert,
  stSlideAway,
  stSlideOpen,
  stSlideClose,
  stSlideShrink,
  stSlideExpand
};
enum TSliderDir { slAny, slRandom, slLeft, slTop, slRight, slBottom };
enum TSliderTempo { stSliderNormal, stSliderSlow, stSliderSlowest, stSliderFast, stSliderRapid };

// The names the settings offer, in the order of the values; corners for the corner types.
extern const char* const SliderTypeNames[8];
extern const char* const SliderDirNames[6];
extern const char* const SliderCornerNames[4];  // left, top, right, bottom as corners
extern const char* const SliderTempoNames[5];
int SliderFrames(TSliderTempo tempo);  // 30, 60, 120, 20, 10

// The inner picture: an image control that also reports mouse moves through DoMouseMove.
class TExImage : public TImage {
public:
  explicit TExImage(TComponent* AOwner) : TImage(AOwner) {}
  void MouseMove(TShiftState shift, int x, int y) override;
  TMouseMoveEvent DoMouseMove;
};

class TExtraImage : public TCustomPanel {
public:
  explicit TExtraImage(TComponent* AOwner);
  ~TExtraImage() override;

  // False when a named file is missing or cannot be read (the view stays). An empty name makes
  // a blank picture of the client size in the panel colour.
  bool LoadFromFile(const AnsiString& FileName);
  void AssignPicture(const TPicture* picture);
  void AssignBitmap(const TBitmap* bitmap);
  void ClearPicture();  // hides the picture and forgets the file name, without drawing
  const AnsiString& FileName() const { return fileName_; }

  void Draw();
  void DrawLines();
  void DrawRectangles();

  int Zoom() const { return zoom_; }
  void SetZoom(int zoom);  // at least 1, no drawing
  void ZoomUp();
  void ZoomDown();
  void ZoomReset();
  TPoint Center() const { return center_; }
  void SetCenter(const TPoint& p) { center_ = p; }

  void UndoLine() { lines_.Undo(); }
  void RedoLine() { lines_.Redo(); }
  void UndoRectangle() { rects_.Undo(); }
  void RedoRectangle() { rects_.Redo(); }
  void EraseLine();
  void EraseRectangle();
  TPolyPointListEx* Lines() { return &lines_; }
  TRectangleList* Rectangles() { return &rects_; }
  bool LineInProgress() const { return drawing_; }
  bool PanInProgress() const { return moving_; }

  TPoint SourceToClient(const TPoint& p) const;
  TPoint ClientToSource(const TPoint& p) const;
  void SourceToClientPoints(TAryPoint& points) const;
  // A screen point to picture coordinates; false (p unchanged) outside the panel.
  bool ScreenToSource(TPoint& p) const;
  TRect GetSourceRect() const { return sourceRect_; }
  TRect GetDisplayRect() const { return displayRect_; }
  TRect GetImageBounds() const;
  int SourceWidth() const { return sourceBmp_.Width(); }
  int SourceHeight() const { return sourceBmp_.Height(); }
  // The picture at its natural size over the panel colour, and the picture object loaded.
  TBitmap* SourceBitmap() { return &sourceBmp_; }
  TPicture* Picture() const { return picture_.get(); }
  TExImage* Image() const { return image_; }

  void SetStick(TControl* stick);
  void SetMarker(TControl* marker);
  TControl* Stick() const { return stick_; }
  TControl* Marker() const { return marker_; }
  int StickSize() const { return stickSize_; }
  void SetStickSize(int size);
  // Puts the stick (or marker) at a point of the inner picture.
  void MoveStickTo(TControl* control, int x, int y);

  void SetImageEnabled(bool v);
  void SetImageTransparent(bool v);
  bool CanMoveImage() const { return canMoveImage_; }
  void SetCanMoveImage(bool v) { canMoveImage_ = v; }
  bool CanDrawLine() const { return canDrawLine_; }
  void SetCanDrawLine(bool v) { canDrawLine_ = v; }

  // Pen and rectangle colours; Shift, Ctrl and Alt pick their own (the keys of the last mouse
  // event over the picture).
  TColor PenColor() const { return penColor_; }
  void SetPenColor(TColor c) { penColor_ = c; }
  int PenWidth() const { return penWidth_; }
  void SetPenWidth(int w) { penWidth_ = w; }
  TColor PenColorS = clLime, PenColorC = clYellow, PenColorA = clAqua;
  TColor RectColor = clYellow, RectColorS = clLime, RectColorC = clRed, RectColorA = clAqua;
  TColor CurrentPenColor() const;
  TColor CurrentRectColor() const;
  TShiftState KeyState() const { return keys_; }
  void SetKeyState(TShiftState keys) { keys_ = keys; }

  bool Slider() const { return slider_; }
  void SetSlider(bool v) { slider_ = v; }
  // A page turn is armed and the panel can show it.
  bool GetSlider() const { return slider_ && Visible() && Parent() && Parent()->Visible(); }
  TSliderType SliderType() const { return sliderType_; }
  void SetSliderType(TSliderType v) { sliderType_ = v; }
  TSliderDir SliderDir() const { return sliderDir_; }
  void SetSliderDir(TSliderDir v) { sliderDir_ = v; }
  TSliderTempo SliderTempo() const { return sliderTempo_; }
  void SetSliderTempo(TSliderTempo v) { sliderTempo_ = v; }
  bool SliderReverse() const { return sliderReverse_; }
  void SetSliderReverse(bool v) { sliderReverse_ = v; }
  // What the last page turn ran: type, direction and frames drawn (for the settings preview).
  TSliderType LastSliderType() const { return lastType_; }
  TSliderDir LastSliderDir() const { return lastDir_; }
  int LastSliderFrames() const { return lastFrames_; }

  TPopupMenu* OwnMenu() const { return menu_; }
  virtual void BuildPopupMenu(TPopupMenu* menu);

  // Wheel helpers for a screen point over the panel: centre on it and zoom up; zoom down, or
  // back to the whole picture with Ctrl alone. True when the point lay over the panel.
  bool WheelZoomIn(const TPoint& screenPos);
  bool WheelZoomOut(const TPoint& screenPos, TShiftState shift);

  // The mouse over the inner picture (its events lead here).
  virtual void ImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                              int Y);
  virtual void ImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  virtual void ImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  // A picture loaded while the panel lay in no window is drawn once the panel is put in one.
  void SetParent(TWinControl* parent) override;

  // The stick shows while the pointer is over the panel.
  void MouseEnter() override;
  void MouseLeave() override;

protected:
  void Resized() override;
  // Renders the view into the inner picture; used by Draw, and by the highlight that draws at a
  // lower zoom for one time.
  void Render();
  void RebuildSource(const TGraphic* graphic);
  TBitmap* ViewBitmap();
  virtual void PanelResize();

  TPoint pressPoint_{-1, -1};

private:
  // The inner picture over the panel's inside, within its bevels.
  void PlaceImage();
  void RunPageTurn(const TBitmap& oldView, const TBitmap& newView);
  void PaintTurnFrame(TSliderType type, TSliderDir dir, int frame, int frames,
                      const TBitmap& oldView, const TBitmap& newView);
  void ShowPopupAt(int x, int y);

  std::unique_ptr<TPicture> picture_;
  AnsiString fileName_;
  TBitmap sourceBmp_, workBmp_, oldBmp_;
  TPolyPointListEx lines_;
  TRectangleList rects_;
  TColor penColor_ = clRed;
  int penWidth_ = 8;
  int zoom_ = 1;
  TPoint center_;
  TRect sourceRect_, displayRect_;
  bool drawing_ = false, moving_ = false, dragged_ = false;
  TShiftState keys_;
  TControl* stick_ = nullptr;
  TControl* marker_ = nullptr;
  int stickSize_ = 0;
  bool canMoveImage_ = true, canDrawLine_ = true;
  bool slider_ = false, sliderReverse_ = false;
  TSliderType sliderType_ = stAny;
  TSliderDir sliderDir_ = slAny;
  TSliderTempo sliderTempo_ = stSliderNormal;
  TSliderType lastType_ = stAny;
  TSliderDir lastDir_ = slAny;
  int lastFrames_ = 0;
  // A picture came while the panel had no window to draw it in.
  bool drawMissed_ = false;
  TExImage* image_ = nullptr;
  TPopupMenu* menu_ = nullptr;
};

#pragma once
// The drawing board of the monitor window: a snapshot of the screen area it covers, laid over the
// main sheet, on which the teacher draws pen strokes and highlight rectangles. Modifier keys pick
// the colours; a stick or a marker follows the pointer.
#include "foundation/pictures/ExtraImage.h"

class TExtraBoard : public TCustomPanel {
public:
  explicit TExtraBoard(TWinControl* Monitor);

  TExtraImage* Picture() const { return image_; }

  // Copies the screen area under the picture into it, at zoom 1 (our own windows only: other
  // programs' windows are not read).
  void CaptureScreen();
  void ShowBoard();
  void HideBoard();
  bool IsBoardShown() const;

  int RectangleMode() const { return tool_; }
  void SetRectangleMode(int mode);  // 0 pen, 1 rectangle
  bool RectangleOnce() const { return rectangleOnce_; }
  void SetRectangleOnce(bool v) { rectangleOnce_ = v; }
  bool AutoBackColor() const { return autoBackColor_; }
  void SetAutoBackColor(bool v);

  TNotifyEvent OnChange;  // the tool changed between pen and rectangle

  TControl* Stick() const { return image_->Stick(); }
  void SetStick(TControl* c) { image_->SetStick(c); }
  TControl* Marker() const { return image_->Marker(); }
  void SetMarker(TControl* c) { image_->SetMarker(c); }
  bool ShowStick() const { return showStick_; }
  void SetShowStick(bool v);
  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor c);
  int PenWidth() const { return image_->PenWidth(); }
  void SetPenWidth(int w) { image_->SetPenWidth(w); }
  TColor PenColor() const { return image_->PenColor(); }
  void SetPenColor(TColor c) { image_->SetPenColor(c); }
  TColor PenColorS() const { return image_->PenColorS; }
  void SetPenColorS(TColor c) { image_->PenColorS = c; }
  TColor PenColorC() const { return image_->PenColorC; }
  void SetPenColorC(TColor c) { image_->PenColorC = c; }
  TColor PenColorA() const { return image_->PenColorA; }
  void SetPenColorA(TColor c) { image_->PenColorA = c; }
  TColor RectColor() const { return image_->RectColor; }
  void SetRectColor(TColor c) { image_->RectColor = c; }
  TColor RectColorS() const { return image_->RectColorS; }
  void SetRectColorS(TColor c) { image_->RectColorS = c; }
  TColor RectColorC() const { return image_->RectColorC; }
  void SetRectColorC(TColor c) { image_->RectColorC = c; }
  TColor RectColorA() const { return image_->RectColorA; }
  void SetRectColorA(TColor c) { image_->RectColorA = c; }
  TCursor DefaultCursor() const { return defaultCursor_; }
  void SetDefaultCursor(TCursor c);
  TCursor MarkerCursor() const { return markerCursor_; }
  void SetMarkerCursor(TCursor c);
  TWinControl* MainSheet() const { return mainSheet_; }
  void SetMainSheet(TWinControl* c) { mainSheet_ = c; }
  bool DoubleClickToHide() const { return doubleClickToHide_; }
  void SetDoubleClickToHide(bool v) { doubleClickToHide_ = v; }

  void Draw() { image_->Draw(); }
  void Clear();
  void EraseLine() { image_->EraseLine(); }
  void EraseRectangle() { image_->EraseRectangle(); }
  void UndoLine() { image_->UndoLine(); }
  void RedoLine() { image_->RedoLine(); }
  void UndoRectangle() { image_->UndoRectangle(); }
  void RedoRectangle() { image_->RedoRectangle(); }
  void ZoomUp() { image_->ZoomUp(); }
  void ZoomDown() { image_->ZoomDown(); }

  // The rectangle tool (mouse over the board itself, in rectangle mode).
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  bool RubberBandActive() const { return rubberActive_; }

private:
  void PutAtPointer(TControl* control);  // the stick or the marker
  void DrawRubberBand();
  TExtraImage* image_;
  int tool_ = 0;
  bool rectangleOnce_ = false, autoBackColor_ = false, showStick_ = false,
       doubleClickToHide_ = false;
  TColor backColor_ = 0;
  TCursor defaultCursor_ = crDefault, markerCursor_ = crDefault;
  TWinControl* mainSheet_ = nullptr;
  TPoint start_, end_;
  bool rubberActive_ = false;
};

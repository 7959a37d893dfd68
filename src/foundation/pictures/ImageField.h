#pragma once
// The picture with named fields: a zoomable picture panel that shows its picture dimmed to grey
// and the fields of its picture-field file in their own colours. The selected field stands out;
// hovering can select the field under the pointer, and a click on the selected field fires
// OnFieldClick. The editable kind adds a floating tool bar that draws, registers, names, orders,
// deletes and saves fields.
#include "foundation/pictures/ExtraImage.h"
#include "foundation/pictures/ImageFieldList.h"
#include "foundation/pictures/ImageFieldPicture.h"

#include <functional>

class TAction;
class TActionList;
class TEdit;
class TPanel;
class TPopupMenu;

class TImageField : public TExtraImage {
public:
  explicit TImageField(TComponent* AOwner);
  ~TImageField() override;

  const AnsiString& ImageFile() const { return imageFile_; }
  void SetImageFile(const AnsiString& file);
  bool OpenImage(const AnsiString& file);  // true when a picture is set
  const AnsiString& DataFile() const { return dataFile_; }
  void SetDataFile(const AnsiString& file);
  // Reads the picture-field file into the field list; a refused file shows why.
  bool LoadDataFile(const AnsiString& file);
  void ClearFields();
  void ClearAll();
  void DimPicture();

  int Count() const { return fields_.Count(); }
  int Selected() const { return selected_; }
  virtual void SetSelected(int value);
  bool MouseSense() const { return mouseSense_; }
  void SetMouseSense(bool v) { mouseSense_ = v; }
  TNotifyEvent OnFieldClick;

  TFieldList* Fields() { return &fields_; }
  TFieldCard* GetField(int index) const { return fields_.Items(index); }
  TPolyPointList* GetFieldStrokes(int index) const;
  AnsiString GetFieldName(int index) const;
  void SetFieldName(int index, const AnsiString& name);
  // The first field (lowest index) whose region (its polygons filled together by the winding
  // rule, as it is highlighted) holds the picture point; -1 for none.
  int FieldAt(const TPoint& picturePoint) const;
  // The picture in its own colours, never dimmed.
  TBitmap* ColorPicture() { return &colorPicture_; }

  // Shows the picture with field index of the data file (relative to the picture's folder)
  // highlighted; true when a picture is set.
  bool ShowField(const AnsiString& picture, const AnsiString& dataFile, int index);
  void HighlightPolygons(const TAryPoint& points, const TAryInteger& counts);
  void HighlightPolygon(const TAryPoint& points);
  void HighlightStrokes(const TPolyPointList* strokes);
  void HighlightField(const TPolyPointList* strokes, bool zoomToField);
  void HighlightAll();
  void ShowSelected();
  void SetKeepZoom(bool flag);
  bool ZoomToField() const { return zoomToField_; }

  // The wheel events the windows forward: zoom about the pointer, then the selection again.
  void MouseWheelZoomIn(TObject* Sender, TShiftState Shift, bool& Handled, const TPoint& MousePos);
  void MouseWheelZoomOut(TObject* Sender, TShiftState Shift, bool& Handled, const TPoint& MousePos);

  void DoLoadData();
  void DoLoadImage();

  void ImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                      int Y) override;
  void ImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) override;
  void ImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;

protected:
  void PanelResize() override;
  // Draws again without a page turn (removing a highlight).
  void Redraw();
  void ForgetDimmedMarker() { dimmedFor_.clear(); }
  // The pen strokes shown (undone ones left out).
  TPolyPointList ShownStrokes();

  TFieldList fields_;
  int selected_ = -1;

private:
  AnsiString imageFile_, dataFile_, dimmedFor_;
  TBitmap colorPicture_;
  TPoint fieldPress_{-1, -1};
  bool mouseSense_ = false, zoomToField_ = false, keepZoom_ = false;
};

// "data files (*.ifp)|*.ifp"
AnsiString FieldFileFilter();
// The pictures a field picture can be made on: JPEG and bitmap files.
AnsiString PictureFileFilter();

class TImageFieldEditable : public TImageField {
public:
  explicit TImageFieldEditable(TComponent* AOwner);
  ~TImageFieldEditable() override;

  void SetupToolBar(TWinControl* panel);
  void SetParentWithToolBar(TWinControl* window);
  TPanel* ToolBar() const { return toolBar_; }
  bool ShowToolBar() const;
  void SetShowToolBar(bool flag);
  bool CanEdit() const { return canEdit_; }
  void SetCanEdit(bool v) { canEdit_ = v; }
  bool DisableSelectFixedOnOff() const { return disableSelectFixedOnOff_; }
  void SetDisableSelectFixedOnOff(bool v) { disableSelectFixedOnOff_ = v; }
  TPopupMenu* LinkPopupMenu() const { return linkPopupMenu_; }
  void SetLinkPopupMenu(TPopupMenu* m) { linkPopupMenu_ = m; }

  bool IsModified() const { return fields_.Modified() || namesModified_; }
  void SetModified(bool flag);
  bool SaveDataFileAs();
  bool WriteDataFile(const AnsiString& fileName);
  void AddStrokesAsField();
  void AppendStrokesToField(int index);
  void DeleteField(int index);
  void RenameSelected(const AnsiString& name);
  void CutOutStrokes(int margin);
  void SavePictureAsBitmap(const AnsiString& fileName);
  void AssignBitmap(const TBitmap* bitmap);
  void GetOriginalBitmap(TBitmap* bitmap);
  void Reset();

  void SetSelected(int value) override;
  void BuildPopupMenu(TPopupMenu* menu) override;
  void ImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // Recomputes the enabled states and the name and number shown.
  void UpdateActions();

  TEdit* NameEdit() const { return nameEdit_; }
  TPanel* NumberPanel() const { return numberPanel_; }
  TActionList* Actions() const { return actionList_; }
  TAction *acBringToTop, *acBringUp, *acBringDown, *acBringToBottom, *acSelectNext, *acSelectBack,
      *acToolBarClose, *acDoDeleteCard, *acDoChangeCard, *acDoAddCard, *acDoAddField,
      *acDoDataFileSave, *acDoLoadData, *acDoLineErase, *acDoLoadImage, *acListPopUp,
      *acSelectFixedOnOff;

private:
  void MakeActions();
  void MoveSelected(int newIndex);
  void ListPopUp();
  void SelectFixedOnOff();

  TActionList* actionList_ = nullptr;
  TPanel* toolBar_ = nullptr;
  TEdit* nameEdit_ = nullptr;
  TPanel* numberPanel_ = nullptr;
  TPopupMenu* linkPopupMenu_ = nullptr;
  TPopupMenu* listMenu_ = nullptr;
  bool canEdit_ = true, disableSelectFixedOnOff_ = true, namesModified_ = false;
  AnsiString lastName_;
  TPoint dragPoint_;
};

#pragma once
// The image layer of one poster page: its pictures, each either on the poster or waiting as a
// thumbnail in the material list below it; the picking of the image under the pointer, dragging
// it on the poster and between the poster and the list, its selection handles, and clicks on
// empty poster space passed to the pen layers. The target is the image the page's tools act on.
#include "platform/classes/Object.h"
#include "platform/gfx/Types.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/UiTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class TBitmap;
class TComponent;
class TControl;
class TCorners;
class TInOutImages;
class TMediaPlayer;
class TSoundRotateImage;
class TWinControl;
class TWritingImage;

class TInOutImage : public TObject {
public:
  TInOutImage(TInOutImages* AOwner, TSoundRotateImage* AImage);
  ~TInOutImage() override;
  TInOutImage(const TInOutImage&) = delete;
  TInOutImage& operator=(const TInOutImage&) = delete;

  // 0 on the poster, 1 in the material list, anything else hidden in the material list.
  std::uint8_t Place = 0xFF;
  TSoundRotateImage* Image;
  bool IsCopy = false;
  void SetPlace(std::uint8_t P);

private:
  TInOutImages* owner_;
};

class TInOutImages : public TObject {
public:
  TInOutImages();
  ~TInOutImages() override;
  TInOutImages(const TInOutImages&) = delete;
  TInOutImages& operator=(const TInOutImages&) = delete;

  std::vector<TInOutImage*> Items;
  TWinControl* Poster = nullptr;
  TWinControl* MaterialBox = nullptr;
  TCorners* Corners = nullptr;
  TWritingImage* BasePen = nullptr;
  TWritingImage* TopPen = nullptr;
  TSoundRotateImage* Target = nullptr;
  AnsiString Name;
  std::uint8_t PenMode = 0;
  TCursor BasePenCursor = crDefault;
  TCursor TopPenCursor = crDefault;
  TNotifyEvent OnTargetChanged;
  TMediaPlayer* Recorder = nullptr;
  bool Updating = false;
  bool Dragging = false;
  TNotifyEvent OnImageSound, OnImageMenu, OnImageLinkAppli;

  void SetPoster(TWinControl* APoster);
  void SetMaterialBox(TWinControl* Box);

  int AddImage(TSoundRotateImage* Image);
  int AddImageFromFile(const AnsiString& FileName);
  int AddImageFromBitmap(TBitmap* Bitmap);
  TInOutImage* Item(int I) const;
  int Count() const { return static_cast<int>(Items.size()); }
  int PosterCount() const;
  int MaterialCount() const { return Count() - PosterCount(); }
  void Clear();
  void DeletePosterImages();
  void DeleteMaterialImages();
  void DeleteCopies();
  void ReturnAllToMaterial();
  void LayoutMaterial();
  void BeginUpdate() { Updating = true; }
  void EndUpdate();

  void SetTarget(TSoundRotateImage* Image);
  void SelectNext();
  void SelectPrevious();
  TSoundRotateImage* SelectLast() const;
  TWritingImage* ActivePen() const;
  void TargetCornersShow();
  void TargetCornersHide();
  bool IsRecording() const;

  // Stacking of the target among the poster's images; background images stay behind the others.
  void DoTargetSendToBack();
  void DoTargetBringToFront();
  void DoTargetFrontOrBack();

  // The poster image at P in the container, or one within 3 pixels of it.
  TSoundRotateImage* HitTest(TWinControl* Container, TPoint P) const;
  void UpdateCursors();

  void MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

private:
  friend class TInOutImage;
  TSoundRotateImage* ImageAt(TWinControl* Container, TPoint P) const;
  TInOutImage* ItemOf(TSoundRotateImage* Image) const;
  void UpdateCursorsAt(TPoint Screen);
  void Renumber();
  void FreeWhere(bool (*doomed)(const TInOutImage&));
  bool PosterAlive() const { return Poster && !posterGone_; }

  TPoint last_;
  TPoint pressScreen_;
  bool posterGone_ = false;
  TComponent* watch_ = nullptr;
};

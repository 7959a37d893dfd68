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
class TStream;
class TSoundRotateImage;
class TWinControl;
class TWritingImage;

// What the pictures read so far from one file have taken of the picture allowance (pixels): the
// sheets of a poster file all go into one layer, so they share one allowance, as the records of
// one page do.
struct TPictureAllowanceUsed {
  std::int64_t Sources = 0;   // the pictures' own pixels
  std::int64_t Shown = 0;     // the pixels they show
  std::int64_t Enlarged = 0;  // shown beyond their own sizes, or made up beyond their bytes
  std::int64_t MadeUp = 0;    // of those, made up beyond what their records' bytes hold
};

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
  // Loaded from the material store, which can load it again: a store reload or a page switch may
  // free it from the material list. Everything else the learner put there stays with its page.
  bool FromStore = false;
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
  // The layer takes over the material box (shared by the pages of a board): its own waiting
  // images show there, those of other layers are hidden.
  void SetMaterialBox(TWinControl* Box);

  int AddImage(TSoundRotateImage* Image);
  // As a thumbnail, the picture keeps its file's bytes, not its pixels, until it goes onto the
  // poster (see TRotateImage::LoadThumbnail).
  int AddImageFromFile(const AnsiString& FileName, bool AsThumbnail = false);
  int AddImageFromBitmap(TBitmap* Bitmap);
  TInOutImage* Item(int I) const;
  int Count() const { return static_cast<int>(Items.size()); }
  int PosterCount() const;
  // The images waiting in the material list; those set aside (hidden) are in neither count.
  int MaterialCount() const;
  void Clear();
  void DeletePosterImages();
  // Frees the store's images waiting in the material list (the learner's own stay).
  void DeleteMaterialImages();
  void DeleteCopies();
  // The images on the poster go back to the material list; those set aside stay hidden.
  void ReturnAllToMaterial();
  // Places the material list's pictures in rows and draws the thumbnails in view (the rest are
  // drawn as the list is scrolled or grows to show them).
  void LayoutMaterial();
  void MakeShownThumbnails();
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

  // ---- Edits of the images (InOutImagesEdit.cpp)
  // Images made by the layer; each returns the new item's index, or -1 when nothing was made.
  // A text picture in 48 points, its lines wrapped to the poster's width; the caller places it.
  int AddTextImage(const AnsiString& Text);
  // A copy of the source's displayed picture, trimmed to its content with Trim, with the source's
  // sound, handlers and caption.
  int CopyImage(TSoundRotateImage* Source, bool Trim);
  // A text picture of the source's caption in the source's font.
  int CopyImageAsText(TSoundRotateImage* Source);
  // Makes the image's source picture from the text ("||" breaks a line) in the image's font; the
  // displayed picture changes at the next rendering. Nothing for a blank text. False, and nothing
  // changed, when the picture would be larger than a picture file may be (kMaxPicturePixels).
  bool RenderTextImage(TSoundRotateImage* Image, const AnsiString& Text);

  // Every material picture onto the poster, in rows from the bottom right; the poster's pictures
  // in a grid of about 3 : 2; the item order shuffled; every poster picture zoomed in or out.
  void PlaceAllOnPoster();
  void ArrangeGrid();
  void Shuffle();
  void ZoomAllIn();
  void ZoomAllOut();

  // The target operations; each does nothing without a target.
  void DoTargetInitialize();
  void DoTargetRotate90();
  void DoTargetRotate180();
  void DoTargetRotate270();
  void DoTargetRightLeft();
  void DoTargetUpDown();
  void DoTargetOut();
  void DoTargetCopy();
  void DoTargetMakeImageFromCaption();
  void DoTargetEditCaption();
  // Records a sound for the target (one with a source file); Stop with Save writes it beside the
  // source file as ".wav" and attaches it.
  void DoTargetSoundRecStart();
  void DoTargetSoundRecStop(bool Save);

  // ---- The page stream and preview (PosterSheets.cpp)
  // Writes the poster page stream (the images on the poster, back-most first) from position 0.
  void SaveToStream(TStream* Stream);
  // Reads a page stream from position 0 and adds its images to the poster; false for a wrong
  // magic or stamp or a damaged record (the images read before it stay).
  bool LoadFromStream(TStream* Stream);
  // The same from the stream's position, the page stream ending at End (a part of a poster
  // file, read where it lies). Used, when given, carries the allowance taken by the pages read
  // before this one from the same file, and takes this page's share.
  bool LoadPagePart(TStream* Stream, std::int64_t End, TPictureAllowanceUsed* Used = nullptr);
  // The preview: what the screen shows of the poster, 128 pixels high, as a JPEG file.
  bool SaveThumbnail(const AnsiString& FileName);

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
  // Frees the item just added, when making its picture failed.
  void DropLastItem();
  bool PosterAlive() const { return Poster && !posterGone_; }

  TPoint last_;
  TPoint pressScreen_;
  bool posterGone_ = false;
  TComponent* watch_ = nullptr;
  void LayOutMaterialPlaces();
  bool layingOut_ = false;
};

#pragma once
// The pictures of a poster page: an image control that keeps its untransformed source picture and
// shows it scaled (mirrored by negative scales), tapered, sheared and turned about a fixed centre,
// always rendered afresh from the source so repeated edits never blur it. TSoundRotateImage adds
// an attached sound, a linked file and the background flag. The stream record of both is written
// and read in ImageRecord.cpp.
#include "platform/gfx/Types.h"
#include "platform/ui/ExtCtrls.h"

#include <cstdint>
#include <memory>
#include <string>

class TBitmap;
class TStream;

enum TImageStyle { risNone, risText };

class TRotateImage : public TImage {
public:
  explicit TRotateImage(TComponent* AOwner);
  ~TRotateImage() override;

  int CenterX = 0;
  int CenterY = 0;
  int ScaleX = 0;
  int ScaleY = 0;
  int Angle = 0;
  int SkewX = 0;
  int SkewY = 0;
  int TaperX = 0;
  int TaperY = 0;
  bool Transposed = false;
  long double CosAngle = 1;
  long double SinAngle = 0;
  // Corners of the transformed picture in the control's own coordinates.
  TPoint TopLeftPoint, TopRightPoint, BottomLeftPoint, BottomRightPoint;
  AnsiString SourceFile;

  // The untransformed picture (read again from its kept file bytes after ReleaseSource).
  TBitmap* BmpSrc() const;
  // A picture loaded from a file that waits as a thumbnail lets go of its pixels and keeps the
  // file's bytes instead; the next use of the source decodes them again. Nothing for a picture
  // without a file or one turned on its side.
  void ReleaseSource();
  bool SourceReleased() const { return !packed_.empty() || fromFile_; }
  // The untransformed picture's size, without decoding a released source again.
  int SourceWidth() const;
  int SourceHeight() const;
  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& s) { caption_ = s; }
  bool Freeze() const { return freeze_; }
  void SetFreeze(bool v);
  const AnsiString& FontName() const { return fontName_; }
  void SetFontName(const AnsiString& s) { fontName_ = s; }
  int CharSet() const { return charSet_; }
  void SetCharSet(int v) { charSet_ = v; }
  std::uint8_t FontStyle() const { return fontStyle_; }
  void SetFontStyle(std::uint8_t v) { fontStyle_ = v; }
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor c) { fontColor_ = c; }
  TImageStyle ImageStyle() const { return imageStyle_; }
  void SetImageStyle(TImageStyle s) { imageStyle_ = s; }
  TNotifyEvent OnMenu;

  // Loads a picture file (BMP, JPEG, GIF or another kind the picture loader knows) as the source;
  // nothing for a missing file. GIF and BMP pictures are transparent in their bottom-left
  // colour, the others opaque. The caller renders with SetTransform.
  void LoadPicture(const AnsiString& FileName);
  // LoadPicture for a picture that waits as a thumbnail: a JPEG is decoded only at an eighth of
  // its size, which is all a small thumbnail shows, and is left released (see ReleaseSource): its
  // whole picture is decoded from the kept bytes when it is needed. Of a BMP, whose file is as big
  // as its pixels, only the size is read: its file is read when the picture is needed, and its
  // thumbnail is drawn when PlaceThumbnail placed it and MakeThumbnail is called. Other kinds (and
  // a BMP whose headers are damaged) load as usual.
  void LoadThumbnail(const AnsiString& FileName);
  // A thumbnail at Scale percent: SetTransform for a picture in hand; a BMP that LoadThumbnail
  // left in its file takes its size and place, drawn empty until MakeThumbnail.
  bool PlaceThumbnail(int Scale);
  bool ThumbnailPending() const { return thumbnailPending_; }
  // Draws a pending thumbnail from its file and lets the whole picture go again.
  void MakeThumbnail();
  // The one entry point of every geometric change: stores the values and renders. A transform
  // whose bitmaps or control would pass the picture cap is refused: false, the image unchanged.
  bool SetTransform(int AScaleX, int AScaleY, int AAngle, int ASkewX, int ASkewY, int ATaperX,
                    int ATaperY, bool ATransposed);
  bool SetAngle(int AAngle);
  // The pixels of the picture a transform of a W x H source would show, or -1 when one of its
  // bitmaps would pass the picture cap (SetTransform refuses it then). Nothing is rendered.
  static std::int64_t ShownPixels(std::int64_t W, std::int64_t H, int AScaleX, int AScaleY,
                                  int AAngle, int ASkewX, int ASkewY, int ATaperX, int ATaperY);
  // New scales from the current ones: 100 resets both to 100; other percentages scale them,
  // growing by at least one point above 100.
  bool Zoom(int Percent);
  void SetCenterX(int X);
  void SetCenterY(int Y);
  void MoveBy(int DX, int DY);
  // MoveBy with acceleration while the calls come within 100 ms of each other (a held key); the
  // steps stop growing at the size of the poster the image is on.
  void Nudge(int DX, int DY);

  int TopLeftX() const { return Left() + TopLeftPoint.x; }
  int TopLeftY() const { return Top() + TopLeftPoint.y; }
  int TopRightX() const { return Left() + TopRightPoint.x; }
  int TopRightY() const { return Top() + TopRightPoint.y; }
  int BottomLeftX() const { return Left() + BottomLeftPoint.x; }
  int BottomLeftY() const { return Top() + BottomLeftPoint.y; }
  int BottomRightX() const { return Left() + BottomRightPoint.x; }
  int BottomRightY() const { return Top() + BottomRightPoint.y; }
  int TopMidX() const;
  int TopMidY() const;
  int BottomMidX() const;
  int BottomMidY() const;
  int LeftMidX() const;
  int LeftMidY() const;
  int RightMidX() const;
  int RightMidY() const;

  // The record of the image's picture and geometry; the reader starts at position 0 and answers
  // false for a damaged record, one cut short included.
  virtual void SaveToStream(TStream* Stream);
  virtual bool LoadFromStream(TStream* Stream);

protected:
  // The caption colour and character set a new image takes: those of the main form's font.
  static TColor DefaultFontColor();
  static int DefaultCharSet();

private:
  // LoadFromStream's reading, which may raise the stream's read error.
  bool ReadRecord(TStream& s);
  // Draws the source into the top-left w1 x h1 of the bitmap, mirrored on an axis whose scale is
  // below 1.
  void StretchSource(TBitmap* Into, int W1, int H1, int AScaleX, int AScaleY,
                     TBitmap* From = nullptr);

  std::unique_ptr<TBitmap> bmpSrc_;
  // While the source is released: its size, and for a JPEG thumbnail the picture decoded at a
  // fraction of that size, from which plain reductions that need no more are drawn.
  int packedWidth_ = 0;
  int packedHeight_ = 0;
  mutable std::unique_ptr<TBitmap> reduced_;
  // The picture file's bytes and extension while the pixels are let go.
  mutable std::string packed_;
  AnsiString packedExt_;
  // The pixels are let go and SourceFile itself holds them (a BMP thumbnail); and its thumbnail is
  // placed but not drawn yet.
  mutable bool fromFile_ = false;
  bool thumbnailPending_ = false;
  void EnsureSource() const;
  AnsiString caption_;
  bool freeze_ = false;
  AnsiString fontName_;
  int charSet_ = 1;
  std::uint8_t fontStyle_ = 0;
  TColor fontColor_ = 0;
  TImageStyle imageStyle_ = risNone;
};

// An angle a turn or a mirror reaches: as it is while it fits an int, else the same direction
// within 0..359, so that no number of turns overflows.
int TurnedAngle(std::int64_t Angle);

class TSoundRotateImage : public TRotateImage {
public:
  using TRotateImage::TRotateImage;

  AnsiString SoundFile;
  int SoundStart = 0;
  int SoundEnd = 0;
  AnsiString LinkAppliFile;
  bool IsBackground() const { return isBackground_; }
  void SetIsBackground(bool v) { isBackground_ = v; }
  TNotifyEvent OnSound;
  TNotifyEvent OnLinkAppli;

  void SaveToStream(TStream* Stream) override;
  bool LoadFromStream(TStream* Stream) override;

private:
  bool ReadSoundPart(TStream& s);
  bool isBackground_ = false;
};

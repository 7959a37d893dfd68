#pragma once
// A list of equally sized images, each with its own transparency, drawn by index.
#include "platform/classes/Object.h"
#include "platform/gfx/Colors.h"

#include <memory>

class QIcon;
class QImage;
class TBitmap;
class TCanvas;
class TGraphic;
class TIcon;

class TImageList : public TPersistent {
public:
  TImageList();                       // 16 x 16
  TImageList(int width, int height);
  ~TImageList() override;
  TImageList(const TImageList&) = delete;
  TImageList& operator=(const TImageList&) = delete;
  void Assign(const TPersistent& source) override;

  int Width() const;
  int Height() const;
  void SetWidth(int width);           // a new size empties the list
  void SetHeight(int height);
  int Count() const;
  bool Masked() const;
  void SetMasked(bool value);         // an unmasked list draws its images opaque
  TColor BkColor() const;
  void SetBkColor(TColor color);      // clNone: images drawn transparent

  // A bitmap wider than the list's images adds one image per image width (at least one); the
  // mask's white pixels, or AddMasked's colour (clDefault: the top-left pixel's), are
  // transparent (in a masked list; an unmasked one keeps every pixel, its mask colour too). Icons
  // are scaled to the image size. Each returns the first new index, or -1.
  int Add(TBitmap* image, TBitmap* mask);
  int AddMasked(TBitmap* image, TColor maskColor);
  int AddIcon(TIcon* icon);
  void Replace(int index, TBitmap* image, TBitmap* mask);
  void ReplaceMasked(int index, TBitmap* image, TColor maskColor);
  int ReplaceIcon(int index, TIcon* icon);   // index -1 adds
  // Any picture, scaled to the image size with its own transparency (soft edges too); index -1
  // adds. The index, or -1 for an empty picture or a bad index.
  int ReplaceGraphic(int index, const TGraphic* graphic);
  void Delete(int index);
  void Clear();

  void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true);
  // The image drawn over the bitmap, which is sized to the list's images first.
  bool GetBitmap(int index, TBitmap* image);
  // The image as it draws, its transparency kept (an empty image for a bad index): for the
  // widgets that show list images themselves, such as menus.
  QImage DrawnImage(int index) const;
  // The image as the list draws it, transparency kept, as an icon for the widgets that show list
  // images themselves (tree nodes); made once per image and kept until the list changes, so that
  // rebuilding a tree costs no new icons (nor the copies the style keeps of each).
  QIcon BitmapIcon(int index);

  TNotifyEvent OnChange;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  void Changed();
};

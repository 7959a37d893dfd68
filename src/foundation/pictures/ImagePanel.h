#pragma once
// A borderless panel that shows one picture file fitted into its client area, aspect kept and
// centred (the picture preview of the item filter).
#include "platform/gfx/Bitmap.h"
#include "platform/ui/ExtCtrls.h"

class TExImage;

class TImagePanel : public TCustomPanel {
public:
  explicit TImagePanel(TComponent* AOwner);
  ~TImagePanel() override;

  // Whether the file exists; a missing one keeps the previous picture.
  bool LoadFromFile(const AnsiString& FileName);
  void Draw();
  const AnsiString& FileName() const { return fileName_; }
  TRect SourceRect() const { return sourceRect_; }
  TRect DisplayRect() const { return displayRect_; }
  TExImage* Image() const { return image_; }

protected:
  void Resized() override;

private:
  TExImage* image_;
  TBitmap source_;
  AnsiString fileName_;
  TRect sourceRect_, displayRect_;
};

#pragma once
// A borderless picture window that the contents table shows over the screen.
#include "platform/ui/Forms.h"

class TImage;

class TfrmCover : public TForm {
public:
  explicit TfrmCover(TComponent* AOwner);
  TImage* Image1;
};

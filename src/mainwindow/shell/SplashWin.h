#pragma once
// The splash window: the product name, shown at once while the program starts, released as soon
// as any other window becomes active.
#include "platform/ui/Forms.h"

class TImage;
class TLabel;
class TTimer;

class TSplashWindow : public TForm {
public:
  explicit TSplashWindow(TComponent* AOwner);

  TLabel* lbOrvaBack = nullptr;
  TLabel* lbOrva = nullptr;
  TImage* Image1 = nullptr;
  TImage* imDeskTop = nullptr;
  TTimer* Timer1 = nullptr;

  void FormCreate(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormDeactivate(TObject* Sender);
  void Timer1Timer(TObject*) {}
};

extern TSplashWindow* SplashWindow;

#pragma once
// The poster owns the controls a layer lays on it and frees them when it goes. A watch placed
// among them tells the layer so, so that a layer freed after its poster leaves them alone.
#include "platform/ui/Component.h"

class TPosterWatch : public TComponent {
public:
  TPosterWatch(TComponent* owner, bool* gone) : TComponent(owner), gone_(gone) {}
  ~TPosterWatch() override
  {
    if (gone_)
      *gone_ = true;
  }
  // The layer goes first: the watch has nobody left to tell.
  void Release() { gone_ = nullptr; }

private:
  bool* gone_;
};

#pragma once
// Benchmarks run to their end without a person: while one of these stands, every pop-up menu (the
// disc menu that a drive without a chosen virtual CD offers) is dismissed and every modal window
// is closed as by its close box. Each is counted, so that a figure taken with one up can say so.
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ModalHook.h"

class TUnattended {
public:
  TUnattended()
  {
    popup_ = SetPopupMenuHook([this](TPopupMenu&, int, int) -> TMenuItem* {
      ++Popups;
      return nullptr;
    });
    modal_ = SetModalHook([this](TCustomForm&) {
      ++Modals;
      return static_cast<int>(mrCancel);
    });
  }
  ~TUnattended()
  {
    SetPopupMenuHook(popup_);
    SetModalHook(modal_);
  }
  TUnattended(const TUnattended&) = delete;
  TUnattended& operator=(const TUnattended&) = delete;

  int Popups = 0;
  int Modals = 0;

private:
  TPopupMenuHook popup_;
  TModalHook modal_;
};

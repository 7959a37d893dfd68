#pragma once
// The display-state dialog: how the monitor's present look differs from the title's stored
// display keys and from the defaults, and the changed keys written into the open title or the
// learning-result file. It lives for the whole run; its two operations also serve silent saves.
#include "platform/ui/Forms.h"

class TButton;
class TLabel;
class TMemo;
class TStringList;

class TdlgSaveCtrlState : public TForm {
public:
  explicit TdlgSaveCtrlState(TComponent* AOwner);
  ~TdlgSaveCtrlState() override;

  // One Name=Value line per key with a current value, in key order; the object is 1 when the
  // value differs from the default.
  TStringList* StateLines = nullptr;
  void CollectState();
  // Writes the changed lines into the target file; Ask: the dialog's own save, which tells when
  // the file does not exist or could not be written. False when nothing was written.
  bool SaveState(bool Ask);
  // The report of the last collected state, line by line.
  void BuildReport(TStringList& Lines);
  bool IsMarked(int Line) const;

  void FormShow(TObject* Sender);
  void btSaveExeClick(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button4Click(TObject* Sender);

  TLabel* Label1 = nullptr;
  TButton* btSaveExe = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TButton* Button3 = nullptr;
  TButton* Button4 = nullptr;
  TMemo* mmState = nullptr;
};

extern TdlgSaveCtrlState* dlgSaveCtrlState;

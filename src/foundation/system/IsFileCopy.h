#pragma once
// The question when a copied file would land on an existing one of the same name: both files'
// sizes and times, four actions, "ＯＫ" for this file or "以降すべて" for all following ones,
// and the two names for the rename action.
#include "platform/ui/Forms.h"

#include <cstdint>

class TLabel;
class TRadioGroup;
class TEdit;
class TButton;
class TMemo;

// What to do with the copy: copy only when newer, overwrite, copy under another name, do not copy.
enum : std::uint8_t { caCopyIfNewer = 0, caOverwrite = 1, caRename = 2, caSkip = 3 };

class TdlgFileCopy : public TForm {
public:
  explicit TdlgFileCopy(TComponent* AOwner);

  AnsiString ExistingFile;            // full path; after a rename choice: the new name for it
  AnsiString IncomingFile;            // full path; after a rename choice: the name for the copy
  std::int32_t IncomingFileDate = 0;  // packed DOS date and time
  std::int32_t IncomingFileSize = 0;
  std::uint8_t CopyAction = 0;
  bool IncomingIsNewer = false;

  void SetCopyAction(std::uint8_t action);
  // 1: this file only; 3: this and all following files; 2: closed any other way (action 3).
  int ShowModal() override;

  TLabel* Label1;
  TLabel* Label2;
  TRadioGroup* RadioGroup1;
  TLabel* Label3;
  TLabel* Label4;
  TEdit* edOld;
  TEdit* edNew;
  TButton* Button1;
  TButton* Button2;
  TMemo* Memo1;

private:
  void FormShow(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void RadioGroup1Click(TObject* Sender);
  bool activated_ = false;
};

// Whether a name typed for the rename action can be used as a file name in the same folder
// (Windows name rules, no folder part); shows why not when it cannot.
bool CheckTypedCopyName(const AnsiString& Name);

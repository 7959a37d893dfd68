#pragma once
// The program's own font dialog: a font name from the screen's scalable faces (those that draw
// Japanese first), a style and a colour, samples in Latin, kana and kanji, and in text mode a
// multi-line text typed in the chosen font. It edits a private copy of the caller's font and
// copies it back into the caller's font on OK, always at 24 points.
#include "platform/ui/Forms.h"

#include <memory>

class TButton;
class TColorDialog;
class TColorGrid;
class TEdit;
class TFont;
class TGroupBox;
class TLabel;
class TListBox;
class TMemo;
class TStringList;
using TStrings = TStringList;

// The screen's scalable faces without the vertical-writing ("@") ones, each with its character
// set as the item's object: the faces that draw Japanese (character set 128) in sorted order,
// then all others in sorted order. Names are cut to 32 bytes.
void FillTrueTypeFontList(TStrings* Strings);

class TMyFontDialog : public TForm {
public:
  explicit TMyFontDialog(TComponent* AOwner);
  ~TMyFontDialog() override;

  TLabel* Label1 = nullptr;
  TEdit* edFontName = nullptr;
  TListBox* lbFontName = nullptr;
  TLabel* Label2 = nullptr;
  TEdit* edStyle = nullptr;
  TListBox* lbStyle = nullptr;
  TLabel* Label6 = nullptr;
  TColorGrid* ColorGrid1 = nullptr;
  TButton* Button3 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TLabel* lbABC = nullptr;
  TLabel* lbJpn = nullptr;
  TLabel* lbChn = nullptr;
  TLabel* Label3 = nullptr;
  TMemo* mmText = nullptr;
  TColorDialog* ColorDialog1 = nullptr;

  // The font being edited (owned) and the caller's font (not owned).
  TFont* WorkFont = nullptr;
  TFont* TargetFont = nullptr;
  bool TextMode = false;

  void SetFont(TFont* Font);
  void SetTextMode(bool Value);
  void UpdateSamples();

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void lbFontNameClick(TObject* Sender);
  void lbStyleClick(TObject* Sender);
  void ColorGrid1Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button1Click(TObject* Sender);
};

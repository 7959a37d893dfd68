// TMyFontDialog: the font and caption text dialog.
#include "dialogue/poster/dlgMyFont.h"

#include "platform/classes/StringList.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontList.h"
#include "platform/ui/ColorGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"

#include <cstdint>

namespace {

// Lets the user edit WorkFont, so nothing reaches the caller's TargetFont before the OK handler
// runs. FormCreate fills the face list, SetFont loads a font and selects the rows that match it,
// and the click handlers change WorkFont and call UpdateSamples to refresh the samples and the
// text box. The list must be filled before SetFont, or no face row is found. Each face row keeps
// its character set as a number in the item's object pointer.
void* CharsetObject(TFontCharset c)
{
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(c));
}

TFontCharset CharsetOfObject(void* o)
{
  return static_cast<TFontCharset>(reinterpret_cast<std::intptr_t>(o));
}

// At most 32 bytes of the name, never ending inside a double-byte character.
AnsiString FaceName(const AnsiString& name)
{
  if (name.size() <= 32)
    return name;
  std::size_t n = 0;
  while (n < name.size()) {
    const auto b = static_cast<unsigned char>(name[n]);
    // A Shift-JIS lead byte takes its trail byte with it. With 31 single-byte characters followed
    // by a double-byte one, n is 31 and 31 + 2 passes 32, so the cut falls at 31 bytes.
    const std::size_t w = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
    if (n + w > 32)
      break;
    n += w;
  }
  return name.substr(0, n);
}

// Item numbers follow the order in which the constructor fills lbStyle, and SetFont maps styles
// back to the same numbers, so the three must change together.
TFontStyles StyleOfItem(int item)
{
  switch (item) {
    case 1: return TFontStyles() << fsItalic;
    case 2: return TFontStyles() << fsBold;
    case 3: return TFontStyles() << fsBold << fsItalic;
    default: return TFontStyles();
  }
}

}  // namespace

void FillTrueTypeFontList(TStrings* Strings)
{
  if (!Strings)
    return;
  Strings->Clear();
  TStringList scratch;
  for (const AnsiString& name : InstalledFontNames()) {
    if (name.empty() || name[0] == '@')
      continue;
    const AnsiString face = FaceName(name);
    // Compared after the cut, so two long names that are cut to the same bytes give one row, with
    // the character set of the first.
    if (scratch.IndexOf(face) >= 0)
      continue;
    // The character set is looked up by the full name, since the cut one may not name an installed
    // font.
    scratch.AddObject(face, CharsetObject(FontCharsetOf(name)));
  }
  scratch.Sort();
  // Pass 0 copies the Japanese faces and pass 1 the rest, each in sorted order: A (0), B (128), C
  // (0) comes out as B, A, C.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < scratch.Count(); ++i) {
      const bool japanese = CharsetOfObject(scratch.Objects(i)) == SHIFTJIS_CHARSET;
      if (japanese == (pass == 0))
        Strings->AddObject(scratch[i], scratch.Objects(i));
    }
}

TMyFontDialog::TMyFontDialog(TComponent* AOwner) : TForm(AOwner)
{
  SetName("MyFontDialog");
  SetCaption("フォント");
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons::None() << biSystemMenu << biMaximize);
  SetClientWidth(587);
  SetClientHeight(358);
  Font()->SetName("ＭＳ Ｐゴシック");
  Font()->SetHeight(-12);
  Font()->SetCharset(SHIFTJIS_CHARSET);
  SetPosition(poScreenCenter);

  auto label = [this](TWinControl* parent, const char* name, int left, int top,
                      const char* caption) {
    TLabel* l = NewControl<TLabel>(this, parent, name, left, top, 0, 0);
    l->SetAutoSize(true);
    l->SetCaption(caption);
    return l;
  };
  Label1 = label(this, "Label1", 8, 16, "フォント名");
  edFontName = NewControl<TEdit>(this, this, "edFontName", 8, 32, 169, 20);
  edFontName->SetReadOnly(true);
  lbFontName = NewControl<TListBox>(this, this, "lbFontName", 8, 52, 169, 173);
  lbFontName->SetItemHeight(12);
  lbFontName->OnClick = [this](TObject* s) { lbFontNameClick(s); };
  Label2 = label(this, "Label2", 192, 16, "スタイル");
  edStyle = NewControl<TEdit>(this, this, "edStyle", 192, 32, 137, 20);
  edStyle->SetReadOnly(true);
  lbStyle = NewControl<TListBox>(this, this, "lbStyle", 192, 52, 137, 61);
  for (const char* s : {"標準", "斜体", "太字", "太字 斜体"})
    lbStyle->Items()->Add(s);
  lbStyle->OnClick = [this](TObject* s) { lbStyleClick(s); };
  Label6 = label(this, "Label6", 192, 128, "色");
  ColorGrid1 = NewControl<TColorGrid>(this, this, "ColorGrid1", 192, 144, 136, 64);
  ColorGrid1->OnClick = [this](TObject* s) { ColorGrid1Click(s); };
  Button3 = NewControl<TButton>(this, this, "Button3", 192, 208, 137, 17);
  Button3->SetCaption("その他の色");
  Button3->OnClick = [this](TObject* s) { Button3Click(s); };
  Button1 = NewControl<TButton>(this, this, "Button1", 344, 8, 75, 25);
  Button1->SetCaption("OK");
  Button1->SetDefault(true);
  Button1->SetModalResult(mrOk);
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  Button2 = NewControl<TButton>(this, this, "Button2", 496, 8, 75, 25);
  Button2->SetCaption("キャンセル");
  Button2->SetCancel(true);
  Button2->SetModalResult(mrCancel);
  GroupBox1 = NewControl<TGroupBox>(this, this, "GroupBox1", 344, 48, 233, 177);
  GroupBox1->SetCaption("サンプル");
  auto sample = [&](const char* name, int top, const char* caption) {
    TLabel* l = label(GroupBox1, name, 16, top, caption);
    l->Font()->SetHeight(-32);
    return l;
  };
  lbABC = sample("lbABC", 24, "AaBb YyZz");
  lbJpn = sample("lbJpn", 72, "オルバ おるば");
  lbChn = sample("lbChn", 120, "子丑寅卯辰巳");
  Label3 = label(this, "Label3", 8, 232, "テキスト");
  mmText = NewControl<TMemo>(this, this, "mmText", 8, 248, 568, 100);
  mmText->SetAnchors(TAnchors() << akLeft << akTop << akRight << akBottom);
  mmText->SetScrollBars(ssBoth);
  mmText->Clear();
  ColorDialog1 = new TColorDialog(this);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
}

TMyFontDialog::~TMyFontDialog()
{
  // FormDestroy may have freed the font already; it leaves null behind, which delete ignores.
  delete WorkFont;
  WorkFont = nullptr;
}

void TMyFontDialog::FormCreate(TObject*)
{
  // SetFont may have run first, and the font it loaded must not be replaced.
  if (!WorkFont)
    WorkFont = new TFont;
  ColorGrid1->SetBackgroundEnabled(false);
  FillTrueTypeFontList(lbFontName->Items());
}

void TMyFontDialog::FormDestroy(TObject*)
{
  delete WorkFont;
  WorkFont = nullptr;
}

void TMyFontDialog::SetFont(TFont* Font)
{
  TargetFont = Font;
  if (!WorkFont)
    WorkFont = new TFont;
  // With a null Font the work font keeps what it had, and OK later copies nothing.
  if (Font)
    WorkFont->Assign(*Font);
  // Has to follow Assign, which brings in the caller's size.
  WorkFont->SetSize(24);
  mmText->Font()->Assign(*WorkFont);
  edFontName->SetText(WorkFont->Name());
  // The first item equal to the name, letter case included (IndexOf would ignore it).
  int found = -1;
  for (int i = 0; i < lbFontName->Items()->Count() && found < 0; ++i)
    if ((*lbFontName->Items())[i] == WorkFont->Name())
      found = i;
  lbFontName->SetItemIndex(found);
  const TFontStyles st = WorkFont->Style();
  const bool bold = st.Contains(fsBold), italic = st.Contains(fsItalic);
  const int item = bold && italic ? 3 : bold ? 2 : italic ? 1 : 0;
  lbStyle->SetItemIndex(item);
  edStyle->SetText((*lbStyle->Items())[item]);
  UpdateSamples();
}

void TMyFontDialog::SetTextMode(bool Value)
{
  TextMode = Value;
  mmText->SetVisible(Value);
  Label3->SetVisible(Value);
  if (Value) {
    SetCaption("テキスト");
  } else {
    SetCaption("フォント");
    // Cuts off the client area from the memo down: at 358 high with the memo at 248, the form
    // loses 110. A second call finds both at 248 and takes off nothing.
    SetHeight(Height() - (ClientHeight() - mmText->Top()));
  }
}

void TMyFontDialog::UpdateSamples()
{
  if (!WorkFont)
    return;
  for (TLabel* l : {lbABC, lbJpn, lbChn}) {
    // Assign overwrites the height too, so it is put back: the samples stay at the -32 set in the
    // constructor while the memo follows the work font's size.
    const int height = l->Font()->Height();
    l->Font()->Assign(*WorkFont);
    l->Font()->SetHeight(height);
  }
  mmText->Font()->Assign(*WorkFont);
}

void TMyFontDialog::lbFontNameClick(TObject*)
{
  const int i = lbFontName->ItemIndex();
  if (i < 0 || !WorkFont)
    return;
  edFontName->SetText((*lbFontName->Items())[i]);
  WorkFont->SetName(edFontName->Text());
  // The row's character set goes with its name; otherwise the font would keep that of the face
  // picked before.
  WorkFont->SetCharset(CharsetOfObject(lbFontName->Items()->Objects(i)));
  UpdateSamples();
}

void TMyFontDialog::lbStyleClick(TObject*)
{
  const int i = lbStyle->ItemIndex();
  if (i < 0 || !WorkFont)
    return;
  edStyle->SetText((*lbStyle->Items())[i]);
  WorkFont->SetStyle(StyleOfItem(i));
  UpdateSamples();
}

void TMyFontDialog::ColorGrid1Click(TObject*)
{
  if (!WorkFont || ColorGrid1->ForegroundIndex() < 0)
    return;
  WorkFont->SetColor(ColorGrid1->ForegroundColor());
  UpdateSamples();
}

void TMyFontDialog::Button3Click(TObject*)
{
  if (!WorkFont)
    return;
  ColorDialog1->SetColor(WorkFont->Color());
  // A cancelled colour dialog leaves the font and the samples as they were.
  if (ColorDialog1->Execute()) {
    WorkFont->SetColor(ColorDialog1->Color());
    UpdateSamples();
  }
}

void TMyFontDialog::Button1Click(TObject*)
{
  // TargetFont is null when SetFont was given none; the dialog still closes with mrOk.
  if (TargetFont && WorkFont) {
    TargetFont->Assign(*WorkFont);
    TargetFont->SetSize(24);
  }
  SetModalResult(mrOk);
}

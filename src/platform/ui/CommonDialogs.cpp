// The file, colour and font dialogs, built from our own controls.
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/HostPath.h"
#include "platform/gfx/FontList.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/gfx/Graphic.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/FileCtrl.h"

#include <algorithm>

namespace {

// The masks of one filter entry ("*.bmp;*.jpg").
std::vector<AnsiString> MasksOf(const AnsiString& filter, int index)
{
  // The walk goes by whole characters, since the second byte of a double-byte character can equal
  // '|'. The turn at filter.size() stores the last part, so even an empty filter gives one part.
  std::vector<AnsiString> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= filter.size(); i += i < filter.size() ? CharLengthAt(filter, i) : 1) {
    if (i == filter.size() || filter[i] == '|') {
      parts.push_back(filter.substr(start, i - start));
      start = i + 1;
    }
  }
  std::vector<AnsiString> masks;
  // Names and masks alternate and index counts from 1: in "Bitmaps|*.bmp|All|*.*" index 2 gives (2
  // - 1) * 2 + 1 = 3, the part "*.*". An index below 1 counts as 1, and one past the end falls
  // back to "*.*".
  const std::size_t at = static_cast<std::size_t>(std::max(0, index - 1)) * 2 + 1;
  const AnsiString spec = at < parts.size() ? parts[at] : AnsiString("*.*");
  start = 0;
  for (std::size_t i = 0; i <= spec.size(); ++i) {
    if (i == spec.size() || spec[i] == ';') {
      const AnsiString m = Trim(spec.substr(start, i - start));
      if (!m.empty())
        masks.push_back(m);
      start = i + 1;
    }
  }
  // The result is never empty: a spec of nothing but blanks and semicolons matches all names.
  if (masks.empty())
    masks.push_back("*.*");
  return masks;
}

std::vector<AnsiString> FilterNames(const AnsiString& filter)
{
  // Must split exactly as MasksOf does, because the position of a name in this list is what picks
  // its masks there. "A|*.a|B|*.b" gives "A" and "B".
  std::vector<AnsiString> names;
  std::size_t start = 0;
  bool name = true;
  for (std::size_t i = 0; i <= filter.size(); i += i < filter.size() ? CharLengthAt(filter, i) : 1) {
    if (i == filter.size() || filter[i] == '|') {
      if (name)
        names.push_back(filter.substr(start, i - start));
      name = !name;
      start = i + 1;
    }
  }
  return names;
}

void FillFiles(TListBox* list, const AnsiString& dir, const std::vector<AnsiString>& masks)
{
  TStringList files;
  TSearchRec f;
  // The search asks for everything and the masks are tried on each name, so that several masks
  // need only one pass over the folder.
  if (FindFirst(IncludeTrailingBackslash(dir) + "*.*", faAnyFile & ~faDirectory, f) == 0) {
    do {
      // The continue goes to the FindNext in the loop's condition, so a skipped folder still moves
      // the search on.
      if (f.Attr & faDirectory)
        continue;
      for (const AnsiString& m : masks)
        if (MatchesMask(f.Name, m)) {
          files.Add(f.Name);
          // A file that fits two masks is listed once.
          break;
        }
    } while (FindNext(f) == 0);
    FindClose(f);
  }
  list->Items()->Assign(files);
}

TButton* PutButton(TForm* f, const AnsiString& name, const AnsiString& caption, int l, int t, TModalResult r)
{
  // With mrNone as r the button does not close the form by itself; its OnClick decides what
  // happens.
  auto* b = NewControl<TButton>(f, f, name, l, t, 75, 23);
  b->SetCaption(caption);
  b->SetModalResult(r);
  return b;
}

}  // namespace

// ---- TOpenDialog ----

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner), files_(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

AnsiString TOpenDialog::DefaultTitle() const { return "ファイルを開く"; }
AnsiString TSaveDialog::DefaultTitle() const { return "名前を付けて保存"; }

bool TOpenDialog::Execute()
{
  // The caller's current folder stays as it was, whatever the window browses.
  const AnsiString callerDir = GetCurrentDir();
  TOwnedPtr<TFileDialogForm> f(NewForm<TFileDialogForm>(nullptr));
  TFileDialogForm* form = f.get();
  form->SetBorderStyle(bsDialog);
  GetMessageFont(form->Font());
  form->SetCaption(title_.empty() ? DefaultTitle() : title_);
  // The dialog's own controls end within the first 440 pixels; what AddExtras puts in starts there
  // and has ExtraWidth to fill.
  form->SetClientWidth(440 + ExtraWidth());
  form->SetClientHeight(300);
  form->SetPosition(poScreenCenter);
  AddExtras(form, 440);
  auto* drive = NewControl<TDriveComboBox>(form, form, "DriveComboBox", 8, 8, 200, 21);
  auto* dirs = NewControl<TDirectoryListBox>(form, form, "DirectoryListBox", 8, 36, 200, 190);
  auto* files = NewControl<TListBox>(form, form, "FileListBox", 216, 8, 216, 218);
  files->SetMultiSelect(options_.Contains(ofAllowMultiSelect));
  auto* name = NewControl<TEdit>(form, form, "FileName", 8, 236, 344, 21);
  auto* filter = NewControl<TComboBox>(form, form, "FilterComboBox", 8, 266, 344, 21);
  filter->SetStyle(csDropDownList);
  // The window grows for the thumbnail view: the files take the room, the rest keeps its edges.
  const TAnchors below = TAnchors() << akLeft << akRight << akBottom;
  dirs->SetAnchors(TAnchors() << akLeft << akTop << akBottom);
  files->SetAnchors(TAnchors(below) << akTop);
  name->SetAnchors(below);
  filter->SetAnchors(below);
  for (const AnsiString& n : FilterNames(filter_))
    filter->Items()->Add(n);
  // filterIndex_ counts from 1 and the combo box from 0. With three entries, 9 selects the last
  // and 0 the first. The inner max keeps the upper bound from falling below the lower one when the
  // list is empty.
  filter->SetItemIndex(std::clamp(filterIndex_ - 1, 0, std::max(0, filter->Items()->Count() - 1)));
  // mrNone, because Accept may refuse the name and the window must then stay open.
  PutButton(form, "OK", Saving() ? "保存(&S)" : "開く(&O)", 358, 236, mrNone)->SetDefault(true);
  PutButton(form, "Cancel", "キャンセル", 358, 266, mrCancel)->SetCancel(true);
  for (const char* button : {"OK", "Cancel"})
    form->FindChildControl(button)->SetAnchors(TAnchors() << akRight << akBottom);
  drive->SetDirList(dirs);

  // Reads the folder and the filter at the time of the call, so one lambda serves the first
  // filling and both change handlers.
  auto refill = [this, form, dirs, files, filter] {
    FillFiles(files, dirs->Directory(), MasksOf(filter_, filter->ItemIndex() + 1));
    form->FilesChanged();
  };
  // The starting folder is the first of these that is set: the initial folder, the folder of the
  // preset file name, the caller's current folder.
  AnsiString start = initialDir_;
  if (start.empty() && !fileName_.empty())
    start = ExtractFilePath(fileName_);
  if (start.empty())
    start = callerDir;
  // OnChange is not attached yet, so the list is filled by hand after this and the caller's
  // OnFolderChange does not run before the window is there.
  dirs->SetDirectory(start);
  refill();
  name->SetText(ExtractFileName(fileName_));
  // The keyboard starts in the name box, its text selected, so that typing replaces it.
  name->SelectAll();
  form->SetActiveControl(name);
  dirs->OnChange = [this, form, refill](TObject*) {
    refill();
    if (OnFolderChange)
      OnFolderChange(form);
  };
  filter->OnChange = [refill](TObject*) { refill(); };
  // The preview is loaded again only for another file: a choice of many rows reports each row.
  AnsiString previewed;
  // previewed is held by reference; the handler works during ShowModal, while this call and its
  // locals are still there.
  files->OnClick = [this, form, dirs, files, name, &previewed](TObject*) {
    AnsiString text, first;
    for (int i = 0; i < files->Items()->Count(); ++i)
      if (files->Selected(i)) {
        // The names are joined for the eye: rows "a.bmp" and "b.bmp" show as "a.bmp b.bmp". Accept
        // takes several files from the selected rows, not from this text.
        text += text.empty() ? files->Items()->Strings(i) : " " + files->Items()->Strings(i);
        if (first.empty())
          first = IncludeTrailingBackslash(dirs->Directory()) + files->Items()->Strings(i);
      }
    name->SetText(text);
    // With no row selected first is empty, and FileSelected gets an empty name to clear what it
    // showed.
    if (first != previewed) {
      previewed = first;
      FileSelected(form, first);
    }
  };
  form->FindChildControl("OK")->OnClick = [this, form](TObject*) {
    if (Accept(form))
      form->SetModalResult(mrOk);
  };
  // Accept reads the name box, so this counts on OnClick having put the row's name there first.
  files->OnDblClick = [this, form](TObject*) {
    if (Accept(form))
      form->SetModalResult(mrOk);
  };
  form->AddThumbnails(files, dirs);
  // The first folder shown is a change of folder too, as the window opens.
  form->OnShow = [this, form](TObject*) {
    if (OnFolderChange)
      OnFolderChange(form);
  };
  if (OnShow)
    OnShow(this);
  const int result = form->ShowModal();
  // Read while the combo box still exists, and kept after a cancel too.
  filterIndex_ = filter->ItemIndex() + 1;
  if (OnClose)
    OnClose(this);
  // The form goes first, so that putting back the caller's folder is the last word on it.
  f.reset();
  SetCurrentDir(callerDir);
  return result == mrOk;
}

bool TOpenDialog::Accept(TFileDialogForm* form)
{
  // Finds the controls by the names Execute gave them. The casts are unchecked, so a name or type
  // changed there must change here too.
  auto* dirs = static_cast<TDirectoryListBox*>(form->FindChildControl("DirectoryListBox"));
  auto* files = static_cast<TListBox*>(form->FindChildControl("FileListBox"));
  const AnsiString typed = Trim(form->FindChildControl("FileName")->Text());
  if (typed.empty())
    return false;
  const AnsiString dir = IncludeTrailingBackslash(dirs->Directory());
  // Emptied at each try, so that a refused attempt leaves no names from an earlier one.
  files_->Clear();
  // Two or more selected rows are the answer, in list order, and the first becomes fileName_. A
  // single row goes on through the name box, whose text may have been edited since the click.
  if (options_.Contains(ofAllowMultiSelect) && files->SelCount() > 1) {
    for (int i = 0; i < files->Items()->Count(); ++i)
      if (files->Selected(i))
        files_->Add(dir + files->Items()->Strings(i));
    fileName_ = files_->Strings(0);
    return true;
  }
  // A typed folder is opened instead of chosen.
  AnsiString full = (typed.size() > 1 && typed[1] == ':') ? typed : dir + typed;
  if (DirectoryExists(full)) {
    dirs->SetDirectory(full);
    form->FindChildControl("FileName")->SetText("");
    return false;
  }
  // "..\" and "." in the typed name are resolved, so that the name says the folder it lands in.
  full = ExpandFileName(full);
  // The default extension is taken with or without its dot.
  const AnsiString ext = !defaultExt_.empty() && defaultExt_[0] == '.' ? defaultExt_.substr(1) : defaultExt_;
  // Added before the checks below, so that they test the final name. With "txt" or ".txt" as
  // default, "a" becomes "a.txt" while "a.bmp" stays.
  if (!ext.empty() && ExtractFileExt(full).empty())
    full += "." + ext;
  if (options_.Contains(ofFileMustExist) && !FileExists(full)) {
    MessageDlg(ExtractFileName(full) + "\r\nファイルが見つかりません。\r\nファイル名を確認してください。", mtWarning, mbOKOnly());
    return false;
  }
  // Any answer but Yes returns to the open window, with the name still in its box.
  if (Saving() && options_.Contains(ofOverwritePrompt) && FileExists(full)) {
    if (MessageDlg(full + " は既に存在します。\r\n上書きしますか?", mtWarning, mbYesNo()) != mrYes)
      return false;
  }
  fileName_ = full;
  // A single choice fills both members, so the list and fileName_ agree.
  files_->Add(full);
  return true;
}

// ---- TOpenPictureDialog ----

void TOpenPictureDialog::AddExtras(TFileDialogForm* form, int left)
{
  auto* box = NewControl<TPanel>(form, form, "PreviewBox", left, 8, 200, 218);
  box->SetBevelOuter(bvLowered);
  box->SetCaption("");
  box->SetAnchors(TAnchors() << akRight << akTop << akBottom);
  // Lies on the panel but is owned by the form, because FileSelected searches the form's
  // components for it. The 2 pixel inset leaves the bevel visible: 200 - 4 = 196 and 218 - 4 =
  // 214.
  auto* image = NewControl<TImage>(form, box, "Preview", 2, 2, 196, 214);
  image->SetStretch(true);
  image->SetProportional(true);
  image->SetCenter(true);
  image->SetAnchors(TAnchors() << akLeft << akTop << akRight << akBottom);
  auto* size = NewControl<TLabel>(form, form, "PreviewSize", left, 236, 200, 17);
  size->SetCaption("");
  size->SetAnchors(TAnchors() << akRight << akBottom);
}

void TOpenPictureDialog::FileSelected(TFileDialogForm* form, const AnsiString& file)
{
  auto* image = static_cast<TImage*>(form->FindComponent("Preview"));
  auto* size = static_cast<TLabel*>(form->FindComponent("PreviewSize"));
  if (!image || !size)
    return;
  // Stays empty for an empty name or a missing file, which clears the preview and its size text.
  TPicture picture;
  try {
    if (!file.empty() && FileExists(file))
      picture.LoadFromFile(file);
  } catch (const std::exception&) {
    // A file that cannot be read as a picture is shown as no picture, and browsing goes on without
    // a message.
    picture.SetGraphic(nullptr);
  }
  image->SetPicture(&picture);
  size->SetCaption(picture.Graphic() ? IntToStr(picture.Graphic()->Width()) + " x " +
                                           IntToStr(picture.Graphic()->Height())
                                     : AnsiString());
}

// ---- TColorDialog ----

bool TColorDialog::Execute()
{
  static const TColor kBasic[48] = {
    0x8080FF, 0x80FFFF, 0x80FF80, 0x80FF00, 0xFFFF80, 0xFF8000, 0xC080FF, 0xFF80FF,
    0x0000FF, 0x00FFFF, 0x00FF80, 0x40FF00, 0xFFFF00, 0xC08000, 0xC08080, 0xFF00FF,
    0x404080, 0x4080FF, 0x00FF00, 0x808000, 0x804000, 0xFF8080, 0x400080, 0x8000FF,
    0x000080, 0x0080FF, 0x008000, 0x408000, 0xFF0000, 0xA00000, 0x800080, 0xFF0080,
    0x000040, 0x004080, 0x004000, 0x404000, 0x800000, 0x400000, 0x400040, 0x800040,
    0x000000, 0x008080, 0x408080, 0x808080, 0x808040, 0xC0C0C0, 0x400040, 0xFFFFFF,
  };
  TOwnedPtr<TColorDialogForm> f(NewForm<TColorDialogForm>(nullptr));
  TColorDialogForm* form = f.get();
  form->SetBorderStyle(bsDialog);
  form->SetCaption("色の設定");
  // Eight columns of 26 pixels, a 24 pixel button and a 2 pixel gap, between margins of 8: 224 in
  // all.
  form->SetClientWidth(8 + 8 * 26 + 8);
  form->SetClientHeight(8 + 6 * 22 + 8 + 23 + 8);
  form->SetPosition(poScreenCenter);
  // OK without a click gives back the old colour, even one that is not among the 48.
  form->Chosen = color_;
  for (int i = 0; i < 48; ++i) {
    // Button 10 stands in column 2 of row 1, at 8 + 2 * 26 = 60 and 8 + 22 = 30.
    auto* b = NewControl<TSpeedButton>(form, form, "Color" + IntToStr(i), 8 + (i % 8) * 26,
                                       8 + (i / 8) * 22, 24, 20);
    // One shared group other than 0 lets only one button stay down at a time.
    b->SetGroupIndex(1);
    b->SetColor(kBasic[i]);
    b->SetTransparent(false);
    b->SetDown(kBasic[i] == color_);
    // Copied for each button, since i has moved on by the time a handler runs.
    const TColor c = kBasic[i];
    b->OnClick = [form, c](TObject*) { form->Chosen = c; };
    b->OnDblClick = [form, c](TObject*) {
      form->Chosen = c;
      form->SetModalResult(mrOk);
    };
  }
  // The same sum as in the client height above; the two must change together.
  const int top = 8 + 6 * 22 + 8;
  PutButton(form, "OK", "OK", 8, top, mrOk)->SetDefault(true);
  PutButton(form, "Cancel", "キャンセル", 8 + 75 + 8, top, mrCancel)->SetCancel(true);
  if (form->ShowModal() != mrOk)
    return false;
  color_ = form->Chosen;
  return true;
}

// ---- TFontDialog ----

TFontDialog::TFontDialog(TComponent* AOwner) : TComponent(AOwner), font_(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

// Copies into the dialog's own font, so f must not be null.
void TFontDialog::SetFont(const TFont* f) { font_->Assign(*f); }

bool TFontDialog::Execute()
{
  TOwnedPtr<TFontDialogForm> f(NewForm<TFontDialogForm>(nullptr));
  TFontDialogForm* form = f.get();
  form->SetBorderStyle(bsDialog);
  GetMessageFont(form->Font());
  form->SetCaption("フォント");
  form->SetClientWidth(360);
  form->SetClientHeight(260);
  form->SetPosition(poScreenCenter);
  auto* names = NewControl<TListBox>(form, form, "FontName", 8, 8, 200, 212);
  for (const AnsiString& n : InstalledFontNames())
    names->Items()->Add(n);
  // A font that is not installed is put on top, so that it can be selected and OK without a change
  // keeps its name.
  if (names->Items()->IndexOf(font_->Name()) < 0)
    names->Items()->Insert(0, font_->Name());
  names->SetItemIndex(names->Items()->IndexOf(font_->Name()));
  auto* size = NewControl<TEdit>(form, form, "FontSize", 216, 8, 60, 21);
  size->SetText(IntToStr(font_->Size()));
  const char* styleNames[4] = {"Bold", "Italic", "Underline", "StrikeOut"};
  const char* styleCaptions[4] = {"太字", "斜体", "下線", "取り消し線"};
  TCheckBox* styles[4];
  for (int i = 0; i < 4; ++i) {
    styles[i] = NewControl<TCheckBox>(form, form, styleNames[i], 216, 40 + i * 22, 136, 17);
    styles[i]->SetCaption(styleCaptions[i]);
    // The index is cast to TFontStyle, so both caption arrays must keep the order of that
    // enumeration.
    styles[i]->SetChecked(font_->Style().Contains(static_cast<TFontStyle>(i)));
  }
  const int top = 228;
  PutButton(form, "OK", "OK", 8, top, mrOk)->SetDefault(true);
  PutButton(form, "Cancel", "キャンセル", 91, top, mrCancel)->SetCancel(true);
  // Moves the controls' values into font_, for Apply and OK alike.
  auto take = [this, names, size, styles] {
    if (names->ItemIndex() >= 0)
      font_->SetName(names->Items()->Strings(names->ItemIndex()));
    // Text that is no number gives 0 and leaves the size alone. With limits 8 and 72, "5" becomes
    // 8 and "100" becomes 72; a limit of 0 is no limit.
    int points = StrToIntDef(Trim(size->Text()), 0);
    if (points > 0 && minFontSize_ > 0 && points < minFontSize_)
      points = minFontSize_;
    if (points > 0 && maxFontSize_ > 0 && points > maxFontSize_)
      points = maxFontSize_;
    if (points > 0)
      font_->SetSize(points);
    // Built from nothing, so that an unticked box removes its style.
    TFontStyles st;
    for (int i = 0; i < 4; ++i)
      if (styles[i]->Checked())
        st << static_cast<TFontStyle>(i);
    font_->SetStyle(st);
  };
  // The button exists only when somebody listens. Its place follows the other two: 8 + 75 + 8 + 75
  // + 8 = 174.
  if (OnApply) {
    TButton* apply = PutButton(form, "Apply", "適用(&A)", 174, top, mrNone);
    apply->OnClick = [this, take, form](TObject*) {
      take();
      OnApply(form);
    };
  }
  // A cancel undoes nothing: font_ stays as the last Apply left it.
  if (form->ShowModal() != mrOk)
    return false;
  take();
  return true;
}

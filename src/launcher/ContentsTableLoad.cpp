// TfrmContentsTable: reading contents.dat into rows, tool buttons and decorations.
#include "launcher/ContentsTable.h"

#include "foundation/data/DataFile.h"
#include "foundation/messages/myMessages.h"
#include "foundation/pictures/ImageWithBackG.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "launcher/ContentsPaths.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PenBrush.h"
#include "platform/gfx/Picture.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/ReadLimits.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/ToolBar.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/program/PlayFDemo.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/CompressedLines.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

const char* const kBar = "｜";
// Sections run title01 to title99, then titleA0 and on; the 360th name is the one where the letter
// has passed "Z". The same number is the end of the progress window's scale, though the list
// mostly stops well before it, at the first section without a srcfile.
constexpr int kMaxTitleSections = 360;
// The largest font size a font can be chosen in, in points.
constexpr int kMaxFontPoints = 1638;

// A number of contents.dat within Low..High; a number outside, like a non-number, gives Default.
int NumberWithin(const AnsiString& Text, int Low, int High, int Default)
{
  // A number out of range is not moved to the nearest bound: with 1..1638 and default 24, both "0"
  // and "2000" give 24. Default itself is not checked against the range, so callers have to pass
  // one that fits.
  const int value = StrToIntDef(Text, Default);
  return value >= Low && value <= High ? value : Default;
}

// The VolFileTitle of a title file: at most 256 characters after the first "="; empty when the
// file or the line is missing.
AnsiString VolFileTitleOfFile(const AnsiString& File, TFolderFiles& Files)
{
  // Missing or unreadable: no line, and no word about it.
  TStringList lines;
  if (File.empty() || !LoadCompressedLines(File, lines, &Files))
    return AnsiString();
  for (int i = 0; i < lines.Count(); ++i) {
    const AnsiString& line = lines[i];
    // Pos counts from 1 and gives 0 when there is no "=". Only the key is trimmed here; the parts
    // of the value are trimmed later in SplitTitleText. The first matching line wins, even with an
    // empty value.
    const int eq = Pos("=", line);
    if (eq > 0 && SameText(Trim(Copy(line, 1, eq - 1)), "VolFileTitle"))
      return Copy(line, eq + 1, 256);
  }
  return AnsiString();
}

bool IsYes(const AnsiString& Value)
{
  // Only this exact lower-case text counts. "Yes", "1" or an empty value read as no, also for a
  // key whose default is "yes".
  return Value == "yes";
}

// Parts of the text split at the full-width bar, double-byte characters stepped over whole.
std::vector<AnsiString> SplitAtBar(const AnsiString& T)
{
  // The result holds at least one part: an empty text gives one empty part, and a bar at the end
  // gives an empty last part. SplitTitleText relies on this when it takes the first and last part.
  std::vector<AnsiString> parts;
  const AnsiString bar = kBar;
  AnsiString part;
  for (std::size_t i = 0; i < T.size();) {
    const unsigned char ch = static_cast<unsigned char>(T[i]);
    // These ranges are the lead bytes of Shift-JIS. The bar is looked for only where a character
    // starts, so a second byte followed by the next character cannot be mistaken for it.
    const bool lead = (ch >= 0x81 && ch <= 0x9F) || (ch >= 0xE0 && ch <= 0xFC);
    if (lead && T.compare(i, bar.size(), bar) == 0) {
      parts.push_back(part);
      part.clear();
      i += bar.size();
      continue;
    }
    // A lead byte at the very end of the text has no partner and is kept as a single byte.
    const std::size_t n = lead && i + 1 < T.size() ? 2 : 1;
    part += T.substr(i, n);
    i += n;
  }
  parts.push_back(part);
  return parts;
}

}  // namespace

// The name keeps two places after "title" by putting a letter in the tens place from 100 on: 7
// gives title07, 99 title99, 100 titleA0, 123 titleC3 (tens 12, "A" plus 2) and 359 titleZ9.
AnsiString TitleSectionName(int N)
{
  if (N < 100)
    return Format("title%.2d", {N});
  const int tens = N / 10;
  const char letter = static_cast<char>('A' + (tens - 10));  // 36 gives "["
  return AnsiString("title") + letter + IntToStr(N % 10);
}

// The text is read as code, categories, caption. With an empty Chapter, "A1｜Grammar｜Tense｜Lesson
// 1" gives code "A1", categories "Grammar" and "Tense" and caption "Lesson 1". A Chapter that is
// not empty wins over the last part. The code and categories are filled only when their switch is
// on, and are empty otherwise.
void SplitTitleText(const AnsiString& T, const AnsiString& Chapter, bool UseCode, bool UseFilter,
                    AnsiString& Caption, AnsiString& Code, TStringList& Categories)
{
  Code.clear();
  Categories.Clear();
  Caption = Chapter;
  const std::vector<AnsiString> parts = SplitAtBar(T);
  // One part means there was no bar: the caption stays Chapter, and there is neither code nor
  // category.
  if (parts.size() < 2)
    return;
  if (UseCode)
    Code = Trim(parts.front());
  // The first and last parts are left out, so a text of two parts has a code and a caption but no
  // category.
  if (UseFilter)
    for (std::size_t i = 1; i + 1 < parts.size(); ++i)
      Categories.Add(Trim(parts[i]));
  if (Chapter.empty())
    Caption = Trim(parts.back());
}

TToolButton* TfrmContentsTable::AddWindowButton(const AnsiString& Name, const AnsiString& Caption,
                                                TToolButtonStyle Style)
{
  auto* b = new TToolButton(this);
  b->SetName(Name);
  b->SetStyle(Style);
  b->SetCaption(Caption);
  b->SetParent(tbWindow);
  b->SetCursor(crHandPoint);
  if (Style == tbsSeparator)
    b->SetWidth(4);
  return b;
}

void TfrmContentsTable::LoadContents(const AnsiString& Folder)
{
  // TitlesFolder has to be set before this call, because each row may read its title file from
  // there. The tool buttons and filterButtons_ are only added to, not cleared first, so the code
  // fits one call per form.
  ContentsFolder = Folder;
  SummaryOn = true;
  const AnsiString file = IncludeTrailingBackslash(Folder) + "contents.dat";
  // Without contents.dat the window still gets its decorations, drawn from whatever the members
  // hold at this point. No row or tool button is added.
  if (!FileExists(file)) {
    MyMessageDlg(file + " が見つかりません", mtInformation, TMsgDlgButtons() << mbOK);
    DrawDecorations();
    return;
  }
  TDataFile data(file);
  data.NoSave = true;

  // An empty value skips the whole block, so the idle time and the demo learner keep what they
  // held before.
  StoreDemoPass = data.ReadString("demo", "pass", "");
  if (!StoreDemoPass.empty()) {
    // The default stands twice on purpose: the text "90" serves a missing key, the number 90 a
    // value that is no number.
    DemoIdleSeconds = StrToIntDef(data.ReadString("demo", "cancelinterval", "90"), 90);
    StoreDemoLearner = data.ReadString("demo", "demoname", "オルバ");
    // The demo learner becomes a folder below the learners' folder: a name that is no single
    // plain folder name would put it elsewhere, so the usual demo learner stands in.
    if (!IsLearnerFolderName(StoreDemoLearner))
      StoreDemoLearner = "オルバ";
  }
  MainTitle = data.ReadString("main", "title", "");
  TopCaption = data.ReadString("main", "topcaption", "Orva Player - Contents Table");
  GuideCaption = data.ReadString("main", "guidecap", "ユーザーズガイド");
  PosterCaption = data.ReadString("main", "postercap", "Poster Field");
  DatabaseCaption = data.ReadString("main", "databasecap", "Database Search");
  FolderToFilter = IsYes(data.ReadString("main", "foldertofilter", "no"));
  UseTitleFilter = IsYes(data.ReadString("main", "usetitlefilter", "yes"));
  UseTitleCode = IsYes(data.ReadString("main", "usetitlecode", "yes"));
  Bars->SetLineColor(StrToIntDef(data.ReadString("main", "backlinecolor", "2254455"), 2254455));
  MainImage = data.ReadString("main", "image", "");
  ImageTransparent = IsYes(data.ReadString("main", "imagetransparent", "no"));
  const char* headerKeys[4] = {"imageA", "imageB", "imageC", "imageD"};
  for (int k = 0; k < 4; ++k)
    HeaderImages[static_cast<std::size_t>(k)] = data.ReadString("main", headerKeys[k], "");
  SummaryOn = IsYes(data.ReadString("main", "drillsummingup", "yes"));
  Bars->SetCaptionSize(
      NumberWithin(data.ReadString("main", "titlecaptionsize", "24"), 1, kMaxFontPoints, 24));
  const int defaultWidth =
      NumberWithin(data.ReadString("main", "imagewidth0", "0"), 0, kMaxCoordinate, 0);
  const char* captionKeys[4] = {"execaptionA", "execaptionB", "execaptionC", "execaptionD"};
  for (const char* key : captionKeys)
    Bars->AddExerciseCaption(data.ReadString("main", key, ""));

  for (int k = 1; k <= 5; ++k)
    Bars->AddColumnMode(data.ReadString("usingmode", IntToStr(k), ""));
  // The size depends on how many columns the five modes above produced, so it is chosen after
  // them. DrawDecorations and DrawSummary later take their spacing and header height from this
  // layout.
  Bars->SetLayoutSize(Bars->ColumnCount() < 5 ? 0 : 1);
  // The entries have to be numbered without a gap: with keys 1, 2 and 4 present, the empty 3 ends
  // the list and 4 is not read.
  for (int k = 1; k <= 9; ++k) {
    const AnsiString entry = data.ReadString("playing", IntToStr(k), "");
    if (entry.empty())
      break;
    Bars->AddPlayingEntry(entry);
  }
  largestPictureWidth_ = 0;

  // The rows come one by one; the scrolled range is set once they are all there.
  std::optional<TAutoRangeHold> hold(std::in_place, Bars->Box());
  TProgressForm* progress = nullptr;
  // The pointer is declared outside the try block so that the catch can close the window too. It
  // may still be null afterwards, hence the test before StepProgress.
  ShowProgressWindow(progress, "読み込み中", kMaxTitleSections, false, this);
  // Every row reads its title from the titles' folder: the folder is resolved once for all.
  TFolderFiles titleFiles;
  try {
    for (int n = 1; n <= kMaxTitleSections; ++n) {
      const AnsiString section = TitleSectionName(n);
      // The section's lines read once; its keys looked up among them as the file would be.
      TStringList lines;
      data.ReadSection(section, lines);
      // A missing key gives the default, but a key that is present with nothing after the "="
      // gives an empty text. The lambda refers to this section's lines and must not outlive the
      // iteration.
      auto value = [&lines](const AnsiString& key, const AnsiString& def) {
        const int i = lines.IndexOfName(key);
        return i < 0 ? def : lines.ValueFromIndex(i);
      };
      const AnsiString chapter = value("chapter", "");
      const AnsiString jump = value("jump", "");
      const AnsiString src = value("srcfile", "");
      // The first section without a srcfile ends the list: if title04 has none, title05 and later
      // are not read.
      if (src.empty())
        break;
      if (progress)
        StepProgress(progress, chapter);
      AnsiString t = chapter;
      // The title file is opened only when its code or categories are wanted. The text found there
      // then replaces the chapter in t, and a path that TitleFilePath refuses leaves t empty; the
      // chapter itself still goes to SplitTitleText as the caption.
      if (UseTitleCode || UseTitleFilter) {
        AnsiString path;
        t = TitleFilePath(TitlesFolder, src, path) ? VolFileTitleOfFile(path, titleFiles)
                                                   : AnsiString();
      }
      AnsiString caption, code;
      TStringList categories;
      SplitTitleText(t, chapter, UseTitleCode, UseTitleFilter, caption, code, categories);
      // A section with neither a chapter nor a title text ends the list as well, and no row is
      // made for it.
      if (chapter.empty() && t.empty())
        break;
      // The folder names in the srcfile path join the categories from the title text. This does
      // not depend on UseTitleFilter.
      if (FolderToFilter)
        for (const AnsiString& name : SplitPathNames(ExtractFilePath(src)))
          categories.Add(Trim(name));
      const int index = Bars->AddRow();
      TContentBar* row = Bars->Rows(index);
      row->TitleCode = code;
      // The comma text keeps the separate names in one string, quoting where needed. The
      // collecting of categories below and ApplyFilter take it apart again with SetCommaText, so
      // all of them must keep the same form.
      row->Categories = categories.CommaText();
      row->SetTitle(src);
      // Each of the four exercise columns plays the srcfile itself unless its own exefile key
      // names another file.
      for (int k = 1; k <= 4; ++k)
        row->SetExeFile(k, value("exefile" + IntToStr(k), src));
      const AnsiString picture = value("imagefile0", "");
      AnsiString picturePath;
      // A picture name that TitleFilePath refuses is dropped without a message, and the row is
      // still added.
      if (!picture.empty() && TitleFilePath(ContentsFolder, picture, picturePath))
        row->Picture = picturePath;
      // A row without its own width reads an empty text, which is no number, and so takes the
      // width from the main section. With 120 there, a missing or misspelt value gives 120, while
      // "0" stays 0.
      row->SetPictureWidth(NumberWithin(value("imagewidth0", ""), 0, kMaxCoordinate, defaultWidth));
      largestPictureWidth_ = std::max(largestPictureWidth_, row->PictureWidth);
      row->JumpCaption = jump;
      row->SetNumber(value("number", IntToStr(n)));
      row->SetTag(n);
      row->SetCaption(caption);
      row->OnButtonClick = [this](TMySpeedButton* b) { ChooseButton(b); };
      row->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        RowMouseMove(s, sh, x, y);
      };
      row->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        PreviewTitle(s, b, sh, x, y);
      };
      // The index is captured by value because the click comes long after the loop. SelectRow has
      // to run before the pop-up opens: ChooseMode later takes the title from the selected row.
      row->AdvancedButton->OnClick = [this, index](TObject*) {
        SelectRow(index);
        ShowModePopup(true);
      };
    }
  } catch (...) {
    // The window is closed before the exception goes on; otherwise it would stay open with nobody
    // left to close it.
    CloseProgressWindow(progress);
    throw;
  }
  CloseProgressWindow(progress);
  // All rows share the widest picture column, which is known only after the loop: widths of 0, 120
  // and 80 give 120.
  Bars->SetImageWidth(largestPictureWidth_);
  Bars->SetTitlesFolderOfRows(TitlesFolder);
  // The hold ends here and not at the end of the method, so the range is up to date before the
  // rest is built. If the loop throws, the destructor of the optional ends it.
  hold.reset();

  // The guidebooks: a caption, a comma and a file under the contents folder.
  {
    TStringList values;
    data.ReadSectionValues("guide", values);
    // The base is a full path ending in a backslash. OpenGuide builds the same text and compares
    // the start of the guide's path with it, so both places have to change together.
    const AnsiString base = IncludeTrailingBackslash(ExpandFileName(ContentsFolder));
    Guides.Clear();
    for (int i = 0; i < values.Count(); ++i) {
      const AnsiString& value = values[i];
      const int comma = Pos(",", value);
      // A line without a comma is kept whole, as a caption without a file. OpenGuide finds an
      // empty path in it and reports the file as missing.
      if (comma == 0) {
        Guides.Add(value);
        continue;
      }
      const AnsiString caption = Trim(Copy(value, 1, comma - 1));
      // Only the first comma divides the entry, so a file name may contain commas itself. The
      // count passed to Copy is more than is left, and Copy stops at the end of the text.
      const AnsiString name = Trim(Copy(value, comma + 1, Length(value)));
      // A guidebook outside the contents folder is no book of the disc: it opens as missing.
      AnsiString path;
      if (!TitleFilePath(base, name, path))
        path = name;
      Guides.Add(caption + "," + path);
    }
  }
  TStringList categories;
  for (int i = 0; i < Bars->RowCount(); ++i) {
    TStringList one;
    one.SetCommaText(Bars->Rows(i)->Categories);
    for (int j = 0; j < one.Count(); ++j)
      if (!one[j].empty())
        categories.Add(one[j]);
  }
  categories.Sort();
  // Sorting has put equal names side by side. Going backwards keeps the positions still to be
  // visited valid after a deletion: for A, A, B the second A goes and A, B remain.
  for (int j = categories.Count() - 1; j > 0; --j)
    if (categories[j] == categories[j - 1])
      categories.Delete(j);

  // The tool bar, left to right: guidebook, poster, database, "Player", the categories with
  // "すべて" first, the jump buttons in row order.
  if (Guides.Count() > 0) {
    tbGuide = AddWindowButton("tbGuide", GuideCaption, tbsButton);
    tbGuide->SetHint(GuideCaption);
    tbGuide->SetImageIndex(6);
    tbGuide->OnClick = [this](TObject* s) { OpenGuide(s); };
    AddWindowButton("", "", tbsSeparator);
  }
  if (IsYes(data.ReadString("system", "poster", "no"))) {
    tbPoster = AddWindowButton("tbPoster", PosterCaption, tbsButton);
    tbPoster->SetHint(PosterCaption);
    tbPoster->SetImageIndex(7);
    tbPoster->OnClick = [this](TObject* s) { tbPosterClick(s); };
    AddWindowButton("", "", tbsSeparator);
  }
  if (IsYes(data.ReadString("system", "database", "yes"))) {
    tbDatabase = AddWindowButton("tbDatabase", DatabaseCaption, tbsButton);
    tbDatabase->SetHint(DatabaseCaption);
    tbDatabase->SetImageIndex(5);
    tbDatabase->OnClick = [this](TObject* s) { tbDatabaseClick(s); };
    AddWindowButton("", "", tbsSeparator);
  }
  if (IsYes(data.ReadString("system", "useplayer", "yes"))) {
    tbPlayer = AddWindowButton("tbPlayer", "Player", tbsButton);
    tbPlayer->SetHint(AnsiString("Player") + " に切り替える");
    tbPlayer->SetImageIndex(8);
    tbPlayer->SetPopupMenu(pmShowContentsTable);
    tbPlayer->OnClick = [this](TObject* s) { tbPlayerClick(s); };
    AddWindowButton("", "", tbsSeparator);
  }
  if (categories.Count() > 0) {
    // Position -1 stands for the button that shows all rows. It becomes Filter0 with tag -1, while
    // categories[0] becomes Filter1 with tag 0. The click handler goes by the caption, not the
    // tag.
    for (int j = -1; j < categories.Count(); ++j) {
      const bool all = j < 0;
      TToolButton* b = AddWindowButton("Filter" + IntToStr(j + 1),
                                       all ? AnsiString("すべて") : categories[j], tbsCheck);
      b->SetGrouped(true);
      b->SetAutoSize(true);
      b->SetHint("");
      b->SetTag(all ? -1 : j);
      b->OnClick = [this](TObject* s) { FilterButtonClick(s); };
      filterButtons_.push_back(b);
      // One button has to be down from the start, because the keys 4 and 6 look for the pressed
      // button and move on from it.
      if (all)
        b->SetDown(true);
    }
    AddWindowButton("", "", tbsSeparator);
  }
  for (int i = 0; i < Bars->RowCount(); ++i) {
    TContentBar* row = Bars->Rows(i);
    if (row->JumpCaption.empty())
      continue;
    TToolButton* b = AddWindowButton("", row->JumpCaption, tbsButton);
    b->SetHint(row->JumpCaption + " / " + row->RowCaption);
    b->SetAutoSize(true);
    // JumpToRow uses this tag as the index into Bars->Rows. Rows without a jump caption get no
    // button, so the button's own position would not do.
    b->SetTag(row->ItemIndex);
    b->OnClick = [this](TObject* s) { JumpToRow(s); };
  }
  // A trailing separator belongs to nothing.
  if (tbWindow->ButtonCount() > 0) {
    TToolButton* last = tbWindow->Buttons(tbWindow->ButtonCount() - 1);
    if (last->Style() == tbsSeparator)
      last->Free();
  }
  cbWindow->SetVisible(tbWindow->ButtonCount() > 0);
  const char* defaults[5] = {"View chapter, then do exercises in order.", "exercise 1",
                             "exercise 2", "exercise 3", "exercise 4"};
  for (int k = 0; k < 5; ++k)
    UsingCaptions[static_cast<std::size_t>(k)] =
        data.ReadString("usingcaption", IntToStr(k + 1), defaults[k]);
  // The decorations come last because they use the captions, picture names, column modes and
  // layout read above.
  DrawDecorations();
}

void TfrmContentsTable::DrawDecorations()
{
  TCanvas* c = imForm->Canvas();
  // The caption is painted twice, the lighter grey first at 12, 12 and the darker one over it at
  // 14, 14, which gives it a shadow. The main title below does the same in three layers with navy
  // on top, so the order of the calls matters.
  DrawTextInBox(c, 0, 0, 0, 0, "Times New Roman", DEFAULT_CHARSET, 11, RGB(192, 192, 192), 12, 12,
                TopCaption);
  DrawTextInBox(c, 0, 0, 0, 0, "Times New Roman", DEFAULT_CHARSET, 11, RGB(128, 128, 128), 14, 14,
                TopCaption);
  const int l = std::max(pnWindow->Left(), 96);
  if (!MainTitle.empty()) {
    DrawTextInBox(c, 0, 0, 2, 0, "Impact", DEFAULT_CHARSET, 36, RGB(173, 173, 140), 92, l + 4,
                  MainTitle);
    DrawTextInBox(c, 0, 0, 2, 0, "Impact", DEFAULT_CHARSET, 36, RGB(222, 222, 189), 90, l + 2,
                  MainTitle);
    DrawTextInBox(c, 0, 0, 2, 0, "Impact", DEFAULT_CHARSET, 36, clNavy, 88, l, MainTitle);
  }
  AnsiString mainImage;
  if (!MainImage.empty() && TitleFilePath(ContentsFolder, MainImage, mainImage))
    DrawPictureFile(c, l, 96, ImageTransparent, ImageTransparent ? 0 : 6, ImageTransparent ? 0 : 6,
                    0, 0, mainImage, pnWindow->Top() - 132, 0);
  DrawTextInBox(c, 0, 0, 0, 0, "Georgia", DEFAULT_CHARSET, 14, clBlack, 284, pnWindow->Left(),
                UsingCaptions[0]);
  const TContentLayout& layout = Bars->Layout();
  int drawn = 0;
  for (int k = 1; k <= 4; ++k) {
    // Column 0 holds the chapter view, whose caption is drawn above, so the exercises start at 1.
    // HeaderImages counts from 0 and is read at k - 1, while UsingCaptions is read at k.
    if (k >= Bars->ColumnCount() || UsingModeOfName(Bars->ColumnMode(k)) == umNone)
      continue;
    // With a column spacing of 100 the third exercise stands at the panel's left edge plus 664.
    // DrawSummary works out the same x and top for its charts, so a change here belongs there too.
    const int x = pnWindow->Left() + 464 + (k - 1) * layout.ColumnSpacing;
    const int top = 276 - layout.HeaderHeight;
    AnsiString header;
    // The tests have to stay in this order: TitleFilePath fills the path that FileExists then
    // checks. If one fails, the built-in EXERCISE picture is drawn instead.
    if (!HeaderImages[static_cast<std::size_t>(k - 1)].empty() &&
        TitleFilePath(ContentsFolder, HeaderImages[static_cast<std::size_t>(k - 1)], header) &&
        FileExists(header))
      DrawPictureFile(c, x, 276, ImageTransparent, ImageTransparent ? 0 : -2,
                      ImageTransparent ? 0 : -2, 2, 0, header, layout.HeaderHeight, 0);
    else
      DrawResourcePicture(c, x, top, true, 0, false, 0, 0, 0, false, "EXERCISE" + IntToStr(k),
                          layout.HeaderHeight, 0);
    // The number counts the columns really drawn. If column 2 has no mode, column 3 is headed "2",
    // but keeps its own picture and caption.
    ++drawn;
    DrawTextInBox(c, 0, 0, 1, 1, "Georgia", DEFAULT_CHARSET, 24, clBlack, top, x - 4,
                  IntToStr(drawn));
    DrawTextInBox(c, 0, 0, 0, 0, "Georgia", DEFAULT_CHARSET, 10, clBlack, 284, x,
                  UsingCaptions[static_cast<std::size_t>(k)]);
  }
  imForm->Invalidate();
}

void TfrmContentsTable::DrawSummary()
{
  if (!SummaryOn)
    return;
  // The totals have to be summed before the loop reads them.
  Bars->SumColumnTotals();
  TCanvas* c = imRireki->Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clFuchsia);
  // The whole layer is filled first, which wipes the charts of an earlier call.
  c->FillRect(TRect(0, 0, imRireki->Width(), imRireki->Height()));
  const TContentLayout& layout = Bars->Layout();
  // A column's chart stands in the place of its header picture, which would show through the
  // chart's open parts: the layer gives the chart the window's backdrop to stand on, up to the
  // next column's number.
  std::unique_ptr<TBitmap> backdrop;
  for (int k = 1; k <= 4; ++k) {
    const TDictationSummary& total = Bars->ColumnTotals[static_cast<std::size_t>(k - 1)];
    const int x = pnWindow->Left() + 464 + (k - 1) * layout.ColumnSpacing;
    const int y = 276 - layout.HeaderHeight;
    if (ColumnSummaryShown(total)) {
      // The backdrop is made for the first column that shows a chart and shared by the later ones;
      // without a chart no bitmap is made. It has the size of the layer, so the same box fits
      // source and target.
      if (!backdrop) {
        backdrop = std::make_unique<TBitmap>();
        backdrop->SetSize(imRireki->Width(), imRireki->Height());
        backdrop->Canvas()->Brush()->SetColor(Color());
        backdrop->Canvas()->FillRect(TRect(0, 0, imRireki->Width(), imRireki->Height()));
        imBackMain->PaintOn(backdrop->Canvas());
      }
      const TRect box(x, y, x + layout.ColumnSpacing - 24, 276);
      c->CopyRect(box, backdrop->Canvas(), box);
    }
    // A chart keeps clear of the next column's number and picture; the last one, of the edge.
    const int limit = k + 1 < Bars->ColumnCount() ? x + layout.ColumnSpacing - 24
                                                  : pnWindow->Left() + pnWindow->Width() - 4;
    // With five columns, charts 1 to 3 end 24 short of the next column's x, and chart 4 ends 4
    // short of the panel's right edge.
    DrawColumnSummary(c, x, y, limit, k - 1, total, layout);
  }
  imRireki->Invalidate();
}

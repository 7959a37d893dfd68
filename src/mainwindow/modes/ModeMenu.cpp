// TForm1: the mode menu, the usage-mode panel and the keypad.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/messages/myMessagesChoice.h"
#include "mainwindow/modes/ModeSets.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/sys/Application.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayPackageModes.h"

#include <algorithm>

#include <functional>

namespace {

// A null item is skipped, so callers can pass the result of a lookup by name straight in.
void Enable(TMenuItem* item, bool value)
{
  if (item)
    item->SetEnabled(value);
}

// Gives the item and its whole submenu tree the same state by recursion. Enable changes the one
// item and leaves its children as they were.
void EnableAll(TMenuItem* item, bool value)
{
  if (!item)
    return;
  item->SetEnabled(value);
  for (int i = 0; i < item->Count(); ++i)
    EnableAll(item->Items(i), value);
}

// A null item counts as disabled, so a name that finds nothing can't make a parent look usable in
// MarkMenuItem.
bool IsEnabled(TMenuItem* item)
{
  return item && item->Enabled();
}

// Asks for a mode option unless one is preset (Value 0 or more); false when cancelled.
bool AskModeOption(int& Value, int Base, std::initializer_list<const char*> Texts)
{
  // A preset is taken as the final value: Base is not added to it and no box is shown.
  if (Value >= 0)
    return true;
  TStringList items;
  for (const char* t : Texts)
    items.Add(t);
  const int chosen = MessageDlgRadioButtons("モードを選択", &items, 0, "", "", "");
  if (chosen < 0)
    return false;
  // The radio index counts from 0 and Base shifts it to the option's own range. With Base 1, index
  // 2 gives the value 3; with Base 0, index 2 stays 2. On cancel Value keeps its negative number.
  Value = Base + chosen;
  return true;
}

}  // namespace

// Works the menu out afresh at each popup from the open title's cards and from BackMusicOn. The
// order matters: item states are set first, then the submenus are updated, and the marking comes
// after both because it reads the enabled states.
void TForm1::pmMenusPopup(TObject*)
{
  if (Application->Terminated())
    return;
  // The member initializer reads the old cursor before the constructor body sets the hourglass.
  // The destructor puts it back on leaving the handler, also when a card check throws.
  struct Hourglass {
    TCursor previous = Screen->Cursor();
    Hourglass() { Screen->SetCursor(crHourGlass); }
    ~Hourglass() { Screen->SetCursor(previous); }
  } hourglass;
  auto mi = [this](const char* name) { return FindModeMenuItem(name); };
  if (TMenuItem* b = mi("miMenuBunseijo")) {
    b->SetVisible(false);
    b->SetEnabled(false);
  }
  SetUsingMode(1);
  TPlayPackage& p = *Package;
  const bool music = BackMusicOn;
  if (music) {
    for (const char* n :
         {"miMenuDictate", "miMenuWordVoiEng", "miMenuVoiceEJ", "miMenuBaloonJE",
          "miMenuShootingJVE", "miMenuUFOShootingJVE", "miMenuShootingPVE", "miMenuSlotMachine",
          "miMenuSpeed", "miMenuKarutatori", "miMenuTyping", "miMenuHojuwExVoice", "miMenuKaruta",
          "miMenuFlashCard", "miMenuFlashCardRandom"})
      Enable(mi(n), false);
    for (const char* n : {"miMenuLiDictate", "miMenuVoiceE", "miMenuWordAccent", "miMenuGojunP"})
      EnableAll(mi(n), false);
    if (acVoiceTraining)
      acVoiceTraining->SetEnabled(false);
  } else {
    Enable(mi("miMenuKaruta"), p.HasKarutayomiCards());
    Enable(mi("miMenuFlashCard"), p.HasFlashCards());
    Enable(mi("miMenuFlashCardRandom"), p.HasFlashCards());
    Enable(mi("miMenuDictate"), p.HasDictationCards());
    Enable(mi("miMenuWordVoiEng"), p.HasDictationCards());
    for (const char* n : {"miMenuLightDictate", "miMenuLightDicHead"})
      EnableAll(mi(n), p.HasSingleByteDictationCards());
    Enable(mi("miMenuReading"), p.HasEnglishText());
    Enable(mi("miMenuPhrasedReading"), p.HasEnglishText());
    Enable(mi("miMenuLightDicVowel"), p.HasVowelCards());
    Enable(mi("miMenuDicWormEatenCons"), p.HasConsonantCards());
    Enable(mi("miMenuDicWormEatenVowel"), p.HasWormEatenVowelCards());
    // The parent entry opens when at least one of its two kinds, consonant or vowel, has cards.
    Enable(mi("miMenuDicWormEaten"), p.HasConsonantCards() || p.HasWormEatenVowelCards());
    Enable(mi("miMenuGojunEx"), p.HasGojunExCards());
    Enable(mi("miMenuHojuwExVoice"), p.HasHojuwExVoiceCards());
    Enable(mi("miMenuKarutatori"), p.HasKarutatoriCards());
    Enable(mi("miMenuWordAccentPos"), TitleHasDictionaryWords(&p));
    for (TAction* a : {acPlayNervous, acPlayNervousMatching, acPlayNervousUncalled})
      a->SetEnabled(p.HasPictureTextCards());
    acPoster->SetEnabled(p.HasPictures());
    acPlayCrossToPic->SetEnabled(p.HasPictureWordCards());
    Enable(mi("miMenuWordEEWS"), p.HasShootingEECards());
    Enable(mi("miMenuShootingEE"), p.HasShootingEECards());
    Enable(mi("miMenuWordESEW"), p.HasWordESEWCards());
    Enable(mi("miMenuVoiceES"), p.HasWordESEWCards());
    Enable(mi("miMenuVoiceEJ"), p.HasWordEJCards());
    Enable(mi("miMenuShootingJVE"), p.HasShootingJVECards());
    Enable(mi("miMenuUFOShootingJVE"), p.HasShootingJVECards());
    Enable(mi("miMenuGojunDictate"), p.HasGojunDictateCards());
    if (TMenuItem* see = mi("miMenuGojunSeeDic")) {
      see->SetEnabled(false);
      see->SetVisible(false);
    }
    Enable(mi("miMenuTyping"), p.HasTypingCards());
    Enable(mi("miMenuSlotMachine"), p.HasSlotMachineCards());
    EnableAll(mi("miMenuBaloonJE"), p.HasBaloonJECards());
    Enable(mi("miMenuGojunBlock"), p.KHGCards.Count() > 0);
    // Voice training needs the main player's media (the first item's is loaded when none is).
    acVoiceTraining->SetEnabled(p.Cards.Count() > 0 && MainPlayer);
  }
  // Translation modes need translated cards on top of what the mode itself needs. A title with
  // vowel cards but no translation keeps miMenuLightDicVowel when music is off, yet loses
  // miMenuLightTraVowel.
  const bool t = p.HasTranslationCards();
  for (const char* n :
       {"miMenuTranslate", "miMenuLightTranslation", "miMenuLiTranslation", "miTrans3BeatsPlay"})
    Enable(mi(n), t);
  Enable(mi("miMenuLightTraVowel"), p.HasVowelCards() && t);
  EnableAll(mi("miMenuLightTranHead"), t);
  EnableAll(mi("miMenuLightTranHint"), t);
  Enable(mi("miMenuTraWormEatenCons"), p.HasConsonantCards() && t);
  Enable(mi("miMenuTraWormEatenVowel"), p.HasWormEatenVowelCards() && t);
  Enable(mi("miMenuTraWormEaten"), (p.HasConsonantCards() || p.HasWormEatenVowelCards()) && t);
  Enable(mi("miMenuHojuwWrite"), p.HasHojuwWriteCards());
  Enable(mi("miMenuGojunWayaku"), p.HasGojunWayakuCards());
  Enable(mi("miMenuGojun"), p.HasGojunCards());
  Enable(mi("miMenuWordJE"), p.HasWordJECards());
  Enable(mi("miMenuWordEJ"), p.HasWordEJCards());
  Enable(mi("miMenuWordPicEng"), p.HasKarutatoriCards());
  Enable(mi("miMenuShootingPVE"), p.HasKarutatoriCards());
  acSpeed->SetEnabled(p.HasKarutatoriCards());
  Enable(mi("miMenuSpeed"), p.HasKarutatoriCards());
  Enable(mi("miMenuHojuwEx"), p.HasHojuwExCards());
  Enable(mi("miMenuHojuh"), p.HasHojuwCards());
  Enable(mi("miMenuHojuwPrep"), p.HasPrepositionCards());
  Enable(mi("miMenuHojuwArticle"), p.HasArticleCards());
  Enable(mi("miMenuHojuwBe"), p.HasBeVerbCards());
  Enable(mi("miMenuHojuwPP"), p.HasPersonalPronounCards());
  Enable(mi("miMenuHojuwInterrogative"), p.HasInterrogativeCards());
  Enable(mi("miMenuHojuwJosi"), p.HasJOSCards());
  Enable(mi("miHojuwJosi"), p.HasJOSCards());
  // Counterpart of miMenuHojuwExVoice, which is switched off while music plays. Both ask for the
  // same cards, so at most one of the two is enabled at a time.
  Enable(mi("miMenuHojuwExMute"), p.HasHojuwExVoiceCards() && music);
  Enable(mi("miMenuSaiteki"), p.HasSaitekiCards());
  Enable(mi("miMenuTrueFalse"), p.HasTrueFalseCards());
  Enable(mi("miMenuKuhSantaku"), p.KHSCards.Count() > 0);
  Enable(mi("miMuteOpen"), p.Cards.Count() > 0);
  // Has to stay between the state changes above and the marking below: MarkMenuItem looks at the
  // enabled state of an item and of its children, and earlier marking would use the states of the
  // previous popup.
  UpdatePopupSubmenus(pmMenus);
  for (const char* n :
       {"miMenuHojuwEx", "miMenuHojuwExVoice", "miMenuHojuwExMute", "miMenuGojunBlock",
        "miMenuGojunEx", "miMenuKuhSantaku", "miMenuSaiteki", "miMenuTrueFalse", "miMenuKuhsho",
        "miMenuGojunP", "miMenuReadings", "miMenuSaitekiPa"})
    MarkMenuItem(mi(n));
  // Over the monitor the menu offers only modes.
  const bool active = Screen->ActiveForm() == this;
  // These entries are hidden, not just disabled, when another form is active, and shown again at
  // the next popup over this form.
  for (const char* n : {"miMuteOpen", "miBarMuteOpen", "miMenuRireki", "miBarMenuRireki",
                        "miMenuKaruta", "miMenuFlashCard", "miMenuFlashCardRandom", "miBarPIOff",
                        "miPIOff"})
    if (TMenuItem* item = mi(n))
      item->SetVisible(active);
  if (TMenuItem* voice = mi("miVoiceTraining"))
    voice->SetVisible(active && !music);
}

// Decides whether an item is drawn in the marked style. A plain item needs to be enabled; a group
// entry also needs a usable child. The groups exist under two sets of names, with and without
// "Menu" after "mi", and each set is checked against children of its own set.
void TForm1::MarkMenuItem(TMenuItem* Item)
{
  if (!Item)
    return;
  // Stops at the first enabled item. The names are looked up at each call, so the answer follows
  // the states the popup has just set.
  auto any = [this](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (IsEnabled(FindModeMenuItem(n)))
        return true;
    return false;
  };
  const AnsiString name = Item->Name();
  bool marked = Item->Enabled();
  if (name == "miMenuKuhsho" || name == "miKuhsho")
    marked = marked && (name == "miKuhsho"
                            ? any({"miHojuwEx", "miHojuwExVoice", "miHojuwExMute"})
                            : any({"miMenuHojuwEx", "miMenuHojuwExVoice", "miMenuHojuwExMute"}));
  else if (name == "miMenuGojunP" || name == "miGojunP")
    marked = marked && (name == "miGojunP" ? any({"miGojunBlock", "miGojunEx"})
                                           : any({"miMenuGojunBlock", "miMenuGojunEx"}));
  else if (name == "miMenuSaitekiPa" || name == "miSaitekiPa")
    marked = marked && (name == "miSaitekiPa"
                            ? any({"miKuhSantaku", "miSaiteki", "miTrueFalse"})
                            : any({"miMenuKuhSantaku", "miMenuSaiteki", "miMenuTrueFalse"}));
  else if (name == "miMenuReadings")
    marked = marked && IsEnabled(FindModeMenuItem("miMenuReading")) && RecReadOn;
  // The handler is replaced or cleared at every call, because an item marked for one title may be
  // unusable for the next. It captures the pointer of the item that holds it.
  if (marked)
    Item->OnAdvancedDrawItem = [this, Item](TObject*, TCanvas* c, const TRect& r, bool s) {
      DrawMarkedMenuItem(Item, c, r, s);
    };
  else
    Item->OnAdvancedDrawItem = nullptr;
}

// Paints the whole row itself. The left part is two square cells as wide as the row is high: the
// item's picture, then image 99 of ilTitles; the caption follows. The background must be filled
// first, as everything else is drawn over it.
void TForm1::DrawMarkedMenuItem(TMenuItem* Item, TCanvas* Canvas, const TRect& Rect, bool Selected)
{
  const int h = Rect.Bottom - Rect.Top;
  Canvas->Brush()->SetColor(Selected ? clHighlight : clMenu);
  Canvas->FillRect(Rect);
  TBitmap picture;
  const bool hasPicture =
      ilTitles && Item->ImageIndex() >= 0 && ilTitles->GetBitmap(Item->ImageIndex(), &picture);
  AnsiString caption = Item->Caption();
  // TextOut draws an ampersand as a plain character, so the accelerator mark is cut out: "(&1)"
  // becomes "(1)". Only the form with a bracket before it is looked for.
  const std::size_t amp = caption.find("(&");
  if (amp != AnsiString::npos)
    caption.erase(amp + 1, 1);
  Canvas->Font()->SetColor(clRed);
  Canvas->Font()->SetStyle(TFontStyles() << fsBold);
  const int pictureWidth = hasPicture ? picture.Width() : 0;
  // The clear brush keeps the text from painting a box over the row's highlight. It must go back
  // to solid before the picture cell is filled.
  Canvas->Brush()->SetStyle(bsClear);
  // The caption starts three cells in, less the picture's width. In a row 20 high, a picture 16
  // wide gives an offset of 44, and no picture gives 60.
  Canvas->TextOut(Rect.Left + 3 * h - pictureWidth,
                  Rect.Top + (h - Canvas->TextHeight(caption)) / 2, caption);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(clBtnFace);
  Canvas->FillRect(TRect(Rect.Left, Rect.Top, Rect.Left + h, Rect.Bottom));
  if (hasPicture)
    Canvas->Draw(Rect.Left + (h - picture.Width()) / 2, Rect.Top + (h - picture.Height()) / 2,
                 &picture);
  // Index 99 needs at least 100 images in the list; with fewer, the second cell stays empty.
  if (ilTitles && ilTitles->Count() > 99)
    ilTitles->Draw(Canvas, Rect.Left + h + (h - ilTitles->Width()) / 2,
                   Rect.Top + (h - ilTitles->Height()) / 2, 99);
  if (Selected) {
    // The frame spans both cells. With Left 0 and a height of 20 it runs from x 0 to 39, and the
    // divider between the cells is a shadow line at 19 beside a highlight line at 20.
    const int l = Rect.Left, t = Rect.Top, r = Rect.Left + 2 * h - 1, b = Rect.Bottom - 1;
    Canvas->Pen()->SetColor(clBtnHighlight);
    Canvas->MoveTo(l, b);
    Canvas->LineTo(l, t);
    Canvas->LineTo(r, t);
    Canvas->Pen()->SetColor(clBtnShadow);
    Canvas->LineTo(r, b);
    Canvas->LineTo(l, b);
    Canvas->Pen()->SetColor(clBtnShadow);
    Canvas->MoveTo(l + h - 1, t + 1);
    Canvas->LineTo(l + h - 1, b);
    Canvas->Pen()->SetColor(clBtnHighlight);
    Canvas->MoveTo(l + h, t + 1);
    Canvas->LineTo(l + h, b);
  }
}

// Switches the panel that covers the title lists: 0 closes it, 1 lists the chosen modes, 2 the
// chosen virtual CDs, 3 shows the full mode tree. Asking for the kind already shown does nothing,
// so its rows are not refilled. UsingModePanelKind tells the key handler what Enter and the keypad
// mean.
void TForm1::ShowUsingModePanel(int Kind)
{
  if (Kind == UsingModePanelKind)
    return;
  if (Kind == 0) {
    pnPopupMenu->SetVisible(false);
    // Focus goes back to where the panel was opened from: kinds 1 and 3 come from the title list,
    // kind 2 from the title tree. The old kind is needed for this, so it is reset only afterwards.
    if ((UsingModePanelKind == 1 || UsingModePanelKind == 3) && lvTitles->CanFocus())
      lvTitles->SetFocus();
    else if (tvTitles->CanFocus())
      tvTitles->SetFocus();
    UsingModePanelKind = 0;
    return;
  }
  // The title is opened before any control changes, because kind 1 filters its modes against
  // Package. When opening fails, the panel and its recorded kind stay as they were.
  if ((Kind == 1 || Kind == 3) && !OpenSelectedTitles()) {
    ShowMessage("タイトルが開けません");
    return;
  }
  pnPopupMenuLV->SetVisible(Kind != 3);
  lvPopupMenu->SetVisible(Kind != 3);
  tvPopupMenu->SetVisible(Kind == 3);
  if (Kind == 1) {
    lvPopupMenu->Items()->Clear();
    // Works on a copy: a mode this title can't use is left out of the rows but stays in
    // PopupUsingModes for other titles.
    std::vector<int> modes = PopupUsingModes;
    // Runs backward so that an erase shifts only entries already checked. The index is signed, as
    // the loop ends at -1 and an empty list starts there.
    for (int i = static_cast<int>(modes.size()) - 1; i >= 0; --i) {
      const int m = modes[static_cast<std::size_t>(i)];
      // The range test comes first because the number indexes the caption and image tables further
      // down.
      if (m < 0 || m >= UsingModeCount || !IsPackageUsableFor(static_cast<TUsingMode>(m), *Package))
        modes.erase(modes.begin() + i);
    }
    for (std::size_t i = 0; i < modes.size() && i < 20; ++i) {
      TListItem* row = lvPopupMenu->Items()->Add();
      row->SetCaption(UsingModeCaptions[static_cast<std::size_t>(modes[i])]);
      // The mode number itself is stored in the data pointer, with no memory behind it.
      // FormKeyDown casts it back when Enter is pressed, so nothing may dereference or free it.
      row->SetData(reinterpret_cast<void*>(static_cast<std::intptr_t>(modes[i])));
      row->SetImageIndex(UsingModeImageIndexes[static_cast<std::size_t>(modes[i])]);
    }
  } else if (Kind == 2) {
    lvPopupMenu->Items()->Clear();
    for (int i = 0; i < PopupVirtualCDs->Count() && i < 20; ++i) {
      TListItem* row = lvPopupMenu->Items()->Add();
      row->SetCaption(PopupVirtualCDs->Strings(i));
      row->SetImageIndex(31);
    }
  } else {
    tvPopupMenu->Items()->Clear();
    // A std::function is used because the lambda calls itself for submenus. It holds its
    // surroundings by reference and must not outlive this call.
    std::function<void(TTreeNode*, TMenuItem*)> add = [&](TTreeNode* parent, TMenuItem* source) {
      for (int i = 0; i < source->Count(); ++i) {
        TMenuItem* item = source->Items(i);
        if (item->IsLine())
          continue;
        const int code = UsingModeOfName(item->Hint());
        // Code 0 means the hint names no mode. Such an item is dropped when it has no children,
        // and kept as a plain branch with image 79 when it has some.
        if (code == 0 && item->Count() == 0)
          continue;
        TTreeNode* node = tvPopupMenu->Items()->AddChildObject(
            parent, StripHotkey(item->Caption()),
            reinterpret_cast<void*>(static_cast<std::intptr_t>(code)));
        const int image = UsingModeImageIndexes[static_cast<std::size_t>(code)];
        node->SetImageIndex(code ? image : 79);
        node->SetSelectedIndex(code ? image : 79);
        node->SetStateIndex(-1);
        // The menu item's Tag travels in the overlay index, as the data pointer already holds the
        // mode. FormKeyDown hands it to KeyLaunchMode as the preset option.
        node->SetOverlayIndex(item->Tag());
        add(node, item);
      }
    };
    add(nullptr, pmVondelerMode->Items());
  }
  pnPopupMenu->SetAlign(alClient);
  // The panel is made visible before the focus is set, since a control on a hidden panel can't
  // take it.
  pnPopupMenu->SetVisible(true);
  pnPopupMenu->BringToFront();
  if (Kind == 3) {
    if (TTreeNode* first = tvPopupMenu->Items()->GetFirstNode())
      tvPopupMenu->SetSelected(first);
    if (tvPopupMenu->CanFocus())
      tvPopupMenu->SetFocus();
  } else {
    if (lvPopupMenu->Items()->Count() > 0)
      lvPopupMenu->SetItemIndex(0);
    if (lvPopupMenu->CanFocus())
      lvPopupMenu->SetFocus();
  }
  UsingModePanelKind = Kind;
}

// Walks the folders under "vcd" beside the program and adds those that hold a vcd.ini. Names are
// paths relative to that root with "/" between folders: vcd\A\B is listed as "A/B". The walk goes
// on below a folder that was added, and a missing root adds nothing.
void TForm1::CollectVirtualCDNames(TStringList* List)
{
  const AnsiString root = ExeDir() + "vcd";
  std::function<void(const AnsiString&, const AnsiString&)> walk = [&](const AnsiString& folder,
                                                                       const AnsiString& name) {
    if (FileExists(folder + "\\vcd.ini"))
      List->Add(name);
    // Local to each level of the recursion, so a deeper walk can't disturb the list its caller is
    // still going through.
    TStringList subs;
    CollectSubFolders(folder, &subs);
    for (int i = 0; i < subs.Count(); ++i)
      walk(folder + "\\" + subs[i], name.empty() ? subs[i] : name + "/" + subs[i]);
  };
  if (DirectoryExists(root))
    walk(root, "");
}

// Lets the user edit the list behind panel kind 1 or 2; the tree of kind 3 is built from a menu
// and has no list to edit. The result goes into memory first and then into Play.ini. Cancel
// changes neither.
void TForm1::btPopupMenuClick(TObject*)
{
  if ((UsingModePanelKind != 1 && UsingModePanelKind != 2) || !Windows)
    return;
  std::unique_ptr<IItemFilter> dialog = Windows->NewItemFilter(this);
  dialog->SetMode(23);
  const bool modes = UsingModePanelKind == 1;
  if (modes) {
    for (int m : PopupUsingModes)
      if (m >= 0 && m < UsingModeCount)
        dialog->AddChosen(UsingModeCaptions[static_cast<std::size_t>(m)], m,
                          UsingModeImageIndexes[static_cast<std::size_t>(m)]);
    // Offers the exercise modes that are not chosen yet, so a mode doesn't stand on both sides of
    // the dialog.
    for (TUsingMode m : ExerciseUsingModes)
      if (std::find(PopupUsingModes.begin(), PopupUsingModes.end(), static_cast<int>(m)) ==
          PopupUsingModes.end())
        dialog->AddOffered(UsingModeCaptions[m], m, UsingModeImageIndexes[m]);
  } else {
    // Virtual CDs are told apart by caption alone, so their data is 0 and the captions are what is
    // read back and stored.
    for (int i = 0; i < PopupVirtualCDs->Count(); ++i)
      dialog->AddChosen(PopupVirtualCDs->Strings(i), 0, 31);
    TStringList all;
    CollectVirtualCDNames(&all);
    for (int i = 0; i < all.Count(); ++i)
      if (PopupVirtualCDs->IndexOf(all[i]) < 0)
        dialog->AddOffered(all[i], 0, 32);
  }
  if (dialog->ShowModal() != mrOk)
    return;
  const int count = dialog->ChosenCount();
  if (modes) {
    PopupUsingModes.clear();
    for (int i = 0; i < count; ++i)
      PopupUsingModes.push_back(dialog->ChosenData(i));
  } else {
    PopupVirtualCDs->Clear();
    for (int i = 0; i < count; ++i)
      PopupVirtualCDs->Add(dialog->ChosenCaption(i));
  }
  if (!DirectoryExists(DataDir()))
    ForceDirectories(DataDir());
  // Checked again because creating the folder can fail. The new list then still holds in memory
  // but is not written.
  if (!DirectoryExists(DataDir()))
    return;
  const AnsiString section = modes ? "popupusingmode" : "popupvcd";
  TIniFile ini(DataDir() + "Play.ini");
  // Old keys would outlive a shorter list: going from five entries to three would leave D and E
  // behind.
  ini.EraseSection(section);
  // Keys are single letters, from A for entry 0 to Z for entry 25, which is where the limit of 26
  // comes from.
  for (int i = 0; i < count && i < 26; ++i)
    ini.WriteString(section, AnsiString(1, static_cast<char>('A' + i)),
                    modes ? IntToStr(dialog->ChosenData(i)) : dialog->ChosenCaption(i));
  if (count > 26)
    ShowMessage("２６個までしか登録できません。それ以上は無視しました");
}

// Starts a mode picked in the panel. Modes that pass IsHistoryFileMode ask for their option if
// they have one and go to StartUsingMode; the others run the matching button or action. A negative
// Preset makes the option box appear. The panel is closed first, so a cancelled box leaves the
// user in the title list.
void TForm1::KeyLaunchMode(int Mode, int Preset)
{
  ShowUsingModePanel(0);
  if (IsHistoryFileMode(Mode)) {
    int value = Preset;
    if (Mode == umLightDicHead || Mode == umLightTranHead || Mode == umLightTranHint) {
      if (!AskModeOption(value, 1, {"１ 文字(&1)", "２ 文字(&2)", "３ 文字(&3)"}))
        return;
      // The monitor gets the letter count before StartUsingMode runs. The hint mode has a setting
      // of its own; the two head-letter modes share one.
      if (Monitor) {
        if (Mode == umLightTranHint)
          Monitor->SetHintLetters(value);
        else
          Monitor->SetHeadLetters(value);
      }
    } else if (Mode == umBaloonJE) {
      // Base is 0 here, so the four choices give 0 to 3 in the order listed.
      if (!AskModeOption(value, 0,
                         {"ぴったし(&0)", "１文字よけい(&1)", "２文字よけい(&2)", "気まま(&3)"}))
        return;
      if (Monitor)
        Monitor->SetDecoyCount(value);
    }
    StartUsingMode(Mode);
    return;
  }
  SetUsingMode(1);
  TAction* action = nullptr;
  switch (Mode) {
  case umListen:
    if (tbPlayTitle)
      tbPlayTitle->Click();
    return;
  case umFlashCard:
    StartFlashCards(Preset);
    return;
  case umKarutayomi:
    action = acPlayCard;
    break;
  case umPlayMute:
    action = acOpnTitlePlayMute;
    break;
  case umPlayOnce:
    action = acOpnTitleOnce;
    break;
  case umPlay3Beats:
    action = acOpnTitle3BeatsPlay;
    break;
  case um3StepSpeaking:
    action = acOpnTitle3StepSpeaking;
    break;
  case umRepeatAfter:
    action = acOpnTitleRepeat;
    break;
  case umShadowSpeaking:
    action = acOpnTitleShadowSpeaking;
    break;
  case umShadowingLight:
    action = acOpnTitleShadowingLight;
    break;
  case umTrans3Beats:
    action = acOpnTitleTrans3Beats;
    break;
  case um3BeatsReading:
    action = acOpnTitle3BeatsReading;
    break;
  case umMyPaceReading:
    action = acMyPaceReading;
    break;
  case umNervousClassic:
    action = acPlayNervous;
    break;
  case umNervousMatching:
    action = acPlayNervousMatching;
    break;
  case umNervousUncalled:
    action = acPlayNervousUncalled;
    break;
  case umCrossWordToPic:
    action = acPlayCrossToPic;
    break;
  case umPoster:
    action = acPoster;
    break;
  case umSpeed:
    action = acSpeed;
    break;
  default:
    break;
  }
  // A mode without a case above leaves action null, and nothing is started for it.
  if (action)
    action->Execute();
}

void TForm1::ShowSearchFromLauncher()
{
  ShowSearchWindow("", "", 3);
}

void TForm1::OpenPosterFromLauncher()
{
  // As the strip's button: an edited title kept by Cancel stays open, without the board.
  acFileClose->Execute();
  if (!TitleFileName.empty())
    return;
  OpenPosterBoard();
}

// The check box has the opposite sense: ticked means no launcher at the start. SetLauncherAtStart
// turns the value round in the same way, so the pair must be changed together.
bool TForm1::LauncherAtStart() const
{
  return !cbShowContentsTable->Checked();
}

void TForm1::SetLauncherAtStart(bool Value)
{
  cbShowContentsTable->SetChecked(!Value);
}

// Turns the numeric keypad into navigation between title list, tabs, tree and mode panel. Setting
// Key to 0 marks a press as used up; a return without that leaves it to the focused control.
// Capture and tail playback are tried before the check for modifiers, since they are themselves
// started with Ctrl.
void TForm1::FormKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
  // The sound writer's field has keys of its own.
  if (edPhraseText && ActiveControl() == edPhraseText)
    return;
  if (Key != VK_CONTROL && Key != VK_SHIFT)
    ShowGuidance(0);
  if (Key == VK_CONTROL && StartCapture())
    return;
  // Ctrl+Shift+Enter plays the last second of the item while the player stands.
  if (SecPlayTailKey(Key, Shift))
    return;
  // Navigation works only with this form active and no modifier held. Everything else passes
  // through untouched except Alt, which is swallowed.
  if (Screen->ActiveForm() != this || Shift.Contains(ssShift) || Shift.Contains(ssCtrl) ||
      Shift.Contains(ssAlt)) {
    if (Key == VK_MENU)
      Key = 0;
    return;
  }
  TWinControl* focus = ActiveControl();
  const int rows = lvTitles->Items()->Count();
  const int row = lvTitles->ItemIndex();
  const bool tabs = tcTitles && tcTitles->Tabs()->Count() > 0;
  // The old selection is cleared first, because in a list with multiple selection the earlier rows
  // would stay selected beside the new one.
  auto selectRow = [this](int index) {
    lvTitles->ClearSelection();
    lvTitles->SetItemIndex(index);
    if (TListItem* item = lvTitles->Selected()) {
      item->SetFocused(true);
      item->MakeVisible(false);
    }
  };
  // Setting the tab index from code doesn't raise OnChange, so the handler is called by hand to
  // make the contents follow the tab.
  auto changeTab = [this](int index) {
    tcTitles->SetTabIndex(index);
    if (tcTitles->OnChange)
      tcTitles->OnChange(tcTitles);
  };
  // Null for an empty tree. The keypad cases below compare the selected node with it to wrap from
  // one end to the other.
  auto treeEnd = [this](bool last) -> TTreeNode* {
    TTreeNodes* nodes = tvPopupMenu->Items();
    return nodes->Count() == 0 ? nullptr : nodes->Item(last ? nodes->Count() - 1 : 0);
  };
  auto focusTitleTree = [this] {
    if (tvTitles->CanFocus())
      tvTitles->SetFocus();
  };
  auto focusTitleList = [&] {
    if (lvTitles->CanFocus())
      lvTitles->SetFocus();
    // An existing selection is kept; the first row is taken only when none is selected.
    if (lvTitles->ItemIndex() < 0 && lvTitles->Items()->Count() > 0)
      selectRow(0);
  };
  switch (Key) {
  case VK_RETURN:
    // With the focus anywhere else, Enter is not consumed and reaches that control.
    if (focus != lvTitles && focus != tvTitles && focus != lvPopupMenu && focus != tvPopupMenu)
      return;
    if (focus == lvTitles) {
      if (tbPlayTitle)
        tbPlayTitle->Click();
    } else if (focus == tvTitles) {
      if (TTreeNode* node = tvTitles->Selected())
        node->SetExpanded(!node->Expanded());
    } else if (focus == lvPopupMenu && lvPopupMenu->Selected()) {
      TListItem* item = lvPopupMenu->Selected();
      if (UsingModePanelKind == 1) {
        // The rows of this list carry no option, so -1 makes KeyLaunchMode ask where the mode
        // needs one. Tree nodes pass their overlay index instead.
        KeyLaunchMode(static_cast<int>(reinterpret_cast<std::intptr_t>(item->Data())), -1);
      } else if (UsingModePanelKind == 2) {
        AnsiString name = item->Caption();
        // Undoes the naming of CollectVirtualCDNames: "A/B" becomes the folder path "A\B".
        for (char& c : name)
          if (c == '/')
            c = '\\';
        GetVirtualCDDataExecute(name, true);
        ShowUsingModePanel(0);
      }
    } else if (focus == tvPopupMenu && tvPopupMenu->Selected()) {
      TTreeNode* node = tvPopupMenu->Selected();
      KeyLaunchMode(static_cast<int>(reinterpret_cast<std::intptr_t>(node->Data())),
                    node->OverlayIndex());
    }
    Key = 0;
    return;
  case VK_UP:
  case VK_DOWN:
  case VK_LEFT:
  case VK_RIGHT:
  case VK_NUMPAD0:
    return;
  case VK_NUMPAD1:
  case VK_NUMPAD7:
    if (focus == tcTitles && Key == VK_NUMPAD7 && tabs) {
      changeTab(0);
    } else if (focus == lvTitles && rows > 0) {
      const int half = std::max(1, lvTitles->VisibleRowCount() / 2);
      TListItem* top = lvTitles->TopItem();
      const int first = top ? top->Index() : 0;
      const int to =
          Key == VK_NUMPAD1 ? std::min(rows - 1, first + half) : std::max(0, first - half);
      lvTitles->Items()->Item(to)->MakeVisible(false);
      TListItem* now = lvTitles->TopItem();
      const int shown = now ? now->Index() : to;
      // The selection moves only when scrolling has left it outside the view. With rows 15 to 24
      // showing, row 22 stays selected, while row 27 gives way to row 15.
      if (row < shown || row >= shown + lvTitles->VisibleRowCount())
        selectRow(shown);
    }
    break;
  case VK_NUMPAD2:
    if (focus == tcTitles && tabs) {
      focusTitleList();
      if (rows > 0)
        selectRow(0);
    } else if (focus == tvPopupMenu && tvPopupMenu->Selected() == treeEnd(true)) {
      tvPopupMenu->SetSelected(treeEnd(false));
    } else if (focus == lvTitles && rows > 0 && row == rows - 1) {
      selectRow(0);
    } else {
      PostArrowKey(focus, VK_DOWN);
    }
    break;
  case VK_NUMPAD8:
    // With nothing selected the row is -1, so this covers both the first row and no row. Going up
    // then leaves the list for the tabs and drops the selection.
    if (focus == lvTitles && (row <= 0) && tabs) {
      if (tcTitles->CanFocus())
        tcTitles->SetFocus();
      lvTitles->ClearSelection();
    } else if (focus == tvPopupMenu && tvPopupMenu->Selected() == treeEnd(false)) {
      tvPopupMenu->SetSelected(treeEnd(true));
    } else {
      PostArrowKey(focus, VK_UP);
    }
    break;
  case VK_NUMPAD9:
    if (focus == lvTitles && tabs) {
      if (tcTitles->CanFocus())
        tcTitles->SetFocus();
      lvTitles->ClearSelection();
    } else if (focus == tcTitles && tabs) {
      changeTab(tcTitles->Tabs()->Count() - 1);
    }
    break;
  case VK_NUMPAD4:
  case VK_NUMPAD6: {
    const bool next = Key == VK_NUMPAD6;
    if (focus == lvTitles) {
      // Only in view style 1 does the right key step through rows, stopping at the last one.
      // Otherwise both keys go over to the title tree.
      if (next && TitleViewStyle == 1 && rows > 0)
        selectRow(row < 0 ? 0 : std::min(rows - 1, row + 1));
      else
        focusTitleTree();
    } else if (focus == tcTitles && tabs) {
      const int count = tcTitles->Tabs()->Count();
      // Adding count before the remainder keeps the left step from going negative: with five tabs,
      // tab 0 gives (0 + 4) % 5 = 4, the last one.
      changeTab(next ? (tcTitles->TabIndex() + 1) % count
                     : (tcTitles->TabIndex() + count - 1) % count);
    } else if (focus == tvTitles) {
      focusTitleList();
    } else {
      PostArrowKey(focus, next ? VK_RIGHT : VK_LEFT);
    }
    break;
  }
  case VK_NUMPAD3:
    if (UsingModePanelKind != 0)
      ShowUsingModePanel(0);
    else if (focus == lvTitles)
      ShowUsingModePanel(3);
    break;
  case VK_NUMPAD5:
    // With no panel the focus decides which one opens: modes from the title list, virtual CDs from
    // the title tree. The same key closes either again. In the mode tree it folds or unfolds the
    // node, and on a leaf it selects the parent and folds that.
    if (UsingModePanelKind == 0) {
      if (focus == lvTitles)
        ShowUsingModePanel(1);
      else if (focus == tvTitles)
        ShowUsingModePanel(2);
    } else if (UsingModePanelKind == 1 || UsingModePanelKind == 2) {
      ShowUsingModePanel(0);
    } else if (TTreeNode* node = tvPopupMenu->Selected()) {
      if (node->Expanded())
        node->Collapse(false);
      else if (node->HasChildren())
        node->Expand(false);
      else if (TTreeNode* parent = node->Parent()) {
        tvPopupMenu->SetSelected(parent);
        parent->Collapse(false);
      }
    }
    break;
  default:
    // Other keys go on to the key-press handlers and the controls (the class library's key-down
    // handler could not stop them either).
    if (Key == VK_MENU)
      Key = 0;
    return;
  }
  // Reached by the keypad cases that break out of the switch, even when nothing moved, so the
  // control doesn't act on the same key as well.
  Key = 0;
}

void TForm1::FormKeyUp(TObject*, WORD& Key, TShiftState Shift)
{
  // Ends the capture begun by the Ctrl press in FormKeyDown. The button's down state is the test,
  // so releasing Ctrl after another shortcut does nothing here.
  if (Key == VK_CONTROL && sbGetRange && sbGetRange->Down())
    EndCapture();
  // F3 in the phrase list repeats the last item search forward, Shift+F3 backward.
  if (Key == VK_F3 && ActiveControl() == lvPhrases) {
    TAction* again = Shift.Contains(ssShift) ? acItemFilterBack : acItemFilterNect;
    if (again)
      again->Execute();
  }
}

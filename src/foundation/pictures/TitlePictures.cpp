/*
 * Fills image lists with pictures by fixed index and passes single pictures on to speed buttons. A
 * fill first adds a blank for every place and then replaces the places that have a picture, so an
 * index stays right even when its picture is missing. The table decides whether a place takes an
 * icon theme file or a picture painted here. Transparency of the blanks and painted pictures rests
 * on one key colour. Before a button gets a glyph, the place is checked for visible pixels, so a
 * blank never replaces what the button shows.
 */
#include "foundation/pictures/TitlePictures.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/IconTheme.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/QtImages.h"
#include "platform/ui/Buttons.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace {

// The colour the drawings leave clear; none of them uses it.
constexpr TColor kClear = clFuchsia;

// Appends a picture made up wholly of the key colour, so the mask leaves nothing visible. The new
// place comes at the end of the list, which is why the fill functions add blanks in index order.
int AddBlank(TImageList* Images)
{
  TBitmap blank;
  blank.SetSize(Images->Width(), Images->Height());
  blank.Canvas()->Brush()->SetColor(kClear);
  blank.Canvas()->FillRect(TRect(0, 0, Images->Width(), Images->Height()));
  return Images->AddMasked(&blank, kClear);
}

// Paints the picture as a square on the shorter side of the list's format and centres it in a
// full-size bitmap. For a 24 by 16 list the square is 16 and goes to (4, 0), leaving four clear
// columns on either side. It replaces a place, so the blank at Index must have been added before.
void PutOwn(TImageList* Images, int Index, OwnPicture Picture)
{
  const int size = std::min(Images->Width(), Images->Height());
  TBitmap bmp;
  bmp.SetSize(size, size);
  // The square gets the key colour first: what the painting leaves untouched then still has that
  // colour after the copy into the larger bitmap, and is masked out together with the margins.
  bmp.Canvas()->Brush()->SetColor(kClear);
  bmp.Canvas()->FillRect(TRect(0, 0, size, size));
  PaintOwnPicture(Picture, bmp.Canvas(), size);
  TBitmap placed;
  placed.SetSize(Images->Width(), Images->Height());
  placed.Canvas()->Brush()->SetColor(kClear);
  placed.Canvas()->FillRect(TRect(0, 0, Images->Width(), Images->Height()));
  placed.Canvas()->Draw((Images->Width() - size) / 2, (Images->Height() - size) / 2, &bmp);
  Images->ReplaceMasked(Index, &placed, kClear);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. In each row either the theme name is set and the own picture is None, or the theme
// name is null and the own picture is set. Indexes must stay below TitlePictureCount, since the
// fill creates just that many places. The order of rows does not matter to the fill, but two rows
// with the same index would overwrite one another.
const std::vector<TitlePicture>& TitlePictureTable()
{
  static const std::vector<TitlePicture> table = {
      {0, "mode: dictation", nullptr, OwnPicture::Dictation},
      {1, "modes: translation, cloze with voice", nullptr, OwnPicture::Translation},
      {2, "mode: word from a picture", nullptr, OwnPicture::PictureWord},
      {3, "mode: cloze", nullptr, OwnPicture::Cloze},
      {6, "record: the record action's picture (lamp lit)", nullptr, OwnPicture::RecordOn},
      {7, "mode: cloze by listening and writing", nullptr, OwnPicture::ListenWrite},
      {8, "sound on; modes: play, three-beat play, broken play; audio media of a poster picture", "status/audio-volume-high", OwnPicture::None},
      {9, "mode: page play", nullptr, OwnPicture::PagePlay},
      {10, "audio CD track; material title of the poster board", "devices/gnome-dev-cdrom-audio", OwnPicture::None},
      {12, "audio media file; modes: voice meaning games, play once", "mimetypes/audio-x-generic", OwnPicture::None},
      {13, "open folder: the CD viewer's top node selected", "status/folder-open", OwnPicture::None},
      {14, "folder: disc menu folders, CD viewer racks", "places/folder", OwnPicture::None},
      {15, "mode: flash cards; picking fields with the mouse on", nullptr, OwnPicture::FlashCard},
      {16, "mode: karuta reading; picking fields with the mouse off", nullptr, OwnPicture::KarutaReading},
      {17, "demonstration", "categories/applications-multimedia", OwnPicture::None},
      {18, "mode: karuta", nullptr, OwnPicture::Karuta},
      {20, "CD rack", nullptr, OwnPicture::CDRack},
      {27, "video media file", "mimetypes/video-x-generic", OwnPicture::None},
      {28, "virtual CD; title history entry", "devices/media-optical", OwnPicture::None},
      {31, "folder without titles, selected; chosen virtual CDs; titles of the monitor's title menu; poster picture folder; modes: light dictation and translation", nullptr, OwnPicture::EmptyFolderOpen},
      {32, "modes: light exercises; virtual CD still to choose; usable item row", nullptr, OwnPicture::LightExercise},
      {33, "folder without titles; new folder; item row kept for karuta; other rows of the monitor's title menu; modes: worm-eaten", nullptr, OwnPicture::EmptyFolder},
      {34, "recent title of the disc; poster disc node; modes: worm-eaten consonants", nullptr, OwnPicture::RecentTitle},
      {35, "record: the record action's second picture (lamp out); modes: light with head letters, accent", nullptr, OwnPicture::RecordOff},
      {36, "eject", "actions/media-eject", OwnPicture::None},
      {37, "drive change", "devices/computer", OwnPicture::None},
      {38, "drive; poster background folder", "devices/drive-optical", OwnPicture::None},
      {46, "sort order reversed (descending)", "actions/go-down", OwnPicture::None},
      {47, "sort order as is (ascending)", "actions/go-up", OwnPicture::None},
      {51, "title list style: titles", nullptr, OwnPicture::ListTitles},
      {52, "title list style: details", nullptr, OwnPicture::ListDetails},
      {53, "mode: phrased reading; poster text file selected", nullptr, OwnPicture::PhrasedReading},
      {54, "unread title in another folder; poster text file", nullptr, OwnPicture::UnreadElsewhere},
      {55, "modes: reading, my-pace reading", nullptr, OwnPicture::Reading},
      {56, "unread title in the disc's title folder", nullptr, OwnPicture::UnreadHome},
      {57, "next message", "actions/go-next", OwnPicture::None},
      {60, "not marked: a source not in use, a pane off", nullptr, OwnPicture::Unmarked},
      {61, "marked: the source in use, a pane on", nullptr, OwnPicture::Marked},
      {64, "sound off; media file missing; mode: open muted", "status/audio-volume-muted", OwnPicture::None},
      {66, "modes: shooting games", nullptr, OwnPicture::Shooting},
      {71, "modes: games", nullptr, OwnPicture::Game},
      {72, "save", "actions/document-save", OwnPicture::None},
      {74, "auto-pause", "actions/media-playback-pause", OwnPicture::None},
      {76, "grade 1", nullptr, OwnPicture::Grade1},
      {77, "grade 2", nullptr, OwnPicture::Grade2},
      {78, "grade 3", nullptr, OwnPicture::Grade3},
      {79, "grade 4; no mode; learning history; mode groups", nullptr, OwnPicture::Grade4},
      {80, "grade 5", nullptr, OwnPicture::Grade5},
      {81, "modes: versus word games", nullptr, OwnPicture::Versus},
      {82, "modes: word order", nullptr, OwnPicture::WordOrder},
      {83, "modes: cloze of prepositions and be-verbs", nullptr, OwnPicture::ClozeGrammar},
      {84, "modes: cloze of pronouns and question words", nullptr, OwnPicture::ClozeQuestion},
      {87, "mode: typing", "devices/input-keyboard", OwnPicture::None},
      {88, "modes: voice training, speaking", "devices/audio-input-microphone", OwnPicture::None},
      {89, "title play", "actions/media-playback-start", OwnPicture::None},
      {92, "focused title of the monitor's title menu", "actions/go-jump", OwnPicture::None},
      {94, "help", "apps/help-browser", OwnPicture::None},
      {99, "marker of the exercises a title was prepared for", nullptr, OwnPicture::Marker},
      {100, "poster folder selected", "status/folder-open", OwnPicture::None},
      {102, "the monitor's title play", "actions/media-playback-start", OwnPicture::None},
      {113, "writing board", "apps/accessories-text-editor", OwnPicture::None},
      {115, "close", nullptr, OwnPicture::Close},
      {137, "writing board shown", "mimetypes/x-office-drawing", OwnPicture::None},
      {145, "modes: falling game, concentration", nullptr, OwnPicture::FallingGame},
      {150, "menu", nullptr, OwnPicture::Menu},
      {154, "folder", "places/folder", OwnPicture::None},
      {155, "folder selected", "status/folder-open", OwnPicture::None},
      {156, "the disc's most recent title", "actions/document-open", OwnPicture::None},
      {159, "mode: repeat after", nullptr, OwnPicture::RepeatAfter},
      {160, "modes: slot machine, uncalled guest", nullptr, OwnPicture::SlotMachine},
      {161, "titles played one after another", "actions/media-seek-forward", OwnPicture::None},
      {162, "titles played round and round", "actions/view-refresh", OwnPicture::None},
      {170, "title list style: pictures; mode: speed", nullptr, OwnPicture::Speed},
      {172, "folder searched", "places/folder-saved-search", OwnPicture::None},
      {173, "folder searched, selected", "places/folder-saved-search", OwnPicture::None},
      {175, "modes: shadow speaking, translation speaking", nullptr, OwnPicture::Shadowing},
      {176, "mode: light shadowing", nullptr, OwnPicture::ShadowingLight},
      {179, "link file (replaced by the file's own icon)", "emblems/emblem-symbolic-link", OwnPicture::None},
      {picEditMemo, "edit the item's memo", "apps/accessories-text-editor", OwnPicture::None},
      {picClearItems, "clear", "actions/edit-clear", OwnPicture::None},
      {picJoinItems, "join items", nullptr, OwnPicture::JoinItems},
      {picUniteItems, "unite items", nullptr, OwnPicture::UniteItems},
      {picRelineItems, "break the lines again", nullptr, OwnPicture::Reline},
      {picLineBreakIn, "insert a line break", nullptr, OwnPicture::LineBreakIn},
      {picLineBreakOut, "take the line breaks out", nullptr, OwnPicture::LineBreakOut},
      {picScrollItems, "scroll", "actions/go-down", OwnPicture::None},
      {picPlayItem, "play", "actions/media-playback-start", OwnPicture::None},
      {picDeleteItems, "delete", "actions/edit-delete", OwnPicture::None},
      {picInsertBlankItem, "insert a blank item", "actions/list-add", OwnPicture::None},
      {picSlideShow, "picture slide show", "mimetypes/x-office-presentation", OwnPicture::None},
      {picUndo, "undo", "actions/edit-undo", OwnPicture::None},
      {picRedo, "redo", "actions/edit-redo", OwnPicture::None},
      {picCut, "cut", "actions/edit-cut", OwnPicture::None},
      {picCopy, "copy", "actions/edit-copy", OwnPicture::None},
      {picPaste, "paste", "actions/edit-paste", OwnPicture::None},
      {picStop, "stop", "actions/media-playback-stop", OwnPicture::None},
      {picPlayPrevious, "play the item before", "actions/media-skip-backward", OwnPicture::None},
      {picPlayNext, "play the next item", "actions/media-skip-forward", OwnPicture::None},
  };
  return table;
}

// Works in two passes: blanks for all places, then one replacement per table row. Anything the
// list held before is dropped, so calling it again rebuilds the list from the start.
void FillTitlePictures(TImageList* Images)
{
  if (!Images)
    return;
  // Clearing comes first because the blanks are appended: only in an empty list does the i-th
  // blank get index i.
  Images->Clear();
  for (int i = 0; i < TitlePictureCount; ++i)
    AddBlank(Images);
  // One reading of a theme file serves every index that shows it.
  std::map<std::string, std::unique_ptr<TPngImage>> loaded;
  // Theme icons are asked for at the shorter side, so that a list which is not square is not given
  // an icon larger than its place.
  const int size = std::min(Images->Width(), Images->Height());
  for (const TitlePicture& p : TitlePictureTable()) {
    // A row without a theme name is painted and never reaches the map, whose key is built from
    // that name and must not be null.
    if (!p.Theme) {
      PutOwn(Images, p.Index, p.Own);
      continue;
    }
    // Looking up a new name creates a null pointer, which here means "not tried yet". After a
    // failed load the entry holds an empty picture instead, so the same missing file is not looked
    // for again. For example, "status/folder-open" is loaded at index 13 and reused at 100 and
    // 155.
    auto& picture = loaded[p.Theme];
    if (!picture) {
      picture = std::make_unique<TPngImage>();
      LoadThemeIcon(p.Theme, size, *picture);   // a missing picture leaves its place empty
    }
    // Skipping the replacement keeps the blank from the first pass, and with it the numbering of
    // the places after it.
    if (!picture->Empty())
      Images->ReplaceGraphic(p.Index, picture.get());
  }
}

// Uses the same two passes as the title pictures, but with painted pictures only, so it does not
// depend on an icon theme.
void FillTitleStatePictures(TImageList* Images)
{
  if (!Images)
    return;
  Images->Clear();
  // The order is part of the numbering: the position in this array plus 8 is the place in the
  // list.
  const OwnPicture states[4] = {OwnPicture::UnreadHome, OwnPicture::UnreadElsewhere,
                                OwnPicture::ReadHome, OwnPicture::ReadElsewhere};
  // Twelve blanks give places 0 to 11; the last four are replaced below, and 0 to 7 remain blank
  // so that the states can start at 8.
  for (int i = 0; i < 12; ++i)
    AddBlank(Images);
  // i = 0 puts the unread home picture at 8, and i = 3 puts the read elsewhere picture at 11.
  for (int i = 0; i < 4; ++i)
    PutOwn(Images, 8 + i, states[i]);
}

// Finds out by drawing, not by looking in the table, so it also sees places whose theme icon could
// not be loaded. Each call draws the place twice and may read every pixel of both results, which
// makes it a check for setting up controls rather than for repeated painting.
bool HasListPicture(TImageList* Images, int Index)
{
  // A null list or an index outside it counts as having no picture, so callers need not check
  // either.
  if (!Images || Index < 0 || Index >= Images->Count())
    return false;
  // Drawn over two grounds: a pixel of the picture shows the same on both.
  TBitmap black, white;
  // Two grounds are needed because a picture can vanish on one: black lines cannot be told from a
  // black ground, but they show on the white one.
  for (TBitmap* b : {&black, &white}) {
    b->SetSize(Images->Width(), Images->Height());
    b->Canvas()->Brush()->SetColor(b == &black ? clBlack : clWhite);
    b->Canvas()->FillRect(TRect(0, 0, Images->Width(), Images->Height()));
    Images->Draw(b->Canvas(), 0, 0, Index);
  }
  // A clear pixel leaves both grounds as they were. One changed pixel on either ground is enough,
  // and the search ends there.
  for (int y = 0; y < Images->Height(); ++y)
    for (int x = 0; x < Images->Width(); ++x)
      if (black.Canvas()->Pixels(x, y) != clBlack || white.Canvas()->Pixels(x, y) != clWhite)
        return true;
  return false;
}

// Builds the glyph in a local bitmap and hands it to the button. The caption is touched only after
// the glyph has been set, so a button without a picture keeps its text.
void ShowListPicture(TSpeedButton* Button, TImageList* Images, int Index, bool DropCaption)
{
  // HasListPicture also covers a null list and a wrong index, so the drawing below can rely on
  // both.
  if (!Button || !HasListPicture(Images, Index))
    return;
  // Drawn over the button face with a one-pixel rim of it: the glyph's bottom-left pixel is its
  // transparent colour, and soft edges blend into the face they are shown on.
  TBitmap glyph;
  // One pixel is added on each side: a 16 by 16 picture gives an 18 by 18 glyph. Drawn at (1, 1),
  // the picture covers 1 to 16, so the corner pixel (0, 17) keeps the face colour whatever the
  // picture holds.
  glyph.SetSize(Images->Width() + 2, Images->Height() + 2);
  glyph.Canvas()->Brush()->SetColor(clBtnFace);
  glyph.Canvas()->FillRect(TRect(0, 0, glyph.Width(), glyph.Height()));
  Images->Draw(glyph.Canvas(), 1, 1, Index);
  Button->SetGlyph(&glyph);
  if (DropCaption)
    Button->SetCaption("");
}

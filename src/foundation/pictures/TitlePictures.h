#pragma once
// What each picture of the main window's image list ilTitles shows and where it comes from: the
// generic pictures from the desktop icon theme, the program's own drawn ones. The windows name
// the pictures by index (a folder node 154, a virtual CD 28, the grade 76 to 80, ...); one index
// serves every meaning given to it, so each entry names them all. An index no entry names holds
// an empty picture, so that every index keeps its place.
#include "foundation/pictures/OwnPictures.h"

#include <vector>

class TImageList;

struct TitlePicture {
  int Index;
  const char* Shows;   // every use of the index
  const char* Theme;   // "context/name" in the icon theme, or nullptr
  OwnPicture Own;      // the drawn picture when Theme is nullptr
};

// Indexes 0 to 179 are the list's fixed places; the pictures from 180 on serve tool buttons that
// have no place of their own in it.
constexpr int TitlePictureCount = 200;

// Tool buttons with nothing but a picture.
constexpr int picEditMemo = 180;
constexpr int picClearItems = 181;
constexpr int picJoinItems = 182;
constexpr int picUniteItems = 183;
constexpr int picRelineItems = 184;
constexpr int picLineBreakIn = 185;
constexpr int picLineBreakOut = 186;
constexpr int picScrollItems = 187;
constexpr int picPlayItem = 188;
constexpr int picDeleteItems = 189;
constexpr int picInsertBlankItem = 190;
constexpr int picSlideShow = 191;
constexpr int picUndo = 192;
constexpr int picRedo = 193;
constexpr int picCut = 194;
constexpr int picCopy = 195;
constexpr int picPaste = 196;
constexpr int picStop = 197;
constexpr int picPlayPrevious = 198;
constexpr int picPlayNext = 199;

const std::vector<TitlePicture>& TitlePictureTable();

// Empties the list and fills its TitlePictureCount places at the list's own size; a theme
// picture that cannot be read leaves its place empty.
void FillTitlePictures(TImageList* Images);

// Whether the list's place holds a picture (any pixel drawn).
bool HasListPicture(TImageList* Images, int Index);

// The speed button shows the list's picture as its glyph; with DropCaption its caption gives way
// to the picture. An empty place (no icon theme) leaves the button as it was.
class TSpeedButton;
void ShowListPicture(TSpeedButton* Button, TImageList* Images, int Index, bool DropCaption);

// The read-state pictures of the title list, places 8 to 11 (unread here, unread elsewhere, read
// here, read elsewhere), the places before them empty.
void FillTitleStatePictures(TImageList* Images);

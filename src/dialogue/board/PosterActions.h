#pragma once
// The poster board's tool actions that have logic of their own, apart from the window that offers
// them: turning a picture by an asked angle and scaling it from the scale menu, laying the cards
// out for the two concentration games, making a picture of a card or of pen writing, drawing the
// entries of the pen menus, and which attached media files the board may delete from disk.
#include "platform/gfx/Colors.h"
#include "platform/gfx/Types.h"
#include "platform/text/AnsiString.h"

#include <cstdint>

class TCanvas;
class TInOutImages;
class TPoster;
class TPosterCard;
class TRotateImage;
class TStringList;
class TWritingImage;

// ---- turning and scaling the target picture
// The choices of the angle question: "15", "30", ..., "345".
void FillRotateChoices(TStringList* Items);
// The angle an answer asks for: its whole number, 0 when it is none.
int RotateAnswerDegrees(const AnsiString& Answer);
// The image turned a further Degrees clockwise, everything else kept; nothing without an image or
// for 0. Whether it turned.
bool RotateImageFurther(TRotateImage* Image, int Degrees);
// The entries of the scale menu, in per cent, largest first.
constexpr int kScaleMenuPercents[7] = {300, 200, 150, 80, 66, 50, 30};
// Both scales multiplied by Percent / 100 (whole numbers, mirroring kept), everything else kept;
// nothing without an image. Whether it was scaled.
bool ScaleImageByPercent(TRotateImage* Image, int Percent);

// ---- the cards
// Every card on the poster (the tray's cards left alone), as many as there are now, gets a copy;
// card and copy show their pictures face down with the back letters of BackKind (1 letters, 2 a
// number); then the poster scatters them, so that pairs of equal pictures are to be found.
void LayOutPictureConcentration(TPoster* Poster, std::uint8_t BackKind);
// The same with picture and word: each card on the poster shows its picture face up and its copy
// the word face up; the back letters stay as they are.
void LayOutPictureWordConcentration(TPoster* Poster);

// ---- pictures made of cards and of pen writing
// A card as a picture on the poster: its picture face as a picture shown at the card's picture
// size, its word face as a text picture, with the card's sound, play range and word, standing
// where the card stands and resting on the poster's bottom. The image's index, or -1.
int MakeCardImage(TInOutImages* Images, TPosterCard* Card);
// The pen layer's writing as a transparent picture on the poster, centred where the strokes are;
// the layer keeps its strokes. The image's index, or -1 (nothing written, or no picture made).
int MakeWritingImage(TInOutImages* Images, TWritingImage* Pen);

// ---- the pen menus' entries
// The pen colours the colour menu offers, in order.
constexpr int kPenMenuColorCount = 17;
extern const TColor kPenMenuColors[kPenMenuColorCount];
// The widths the size menu offers: 1 to this.
constexpr int kPenMenuMaxWidth = 24;
// An entry of the colour menu: a stroke in the entry's colour at the pen's width, rising from the
// bottom left (22 pixels in) for the pen's own colour, else falling from the top left.
void DrawPenColorEntry(TCanvas* Canvas, const TRect& Rect, bool Selected, TColor EntryColor,
                       TColor PenColor, int PenWidth);
// An entry of the size menu: a stroke of the entry's width in the pen's colour, rising for the
// pen's own width, else falling, and the width written in the top left corner (bold and
// underlined for the pen's own width).
void DrawPenSizeEntry(TCanvas* Canvas, const TRect& Rect, bool Selected, int EntryWidth,
                      TColor PenColor, int PenWidth);

// ---- attached media
// Whether the board may delete an attached media file from disk: a file of its own material
// store (the program folder's "voradezidid") or one of the "my media" copies beside the program
// folder. A learner's file anywhere else is only detached, never deleted.
bool IsBoardOwnedMedia(const AnsiString& FileName);
// Whether a folder chosen for a saved picture is the material store's picture folder
// ("voradezidid\pic" of the program folder) or one below it, compared name by name: a sibling
// whose name only begins with "pic" is outside.
bool IsInPictureFolder(const AnsiString& Folder);
// The picture folder itself.
AnsiString PictureStoreFolder();
// The sidecar that names a picture's attached media, and the one that names its linked file.
AnsiString MediaSidecarOf(const AnsiString& PictureFile);
AnsiString LinkSidecarOf(const AnsiString& PictureFile);

#pragma once
// The desktop's pictures of files: the icon a file manager shows beside a file, chosen by the type
// its name gives (the file need not exist), and one image of an image list replaced by it (a tool
// button or menu entry that shows which kind of file it opens).
#include "platform/text/AnsiString.h"

class QIcon;
class TImageList;

// The icon theme's picture for the file's type; a plain file's picture when the type has none.
QIcon FileTypeIcon(const AnsiString& fileName);

// Image Index of the list becomes the file's small (16 x 16) icon, scaled to the list's image
// size with its transparency kept. False, and the list unchanged, for no list or an index outside
// it.
bool ReplaceImageWithFileIcon(TImageList* List, int Index, const AnsiString& FileName);

#pragma once
// The disc menu's parts that its tests reach without a window: where a disc item goes among its
// siblings and the virtual-CD name a menu item stands for.
#include "platform/text/AnsiString.h"

class TMenuItem;

// Menu images of the disc menu (in the title image list).
enum : int {
  imgVCDFolder = 14,
  imgVCDDemo = 17,
  imgVCDRack = 20,
  imgVCDDisc = 28,
  imgVCDEject = 36,
  imgVCDDrives = 37,
  imgVCDDrive = 38
};

// Puts a disc item before the first disc item of Parent whose caption sorts after its own
// (letter case ignored); at the end when there is none.
void InsertDiscItemSorted(TMenuItem* Parent, TMenuItem* Item);
// "\" + each caption from below the top level down to the item, joined: "\Folder\Disc".
AnsiString VCDMenuPath(const TMenuItem* Item);
// The user as LAN drives know them: Play.ini [system] usercode, else the login name.
AnsiString UserCode();

// Shows the hourglass for as long as it lives.
class THourGlass {
public:
  THourGlass();
  ~THourGlass();
  THourGlass(const THourGlass&) = delete;
  THourGlass& operator=(const THourGlass&) = delete;

private:
  int previous_;
};

// The state whose drive-list text (one of the first five) equals Text exactly; 5 when none.
int DriveStateOfText(const AnsiString& Text);

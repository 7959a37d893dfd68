// TForm1: what the poster board asks of the main window: the material store's folders through the
// main window's folder routines, the history sections of ini files and the main player's media.
#include "mainwindow/PlayU.h"

#include "mainwindow/titles/FolderTree.h"
#include "titledata/media/OrvaMediaPlayer.h"

int TForm1::CreateStorageFolder(TTreeNode* Node, TTreeNode*& NewNode, const AnsiString& Root)
{
  return ::CreateStorageFolder(Node, NewNode, Root, Windows, this);
}

int TForm1::RenameStorageFolder(TTreeNode* Node, const AnsiString& Root)
{
  // Only the main window's own tree warns before "pic" is renamed.
  return ::RenameStorageFolder(Node, Root, Windows, this, false);
}

bool TForm1::DeleteStorageFolder(TTreeNode* Node, const AnsiString& Root)
{
  return ::DeleteStorageFolder(Node, Root);
}

bool TForm1::MoveStorageFolder(TTreeNode* Node, TTreeNode* Target, const AnsiString& Root)
{
  return ::MoveStorageFolder(Node, Target, Root);
}

void TForm1::AddIniHistoryEntry(const AnsiString& IniFile, const AnsiString& Section, int Maximum,
                                const AnsiString& Value)
{
  PutIniHistoryEntry(IniFile, Section, Maximum, Value);
}

void TForm1::CloseMainPlayer()
{
  if (MainPlayer && MainPlayer->DeviceID() != 0)
    MainPlayer->Close();
}

// The folder routines of the title trees, lent to the poster board's material tree.
#include "mainwindow/PlayU.h"
#include "mainwindow/titles/FolderTree.h"
#include "titledata/program/PlayFFolders.h"

// Lends the title trees' folder routines to another tree: nodes, root and results pass through
// unchanged, and the window adds its dialogue factory where a name is asked. AddPlayIniHistory
// likewise forwards an entry to Play.ini.
int TForm1::CreateMaterialFolder(TTreeNode* Node, TTreeNode*& NewNode, const AnsiString& Root,
                                 TComponent* Owner)
{
  return CreateStorageFolder(Node, NewNode, Root, Windows, Owner);
}

int TForm1::RenameMaterialFolder(TTreeNode* Node, const AnsiString& Root, TComponent* Owner)
{
  // False leaves out the question about renaming "pic".
  return RenameStorageFolder(Node, Root, Windows, Owner, false);
}

bool TForm1::DeleteMaterialFolder(TTreeNode* Node, const AnsiString& Root)
{
  return DeleteStorageFolder(Node, Root);
}

bool TForm1::MoveMaterialFolder(TTreeNode* Node, TTreeNode* Target, const AnsiString& Root)
{
  return MoveStorageFolder(Node, Target, Root);
}

void TForm1::AddPlayIniHistory(const AnsiString& Section, int Maximum, const AnsiString& Value)
{
  AddIniHistoryEntry(DataDir() + "Play.ini", Section, Maximum, Value);
}

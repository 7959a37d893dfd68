#pragma once
// The storage folders of a disc's titles as a tree: the folder routines, shared by every tree of
// title folders (each takes the tree node and the root folder).
#include "platform/text/AnsiString.h"

class IWindowFactory;
class TComponent;
class TTreeNode;

// Result codes of the folder routines.
enum { sfDone = 0, sfFailed = 1, sfCancelled = 2, sfNotPossible = 3 };

// "\a\b" for a level-2 node "b" below "a"; empty for the root.
AnsiString FolderNodePath(TTreeNode* Node);
// The name is asked in the dialogue window's new-folder page (kind 12).
int CreateStorageFolder(TTreeNode* Node, TTreeNode*& NewNode, const AnsiString& Root,
                        IWindowFactory* Windows, TComponent* Owner);
int CreateStorageFolderAt(TTreeNode* Parent, TTreeNode*& NewNode, const AnsiString& Name,
                          const AnsiString& Root);
// The name is asked in the dialogue window's rename page (kind 11); MainTree: the node belongs to
// the main window's tree, where renaming "pic" is confirmed first.
int RenameStorageFolder(TTreeNode* Node, const AnsiString& Root, IWindowFactory* Windows,
                        TComponent* Owner, bool MainTree);
int RenameStorageFolderAt(TTreeNode* Node, const AnsiString& Name, const AnsiString& Root);
bool DeleteStorageFolder(TTreeNode* Node, const AnsiString& Root);
bool MoveStorageFolder(TTreeNode* Node, TTreeNode* Target, const AnsiString& Root);

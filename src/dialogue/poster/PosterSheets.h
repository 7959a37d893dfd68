#pragma once
// The pages of one poster board side by side (each an image layer over a card layer), which one is
// active, one selection across the two layers of a page, and the poster files (".ptp") that keep
// pages: sheet records, each a page stream of images and a card-list stream of cards. The layers
// belong to the caller; the page set only refers to them.
#include "platform/classes/Object.h"
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <functional>
#include <vector>

class TInOutImages;
class TPoster;
class TStream;

// The pixels the pictures of a page read from a file (all the pages of a poster file together, as
// they all go into one layer) may together show beyond their own sizes, and
// hold beyond what their records' bytes can (eight pixels a byte; of these, one screen's worth at
// most): kScreensOfEnlargement screens' worth (a screen of at least 1920 x 1080). A page asking for more
// is read as far as the picture that passes it.
constexpr std::int64_t kScreensOfEnlargement = 4;
std::int64_t PageEnlargementAllowance();

class TPosterSheets : public TPersistent {
public:
  TPosterSheets();

  std::vector<TInOutImages*> Pages;
  std::vector<TPoster*> Posters;
  int ActiveIndex = 0;
  TNotifyEvent OnActiveChanged;
  // The bytes free to the user on the drive of a path; false when they cannot be measured (the
  // write itself then decides). The program asks the drive table; tests set their own.
  std::function<bool(const AnsiString& Path, double& FreeBytes)> FreeSpace;

  int AddSheet(TPoster* Poster, TInOutImages* Images);
  int SheetCount() const { return static_cast<int>(Pages.size()); }
  void SetActiveIndex(int I) { ActiveIndex = I; }
  TPoster* ActivePoster() const;
  TInOutImages* ActiveImages() const { return ImagesAt(ActiveIndex); }
  TInOutImages* ImagesAt(int I) const;
  // Only one object of a page is selected: a card clears the image target and an image the card
  // selection; then OnActiveChanged with the new selection.
  void SelectionChanged(TObject* Sender);

  bool SaveSheetToStream(TStream* Stream, int Index);
  void SaveToStream(TStream* Stream, const std::vector<int>* Indexes);
  // Written through an atomic replace when the drive has twice the file's size free; the write's
  // own result.
  bool SaveToFile(const AnsiString& FileName, const std::vector<int>* Indexes);
  // Every sheet goes into the active page. False when the reading stopped early (what was read
  // stays).
  bool LoadFromStream(TStream* Stream);
  // Opens what the file holds and says when it is damaged ("... は壊れています").
  void LoadFromFile(const AnsiString& FileName);

private:
  // The file-level stamp was refused with its own message.
  bool versionRefused_ = false;
};

// A picture of the search window's video panel over the whole screen for a person to look at:
// a hit of the demo disc played with its picture, then full screen (written to
// ORVA_SCREENSHOT_DIR).
#include "search/search/PSearchU.h"
#include "search/search/SearchWindow.h"

#include "DemoDisc.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/Screenshots.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>

namespace {

// The trailing backslash is needed: the paths below are made by plain concatenation, so "pic\\" or
// "vcd\\" goes straight onto the end of a folder.
const char* const kSearchScreenshotProgram = "C:\\Orva\\";

class TShotMain : public TFakeMainWindow {
public:
  TShotMain()
  {
    DriveLetter = 'C';
    PlayerFolder = kSearchScreenshotProgram;
    // Only the file name of the picture counts; any folder in it is dropped and the file is looked
    // for in "pic" below the given folder. A picture that isn't there gives an empty string.
    PictureFinder = [](const AnsiString& picture, const AnsiString& folder) {
      const AnsiString file = folder + "pic\\" + ExtractFileName(picture);
      return FileExists(file) ? file : AnsiString();
    };
  }
  // An empty name gives the folder of all virtual discs, C:\Orva\vcd\, and a name the folder below
  // it. Both end in a backslash.
  AnsiString VirtualCDPath(const AnsiString& Name, char) override
  {
    return Name.empty() ? AnsiString(kSearchScreenshotProgram) + "vcd\\" : AnsiString(kSearchScreenshotProgram) + "vcd\\" + Name + "\\";
  }
  AnsiString GetDiscTitlePath(const AnsiString& Code) override
  {
    return DiscTitlesFolder(kSearchScreenshotProgram, Code);
  }
};

TEST(SearchScreenshot, FullScreenVideoPanel)
{
  TestRoot root;
  SimMediaScope sim;
  TShotMain main;
  TFakeMonitor monitor;
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(kSearchScreenshotProgram, true, &error)) << error;
  main.DiscCode = DemoDiscCode;
  main.DiscFolder = DemoDiscFolder;
  main.PlaySourceValue = 2;
  // The window is handed the addresses of main and monitor, so it is declared after them and
  // destroyed before them.
  std::unique_ptr<ISearchWindow> handle = NewSearchWindow(nullptr, &main, &monitor);
  TFrmSearch* f = SearchFormOf(handle.get());
  f->SetOpenMode(0);
  f->SetCurrentDisc(main.DiscCode);
  f->CollectAvailableDiscs();
  // The words must be in place before Show, which starts the search.
  f->SetWords("tomorrow", "");
  {
    // The first showing searches for the word in the box.
    ModalResponder quiet;
    f->Show();
  }
  TTreeNode* hit = nullptr;
  // There is no break, so the last playable node of the tree is the one played.
  for (TTreeNode* n = f->tvSearch->Items()->GetFirstNode(); n; n = n->GetNext())
    if (f->IsPlayableNode(n))
      hit = n;
  ASSERT_NE(nullptr, hit);
  f->tvSearch->SetSelected(hit);
  f->PlaySelectedOrNext();
  f->SetFullScreen(true);
  Pump(400);
  // The picture is taken from the full screen host, not from the search form, and before full
  // screen is switched off again.
  QWidget* host = reinterpret_cast<TForm*>(f->FullScreenHost)->Widget();
  const QPixmap shot = host->grab();
  EXPECT_EQ(Screen->Width(), shot.width());
  EXPECT_TRUE(shot.save(QString::fromStdString(ShotPath("orva-search-fullscreen.png"))));
  f->SetFullScreen(false);
  f->Hide();
}

}  // namespace

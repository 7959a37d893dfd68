// The CD viewer and the virtual-CD name page of the item-filter dialog on temporary vcd trees:
// the name check, the rack tree and the disc list with their commands, menu and drags, the track
// list with its edits and the player bar, and uninstalling discs (hostile descriptions included,
// with the host tree compared before and after).
#include "search/itemfilter/dgItemFilterU.h"

#include "foundation/data/DataFile.h"
#include "foundation/messages/myMessagesChoice.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/DragSource.h"
#include "platform/ui/DropTarget.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/StdCtrls.h"
#include "search/itemfilter/VcdFolders.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/Mutations.h"
#include "support/Scaling.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Declared as the fixture's first member, this runs before the other members are built, so the UI
// application is up by the time SetUp creates the dialog.
struct UiApp {
  UiApp() { EnsureUiApplication(); }
};

// The texts of the message boxes seen (input boxes have none).
std::vector<AnsiString> Said(const ModalResponder& r)
{
  std::vector<AnsiString> out;
  for (const AnsiString& m : r.Messages())
    if (!m.empty())
      out.push_back(m);
  return out;
}

// Writes a description file: section lines as given ("[files]", "183000=a.wav", ...).
void WriteVcd(const AnsiString& Folder, std::initializer_list<const char*> Lines)
{
  // The folder is made before the file is opened for it. Clear comes before the Add calls so that
  // a description already at that path is replaced, not appended to. The pointer must not be used
  // after SaveAndFree, and for that reason nothing here deletes it.
  ForceDirectories(Folder);
  TDataFile* data = new TDataFile(Folder + "\\vcd.ini");
  data->Clear();
  for (const char* l : Lines)
    data->Add(l);
  data->SaveAndFree();
}

// Reads the file from disk anew on each call, so a test sees what the dialog really saved. The
// lines come back whole ("2=3") and in file order, which lets a test catch a wrong order, a
// doubled key or a line left over, not just a wrong value.
std::vector<AnsiString> Section(const AnsiString& Ini, const AnsiString& Name)
{
  std::unique_ptr<TDataFile> data(new TDataFile(Ini));
  TStringList lines;
  data->ReadSection(Name, lines);
  std::vector<AnsiString> out;
  for (int i = 0; i < lines.Count(); ++i)
    out.push_back(lines[i]);
  return out;
}

// Makes the missing parent folders first. The default content is a single byte and no playable
// wave, so use it where just the existence of a file matters; tests that list or play tracks make
// their media with MakeToneWave.
void Touch(const AnsiString& File, const std::string& Bytes = "x")
{
  ForceDirectories(ExtractFileDir(File));
  WriteHostBytes(HostPath(File), Bytes);
}

// Every entry below a host folder: path -> "dir", "link:<target>" or the file's bytes. Links are
// never followed.
std::map<std::string, std::string> Snapshot(const std::string& Root)
{
  std::map<std::string, std::string> out;
  // The default recursive iterator lists a directory link but does not descend into it, so nothing
  // behind a link enters the map under the link's name.
  for (auto it = fs::recursive_directory_iterator(Root); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path p = it->path();
    const std::string key = p.lexically_relative(Root).string();
    // The link test must come first. symlink_status describes the link itself, so a link is not a
    // directory here either; without this branch it would reach the last one and be read through
    // to its target's bytes.
    if (fs::is_symlink(fs::symlink_status(p)))
      out[key] = "link:" + fs::read_symlink(p).string();
    else if (fs::is_directory(fs::symlink_status(p)))
      out[key] = "dir";
    else
      out[key] = ReadHostBytes(p.string());
  }
  return out;
}

// The dialog gets plain pointers to main and monitor. They are declared before dlg, so they are
// destroyed after it and stay valid while the dialog is torn down. Keep that order when adding
// members.
class CDViewer : public ::testing::Test {
protected:
  UiApp app;
  TestRoot root;
  TVirtualClock clock;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  std::unique_ptr<TdgItemFilter> dlg;
  AnsiString vcd;

  void SetUp() override
  {
    // vcd has no closing backslash, and the tests join paths to it with one. The fake main window
    // gets the same folder with the backslash added.
    vcd = ExeDir() + "vcd";
    ForceDirectories(vcd);
    main.VirtualCDFolder = vcd + "\\";
    main.PlayerFolder = ExeDir();
    // Resolves a stored path against the program folder and reports whether the file is there.
    // Found is filled even when the answer is false. A relative "vcd\\d\\a.wav" and the matching
    // full path therefore lead to the same file.
    main.LocateMedia = [](const AnsiString& Stored, AnsiString& Found) {
      Found = FullPathAgainst(Stored, ExeFolder());
      return FileExists(Found);
    };
    main.WaitResult = true;
    dlg.reset(NewForm<TdgItemFilter>(nullptr, &main, &monitor));
  }
  TdgItemFilter& D() { return *dlg; }

  // The viewer opened on a disc path (as the main window hands it) without being shown.
  void OpenViewer(const AnsiString& Path, int FileIndex = 0)
  {
    D().SetMode(fmCDViewer);
    D().SetFolder(Path);
    D().SetSelectFileIndex(FileIndex);
    D().tsCDViewerShow(D().tsCDViewer);
  }
  // Nodes without a parent are skipped, so the top node is not found this way, and a path with no
  // node gives nullptr. The comparison is exact, letter case included. Look the node up again
  // after a command that changes the tree instead of keeping the pointer.
  TTreeNode* Rack(const AnsiString& Path)
  {
    for (int i = 0; i < D().tvCDRack->Items()->Count(); ++i)
      if (D().tvCDRack->Items()->Item(i)->Parent() &&
          D().RackPath(D().tvCDRack->Items()->Item(i)) == Path)
        return D().tvCDRack->Items()->Item(i);
    return nullptr;
  }
  std::vector<AnsiString> Discs()
  {
    std::vector<AnsiString> out;
    for (int i = 0; i < D().lvVCDs->Items()->Count(); ++i)
      out.push_back(D().lvVCDs->Items()->Item(i)->Caption());
    return out;
  }
  // Each track as "file:running:title:time".
  std::vector<AnsiString> Tracks()
  {
    // The caption is the file number, that is the position in [files]; the sub-items hold the
    // running number, the title and the time. "2:1:b:1:01" reads as file 2, running number 1,
    // title b, time 1:01. The time has a colon of its own.
    std::vector<AnsiString> out;
    for (int i = 0; i < D().lvWaveFiles->Items()->Count(); ++i) {
      TListItem* t = D().lvWaveFiles->Items()->Item(i);
      out.push_back(t->Caption() + ":" + t->SubItems()->Strings(0) + ":" +
                    t->SubItems()->Strings(1) + ":" + t->SubItems()->Strings(2));
    }
    return out;
  }
  // The old selection is cleared first, so exactly the given rows end up selected. Rows are list
  // positions counted from 0, not file numbers, and must exist in the list.
  void SelectTracks(std::initializer_list<int> Rows)
  {
    D().lvWaveFiles->ClearSelection();
    for (int r : Rows)
      D().lvWaveFiles->Items()->Item(r)->SetSelected(true);
  }
  // A disc with three short tones a, b and c (1, 2 and 3 seconds).
  AnsiString ThreeTrackDisc(const AnsiString& Name)
  {
    // The keys of [files] are playing times in milliseconds, and the tones are made to match: for
    // "b" the sum is 1000 * (1 + 1) = 2000. The media paths are stored relative to the program
    // folder, not to the disc's own.
    const AnsiString folder = vcd + "\\" + Name;
    for (const char* n : {"a", "b", "c"})
      MakeToneWave(HostPath(folder + "\\" + n + ".wav"), 1000 * (1 + (n[0] - 'a')));
    const AnsiString rel = "vcd\\" + Name + "\\";
    // These are named variables because WriteVcd takes plain character pointers; the strings
    // behind a.c_str() and the others have to live until that call is done.
    const std::string a = "1000=" + rel + "a.wav", b = "2000=" + rel + "b.wav",
                      c = "3000=" + rel + "c.wav";
    WriteVcd(folder, {"[system]", "code=G-1", "[files]", a.c_str(), b.c_str(), c.c_str(),
                      "[tracks]", "1=1", "2=2", "3=3"});
    return folder;
  }
};

// ---- the name check of mode 4 ------------------------------------------------------------------

TEST_F(CDViewer, TheVirtualCDNameIsCheckedNameByName)
{
  ForceDirectories(vcd + "\\music");
  WriteVcd(vcd + "\\music\\jazz", {"[system]", "code=G-1"});
  const AnsiString fileName = AnsiString(ForbiddenFileNameChars) + " の記号は使えません";
  struct Row {
    const char* name;
    AnsiString message;  // '' : accepted
  };
  // The first two names are accepted, whether or not the rack in front exists. An existing rack is
  // refused as a disc name, and so is a name that leads through an existing disc. "a\\b" has its
  // own message, since "/" is the separator here. "/x", "a//b" and "a/" each hold an empty part,
  // and CON is a name Windows reserves.
  const Row rows[] = {
      {"music/new", ""},
      {"newrack/new", ""},
      {"music", "選択したフォルダ < music > はＣＤラックなので組み込めません"},
      {"music/jazz/x",
       "仮想ＣＤ < music\\jazz > はすでに存在するので < music/jazz/x > には組み込めません"},
      {"a?b", fileName},
      {"a\\b", "記号 < \\ > は使えません"},
      {"..", fileName},
      {"music/..", fileName},
      {"/x", fileName},
      {"a//b", fileName},
      {"a/", fileName},
      {"CON", fileName},
  };
  D().SetMode(fmVCD);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A responder per row makes Messages()[0] the message of that row. An answer is queued just
    // for the rows that should be refused, so an accepted name is expected to raise no box.
    ModalResponder r;
    if (!row.message.empty())
      r.ExpectResult("", mrOk);
    // The result is reset for each row, because an mrOk left by an accepted row would otherwise
    // still be there when the next row should give mrNone.
    D().SetModalResult(mrNone);
    D().edVCD->SetText(row.name);
    D().btVcdApplyClick(D().btVcdApply);
    EXPECT_EQ(D().ModalResult(), row.message.empty() ? mrOk : mrNone);
    if (!row.message.empty()) {
      ASSERT_EQ(1u, r.Messages().size());
      EXPECT_EQ(row.message, r.Messages()[0]);
    }
  }
  // Nothing is made by the check.
  EXPECT_FALSE(DirectoryExists(vcd + "\\music\\new"));
  EXPECT_FALSE(DirectoryExists(vcd + "\\newrack"));
}

TEST_F(CDViewer, TheNamePageTreeShowsRacksAndDiscsAndPicksTheTypedOne)
{
  WriteVcd(vcd + "\\music\\jazz", {"[system]", "code=G-1"});
  // Two folders that must not become nodes: one inside a rack, one at the top whose name merely
  // begins with the word and has a capital letter. The node count of 2 inside the dialog checks
  // both at once.
  ForceDirectories(vcd + "\\music\\links");
  ForceDirectories(vcd + "\\Links2");
  ModalResponder r;
  D().SetMode(fmVCD);
  // Typed in another letter case than the folders have. The page finds the disc all the same and
  // puts the folders' own spelling, music/jazz, into the edit field.
  D().SetVirtualCDName("Music/JAZZ");
  // The handler is queued now and runs while ShowModal below has the dialog open; its return value
  // closes the dialog. Queued after ShowModal it would come too late.
  r.Expect("TdgItemFilter", [&](FormDriver& f) {
    EXPECT_EQ(f.Caption(), AnsiString("メディアファイルを仮想ＣＤに組み込む"));
    EXPECT_EQ(2, D().tvVCD->Items()->Count());  // music > jazz; no links folders
    EXPECT_EQ(AnsiString("music/jazz"), D().edVCD->Text());
    TTreeNode* music = D().tvVCD->Items()->GetFirstNode();
    EXPECT_EQ(14, music->ImageIndex());
    EXPECT_EQ(28, music->getFirstChild()->ImageIndex());
    // The selection is set by code and the click handler is called by hand, because no real click
    // takes place that would do both.
    D().tvVCD->SetSelected(music);
    D().tvVCDClick(D().tvVCD);
    EXPECT_EQ(AnsiString("music"), D().edVCD->Text());
    return mrCancel;
  });
  D().ShowModal();
  // A name the tree does not have becomes the new-disc suggestion.
  D().SetVirtualCDName("pop/new");
  D().tsVCDShow(D().tsVCD);
  EXPECT_EQ(AnsiString("新しい仮想ディスク"), D().edVCD->Text());
  D().Button21Click(D().Button21);
  D().tbViewerHelpClick(nullptr);
  // Checked with ASSERT because the next lines index from the end of the list. The last two
  // entries are compared, so calls made earlier by the page do no harm.
  ASSERT_GE(main.Calls.size(), 2u);
  EXPECT_EQ("ShowHelpPage(professional.html,umfVCD)", main.Calls[main.Calls.size() - 2]);
  EXPECT_EQ("ShowHelpPage(operate.html,tsCDViewer)", main.Calls.back());
}

// ---- racks and discs ---------------------------------------------------------------------------

TEST_F(CDViewer, OpeningSelectsTheRackTheDiscAndTheTrackOfTheFile)
{
  ThreeTrackDisc("music\\jazz");
  WriteVcd(vcd + "\\music\\blues", {"[system]", "code=G-2"});
  ForceDirectories(vcd + "\\links");
  ForceDirectories(vcd + "\\pop");
  OpenViewer("\\music\\jazz", 1);
  EXPECT_EQ(AnsiString("ＣＤビューアー"), D().Caption());
  TTreeNode* top = D().tvCDRack->Items()->GetFirstNode();
  EXPECT_EQ(AnsiString("仮想ＣＤ"), top->Text());
  EXPECT_EQ(2, top->Count());  // music and pop; no links, no discs
  EXPECT_EQ(Rack("music"), D().tvCDRack->Selected());
  EXPECT_EQ((std::vector<AnsiString>{"blues", "jazz"}), Discs());
  EXPECT_EQ(AnsiString("jazz"), D().lvVCDs->Selected()->Caption());
  EXPECT_TRUE(SameFileName(vcd + "\\music\\jazz\\vcd.ini", D().CurrentVcdIni));
  ASSERT_EQ(3, D().lvWaveFiles->Items()->Count());
  EXPECT_EQ(1, D().lvWaveFiles->SelCount());
  EXPECT_EQ(AnsiString("2"), D().lvWaveFiles->Selected()->Caption());
  // 12 is the picture of a track whose file is found. The test that deletes a file expects 64 in
  // its place.
  EXPECT_EQ(12, D().lvWaveFiles->Selected()->ImageIndex());

  // Open hands the disc back relative to the vcd folder; without a disc it asks for one.
  D().ToolButton2Click(nullptr);
  EXPECT_EQ(mrOk, D().ModalResult());
  EXPECT_EQ(AnsiString("music\\jazz"), D().Folder());
  // The top of the vcd folder holds racks but no disc here, so the disc list becomes empty and
  // nothing is left selected. That is the state in which Open has to ask for a disc.
  D().SelectRack(top);
  EXPECT_TRUE(Discs().empty());
  ModalResponder r;
  r.ExpectResult("", mrOk);
  D().ToolButton2Click(nullptr);
  EXPECT_EQ("仮想ディスクを選択してください", Said(r).at(0));
}

TEST_F(CDViewer, NewRacksAndDiscsAreMadeOnlyWithValidNames)
{
  ForceDirectories(vcd + "\\music");
  // No disc of that name exists, yet its rack is still selected. The commands below put their new
  // folders into the selected rack, so the ASSERT that follows guards the rest of the test.
  OpenViewer("\\music\\none");
  ASSERT_EQ(Rack("music"), D().tvCDRack->Selected());
  const AnsiString fileName = AnsiString(ForbiddenFileNameChars) + " の記号は使えません";
  auto input = [](ModalResponder& r, const AnsiString& text, AnsiString* caption = nullptr,
                  AnsiString* prompt = nullptr) {
    // Captured by value on purpose: the handler runs later, when the box is shown, and by then the
    // parameters of this helper are gone. The two pointers are copied as well, so the strings they
    // point to must outlive the box.
    r.Expect("TInputQueryForm", [=](FormDriver& f) {
      if (caption)
        *caption = f.Caption();
      if (prompt)
        *prompt = f.Text("Prompt");
      f.SetText("Edit", text);
      return mrOk;
    });
  };
  // A refused name is asked for again, showing the refused text to mend, until a cancel. The
  // first box's caption is written when the box is shown, so it goes to the caller's string.
  auto refusedThenCancelled = [&](ModalResponder& r, std::vector<AnsiString>& shown,
                                  AnsiString* caption = nullptr) {
    // The answers are used in the order they are queued: name "a/b", message, name "..", message,
    // cancelled name box. Five boxes in all, so Pending() being 0 afterwards shows that the
    // command asked three times and complained twice.
    input(r, "a/b", caption);
    r.ExpectResult("", mrOk);
    r.Expect("TInputQueryForm", [&](FormDriver& f) {
      shown.push_back(f.Text("Edit"));
      f.SetText("Edit", "..");
      return mrOk;
    });
    r.ExpectResult("", mrOk);
    r.Expect("TInputQueryForm", [&](FormDriver& f) {
      shown.push_back(f.Text("Edit"));
      return mrCancel;
    });
  };
  {
    ModalResponder r;
    std::vector<AnsiString> shown;
    AnsiString caption;
    refusedThenCancelled(r, shown, &caption);
    D().acCreateVCDExecute(nullptr);
    EXPECT_EQ(AnsiString("music/･･･"), caption);
    EXPECT_EQ((std::vector<AnsiString>{fileName, fileName}), Said(r));
    EXPECT_EQ((std::vector<AnsiString>{"a/b", ".."}), shown);
    EXPECT_EQ(0, r.Pending());
  }
  {
    ModalResponder r;
    std::vector<AnsiString> shown;
    refusedThenCancelled(r, shown);
    D().acCreateCVRackExecute(nullptr);
    EXPECT_EQ((std::vector<AnsiString>{fileName, fileName}), Said(r));
    EXPECT_EQ((std::vector<AnsiString>{"a/b", ".."}), shown);
    EXPECT_EQ(0, r.Pending());
  }
  // A directory iterator equal to a default-constructed one is already at its end. So music is
  // still empty after the two cancelled commands: a refused name leaves no half-made folder
  // behind.
  EXPECT_EQ(1u, fs::directory_iterator(HostPath(vcd + "\\music")) == fs::directory_iterator() ? 1u : 0u);
  {
    ModalResponder r;
    input(r, "Jazz 2");
    // The prefix goes between the G and the dash of a new disc's code, so "T" gives "GT-".
    // "code=GT-" has 8 characters and 12 more follow, which makes a line of 20. For the part after
    // the dash just the length is checked, not the characters.
    main.CodePrefix = "T";
    D().acCreateVCDExecute(nullptr);
  }
  const AnsiString ini = vcd + "\\music\\Jazz 2\\vcd.ini";
  ASSERT_TRUE(FileExists(ini));
  const std::vector<AnsiString> system = Section(ini, "system");
  ASSERT_EQ(1u, system.size());
  EXPECT_EQ(0u, system[0].find("code=GT-"));
  EXPECT_EQ(AnsiString("code=GT-").size() + 12, system[0].size());
  EXPECT_TRUE(Section(ini, "files").empty());
  EXPECT_EQ(AnsiString("Jazz 2"), D().lvVCDs->Selected()->Caption());

  {
    // Asked again after a refused name, the rack is made with the mended one.
    ModalResponder r;
    input(r, "..");
    r.ExpectResult("", mrOk);
    input(r, "live");
    D().acCreateCVRackExecute(nullptr);
    EXPECT_EQ(0, r.Pending());
  }
  EXPECT_TRUE(DirectoryExists(vcd + "\\music\\live"));
  EXPECT_EQ(Rack("music\\live"), D().tvCDRack->Selected());
  // The rack path "music" is relative to the vcd folder. Had it been resolved against the program
  // folder instead, a second music folder would have turned up there.
  EXPECT_FALSE(DirectoryExists(ExeDir() + "music"));
}

TEST_F(CDViewer, RenamesRefuseTheTopNodeAndBadNamesAndFollowTheFolders)
{
  WriteVcd(vcd + "\\music\\jazz", {"[system]", "code=G-1"});
  OpenViewer("\\music\\jazz");
  const AnsiString fileName = AnsiString(ForbiddenFileNameChars) + " の記号は使えません";
  ModalResponder r;
  // The top node.
  D().tvCDRack->SetSelected(D().tvCDRack->Items()->GetFirstNode());
  // The focused control decides what the rename command works on: the selected rack when the tree
  // has the focus, the selected disc when the disc list has it. Each part of this test therefore
  // sets the focus as well as the selection.
  D().SetActiveControl(D().tvCDRack);
  r.ExpectResult("", mrOk);
  D().acCDReNameExecute(nullptr);
  EXPECT_EQ("仮想ＣＤ の名前は変更できません", Said(r).back());
  // A rack: ".." refused, "songs" done.
  D().tvCDRack->SetSelected(Rack("music"));
  r.Expect("TInputQueryForm", [](FormDriver& f) {
    EXPECT_EQ(f.Caption(), AnsiString("ＣＤラックの名前を変更"));
    f.SetText("Edit", "..");
    return mrOk;
  });
  r.ExpectResult("", mrOk);
  // Unlike the commands that make racks and discs, a rename does not ask again after a refused
  // name: one name box and one message end the command, and the next attempt is a new call.
  D().acCDReNameExecute(nullptr);
  EXPECT_EQ(fileName, Said(r).back());
  EXPECT_TRUE(DirectoryExists(vcd + "\\music"));
  r.Expect("TInputQueryForm", [](FormDriver& f) {
    f.SetText("Edit", "songs");
    return mrOk;
  });
  D().acCDReNameExecute(nullptr);
  EXPECT_TRUE(DirectoryExists(vcd + "\\songs\\jazz"));
  EXPECT_EQ(AnsiString("songs"), D().tvCDRack->Selected()->Text());
  // A disc; a rename that fails (the name exists) shows nothing.
  ForceDirectories(vcd + "\\songs\\taken");
  // Refills the disc list from the renamed rack and leaves its disc selected. The folder "taken"
  // has no vcd.ini, so it is a rack and not a second disc in that list, but its name is still in
  // use on disk.
  D().SelectRack(Rack("songs"));
  D().SetActiveControl(D().lvVCDs);
  r.Expect("TInputQueryForm", [](FormDriver& f) {
    f.SetText("Edit", "taken");
    return mrOk;
  });
  // This responder has gathered the messages of the earlier steps too, so silence is shown by the
  // count staying the same, not by an empty list.
  const std::size_t said = Said(r).size();
  D().acCDReNameExecute(nullptr);
  EXPECT_EQ(said, Said(r).size());
  EXPECT_EQ(AnsiString("jazz"), D().lvVCDs->Selected()->Caption());
  r.Expect("TInputQueryForm", [](FormDriver& f) {
    f.SetText("Edit", "bop");
    return mrOk;
  });
  D().acCDReNameExecute(nullptr);
  EXPECT_TRUE(FileExists(vcd + "\\songs\\bop\\vcd.ini"));
  EXPECT_EQ(AnsiString("bop"), D().lvVCDs->Selected()->Caption());
}

TEST_F(CDViewer, MediaPathsFollowTheirFolderThroughRenamesAndMoves)
{
  ThreeTrackDisc("music\\jazz");
  // Another disc plays a file of jazz by its relative path, one by its full path, and one of its
  // own that no move touches.
  MakeToneWave(HostPath(vcd + "\\own.wav"), 500);
  const std::string full = "2000=" + std::string(ExeDir()) + "vcd\\music\\jazz\\b.wav";
  // mix lies outside the folders that will be moved. It shares a.wav by a relative path and b.wav
  // by a full one, so a move has to find both spellings of the same place.
  WriteVcd(vcd + "\\mix", {"[system]", "code=G-2", "[files]", "1000=vcd\\music\\jazz\\a.wav",
                           "500=vcd\\own.wav", full.c_str(), "[tracks]", "1=1", "2=2", "3=3"});
  ForceDirectories(vcd + "\\pop");
  // After each step: the disc now at Disc lists its own three files there, mix follows for the
  // two it shares, and every track of the shown disc is found there.
  auto expectAt = [&](const AnsiString& Disc) {
    SCOPED_TRACE(Disc);
    const AnsiString rel = "vcd\\" + Disc + "\\";
    // A path keeps its form when it follows a move: relative lines stay relative, and the full one
    // in mix is still full. After the first step "1000=vcd\\music\\jazz\\a.wav" reads
    // "1000=vcd\\music\\bop\\a.wav", and 500=vcd\\own.wav never changes.
    EXPECT_EQ((std::vector<AnsiString>{"1000=" + rel + "a.wav", "2000=" + rel + "b.wav",
                                       "3000=" + rel + "c.wav"}),
              Section(vcd + "\\" + Disc + "\\vcd.ini", "files"));
    EXPECT_EQ((std::vector<AnsiString>{"1000=" + rel + "a.wav", "500=vcd\\own.wav",
                                       "2000=" + ExeDir() + rel + "b.wav"}),
              Section(vcd + "\\mix\\vcd.ini", "files"));
    // The list shows the disc at its new place, and the disc to open again is there too.
    EXPECT_TRUE(SameFileName(vcd + "\\" + Disc + "\\vcd.ini", D().CurrentVcdIni));
    EXPECT_EQ("\\" + Disc, D().Folder());
    // An ASSERT inside a lambda leaves just the lambda. It protects the loop below from rows that
    // do not exist, but the caller goes on with its next step.
    ASSERT_EQ(3, D().lvWaveFiles->Items()->Count());
    for (int i = 0; i < 3; ++i) {
      TListItem* track = D().lvWaveFiles->Items()->Item(i);
      EXPECT_EQ(12, track->ImageIndex()) << i;
      EXPECT_EQ(vcd + "\\" + Disc, track->SubItems()->Strings(4)) << i;
    }
  };
  auto answer = [](ModalResponder& r, const char* Name) {
    r.Expect("TInputQueryForm", [Name](FormDriver& f) {
      f.SetText("Edit", Name);
      return mrOk;
    });
  };
  ModalResponder r;
  D().SetMode(fmCDViewer);
  D().SetFolder("\\music\\jazz");
  // The steps run inside the shown dialog because the drops need the rectangles of tree nodes,
  // which OpenViewer's unshown form is not relied on for. The name boxes that open on top of it
  // are answered by the same responder.
  r.Expect("TdgItemFilter", [&](FormDriver&) -> int {
    // The disc renamed, then its rack.
    D().SetActiveControl(D().lvVCDs);
    answer(r, "bop");
    D().acCDReNameExecute(nullptr);
    expectAt("music\\bop");
    D().tvCDRack->SetSelected(Rack("music"));
    D().SetActiveControl(D().tvCDRack);
    answer(r, "songs");
    D().acCDReNameExecute(nullptr);
    expectAt("songs\\bop");
    // The disc dragged into pop, then pop into songs.
    auto at = [&](const AnsiString& path) {
      // The middle of the node's text, in the tree's own coordinates. It is worked out just before
      // each drop, since a rename or a move shifts the nodes and an older point could lie on
      // another rack.
      const TRect rect = Rack(path)->DisplayRect(true);
      return TPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    };
    D().tvCDRack->SetSelected(Rack("songs"));
    D().SelectRack(Rack("songs"));
    TPoint p = at("pop");
    // The second argument says what is moved: the disc list stands for its selected disc, the tree
    // for its selected rack. That is why the selection is put right before each of the two drops.
    D().tvCDRackDragDrop(D().tvCDRack, D().lvVCDs, p.x, p.y);
    expectAt("pop\\bop");
    D().tvCDRack->SetSelected(Rack("pop"));
    p = at("songs");
    D().tvCDRackDragDrop(D().tvCDRack, D().tvCDRack, p.x, p.y);
    expectAt("songs\\pop\\bop");
    // A rename that cannot be done changes no description.
    ForceDirectories(vcd + "\\songs\\pop\\taken");
    D().tvCDRack->SetSelected(Rack("songs\\pop"));
    D().SelectRack(Rack("songs\\pop"));
    D().SetActiveControl(D().lvVCDs);
    answer(r, "taken");
    D().acCDReNameExecute(nullptr);
    EXPECT_EQ(AnsiString("bop"), D().lvVCDs->Selected()->Caption());
    expectAt("songs\\pop\\bop");
    return mrCancel;
  });
  D().ShowModal();
}

// The media paths of a description as its readers take them, made full against the program
// folder.
std::vector<AnsiString> FullMedia(const AnsiString& Ini)
{
  std::vector<AnsiString> out;
  for (const AnsiString& m : DescriptionMedia(Ini))
    out.push_back(FullPathAgainst(m, ExeFolder()));
  return out;
}

TEST_F(CDViewer, AMoveRewritesEveryFileLineAsItsReadersSplitIt)
{
  ForceDirectories(vcd + "\\music\\jazz");
  // A lead byte just before "=" is no character with it: "=" splits there. A line without "="
  // is a path whole; a name that looks like a path inside the folder is no path.
  WriteVcd(vcd + "\\mix",
           {"[system]", "code=G-2", "[files]", "\x81=vcd\\music\\jazz\\a.wav",
            "vcd\\music\\jazz\\b.wav", "vcd\\music\\jazz\\x=vcd\\own.wav", "3\x83=vcd\\music\\jazz\\c.wav",
            "[tracks]", "1=1"});
  const AnsiString ini = vcd + "\\mix\\vcd.ini";
  // Called without the dialog: old folder, new folder, then the vcd folder whose descriptions are
  // brought along. In the third line the part before "=" is "vcd\\music\\jazz\\x", a mere name, so
  // it stays while real paths into jazz change to bop.
  ASSERT_TRUE(MoveFolderWithItsMedia(vcd + "\\music\\jazz", vcd + "\\music\\bop", vcd));
  EXPECT_EQ((std::vector<AnsiString>{"\x81=vcd\\music\\bop\\a.wav", "vcd\\music\\bop\\b.wav",
                                     "vcd\\music\\jazz\\x=vcd\\own.wav",
                                     "3\x83=vcd\\music\\bop\\c.wav"}),
            Section(ini, "files"));
  // A folder name that holds "=": the line without a name gets an empty one, so that the
  // readers still take the whole path.
  ASSERT_TRUE(MoveFolderWithItsMedia(vcd + "\\music\\bop", vcd + "\\music\\b=p", vcd));
  EXPECT_EQ((std::vector<AnsiString>{"vcd\\music\\b=p\\a.wav", "vcd\\music\\b=p\\b.wav",
                                     "vcd\\own.wav", "vcd\\music\\b=p\\c.wav"}),
            DescriptionMedia(ini));
  EXPECT_EQ((std::vector<AnsiString>{"1=1"}), Section(ini, "tracks"));
}

// Damaged descriptions, inside the moved folder and outside it: after the move every media path
// the readers take that lay inside the folder lies at the same place inside the new one, and
// every other stays as it was.
TEST_F(CDViewer, MutatedDescriptionsFollowAMoveInEveryPathTheirReadersTake)
{
  const AnsiString from = vcd + "\\music\\jazz", to = vcd + "\\music\\bop";
  const std::string full = std::string(ExeDir()) + "vcd\\music\\jazz\\";
  // The first seed holds the four forms a path can take here: relative, full, outside the moved
  // folder, and rooted without a drive. For the last one substr(3) cuts the drive letter, colon
  // and backslash off the full path, and one backslash is put back in front.
  const std::vector<std::string> seeds = {
      "[system]\r\ncode=G-1\r\n[files]\r\n1000=vcd\\music\\jazz\\a.wav\r\n2000=" + full +
          "b.wav\r\n500=vcd\\own.wav\r\n3000=\\" + full.substr(3) + "c.wav\r\n[tracks]\r\n1=1\r\n",
      "[files]\r\n\x81=vcd\\music\\jazz\\a.wav\r\nvcd\\music\\jazz\\b.wav\r\n"
      "vcd\\music\\jazz\\x=vcd\\own.wav\r\n",
  };
  const std::vector<std::string> tokens = {"=",      "\x81", "\x81=", "\x83", "\r\n", "[files]\r\n",
                                           "[tracks]\r\n", "vcd\\music\\jazz\\", full, "..\\",
                                           "\\",     "music\\jazz"};
  Mutator m(MutationSeed(93001));
  const int rounds = MutationRounds(200);
  for (int round = 0; round < rounds; ++round) {
    ForceDirectories(from);
    ForceDirectories(vcd + "\\mix");
    // The rounds take turns with the two seeds: even rounds mutate the first, odd rounds the
    // second.
    const std::string text = m.Mutate(seeds[static_cast<std::size_t>(round) % seeds.size()], tokens);
    std::string bytes;
    TDeltaCode().EncodeBytes(text.data(), text.size(), bytes);
    WriteHostBytes(HostPath(vcd + "\\mix\\vcd.ini"), bytes);
    // The same bytes go into a description outside the moved folder and into one inside it. Thus
    // the two lists read from mix before the move serve as the expectation for both files after
    // it.
    WriteHostBytes(HostPath(from + "\\vcd.ini"), bytes);
    const std::vector<AnsiString> before = FullMedia(vcd + "\\mix\\vcd.ini");
    // Both forms are needed, and both must be read before the move: the full path decides whether
    // an entry lay inside the folder, the stored text shows that an entry left alone did not
    // change by a character.
    const std::vector<AnsiString> stored = DescriptionMedia(vcd + "\\mix\\vcd.ini");
    ASSERT_TRUE(MoveFolderWithItsMedia(from, to, vcd)) << "round " << round;
    for (const AnsiString& ini : {vcd + "\\mix\\vcd.ini", to + "\\vcd.ini"}) {
      const std::vector<AnsiString> after = FullMedia(ini);
      const std::vector<AnsiString> afterStored = DescriptionMedia(ini);
      // The move may neither add nor lose a path for the readers. The equal size also makes the
      // shared index of the loop below valid, hence ASSERT.
      ASSERT_EQ(before.size(), after.size()) << "round " << round << " " << ini;
      for (std::size_t i = 0; i < before.size(); ++i) {
        // For an entry inside, the rest of its path is carried over: "...\\jazz\\a.wav" minus the
        // length of the old folder leaves "\\a.wav", which is then expected behind the new folder.
        // A path equal to the folder itself is not strictly inside and has to keep its stored
        // text.
        if (LiesStrictlyInside(before[i], from))
          EXPECT_TRUE(SameFileName(to + before[i].substr(from.size()), after[i]))
              << "round " << round << " " << ini << ": " << before[i] << " became " << after[i];
        else
          EXPECT_EQ(stored[i], afterStored[i]) << "round " << round << " " << ini;
      }
    }
    // A plain move back for the next round. The paths in the descriptions need no undoing, because
    // the next round writes both files anew.
    ASSERT_TRUE(MoveFile(to, from)) << "round " << round;
    // EXPECT does not end the test, so the loop is left after the first bad round; later rounds
    // would bury it under repeated reports.
    if (HasFailure())
      break;
  }
}

TEST_F(CDViewer, TheMenuTable)
{
  ThreeTrackDisc("music\\jazz");
  WriteVcd(vcd + "\\music\\blues", {"[system]", "code=G-2"});
  ForceDirectories(vcd + "\\music\\live");
  OpenViewer("\\music\\jazz");
  // One state of the dialog and the menu it should give. The selection is a function and not a
  // value, since it has to run just before its row is checked: rows share one dialog, and each
  // changes what the next one starts from.
  struct Row {
    TWinControl* focus;
    std::function<void()> select;
    const char* deleteCaption;
    const char* renameCaption;
    bool canDelete, canRename;
  };
  TdgItemFilter& d = D();
  const Row rows[] = {
      {d.tvCDRack, [&] { d.tvCDRack->SetSelected(d.tvCDRack->Items()->GetFirstNode()); },
       "[ 仮想ＣＤ ] をアンイストール", "[ 仮想ＣＤ ] の名前を変更", false, false},
      {d.tvCDRack, [&] { d.tvCDRack->SetSelected(Rack("music\\live")); },
       "[ live ] をアンイストール", "[ live ] の名前を変更", true, true},
      {d.lvVCDs,
       [&] {
         // Refilling the list selects its first disc, blues. Selecting item 1 then adds jazz, so
         // two discs are selected, and the caption names the first with など after it. Several items
         // can be deleted together but not renamed.
         d.SelectRack(Rack("music"));
         d.lvVCDs->Items()->Item(1)->SetSelected(true);
       },
       "[ blues など ] をアンイストール", "[ blues など ] の名前を変更", true, false},
      {d.lvWaveFiles,
       [&] {
         // blues is still selected from the row before, so the selection is cleared to leave jazz
         // alone. The track list is then loaded from jazz explicitly; blues has no tracks to
         // select.
         d.lvVCDs->ClearSelection();
         d.lvVCDs->Items()->Item(1)->SetSelected(true);  // jazz
         d.SetCurrentVcdIni(d.SelectedVcdIni());
         SelectTracks({1});
       },
       "[ 2 b ] を削除", "[ 2 b ] の名前を変更", true,
       true},
      {d.lvWaveFiles, [&] { SelectTracks({0, 2}); }, "[ 1 a など ] を削除",
       "[ 1 a など ] の名前を変更", true, false},
      {d.lvWaveFiles, [&] { d.lvWaveFiles->ClearSelection(); }, "削除", "名前を変更", false,
       false},
      {nullptr, [] {}, "削除", "名前を変更", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.deleteCaption);
    row.select();
    // The focus is set after the selection because it picks the list the menu speaks about. With
    // no focused control the captions carry no name and both commands are disabled, whatever is
    // selected in the lists.
    d.SetActiveControl(row.focus);
    d.pmCDViewerPopup(d.pmCDViewer);
    EXPECT_EQ(AnsiString(row.deleteCaption), d.acCDDelete->Caption());
    EXPECT_EQ(AnsiString(row.renameCaption), d.acCDReName->Caption());
    EXPECT_EQ(row.canDelete, d.acCDDelete->Enabled());
    EXPECT_EQ(row.canRename, d.acCDReName->Enabled());
    for (TMenuItem* hidden : {d.miChangeFile, d.miSendTo, d.miSendToBellow, d.miFindMediaPath,
                              d.miAutoCreateMuteTitleFromText, d.miVideo, d.miMakeWAV,
                              d.miLoadWAV, d.miCreateTitleFromWav}) {
      EXPECT_FALSE(hidden->Visible()) << hidden->Name();
      EXPECT_FALSE(hidden->Enabled()) << hidden->Name();
    }
    EXPECT_FALSE(d.acVTrackReNum->Visible());
    EXPECT_FALSE(d.acVTrackReNum->Enabled());
  }
}

TEST_F(CDViewer, RacksAndDiscsMoveByDraggingButNeverIntoTheirOwnFamily)
{
  WriteVcd(vcd + "\\music\\jazz", {"[system]", "code=G-1"});
  ForceDirectories(vcd + "\\music\\live");
  ForceDirectories(vcd + "\\pop");
  ModalResponder r;
  D().SetMode(fmCDViewer);
  D().SetFolder("\\music\\jazz");
  r.Expect("TdgItemFilter", [&](FormDriver&) -> int {
    TTreeView* tree = D().tvCDRack;
    auto at = [&](const AnsiString& path) {
      const TRect rect = Rack(path)->DisplayRect(true);
      return TPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    };
    // music onto its own child, and onto the top node it lies under.
    tree->SetSelected(Rack("music"));
    // The empty string stands for the top node, which Rack() does not find. One target is a child
    // of music, the other its present parent; both are refused with the same message.
    for (const AnsiString& target : {AnsiString("music\\live"), AnsiString()}) {
      r.ExpectResult("", mrOk);
      TPoint p = target.empty() ? TPoint() : at(target);
      if (target.empty()) {
        const TRect rect = tree->Items()->GetFirstNode()->DisplayRect(true);
        p = TPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
      }
      D().tvCDRackDragDrop(tree, tree, p.x, p.y);
      EXPECT_EQ("親子関係にあるＣＤラックには移動できません", Said(r).back());
    }
    EXPECT_TRUE(DirectoryExists(vcd + "\\music\\live"));
    // live into pop.
    tree->SetSelected(Rack("music\\live"));
    const TPoint pop = at("pop");
    D().tvCDRackDragDrop(tree, tree, pop.x, pop.y);
    EXPECT_TRUE(DirectoryExists(vcd + "\\pop\\live"));
    EXPECT_EQ(Rack("pop"), Rack("pop\\live")->Parent());
    // The disc jazz into pop.
    tree->SetSelected(Rack("music"));
    // The disc list is filled again for music, which selects jazz, its one disc. With the disc
    // list as the source of the drop below, jazz is moved and not the selected rack.
    D().SelectRack(Rack("music"));
    EXPECT_EQ(AnsiString("jazz"), D().lvVCDs->Selected()->Caption());
    const TPoint pop2 = at("pop");
    D().tvCDRackDragDrop(tree, D().lvVCDs, pop2.x, pop2.y);
    EXPECT_TRUE(FileExists(vcd + "\\pop\\jazz\\vcd.ini"));
    // After the drop the view goes along: the target rack is selected, and the moved disc is
    // selected in its list.
    EXPECT_EQ(Rack("pop"), D().tvCDRack->Selected());
    EXPECT_EQ(AnsiString("jazz"), D().lvVCDs->Selected()->Caption());
    return mrCancel;
  });
  D().ShowModal();
}

TEST_F(CDViewer, DiscsDragTheirDescriptionsToOtherProgramsWithCtrlAndLinkedDiscsStay)
{
  WriteVcd(vcd + "\\music\\jazz", {"[system]", "code=G-1"});
  WriteVcd(vcd + "\\music\\blues", {"[system]", "code=G-2"});
  Touch(vcd + "\\music\\blues\\links\\index.html", "<a href=\"x/links/index.html\">");
  OpenViewer("\\music\\jazz");
  std::vector<std::string> dragged;
  // The hook takes the place of a real drag to another program and keeps the URLs. It refers to a
  // local variable of this test, so the old hook has to be put back before the test ends.
  TFileDragHook old = SetFileDragHook([&](TControl* source, const std::vector<std::string>& urls) -> int {
    EXPECT_EQ(source, D().lvVCDs);
    dragged = urls;
    return deCopy;
  });
  D().lvVCDs->Items()->Item(0)->SetSelected(true);
  D().lvVCDs->Items()->Item(1)->SetSelected(true);
  // The press at (10, 10) is what later moves are measured from. (12, 13) is 2 and 3 pixels away
  // and starts nothing; (15, 10) is 5 pixels away and does. Ctrl makes it a drag of the
  // description files instead of a move inside the viewer.
  D().lvVCDsMouseDown(nullptr, mbLeft, TShiftState() << ssLeft, 10, 10);
  D().lvVCDsMouseMove(nullptr, TShiftState() << ssLeft << ssCtrl, 12, 13);  // within 4 pixels
  EXPECT_TRUE(dragged.empty());
  D().lvVCDsMouseMove(nullptr, TShiftState() << ssLeft << ssCtrl, 15, 10);
  ASSERT_EQ(2u, dragged.size());
  EXPECT_EQ(PathToFileUrl(vcd + "\\music\\blues\\vcd.ini"), dragged[0]);
  EXPECT_EQ(PathToFileUrl(vcd + "\\music\\jazz\\vcd.ini"), dragged[1]);
  SetFileDragHook(old);
  // Without Ctrl the disc with linked pages refuses to move.
  ModalResponder r;
  r.ExpectResult("", mrOk);
  D().lvVCDsMouseMove(nullptr, TShiftState() << ssLeft, 15, 10);
  // blues has a links page and jazz has none, yet both are selected: one such disc is enough to
  // stop the move. Just the beginning of the message is compared.
  EXPECT_EQ(0u, Said(r).at(0).find("選択されているディスクには、移動すると"));
  EXPECT_FALSE(D().lvVCDs->Dragging());
  // The result is 2, cancel, when the first flag is set or the other two are set together. It is
  // 1, drop, when no flag is set, and 0, go on, when just the second one is.
  EXPECT_EQ(2, QueryContinueDrag(true, true, false));
  EXPECT_EQ(2, QueryContinueDrag(false, true, true));
  EXPECT_EQ(1, QueryContinueDrag(false, false, false));
  EXPECT_EQ(0, QueryContinueDrag(false, true, false));
}

// ---- tracks --------------------------------------------------------------------------------------

TEST_F(CDViewer, TracksFollowTheTracksSectionAndSortByTheClickedColumn)
{
  MakeToneWave(HostPath(ExeDir() + "a.wav"), 100);
  MakeToneWave(HostPath(ExeDir() + "b.wav"), 100);
  // The tones last 100 ms but the keys say 183000 and 61000, so the times shown, 3:03 and 1:01,
  // come from the description and not from the media. In [tracks], 2=x is no number and 4=9 names
  // no file: both lines are passed over, which leaves file 2 as running number 1 and file 1 as
  // number 2.
  WriteVcd(vcd + "\\d", {"[system]", "code=G-1", "[files]", "183000=a.wav", "61000=b.wav",
                         "[tracks]", "1=2", "2=x", "3=1", "4=9"});
  OpenViewer("\\d");
  EXPECT_EQ((std::vector<AnsiString>{"2:1:b:1:01", "1:2:a:3:03"}), Tracks());
  // Column 3 is the time. The first click puts 3:03 before 1:01, and the second click on the same
  // column turns the order round.
  D().lvWaveFilesColumnClick(nullptr, D().lvWaveFiles->Column(3));
  EXPECT_EQ((std::vector<AnsiString>{"1:2:a:3:03", "2:1:b:1:01"}), Tracks());
  D().lvWaveFilesColumnClick(nullptr, D().lvWaveFiles->Column(3));
  EXPECT_EQ((std::vector<AnsiString>{"2:1:b:1:01", "1:2:a:3:03"}), Tracks());
  // A missing file keeps its stored path and shows so.
  DeleteFile(ExeDir() + "a.wav");
  D().LoadTracks(-1, true);
  // File a is on row 1 both in track order and in the order last clicked, so this row is the
  // deleted file whichever of them the reload uses.
  EXPECT_EQ(64, D().lvWaveFiles->Items()->Item(1)->ImageIndex());
}

TEST_F(CDViewer, RemovingRegistrationsTwiceDropsTheRightLines)
{
  const AnsiString folder = ThreeTrackDisc("d");
  OpenViewer("\\d");
  ModalResponder r;
  r.ExpectResult("", mrYes);
  SelectTracks({1});
  D().SetActiveControl(D().lvWaveFiles);
  D().acCDDeleteExecute(nullptr);
  // Taking out the middle track renumbers the lines behind it: 3=3 becomes 2=3, while the value,
  // the file number, stays. The second removal takes row 1 again, which is now file 3, so the rows
  // must match the renumbered lines and not the old ones.
  EXPECT_EQ((std::vector<AnsiString>{"1=1", "2=3"}), Section(folder + "\\vcd.ini", "tracks"));
  EXPECT_EQ((std::vector<AnsiString>{"1:1:a:0:01", "3:2:c:0:03"}), Tracks());
  r.ExpectResult("", mrYes);
  SelectTracks({1});
  D().acCDDeleteExecute(nullptr);
  EXPECT_EQ((std::vector<AnsiString>{"1=1"}), Section(folder + "\\vcd.ini", "tracks"));
  // Just the [tracks] lines go. The [files] section keeps its three entries, so the file numbers
  // in the remaining lines still hold, and the media file itself stays on disk.
  EXPECT_EQ(3u, Section(folder + "\\vcd.ini", "files").size());
  EXPECT_TRUE(FileExists(folder + "\\c.wav"));
  // "No" keeps everything.
  r.ExpectResult("", mrNo);
  SelectTracks({0});
  D().acCDDeleteExecute(nullptr);
  EXPECT_EQ(1, D().lvWaveFiles->Items()->Count());
}

TEST_F(CDViewer, TitlesStayWithTheirTracksWhenRegistrationsAreRemoved)
{
  // A tracks line naming no file takes no running number, so file 3 is track 3 on line 4.
  const AnsiString folder = vcd + "\\d";
  for (const char* n : {"a", "b", "c"})
    MakeToneWave(HostPath(folder + "\\" + n + ".wav"), 1000);
  WriteVcd(folder, {"[system]", "code=G-1", "[files]", "1000=vcd\\d\\a.wav",
                    "1000=vcd\\d\\b.wav", "1000=vcd\\d\\c.wav", "[tracks]", "1=1", "2=x",
                    "3=2", "4=3"});
  // Titles can live outside the disc, in a PlayCDs.ini in the title folder of the disc's code.
  // That folder does not come with the description, so the test makes it before writing.
  const AnsiString playCds = DiscTitlesFolder(ExeDir(), "G-1") + "PlayCDs.ini";
  ForceDirectories(ExtractFileDir(playCds));
  {
    TIniFile ini(playCds);
    ini.WriteString("G-1", "Title", "Disc");
    ini.WriteString("G-1", "Track03", "Outro");
  }
  OpenViewer("\\d");
  SelectTracks({0});
  D().RenameTrack(1, "Intro");
  EXPECT_EQ((std::vector<AnsiString>{"1:1:Intro:0:01", "2:2:b:0:01", "3:3:Outro:0:01"}),
            Tracks());
  ModalResponder r;
  D().SetActiveControl(D().lvWaveFiles);
  r.ExpectResult("", mrYes);
  SelectTracks({0});
  D().acCDDeleteExecute(nullptr);
  // Files 2 and 3 have moved up by one running number. The title Outro has to be moved from
  // Track03 to Track02 with them, or file 3 would lose it. b has no title stored and shows its
  // file name.
  EXPECT_EQ((std::vector<AnsiString>{"2:1:b:0:01", "3:2:Outro:0:01"}), Tracks());
  r.ExpectResult("", mrYes);
  SelectTracks({0});
  D().acCDDeleteExecute(nullptr);
  // Files 1 and 2 went: file 3 is track 1 now and keeps its own title; the disc name stays.
  EXPECT_EQ((std::vector<AnsiString>{"3:1:Outro:0:01"}), Tracks());
  TIniFile ini(playCds);
  EXPECT_EQ(AnsiString("Outro"), ini.ReadString("G-1", "Track01", ""));
  // The default "none" tells a key that is gone from one that is there but empty. Both old numbers
  // must be gone; a leftover would give its title to some later track 2 or 3.
  EXPECT_EQ(AnsiString("none"), ini.ReadString("G-1", "Track02", "none"));
  EXPECT_EQ(AnsiString("none"), ini.ReadString("G-1", "Track03", "none"));
  EXPECT_EQ(AnsiString("Disc"), ini.ReadString("G-1", "Title", ""));
}

TEST_F(CDViewer, ARenamedTrackShowsItsNewTitleAfterAReload)
{
  const AnsiString folder = ThreeTrackDisc("d");
  const AnsiString playCds = DiscTitlesFolder(ExeDir(), "G-1") + "PlayCDs.ini";
  ForceDirectories(ExtractFileDir(playCds));
  {
    TIniFile ini(playCds);
    ini.WriteString("G-1", "Track01", "first");
  }
  OpenViewer("\\d");
  EXPECT_EQ((std::vector<AnsiString>{"1:1:first:0:01", "2:2:b:0:02", "3:3:c:0:03"}), Tracks());
  SelectTracks({1});
  D().RenameTrack(2, "second");
  D().LoadTracks(-1, true);
  EXPECT_EQ((std::vector<AnsiString>{"1:1:first:0:01", "2:2:second:0:02", "3:3:c:0:03"}),
            Tracks());
  // The new title is stored in two places, PlayCDs.ini and the [titles] section of the disc's
  // description. Both are read back from disk, since the list after the reload would look right
  // with one of them alone.
  TIniFile ini(playCds);
  EXPECT_EQ(AnsiString("second"), ini.ReadString("G-1", "Track02", ""));
  std::unique_ptr<TDataFile> data(new TDataFile(folder + "\\vcd.ini"));
  EXPECT_EQ(AnsiString("second"), data->ReadString("titles", "2", ""));
}

// A disc of Count tracks, file k on track k, each with a title in the description; PlayCDs.ini
// names the odd tracks only, so both places a title comes from are looked in. Its vcd.ini.
AnsiString ManyTrackDisc(const AnsiString& Folder, const AnsiString& Code, int Count)
{
  ForceDirectories(Folder);
  TDataFile* data = new TDataFile(Folder + "\\vcd.ini");
  data->Clear();
  data->Add("[system]");
  data->Add("code=" + Code);
  data->Add("[files]");
  for (int k = 1; k <= Count; ++k)
    data->Add("61000=vcd\\t" + IntToStr(k) + ".wav");
  data->Add("[tracks]");
  for (int k = 1; k <= Count; ++k)
    data->Add(IntToStr(k) + "=" + IntToStr(k));
  data->Add("[titles]");
  for (int k = 1; k <= Count; ++k)
    data->Add(IntToStr(k) + "=file " + IntToStr(k));
  data->SaveAndFree();
  const AnsiString playCds = DiscTitlesFolder(ExeDir(), Code) + "PlayCDs.ini";
  ForceDirectories(ExtractFileDir(playCds));
  std::string ini = "[" + Code + "]\r\n";
  // Steps by 2, so tracks 1, 3, 5 and so on get a name here. "%.2d" pads to two digits at least: 7
  // gives Track07, 101 gives Track101.
  for (int k = 1; k <= Count; k += 2)
    ini += Format("Track%.2d=named %d\r\n", {k, k});
  WriteHostBytes(HostPath(playCds), ini);
  return Folder + "\\vcd.ini";
}

TEST_F(CDViewer, ALargeDiscsTrackListTakesTimeInStepWithItsTracks)
{
  const int small = 500;
  // The media files are not looked for: the list's own work is timed.
  main.LocateMedia = [](const AnsiString&, AnsiString&) { return false; };
  const AnsiString smallDisc = ManyTrackDisc(vcd + "\\small", "G-S", small);
  const AnsiString largeDisc = ManyTrackDisc(vcd + "\\large", "G-L", small * kScalingStep);
  // Returns the work to be timed. Path and count are captured by value because the runs happen
  // later, inside FastestRuns. The disc is set directly and the list reloaded, so nothing but
  // LoadTracks and the row count is measured.
  auto list = [this](const AnsiString& Disc, int Count) {
    return [this, Disc, Count] {
      D().CurrentVcdIni = Disc;
      D().LoadTracks(-1, true);
      ASSERT_EQ(Count, D().lvWaveFiles->Items()->Count());
    };
  };
  const TScalingRuns runs =
      FastestRuns(list(smallDisc, small), list(largeDisc, small * kScalingStep), 3);
  // The two times are compared with each other and not with a fixed limit in seconds, so a slow
  // machine lengthens both and the verdict stays. The large disc has 8000 tracks against 500, 16
  // times as many.
  EXPECT_LT(runs.Ratio(), kLinearRatioLimit) << runs.Small << " s, " << runs.Large << " s";
  // Titles still come from PlayCDs.ini first, else from the description, else the file name.
  const std::vector<AnsiString> shown = Tracks();
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ((std::vector<AnsiString>{"1:1:named 1:1:01", "2:2:file 2:1:01", "3:3:named 3:1:01",
                                     "4:4:file 4:1:01"}),
            std::vector<AnsiString>(shown.begin(), shown.begin() + 4));
  EXPECT_EQ(AnsiString("8000:8000:file 8000:1:01"), shown.back());
}

TEST_F(CDViewer, TracksDroppedOnAnotherDiscAreAddedToItAfterTheQuestion)
{
  ThreeTrackDisc("music\\jazz");
  WriteVcd(vcd + "\\music\\blues", {"[system]", "code=G-2", "[files]", "5=x.wav", "[tracks]",
                                    "1=1"});
  ModalResponder r;
  D().SetMode(fmCDViewer);
  D().SetFolder("\\music\\jazz");
  r.Expect("TdgItemFilter", [&](FormDriver&) -> int {
    SelectTracks({0, 2});
    // The drag is played by calling the handlers directly: start on the track list, drop on the
    // disc list, then the end of the drag. They belong together, so the end call follows the drop
    // although the result is already made.
    D().lvWaveFilesStartDrag(D().lvWaveFiles);
    auto onDisc = [&](int row) {
      const TRect rect = D().lvVCDs->Items()->Item(row)->DisplayRect(drBounds);
      return TPoint(rect.Left + 5, (rect.Top + rect.Bottom) / 2);
    };
    // Their own disc (jazz, row 1): nothing.
    TPoint own = onDisc(1);
    D().lvVCDsDragDrop(D().lvVCDs, D().lvWaveFiles, own.x, own.y);
    EXPECT_EQ(1u, Section(vcd + "\\music\\blues\\vcd.ini", "files").size());
    AnsiString question;
    r.Expect("", [&](FormDriver& f) {
      question = f.Text("Message");
      return mrYes;
    });
    TPoint blues = onDisc(0);
    D().lvVCDsDragDrop(D().lvVCDs, D().lvWaveFiles, blues.x, blues.y);
    D().lvWaveFilesEndDrag(D().lvWaveFiles, D().lvVCDs, 0, 0);
    EXPECT_EQ(AnsiString("「 a 」 はじめ 2 本の曲を\r\n\r\nここの仮想ディスク [ blues ] に追加します"
                         "\r\n\r\nよろしいか？"),
              question);
    return mrCancel;
  });
  SimMediaScope sim;
  D().ShowModal();
  const AnsiString ini = vcd + "\\music\\blues\\vcd.ini";
  // The files go behind the existing one with their own times as keys, and their paths still point
  // into the jazz folder: no media is copied. They are files 2 and 3 of blues, so the new lines
  // are 2=2 and 3=3, and the titles are stored under 2 and 3.
  EXPECT_EQ((std::vector<AnsiString>{"5=x.wav", "1000=vcd\\music\\jazz\\a.wav",
                                     "3000=vcd\\music\\jazz\\c.wav"}),
            Section(ini, "files"));
  EXPECT_EQ((std::vector<AnsiString>{"1=1", "2=2", "3=3"}), Section(ini, "tracks"));
  EXPECT_EQ((std::vector<AnsiString>{"2=a", "3=c"}), Section(ini, "titles"));
  // Counted from 0, so 1 is file 2 of blues, the first of the two just added.
  EXPECT_EQ(1, D().SelectFileIndex);
  EXPECT_EQ(3u, Section(vcd + "\\music\\jazz\\vcd.ini", "tracks").size());
}

TEST_F(CDViewer, SelectedTracksPlayInTurnAfterTwoSeconds)
{
  SimMediaScope sim;
  const AnsiString folder = ThreeTrackDisc("d");
  // A fourth, short file of half a second, so that the end of playing is reached after a small
  // step of the clock. The description names it in two steps: the [files] entry now, the [tracks]
  // line after the viewer has been opened once.
  MakeToneWave(HostPath(folder + "\\d4.wav"), 500);
  {
    TDataFile* data = new TDataFile(folder + "\\vcd.ini");
    data->WriteString("files", "500", "vcd\\d\\d4.wav");
    data->SaveAndFree();
  }
  std::unique_ptr<TDataFile> check(new TDataFile(folder + "\\vcd.ini"));
  OpenViewer("\\d");
  // A fourth track for the fourth file.
  {
    TDataFile* data = new TDataFile(folder + "\\vcd.ini");
    TStringList tracks;
    data->ReadSection("tracks", tracks);
    tracks.Add("4=4");
    data->WriteSection("tracks", tracks);
    data->SaveAndFree();
  }
  D().LoadTracks(-1, true);
  ASSERT_EQ(4, D().lvWaveFiles->Items()->Count());
  SelectTracks({1, 3});
  D().PlayTrack(D().lvWaveFiles->Items()->Item(3));
  EXPECT_TRUE(SameFileName(folder + "\\d4.wav", D().ViewerPlayer->FileName()));
  EXPECT_EQ(AnsiString("仮想ＣＤ / d / d4"), D().Caption());
  // 300 ms into d4 the label shows 0 minutes, 0 seconds and 3 tenths. The timer handler is called
  // by hand to refresh it at this moment.
  clock.Advance(300);
  D().tmMediaPlayerTimer(nullptr);
  EXPECT_EQ(AnsiString("[4] 0:0:3"), D().lbTrack->Caption());
  // The log is emptied so that the wait found below belongs to the change of track and not to the
  // start of play.
  main.Calls.clear();
  // That makes 700 ms, past the 500 ms of d4. Playing goes on with the next selected row: row 3
  // was the last one, so it wraps round to row 1, b. The fake window answers the two-second wait
  // at once, which is why b is already loaded after 400 ms.
  clock.Advance(400);
  EXPECT_NE(std::find(main.Calls.begin(), main.Calls.end(), "InterruptibleWait(2000)"),
            main.Calls.end());
  EXPECT_TRUE(SameFileName(folder + "\\b.wav", D().ViewerPlayer->FileName()));
  EXPECT_EQ(1, D().PlayingIndex);
  // A missing file is reported, nothing plays.
  DeleteFile(folder + "\\c.wav");
  ModalResponder r;
  r.ExpectResult("", mrOk);
  D().PlayTrack(D().lvWaveFiles->Items()->Item(2));
  EXPECT_NE(AnsiString::npos, Said(r).at(0).find("ファイルが見つかりません"));
}

TEST_F(CDViewer, TheTimerLabelCountsFramesAtFourteenASecond)
{
  // The last number is tenths of a second. With true the position is in frames: 1000 / 14 is 71.4
  // seconds, shown as 1:11:4. With false it is in milliseconds: 62500 is 62.5 seconds, shown as
  // 1:2:5.
  EXPECT_EQ(AnsiString("[3] 1:11:4"), TdgItemFilter::TrackTimerText(3, 1000, true));
  EXPECT_EQ(AnsiString("[1] 1:2:5"), TdgItemFilter::TrackTimerText(1, 62500, false));
}

// ---- uninstalling --------------------------------------------------------------------------------

class Uninstall : public CDViewer {
protected:
  // The check-box choice: its entries with their ticks, answered with Result.
  void ExpectChoice(ModalResponder& r, std::vector<std::pair<AnsiString, bool>>& Seen,
                    int Result = mrOk)
  {
    // Seen is captured by reference and filled when the box appears, so it has to live until then.
    // Entries are appended and never cleared here; a test that queues a second choice empties the
    // list itself.
    r.Expect("TMessageDlgCheckBoxes", [&Seen, Result](FormDriver& f) {
      auto& box = dynamic_cast<TMessageDlgCheckBoxes&>(f.Form());
      for (TCheckBox* c : box.Boxes)
        Seen.emplace_back(c->Caption(), c->Checked());
      return Result;
    });
  }
};

TEST_F(Uninstall, SharedMediaIsOfferedUntickedUntilTheLastDiscGoes)
{
  Touch(ExeDir() + "media\\a.wav");
  WriteVcd(vcd + "\\rack\\one", {"[system]", "code=G-1", "[files]", "1=media\\a.wav"});
  // The same file in another spelling: a full path in capitals against a relative one in small
  // letters. Both must count as one file for the sharing to be noticed. The temporary string lives
  // until the end of the WriteVcd call, long enough for its c_str().
  WriteVcd(vcd + "\\rack\\two", {"[system]", "code=G-2", "[files]",
                                 ("1=" + ExeDir() + "MEDIA\\A.WAV").c_str()});
  Touch(DiscTitlesFolder(ExeDir(), "G-1") + "t.qvc");
  ModalResponder r;
  std::vector<std::pair<AnsiString, bool>> seen;
  ExpectChoice(r, seen);
  D().UninstallVirtualDiscs(vcd + "\\rack\\one");
  ASSERT_EQ(1u, seen.size());
  EXPECT_TRUE(SameFileName(ExeDir() + "media\\a.wav", seen[0].first));
  // Disc two still uses the file, so its box starts without a tick, and confirming the choice
  // unchanged keeps the file. Once two is the last user the same box comes ticked, and the same
  // answer deletes it.
  EXPECT_FALSE(seen[0].second);
  EXPECT_TRUE(FileExists(ExeDir() + "media\\a.wav"));
  EXPECT_FALSE(DirectoryExists(vcd + "\\rack\\one"));
  EXPECT_FALSE(DirectoryExists(DiscTitlesPath(ExeDir(), "G-1")));
  // The open disc is closed as the very first call to the main window, before the disc's files are
  // taken away.
  EXPECT_EQ("CloseOpenDisc", main.Calls.at(0));
  seen.clear();
  ExpectChoice(r, seen);
  D().UninstallVirtualDiscs(vcd + "\\rack\\two");
  ASSERT_EQ(1u, seen.size());
  EXPECT_TRUE(seen[0].second);
  EXPECT_FALSE(FileExists(ExeDir() + "media\\a.wav"));
  // Emptied folders go up to the player folder and the vcd folder, never those themselves.
  EXPECT_FALSE(DirectoryExists(ExeDir() + "media"));
  EXPECT_FALSE(DirectoryExists(vcd + "\\rack"));
  EXPECT_TRUE(DirectoryExists(vcd));
  EXPECT_TRUE(DirectoryExists(ExeFolder()));
}

// Cancel at the media list stops the uninstall before anything goes: the disc keeps its folder,
// its titles and every media file.
TEST_F(Uninstall, SiblingWavesAreOfferedAndCancelKeepsTheDiscWhole)
{
  const AnsiString disc = vcd + "\\rack\\lessons";
  Touch(disc + "\\lesson.mp3");
  // lesson.wav stands in no [files] line. It is offered because it lies beside the listed
  // lesson.mp3 under the same name; song.mp3 has no such neighbour, which makes three entries in
  // all.
  Touch(disc + "\\lesson.wav");
  Touch(ExeDir() + "music\\song.mp3");
  WriteVcd(disc, {"[system]", "code=G-9", "[files]", "1=vcd\\rack\\lessons\\lesson.mp3",
                  "2=music\\song.mp3"});
  Touch(DiscTitlesFolder(ExeDir(), "G-9") + "t.qvc");
  ModalResponder r;
  std::vector<std::pair<AnsiString, bool>> seen;
  ExpectChoice(r, seen, mrCancel);
  EXPECT_FALSE(D().UninstallVirtualDiscs(disc));
  ASSERT_EQ(3u, seen.size());
  EXPECT_TRUE(SameFileName(disc + "\\lesson.wav", seen[0].first));
  EXPECT_TRUE(SameFileName(disc + "\\lesson.mp3", seen[1].first));
  EXPECT_TRUE(SameFileName(ExeDir() + "music\\song.mp3", seen[2].first));
  EXPECT_TRUE(FileExists(ExeDir() + "music\\song.mp3"));
  EXPECT_TRUE(FileExists(disc + "\\lesson.wav"));
  EXPECT_TRUE(FileExists(disc + "\\lesson.mp3"));
  EXPECT_TRUE(FileExists(disc + "\\vcd.ini"));
  EXPECT_TRUE(FileExists(DiscTitlesFolder(ExeDir(), "G-9") + "t.qvc"));
}

TEST_F(Uninstall, HostileDescriptionsTouchNothingButTheirOwnDisc)
{
  // The demo-like disc that must stay whole, with its title folder and media.
  Touch(ExeDir() + "media\\keep.wav");
  WriteVcd(vcd + "\\demo", {"[system]", "code=DEMO1", "[files]", "1=media\\keep.wav"});
  Touch(DiscTitlesFolder(ExeDir(), "DEMO1") + "t.qvc");
  // Files outside the player folder, and a folder outside the Orva drive.
  Touch("C:\\outside\\x.wav");
  Touch(ExeDir() + "Play.ini", "[x]");
  // Below the host root, so Snapshot covers it, but beside the tree the program paths map to. If
  // an uninstall reached it through a link, the comparison at the end of the case would show it.
  const std::string outsideHost = root.Host() + "/outside-host";
  WriteHostBytes(outsideHost + "/secret.wav", "s");
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::function<void(const AnsiString&)> extra;
  };
  const std::string abs = "1=C:\\outside\\x.wav";
  // Each case tries to lead the uninstall out of its own folder: by climbing, by a full path, by
  // naming a settings file, by a code of "..", by borrowing the code and media of demo, by names
  // ending in a colon, and by links. Apart from the disc's folder the host tree must look the same
  // afterwards.
  const Case cases[] = {
      {"climb", {"[system]", "code=G-1", "[files]", "1=..\\..\\outside\\x.wav"}, nullptr},
      {"absolute", {"[system]", "code=G-2", "[files]", abs}, nullptr},
      {"ini", {"[system]", "code=G-3", "[files]", "1=Play.ini"}, nullptr},
      {"dotdot", {"[system]", "code=..", "[files]"}, nullptr},
      {"democode", {"[system]", "code=DEMO1", "[files]", "1=media\\keep.wav"}, nullptr},
      // A name ending in ":" is its own folder to ExtractFileDir: the walk up must still end.
      {"colon", {"[system]", "code=G-6", "[files]", "1=x\\y:", "2=vcd\\colon\\a:"}, nullptr},
      {"links",
       {"[system]", "code=G-5", "[files]", "1=vcd\\links\\evil\\secret.wav", "2=vcd\\links\\s.wav"},
       [&](const AnsiString& disc) {
         fs::create_directory_symlink(outsideHost, HostPath(disc) + "/evil");
         fs::create_symlink(outsideHost + "/secret.wav", HostPath(disc) + "/s.wav");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AnsiString disc = vcd + "\\" + c.name;
    ForceDirectories(disc);
    // The lines are std::string here, which WriteVcd's list does not take, so the file is written
    // by hand. No Clear is needed, since the folder has just been made.
    TDataFile* data = new TDataFile(disc + "\\vcd.ini");
    for (const std::string& l : c.lines)
      data->Add(l);
    data->SaveAndFree();
    if (c.extra)
      c.extra(disc);
    const std::string discHost = HostPath(disc);
    // Taken after the disc and its links are made and before the uninstall, so the links are part
    // of the picture and any difference comes from the uninstall alone.
    const auto before = Snapshot(root.Host());
    ModalResponder r;
    std::vector<std::pair<AnsiString, bool>> seen;
    // These are the two cases in which something remains to be offered. For the others no answer
    // is queued, because no choice box should appear.
    if (std::string(c.name) == "democode" || std::string(c.name) == "links")
      ExpectChoice(r, seen);
    D().UninstallVirtualDiscs(disc);
    // Only what another disc uses is offered, unticked; a link inside the disc (the files it
    // points at stay) is offered as itself; nothing reached through a link is.
    if (std::string(c.name) == "democode") {
      ASSERT_EQ(1u, seen.size());
      EXPECT_FALSE(seen[0].second);
    }
    if (std::string(c.name) == "links") {
      ASSERT_EQ(1u, seen.size());
      EXPECT_TRUE(SameFileName(disc + "\\s.wav", seen[0].first));
    }  // only files others use, or none at all
    auto expected = before;
    const std::string prefix = fs::path(discHost).lexically_relative(root.Host()).string();
    // Drops what lay at or under the disc's own path from the expectation; everything else has to
    // be found unchanged. That includes the title folder of DEMO1, which the democode disc shares
    // by its code but must not take along.
    for (auto it = expected.begin(); it != expected.end();)
      it = it->first.compare(0, prefix.size(), prefix) == 0 ? expected.erase(it) : std::next(it);
    EXPECT_EQ(expected, Snapshot(root.Host()));
    EXPECT_FALSE(DirectoryExists(disc));
  }
  EXPECT_TRUE(FileExists(vcd + "\\demo\\vcd.ini"));
  EXPECT_EQ("s", ReadHostBytes(outsideHost + "/secret.wav"));
  // A folder outside the vcd folder, or the vcd folder itself, is never uninstalled.
  const auto before = Snapshot(root.Host());
  D().UninstallVirtualDiscs(ExeDir() + "media");
  D().UninstallVirtualDiscs(vcd);
  // The path begins inside the vcd folder but leads out of it: demo and the first \"..\" cancel
  // out, the second climbs to the program folder, and what remains is its media folder. It must be
  // judged by where it ends, not by how it starts.
  D().UninstallVirtualDiscs(vcd + "\\demo\\..\\..\\media");
  EXPECT_EQ(before, Snapshot(root.Host()));
}

TEST_F(Uninstall, ARackGoesWithItsDiscsAndTheListsAreRebuilt)
{
  WriteVcd(vcd + "\\music\\jazz", {"[system]", "code=G-1"});
  WriteVcd(vcd + "\\music\\sub\\blues", {"[system]", "code=G-2"});
  ForceDirectories(vcd + "\\music\\empty");
  OpenViewer("\\music\\jazz");
  D().tvCDRack->SetSelected(Rack("music"));
  D().SetActiveControl(D().tvCDRack);
  ModalResponder r;
  AnsiString question;
  // Two boxes are expected: the question, whose text is kept for the check below, and then the
  // closing message. With the focus on the tree the question names the rack, not the discs in it.
  r.Expect("", [&](FormDriver& f) {
    question = f.Text("Message");
    return mrYes;
  });
  r.ExpectResult("", mrOk);
  D().acCDDeleteExecute(nullptr);
  EXPECT_EQ(AnsiString("music\r\n\r\nをアンイストールしますか？\r\n\r\n\r\nタイトルやウェーブファイルも"
                       "削除されます"),
            question);
  EXPECT_EQ("終了しました", Said(r).back());
  EXPECT_FALSE(DirectoryExists(vcd + "\\music"));
  EXPECT_TRUE(DirectoryExists(vcd));
  // Just the top node is left. The nested rack with blues and the empty rack went along with
  // music.
  EXPECT_EQ(1, D().tvCDRack->Items()->Count());
}

}  // namespace

namespace {

TEST_F(CDViewer, ATrackDraggedOverARackOntoItsDiscIsAdded)
{
  ThreeTrackDisc("OrvaSample");
  WriteVcd(vcd + "\\rack1\\disc1", {"[system]", "code=G-7"});
  ModalResponder r;
  D().SetMode(fmCDViewer);
  D().SetFolder("\\OrvaSample");
  r.Expect("TdgItemFilter", [&](FormDriver&) -> int {
    TListView* tracks = D().lvWaveFiles;
    SelectTracks({0});
    const TRect row = tracks->Items()->Item(0)->DisplayRect(drBounds);
    const TPoint press = tracks->ClientToScreen(TPoint(row.Left + 20, (row.Top + row.Bottom) / 2));
    // The pointer position is noted before the drag begins, in coordinates of the track list. The
    // drag runs through the control it started on, so points over the tree and the disc list are
    // later turned into screen points and back into this list's coordinates.
    dragimpl::NotePointer(tracks, row.Left + 20, (row.Top + row.Bottom) / 2);
    tracks->BeginDrag(true);
    EXPECT_TRUE(tracks->Dragging());
    // Over rack1 in the tree: its discs show.
    const TRect node = Rack("rack1")->DisplayRect(true);
    const TPoint over = D().tvCDRack->ClientToScreen(
        TPoint((node.Left + node.Right) / 2, (node.Top + node.Bottom) / 2));
    TPoint q = tracks->ScreenToClient(over);
    dragimpl::NotePointer(tracks, q.x, q.y);
    dragimpl::MouseMove(tracks, q.x, q.y);
    // Hovering over a rack selects it and shows its discs. The drop depends on this: the disc list
    // showed the discs of the top level before, so disc1 could not have been reached.
    EXPECT_EQ((std::vector<AnsiString>{"disc1"}), Discs());
    EXPECT_EQ(Rack("rack1"), D().tvCDRack->Selected());
    // Must be read after the move over the rack, as only then does item 0 mean disc1.
    const TRect disc = D().lvVCDs->Items()->Item(0)->DisplayRect(drBounds);
    const TPoint onDisc = D().lvVCDs->ClientToScreen(
        TPoint(disc.Left + 10, (disc.Top + disc.Bottom) / 2));
    q = tracks->ScreenToClient(onDisc);
    dragimpl::NotePointer(tracks, q.x, q.y);
    dragimpl::MouseMove(tracks, q.x, q.y);
    EXPECT_EQ(D().lvVCDs, DragTarget());
    EXPECT_TRUE(DragAccepted());
    // Queued before the button is released, because the drop asks its question from inside
    // MouseUp.
    r.ExpectResult("", mrYes);
    dragimpl::MouseUp(tracks);
    (void)press;
    return mrCancel;
  });
  SimMediaScope sim;
  D().ShowModal();
  EXPECT_EQ(1u, Section(vcd + "\\rack1\\disc1\\vcd.ini", "files").size());
}

TEST_F(Uninstall, TheOnlyDiscOfARackGoesWithTheRackFromTheDiscList)
{
  WriteVcd(vcd + "\\rack1\\disc1", {"[system]", "code=G-7"});
  WriteVcd(vcd + "\\other", {"[system]", "code=G-8"});
  OpenViewer("\\rack1\\disc1");
  // With the focus on the disc list the disc is uninstalled, and the question lists it by name.
  // The rack is not mentioned, yet it goes too once it is left empty.
  D().SetActiveControl(D().lvVCDs);
  ModalResponder r;
  AnsiString question;
  r.Expect("", [&](FormDriver& f) {
    question = f.Text("Message");
    return mrYes;
  });
  r.ExpectResult("", mrOk);
  D().acCDDeleteExecute(nullptr);
  EXPECT_EQ(AnsiString("disc1\r\n\r\n以上をアンイストールしますか？\r\n\r\n\r\nタイトルやウェーブファイル"
                       "も削除されます"),
            question);
  EXPECT_FALSE(DirectoryExists(vcd + "\\rack1"));
  EXPECT_EQ(nullptr, Rack("rack1"));
  // The selected rack is gone, so the selection falls back to the top node and the list shows the
  // disc lying directly in the vcd folder.
  EXPECT_EQ(D().tvCDRack->Items()->GetFirstNode(), D().tvCDRack->Selected());
  EXPECT_EQ((std::vector<AnsiString>{"other"}), Discs());
}

// A new disc never takes the name of a rack or a disc: its description would make their discs
// and files part of it (表ソ and ソ表 end in the byte 0x5C).
TEST_F(CDViewer, ANewDiscIsRefusedTheNameOfAnExistingRackOrDisc)
{
  WriteVcd(vcd + "\\表ソ\\ソ表", {"[system]", "code=G-1"});
  Touch(vcd + "\\表ソ\\mine.wav");
  WriteVcd(vcd + "\\jazz", {"[system]", "code=G-2", "[files]", "1=vcd\\jazz\\a.wav"});
  OpenViewer("");
  D().tvCDRack->SetSelected(D().tvCDRack->Items()->GetFirstNode());
  const auto before = Snapshot(root.Host());
  // The first name belongs to a rack, the second to a disc whose folder is written in small
  // letters: letter case must not matter.
  for (const char* name : {"表ソ", "JAZZ"}) {
    SCOPED_TRACE(name);
    ModalResponder r;
    r.Expect("TInputQueryForm", [&](FormDriver& f) {
      f.SetText("Edit", name);
      return mrOk;
    });
    // Refused, the command asks for a name again, and that second name box is cancelled. The
    // snapshot taken before the loop then proves that neither attempt changed anything on disk.
    r.ExpectResult("", mrOk);
    r.ExpectResult("TInputQueryForm", mrCancel);
    D().acCreateVCDExecute(nullptr);
    EXPECT_EQ((std::vector<AnsiString>{AnsiString("< ") + name + " > は すでに存在します"}), Said(r));
    EXPECT_EQ(0, r.Pending());
  }
  EXPECT_EQ(before, Snapshot(root.Host()));
}

// A disc folder that holds other discs (a description written into a rack) is their rack too:
// uninstalling it takes its description and titles, never the discs and files around it. The
// rack above it still takes everything.
TEST_F(Uninstall, ADiscNeverTakesTheDiscsAndFilesInsideItsFolder)
{
  WriteVcd(vcd + "\\top\\表ソ\\ソ表", {"[system]", "code=G-1"});
  Touch(vcd + "\\top\\表ソ\\mine.wav");
  WriteVcd(vcd + "\\top\\表ソ", {"[system]", "code=G-2"});
  Touch(DiscTitlesFolder(ExeDir(), "G-1") + "t.qvc");
  Touch(DiscTitlesFolder(ExeDir(), "G-2") + "t.qvc");
  // No answer is queued, since the description lists no media and nothing is there to be chosen.
  D().UninstallVirtualDiscs(vcd + "\\top\\表ソ");
  EXPECT_FALSE(FileExists(vcd + "\\top\\表ソ\\vcd.ini"));
  EXPECT_FALSE(DirectoryExists(DiscTitlesPath(ExeDir(), "G-2")));
  EXPECT_TRUE(FileExists(vcd + "\\top\\表ソ\\ソ表\\vcd.ini"));
  EXPECT_TRUE(FileExists(vcd + "\\top\\表ソ\\mine.wav"));
  EXPECT_TRUE(DirectoryExists(DiscTitlesPath(ExeDir(), "G-1")));

  // Writing the description again makes the folder a disc once more, so the uninstall of the rack
  // above meets a disc that contains another disc and has to take both.
  WriteVcd(vcd + "\\top\\表ソ", {"[system]", "code=G-2"});
  D().UninstallVirtualDiscs(vcd + "\\top");
  EXPECT_FALSE(DirectoryExists(vcd + "\\top"));
  EXPECT_FALSE(DirectoryExists(DiscTitlesPath(ExeDir(), "G-1")));
}

// A media line "va\a\a\..." of the given depth, and the disc that holds it.
AnsiString DeepMediaLine(int Depth)
{
  // Depth counts the folders below va: a depth of 2 gives "1=va\\a\\a\\x.wav".
  AnsiString line = "1=va";
  for (int i = 0; i < Depth; ++i)
    line += "\\a";
  return line + "\\x.wav";
}

TEST_F(Uninstall, ADeepMediaPathTakesTimeInStepWithItsDepth)
{
  // The folders between the player folder and a media file are looked at in one walk down: each
  // level once, however deep the path.
  auto uninstall = [this](int depth) {
    return [this, depth] {
      const AnsiString disc = vcd + "\\deep" + IntToStr(depth);
      const AnsiString line = DeepMediaLine(depth);
      // Each run writes the disc and removes it again, so repeated runs start from the same state.
      // The disc's name carries the depth, which keeps the small and the large one apart.
      WriteVcd(disc, {"[system]", "code=G-D", "[files]", line.c_str()});
      D().UninstallVirtualDiscs(disc);
      EXPECT_FALSE(DirectoryExists(disc));
    };
  };
  const TScalingRuns runs = FastestRuns(uninstall(60), uninstall(60 * kScalingStep), 3);
  EXPECT_LT(runs.Ratio(), kLinearRatioLimit) << runs.Small << " s, " << runs.Large << " s";
  // A link among the folders is still found, deep down as near the top.
  const std::string outsideHost = root.Host() + "/outside-deep";
  // The a folder behind the link gives the tested path \"l\\a\\x.wav\" a real file to end at, so a
  // plain existence check would accept it.
  WriteHostBytes(outsideHost + "/a/x.wav", "s");
  AnsiString folder = ExeDir() + "va";
  for (int i = 0; i < 40; ++i)
    folder += "\\a";
  ForceDirectories(folder);
  fs::create_directory_symlink(outsideHost, HostPath(folder) + "/l");
  EXPECT_TRUE(CrossesLinkBelow(folder + "\\l\\a\\x.wav", ExeFolder()));
  EXPECT_TRUE(CrossesLinkBelow(folder + "\\L\\A\\x.wav", ExeFolder()));  // letter case aside
  EXPECT_FALSE(CrossesLinkBelow(folder + "\\l", ExeFolder()));  // the path's own name is not
  EXPECT_FALSE(CrossesLinkBelow(folder + "\\x.wav", ExeFolder()));
  // Judged by its text the path lies inside the program folder, but it passes through the link and
  // so does not count as contained.
  EXPECT_FALSE(IsContainedIn(folder + "\\l\\a\\x.wav", ExeFolder()));
}

TEST_F(Uninstall, MutatedDescriptionsUninstallWithinBoundsAndKeepEverythingElse)
{
  Touch(ExeDir() + "media\\keep.wav");
  WriteVcd(vcd + "\\demo", {"[system]", "code=DEMO1", "[files]", "1=media\\keep.wav"});
  const std::vector<std::string> seeds = {
      "[system]\r\ncode=G-1\r\n[files]\r\n1=media\\keep.wav\r\n2=..\\..\\x.wav\r\n",
      "[system]\r\ncode=G-2\r\n[files]\r\n" + std::string(DeepMediaLine(300)) + "\r\n",
      "[system]\r\ncode=G-3\r\n[files]\r\n1=x\\y:\r\n2=vcd\\m\\a:\r\n",
  };
  const std::vector<std::string> tokens = {"\\",  "..\\", ":",  "\\a\\a\\a\\a", "[files]\r\n",
                                           "code=", "1=",   "\x81", "C:\\", std::string(64, 'a')};
  // The hook answers any box a mutated description may bring up, so no round waits for input. The
  // previous hook is kept and put back after the loop.
  const TModalHook previous = SetModalHook([](TCustomForm&) { return static_cast<int>(mrCancel); });
  Mutator m(MutationSeed(83001));
  const int rounds = MutationRounds(150);
  for (int round = 0; round < rounds; ++round) {
    const AnsiString disc = vcd + "\\m";
    ForceDirectories(disc);
    const std::string bytes = m.Mutate(seeds[static_cast<std::size_t>(round) % seeds.size()], tokens);
    WriteHostBytes(HostPath(disc + "\\vcd.ini"), bytes);
    RunBounds run;
    // Measuring starts after the description has been written, so it covers the uninstall alone.
    // The bound is tied to the size of the description.
    run.Start();
    D().UninstallVirtualDiscs(disc);
    ASSERT_TRUE(run.Within(bytes.size(), 256, 0))
        << "round " << round << ": " << run.Memory() << " bytes, " << run.Ms() << " ms";
    // The next round uses the same folder name, so the disc must be gone for it to start afresh.
    ASSERT_FALSE(DirectoryExists(disc)) << "round " << round;
  }
  SetModalHook(previous);
  EXPECT_TRUE(FileExists(ExeDir() + "media\\keep.wav"));
  EXPECT_TRUE(FileExists(vcd + "\\demo\\vcd.ini"));
}

}  // namespace

// The drive poll and the opening of a virtual CD, each beside the least work of the same kind:
// one poll that finds nothing changed beside one listing of the ready drives of the same table
// (a folder CD, a CUE-image CD, two fixed drives and a removable one); opening a virtual CD of 255
// media files beside loading its description as a data file.
#include "foundation/data/DataFile.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "mainwindow/PlayU.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Numbers.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFFolders.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Empty until main sets it; MakeDrives builds its host paths from it, so it must be set first.
std::string root;

void WriteFile(const std::string& path, const std::string& bytes)
{
  // An ofstream does not create missing folders. The temporary stream below closes at the end of
  // its statement, so the file is complete when the function returns.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void AddTableDrive(char letter, int type, const std::string& folder, const AnsiString& label,
                   const std::string& device = "")
{
  TDriveEntry e;
  e.Letter = letter;
  e.Type = type;
  e.HostFolder = folder;
  e.Label = label;
  // The letter's character code, 68 for D, gives each drive a serial number of its own.
  e.Serial = static_cast<std::uint32_t>(letter);
  e.Device = device;
  // The image drive E passes no folder, only a device, so there is nothing to create for it.
  if (!folder.empty())
    std::filesystem::create_directories(folder);
  AddDrive(e);
}

void MakeDrives()
{
  AddTableDrive('D', DRIVE_CDROM, root + "/disc_d", "Quodisc");
  std::filesystem::create_directories(root + "/disc_d/VirtualCD");
  // A CUE image of two short audio tracks.
  WriteFile(root + "/img/two.bin", std::string(2352 * 150, '\0'));
  // Index times are minutes, seconds and frames, at 75 frames a second. The second track starts at
  // 00:01:00, frame 75, and the image holds 150 sectors of 2352 bytes, so each track lasts one
  // second.
  WriteFile(root + "/img/two.cue", "FILE \"two.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 "
                                   "00:00:00\r\n  TRACK 02 AUDIO\r\n    INDEX 01 00:01:00\r\n");
  AddTableDrive('E', DRIVE_CDROM, "", "", root + "/img/two.cue");
  AddTableDrive('F', DRIVE_FIXED, root + "/disc_f", "DATA");
  std::filesystem::create_directories(root + "/disc_f/orva/player/vcd");
  AddTableDrive('H', DRIVE_REMOVABLE, root + "/disc_h", "STICK");
}

AnsiString MakeBigVirtualCD()
{
  const AnsiString folder = ExeDir() + "vcd\\Big\\";
  ForceDirectories(folder);
  TDataFile* file = new TDataFile(folder + "vcd.ini");
  file->Add("[system]");
  file->Add("code=BIG");
  file->Add("[files]");
  // Each entry has a real file of four bytes behind it. File 7, for example, is m7.wav, listed as
  // 1007=vcd\Big\m7.wav.
  for (int i = 1; i <= 255; ++i) {
    const AnsiString name = "m" + IntToStr(i) + ".wav";
    WriteFile(HostPath(folder + name), "RIFF");
    file->Add(IntToStr(1000 + i) + "=vcd\\Big\\" + name);
  }
  file->Add("[tracks]");
  for (int i = 1; i <= 255; ++i)
    file->Add(IntToStr(i) + "=" + IntToStr(i));
  file->SaveAndFree();
  return folder;
}

void ListReadyDrivesOnce(benchmark::State& state)
{
  TStringList list;
  for (auto _ : state) {
    // One list serves all passes, so it is emptied first to keep entries from piling up.
    list.Clear();
    ListReadyDrives(&list, false);
  }
}
BENCHMARK(ListReadyDrivesOnce)->Unit(benchmark::kMicrosecond);

void PollWithoutChanges(benchmark::State& state)
{
  // Calls the timer's handler directly, without waiting for the timer. The drive table is filled
  // once in main and stays as it is, so no pass meets a change.
  for (auto _ : state)
    Form1->tmCDIsThereTimer(nullptr);
}
BENCHMARK(PollWithoutChanges)->Unit(benchmark::kMicrosecond);

// Set in main after the form is up; the benchmarks that use it are registered earlier but run only
// later.
AnsiString bigFolder;

void LoadDescription(benchmark::State& state)
{
  for (auto _ : state) {
    TDataFile* file = new TDataFile(bigFolder + "vcd.ini");
    // Set before SaveAndFree so that the pass measures loading the description, not writing it
    // back.
    file->NoSave = true;
    file->SaveAndFree();
  }
}
BENCHMARK(LoadDescription)->Unit(benchmark::kMicrosecond);

void OpenVirtualCD(benchmark::State& state)
{
  for (auto _ : state)
    Form1->OpenDiscDescription(3, mtVirtualCD, bigFolder);
}
BENCHMARK(OpenVirtualCD)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
  root = (std::filesystem::temp_directory_path() / ("orva-bench-" + std::to_string(getpid())))
             .string();
  // The environment is set before the application, the drives and the form are created, as they
  // may read it while being set up.
  setenv("ORVA_ROOT", root.c_str(), 1);
  setenv("ORVA_MOUNTS", "none", 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  std::filesystem::create_directories(root + "/drive_c");
  // The drives are in the table before the form exists, so the form starts with the same set that
  // the poll sees later.
  MakeDrives();
  Form1 = new TForm1(nullptr);
  Form1->AfterConstruction();
  Form1->ReopenLastTitle = false;
  // Run once by hand ahead of the benchmarks, which keeps this first work out of the poll's
  // figures.
  Form1->mpGetCDDataExecute(nullptr);
  bigFolder = MakeBigVirtualCD();
  // Takes the library's own options out of argv; the benchmarks then run in the order of their
  // registration.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The form goes before its scratch folder is removed and while the application still exists.
  Form1->Free();
  std::filesystem::remove_all(root);
  return 0;
}

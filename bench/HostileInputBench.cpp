// Hostile input through the main window, by its length: a link command naming a file that ends in
// dots (over the user's channel, as a second process sends it), a disc description naming such a
// file, a dropped text of many title lines and a dropped file address of many names. For each, the
// processor time of the window's thread per character of input at 10,000 to 80,000 characters: a
// flat column is a cost that grows with the input's length, not with its square. "--short" runs
// small inputs once (the tests run it so).
#include "mainwindow/PlayU.h"

#include "Unattended.h"

#include "foundation/data/DataFile.h"
#include "foundation/system/LinkBox.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/DropTarget.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFFolders.h"

#include <QApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

double ThreadMs()
{
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct TDrop : TDropData {
  bool hasText = false, hasUrl = false;
  AnsiString text, url;
  bool GetText(AnsiString& t) const override
  {
    if (hasText)
      t = text;
    return hasText;
  }
  bool GetUrl(AnsiString& u) const override
  {
    if (hasUrl)
      u = url;
    return hasUrl;
  }
};

// The median of the runs' processor times, in milliseconds.
double Median(int runs, const std::function<void()>& work)
{
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const double t0 = ThreadMs();
    work();
    ms.push_back(ThreadMs() - t0);
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

void SendOverTheChannel(const AnsiString& text)
{
  std::atomic<bool> done{false};
  std::thread sender([&] {
    SendToLinkBox("TForm1", "Orva", text, true);
    done = true;
  });
  while (!done) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  sender.join();
}

}  // namespace

int main(int argc, char** argv)
{
  const bool brief = argc > 1 && std::string(argv[1]) == "--short";
  const std::string root =
      (std::filesystem::temp_directory_path() / ("orva-bench-" + std::to_string(getpid())))
          .string();
  setenv("ORVA_ROOT", root.c_str(), 1);
  setenv("ORVA_MOUNTS", "none", 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::filesystem::create_directories(root + "/drive_c");
  QApplication app(argc, argv);
  TUnattended unattended;
  Form1 = new TForm1(nullptr);
  Form1->AfterConstruction();
  Form1->ReopenLastTitle = false;
  Form1->Show();
  Application->ProcessMessages();
  TForm1& f = *Form1;

  const std::vector<int> sizes = brief ? std::vector<int>{1000, 2000}
                                       : std::vector<int>{10000, 20000, 40000, 80000};
  const int runs = brief ? 1 : 3;

  struct Input {
    const char* name;
    std::function<double(int)> run;  // processor ms for an input of that many characters
  } inputs[] = {
      {"link command, name ending in dots (channel)",
       [&](int n) {
         const AnsiString command = "C:\\a" + AnsiString(static_cast<std::size_t>(n - 4), '.');
         return Median(runs, [&] { SendOverTheChannel(command); });
       }},
      {"vcd.ini naming a file ending in dots",
       [&](int n) {
         const AnsiString folder = ExeDir() + "vcd\\Dots\\";
         ForceDirectories(folder);
         TDataFile* file = new TDataFile(folder + "vcd.ini");
         for (const char* l : {"[system]", "code=D", "[files]"})
           file->Add(l);
         file->Add("0=vcd\\Dots\\a" + AnsiString(static_cast<std::size_t>(n - 14), '.'));
         file->Add("[tracks]");
         file->Add("1=1");
         file->SaveAndFree();
         return Median(runs, [&] { f.OpenDiscDescription(3, mtVirtualCD, folder); });
       }},
      {"dropped text of title lines (12 characters each)",
       [&](int n) {
         TDrop drop;
         drop.hasText = true;
         for (int i = 0; static_cast<int>(drop.text.size()) + 12 <= n; ++i) {
           char line[16];
           std::snprintf(line, sizeof line, "C:\\t\\%05d\r\n", i % 100000);
           drop.text += line;
         }
         return Median(runs, [&] {
           f.clbSelTitles->Items()->Clear();
           int effect = 0;
           f.Drop(drop, effect);
         });
       }},
      {"dropped file address of names \"/x\"",
       [&](int n) {
         TDrop drop;
         drop.hasUrl = true;
         drop.url = "file://" + root + "/drive_c";
         while (static_cast<int>(drop.url.size()) + 2 <= n - 4)
           drop.url += "/x";
         drop.url += ".qvz";
         return Median(runs, [&] {
           int effect = 0;
           f.Drop(drop, effect);
         });
       }},
  };

  std::printf("Processor time of the window's thread per character (median of %d)\n", runs);
  std::printf("%-50s", "input");
  for (int n : sizes)
    std::printf("  %7d ch", n);
  std::printf("\n");
  for (const Input& input : inputs) {
    std::printf("%-50s", input.name);
    for (int n : sizes)
      std::printf("  %7.3f us", input.run(n) * 1000.0 / n);
    std::printf("\n");
    std::fflush(stdout);
  }
  if (unattended.Popups || unattended.Modals)
    std::printf("(dismissed on the way: %d pop-up menus, %d modal windows)\n", unattended.Popups,
                unattended.Modals);
  f.Free();
  Form1 = nullptr;
  std::filesystem::remove_all(root);
  return 0;
}

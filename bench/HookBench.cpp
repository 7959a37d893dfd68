// Mouse moves through the main window's message hook while the monitor is in front with three of
// its pop-up panels open, beside the same moves delivered with no hook: every message of the loop
// passes the hook, so it must stay cheap.
#include "mainwindow/PlayU.h"
#include "mainwindow/hook/HookState.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/sys/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "seams/IMonitor.h"
#include "support/FakeSeams.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const int kMoves = 100000;

// A monitor in front whose three open panels each test the mouse against their rectangles (the
// rest answered by the tests' neutral fake).
class TBenchMonitor : public TFakeMonitor {
public:
  explicit TBenchMonitor(TForm* window) : window_(window)
  {
    for (int i = 0; i < 3; ++i) {
      panels_[i] = new TPanel(window);
      panels_[i]->SetParent(window);
      panels_[i]->SetBounds(20 + 120 * i, 20, 100, 80);
    }
  }
  bool IsMonitorActive() const override { return true; }
  void FollowMouse(const TPoint& p, bool) override
  {
    for (TPanel* panel : panels_)
      if (IsMouseAwayFromControl(panel, p, true))
        ++away;
  }
  void SetMute(bool) override {}
  void SetMaskOn(bool) override {}
  void SetTrappingOn(bool) override {}
  void SetPlayMode(int) override {}
  void ShowTrackButtons(bool) override {}
  void SetTrackLabelVisible(bool) override {}
  void SetTrackActionsEnabled(bool) override {}
  void SetTrackListEnabled(bool) override {}
  void SetPlayControlState(unsigned) override {}
  void MatchDictionarySubTextFont() override {}
  void ShowGuide(unsigned) override {}
  AnsiString MainTextFontName() const override { return "ＭＳ Ｐゴシック"; }
  int MainTextFontCharset() const override { return 128; }
  TForm* window_;
  TPanel* panels_[3] = {};
  long away = 0;
};

TForm* g_monitorWindow = nullptr;

void Moves(benchmark::State& state, bool hooked)
{
  const TApplication::THookId id = Form1->Hook->HookId;
  if (!hooked)
    Application->RemoveMessageHook(id);
  for (auto _ : state) {
    for (int i = 0; i < kMoves; ++i) {
      // As the window system delivers them: the input filter makes the loop's message, the hook
      // sees it, the control gets it.
      const QPointF at(i % 400, (i / 400) % 300);
      QMouseEvent move(QEvent::MouseMove, at, g_monitorWindow->Widget()->mapToGlobal(at),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(g_monitorWindow->Widget(), &move);
    }
  }
  if (!hooked)
    Form1->Hook->HookId =
        Application->PushMessageHook([](TMsg& m, bool& h) { Form1->AppMessageHook(m, h); });
  state.SetItemsProcessed(state.iterations() * kMoves);
}

void MovesWithoutHook(benchmark::State& state)
{
  Moves(state, false);
}
void MovesThroughHook(benchmark::State& state)
{
  Moves(state, true);
}
BENCHMARK(MovesWithoutHook)->Unit(benchmark::kMillisecond);
BENCHMARK(MovesThroughHook)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
  const std::string root =
      (std::filesystem::temp_directory_path() / ("orva-bench-" + std::to_string(getpid())))
          .string();
  setenv("ORVA_ROOT", root.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  Form1 = new TForm1(nullptr);
  g_monitorWindow = new TForm(nullptr);
  g_monitorWindow->SetBounds(0, 0, 500, 400);
  g_monitorWindow->Show();
  TBenchMonitor monitor(g_monitorWindow);
  Form1->Monitor = &monitor;
  Form1->AfterConstruction();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Form1->Free();
  g_monitorWindow->Free();
  std::filesystem::remove_all(root);
  return 0;
}

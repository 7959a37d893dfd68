// The mode menu of a 5,000-item title: four play-from menus of 4,096 entries in 128 groups built
// and the menu shown (offscreen), beside as many plain QActions in QMenus made and shown in the
// same run. The play-from menus should cost at most twice the plain menus.
#include "mainwindow/PlayU.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/PlayPackage.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kItems = 5000;
constexpr int kMenus = 4;

// Closes the pop-up as soon as it has shown.
void CloseWhenShown()
{
  QTimer::singleShot(0, [] {
    if (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
  });
}

void PlayFromMenus(benchmark::State& state)
{
  TPopupMenu menu(nullptr);
  TMenuItem* parents[kMenus];
  for (TMenuItem*& p : parents) {
    p = new TMenuItem(nullptr);
    p->SetCaption("play from");
    menu.Items()->Add(p);
  }
  const TPopupMenuHook previous = SetPopupMenuHook(nullptr);
  for (auto _ : state) {
    for (TMenuItem* p : parents)
      Form1->BuildPlayFromMenu(
          nullptr, p, Form1->lvPhrases, Form1->lvPhrases, true, [](TObject*) {},
          &Form1->Package->Cards);
    CloseWhenShown();
    menu.Popup(0, 0);
  }
  SetPopupMenuHook(previous);
}
BENCHMARK(PlayFromMenus)->Unit(benchmark::kMillisecond);

// The building alone, without showing.
void PlayFromMenusBuildOnly(benchmark::State& state)
{
  TMenuItem parent(nullptr);
  for (auto _ : state)
    for (int m = 0; m < kMenus; ++m)
      Form1->BuildPlayFromMenu(
          nullptr, &parent, Form1->lvPhrases, Form1->lvPhrases, true, [](TObject*) {},
          &Form1->Package->Cards);
}
BENCHMARK(PlayFromMenusBuildOnly)->Unit(benchmark::kMillisecond);

void PlainQMenus(benchmark::State& state)
{
  for (auto _ : state) {
    QMenu menu;
    for (int m = 0; m < kMenus; ++m) {
      QMenu* top = menu.addMenu(QStringLiteral("play from"));
      top->addAction(QStringLiteral("from the top"));
      top->addSeparator();
      for (int first = 0; first < 4096; first += 32) {
        QMenu* group = top->addMenu(QString::number(first + 1) + QStringLiteral(" - ") +
                                    QString::number(first + 32));
        for (int r = first; r < first + 32; ++r)
          group->addAction(QString::number(r + 1) + QStringLiteral(" [Phrase ") +
                           QString::number(r + 1) + QStringLiteral("] "));
      }
    }
    CloseWhenShown();
    menu.exec(QPoint(0, 0));
  }
}
BENCHMARK(PlainQMenus)->Unit(benchmark::kMillisecond);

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
  Form1->AfterConstruction();
  for (int i = 0; i < kItems; ++i)
    Form1->Package->Cards.Add("Phrase " + std::to_string(i + 1), "", "", "", 0, 1000, 0, 0, "", 0);
  Form1->lvPhrases->Items()->SetCount(kItems);
  Form1->lvPhrases->SetItemIndex(1500);
  // The first menu the process shows loads its fonts and style: done once before either figure.
  {
    QMenu warm;
    warm.addMenu(QString::fromUtf16(u"先頭から再生する ～"))->addAction(QStringLiteral("1"));
    CloseWhenShown();
    warm.exec(QPoint(0, 0));
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Form1->Free();
  std::filesystem::remove_all(root);
  return 0;
}

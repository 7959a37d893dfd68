// Pictures of the exercise pages for a person to look at: the settings of a karuta game and of a
// launched typing exercise, and the summary of a finished pass (written to ORVA_SCREENSHOT_DIR).
#include "search/itemfilter/dgItemFilterU.h"

#include "foundation/data/Consts.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/Screenshots.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>

#include <memory>

namespace {

// Runs no modal loop: the form is shown, events are pumped so that layout and painting can finish
// before the grab, and the form is hidden again. The one check is that the picture could be saved;
// what it looks like is left to the person.
void Shoot(TdgItemFilter& dlg, const char* name)
{
  dlg.Show();
  Pump(300);
  const QPixmap shot = dlg.Widget()->grab();
  dlg.Hide();
  EXPECT_TRUE(shot.save(QString::fromStdString(ShotPath(name))));
}

TEST(ItemFilterScreenshot, ExercisePages)
{
  EnsureUiApplication();
  TestRoot root;
  TVirtualClock clock;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  // Set before the dialog is made and given its mode, because the settings page chooses its groups
  // by the launched mode.
  main.LaunchedMode = umKarutatori;
  {
    std::unique_ptr<TdgItemFilter> dlg(NewForm<TdgItemFilter>(nullptr, &main, &monitor));
    dlg->SetMode(2);
    dlg->SetFileClearEnabled(true);
    dlg->SetFileLabel("項目数 12 個 / 更新日 2025/04/01 10:00:00");
    // The three shares add up to the whole circle: 0.5 + 0.2 + 0.3 = 1.
    dlg->AddChartSlice("残り", 0.5, 255);
    dlg->AddChartSlice("不正解", 0.2, 0xFFFF);
    dlg->AddChartSlice("正解", 0.3, 0x8000);
    Shoot(*dlg, "orva-itemfilter-mode2.png");
  }
  {
    main.LaunchedMode = 12;
    std::unique_ptr<TdgItemFilter> dlg(NewForm<TdgItemFilter>(nullptr, &main, &monitor));
    dlg->SetMode(20);
    dlg->SetFileLabel("はじめて");
    dlg->ClearChart();
    dlg->AddChartSlice("残り", 1, 255);
    // A share of zero still puts a labelled slice in the chart, as for an exercise not yet begun.
    dlg->AddChartSlice("正解", 0, 0x8000);
    Shoot(*dlg, "orva-itemfilter-mode20.png");
  }
  {
    std::unique_ptr<TdgItemFilter> dlg(NewForm<TdgItemFilter>(nullptr, &main, &monitor));
    TDictationSummary s;
    // These figures give an average match of 170 / 2 = 85 % and 5 / 4 = 1.25 tries per question on
    // the page.
    s.ScoreSum = 170;
    s.AnsweredCount = 2;
    s.QuestionCount = 4;
    s.TrySum = 5;
    // The result is handed over before mode 8 is chosen.
    dlg->SetExerciseFinished(30, "Taro", "ディクテーション", s, true);
    dlg->SetMode(8);
    Shoot(*dlg, "orva-itemfilter-mode8.png");
  }
}

}  // namespace

// TForm1: the controls, actions and menus of this concern.
#include "mainwindow/PlayU.h"

#include "platform/classes/StringList.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"

void TForm1::BuildDiscMenu()
{
  const auto act = [this](const char* name, const char* caption, TNotifyEvent onExecute) {
    return NewAction(ActionList1, name, caption, 0, -1, std::move(onExecute));
  };
  const auto add = [this](TPopupMenu* menu, TMenuItem* item) {
    menu->Items()->Add(item);
    return item;
  };

  // Help, the site and the support mail.
  acHelp = act("acHelp", "電子マニュアル(&H)", [this](TObject* s) { acHelpExecute(s); });
  acHomePage = act("acHomePage", "ホームページ(&W)", [this](TObject* s) { acHomePageExecute(s); });
  miSendMail = NewMenuItem(this, "miSendMail", "サポートにメールを送る(&M)",
                           [this](TObject* s) { miSendMailClick(s); });

  // The disc menu and its button beside the drive list.
  pmVCDs = new TPopupMenu(this);
  pmVCDs->SetName("pmVCDs");
  pmVCDs->SetImages(ilTitles);
  pmVCDs->OnPopup = [this](TObject* s) { pmVCDsPopup(s); };
  acCDViewer =
      act("acCDViewer", "ＣＤビューアー(&V)", [this](TObject* s) { acCDViewerExecute(s); });
  cbCDDrives->SetWidth(124);
  sbSelectDisk = NewControl<TSpeedButton>(this, pnMainCD, "sbSelectDisk", 132, 6, 24, 22);
  sbSelectDisk->SetCaption("CD");
  sbSelectDisk->SetHint("ＣＤを取り替える(&D)");
  sbSelectDisk->SetFlat(true);
  sbSelectDisk->OnClick = [this](TObject*) { PopupDiscMenu(); };

  // Removing a virtual CD and the per-disc exercise settings.
  acUninstallVCD = act("acUninstallVCD", "仮想CDのアンインストール",
                       [this](TObject* s) { acUninstallVCDExecute(s); });
  miVCDInitials = NewMenuItem(this, "miVCDInitials", "この仮想ディスクの環境設定(&S)",
                              [this](TObject* s) { miVCDInitialsClick(s); });
  tsVCDInitials = NewTabSheet(this, pcControl, "tsVCDInitials", "VCD");
  tsVCDInitials->SetTabVisible(false);
  tsVCDInitials->OnShow = [this](TObject* s) { tsVCDInitialsShow(s); };
  const auto group = [this](const char* name, const char* caption, int left, int width,
                            std::initializer_list<const char*> items) {
    TRadioGroup* g = NewControl<TRadioGroup>(this, tsVCDInitials, name, left, 8, width, 130);
    g->SetCaption(caption);
    for (const char* i : items)
      g->Items()->Add(i);
    return g;
  };
  rgVCDTrainingOrder =
      group("rgVCDTrainingOrder", "演習の順序", 8, 120, {"指定しない", "ランダム", "正順"});
  rgVCDReadingDefMode = group("rgVCDReadingDefMode", "リーディング設定", 136, 130,
                              {"指定しない", "ふつう", "マイペース"});
  rgVCDGameLevel = group(
      "rgVCDGameLevel", "演習のレベル", 274, 260,
      {"入門 ４０秒", "初級 ２０秒", "中級 １５秒", "上級 １０秒", "達人 ５秒", "修行中 １時間"});
  rgVCDGameLevel->SetColumns(2);
  Button18 = NewControl<TButton>(this, tsVCDInitials, "Button18", 542, 12, 80, 26);
  Button18->SetCaption("適用する");
  Button18->OnClick = [this](TObject* s) { Button18Click(s); };
  Button17 = NewControl<TButton>(this, tsVCDInitials, "Button17", 542, 44, 80, 26);
  Button17->SetCaption("とじる");
  Button17->OnClick = [this](TObject* s) { miVCDInitialsClick(s); };

  // The shortcut page of the options.
  tsOptionShow = NewTabSheet(this, pcOption, "tsOptionShow", "アイコン");
  tsOptionShow->OnShow = [this](TObject* s) { tsOptionShowShow(s); };
  const auto box = [this](const char* name, const char* caption, int top,
                          void (TForm1::*click)(TObject*)) {
    TCheckBox* b = NewControl<TCheckBox>(this, tsOptionShow, name, 16, top, 300, 20);
    b->SetCaption(caption);
    b->OnClick = [this, click](TObject* s) { (this->*click)(s); };
    return b;
  };
  cbIconDesktop = box("cbIconDesktop", "デスクトップ", 16, &TForm1::cbIconDesktopClick);
  cbIconStartmenu = box("cbIconStartmenu", "スタートメニュー", 40, &TForm1::cbIconStartmenuClick);
  cbIconStartPrograms =
      box("cbIconStartPrograms", "プログラム グループ", 64, &TForm1::cbIconStartProgramsClick);
  cbIconStartup = box("cbIconStartup", "スタートアップ", 88, &TForm1::cbIconStartupClick);

  // Installing a Quodisc; cutting out a virtual CD.
  acMediaToVCD = act("acMediaToVCD", "Quodiscをハードディスクにインストールする(&I)",
                     [this](TObject* s) { acMediaToVCDExecute(s); });
  acSendVCDCutUpTo = act("acSendVCDCutUpTo", "仮想ディスクに切り出す(&U)",
                         [this](TObject* s) { acSendVCDCutUpToExecute(s); });

  // The search.
  miMyDatabase = NewMenuItem(this, "miMyDatabase", "マイ データベース(&M)",
                             [this](TObject* s) { miMyDatabaseClick(s); });
  acGrepSearch =
      act("acGrepSearch", "CDデータベース検索(&G)", [this](TObject* s) { acGrepSearchExecute(s); });
  miChangeArchive = NewMenuItem(this, "miChangeArchive", "データベース検索の対象にする",
                                [this](TObject* s) { miChangeArchiveClick(s); });

  // The tools menu and the title-list menu.
  add(pmTools, NewMenuItem(this, "miCDViewer2", acCDViewer));
  // Installing a data disc on the hard disk is not offered: the system menu hides the command
  // whenever it opens, and no other menu shows it either.
  acMediaToVCD->SetVisible(false);
  acMediaToVCD->SetEnabled(false);
  add(pmTools, NewMenuItem(this, "miMediaToVCD", acMediaToVCD));
  add(pmTools, NewMenuItem(this, "miUninstallVCD", acUninstallVCD));
  add(pmTools, miVCDInitials);
  add(pmTools, NewMenuItem(this, "N_discmenu1", "-"));
  add(pmTools, miMyDatabase);
  add(pmTools, NewMenuItem(this, "miGrepSearch", acGrepSearch));
  add(pmTools, NewMenuItem(this, "N_discmenu2", "-"));
  add(pmTools, NewMenuItem(this, "miHelp", acHelp));
  // Beside the manual, the help of the screen in use.
  acHelpHtml = act("acHelpHtml", "ヘルプ", [this](TObject* s) { acHelpHtmlExecute(s); });
  add(pmTools, NewMenuItem(this, "miHelpHtml", acHelpHtml));
  add(pmTools, NewMenuItem(this, "miHomePage", acHomePage));
  add(pmTools, miSendMail);
  add(pmTitles, NewMenuItem(this, "miSendVCDCutUpTo", acSendVCDCutUpTo));

  // The folder tree's menu and bar buttons: the search mark and the tree's order.
  // (the menu itself comes with the tree and holds the storage-folder actions)
  pmVCDFolders->OnPopup = [this](TObject* s) { pmVCDFoldersPopup(s); };
  add(pmVCDFolders, miChangeArchive);
  tbChangeArchive = NewToolButton(this, tbTitleList, "tbChangeArchive", "検索属性",
                                  "データベース検索の対象にする",
                                  [this](TObject* s) { miChangeArchiveClick(s); });
  tbTitleFolderRev =
      NewToolButton(this, tbTitleList, "tbTitleFolderRev", "並替", "フォルダをABC順に並び替える",
                    [this](TObject* s) { tbTitleFolderRevClick(s); });

  // The disc's usage guide, trapping, the on-screen keyboard, point help.
  sbHowToUse->OnClick = [this](TObject* s) { sbHowToUseClick(s); };
  sbOpenLinkText->OnClick = [this](TObject* s) { acOpenLinkTextExecute(s); };
  acTrapping =
      act("acTrapping", "トラップの設定(&T)", [this](TObject* s) { acTrappingExecute(s); });
  acOpenScrKeyBrd = act("acOpenScrKeyBrd", "スクリーンキーボード",
                        [this](TObject* s) { acOpenScrKeyBrdExecute(s); });
  acOpenScrKeyBrd->SetHint("スクリーンキーボードをひらく");
  miSelTrapping = NewMenuItem(this, "miSelTrapping", "トラップの設定(&T)",
                              [this](TObject* s) { miSelTrappingClick(s); });
  add(pmTitles, miSelTrapping);
  // Point help: beside the window's close on the caption line, and on the title list's bar.
  sbPoinHelp = NewControl<TSpeedButton>(this, cbTitle, "sbPoinHelp", 564, 2, 22, 22);
  sbPoinHelp2 = NewControl<TSpeedButton>(this, tbTitleList, "sbPoinHelp2",
                                         tbTitleList->Width() - 28, 2, 26, 22);
  // Both keep to the right end of their bars, however wide the window is made.
  for (TSpeedButton* b : {sbPoinHelp, sbPoinHelp2})
    b->SetAnchors(TAnchors() << akTop << akRight);
  for (TSpeedButton* b : {sbPoinHelp, sbPoinHelp2}) {
    b->SetCaption("？");
    b->SetFlat(true);
    b->SetHint("ポイントヘルプ（ポイントしたボタンの解説をひらく）");
    b->OnClick = [this](TObject* s) { sbPoinHelpClick(s); };
  }
  add(pmTools, NewMenuItem(this, "miOpenScrKeyBrd", acOpenScrKeyBrd));
}

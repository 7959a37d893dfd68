// TfrmDiaologue: the poster board page's controls, its action lists (one table of names, captions,
// hints and pictures) and the tool bars bound to them, as the window makes them at creation.
#include "dialogue/dlgMask.h"

#include "dialogue/cards/Nervous.h"
#include "foundation/pictures/TitlePictures.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/QtImages.h"
#include "platform/gfx/IconTheme.h"

#include "platform/gfx/ImageList.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"

namespace {

// One action of the page: the member it lands in, its list, name, caption, hint and picture (an
// index into the main window's title images; -1 none).
struct TPosterActionRow {
  // A pointer to member, not an action: BuildPosterActions writes the new action through it with
  // this->*row.Member, so one loop fills every action field the table names. Each field should
  // stand in one row only, since a second row would overwrite the first pointer.
  TAction* TfrmDiaologue::*Member;
  // Picks the list that takes the action. In this table only the last group, the tree's folder,
  // text and media commands, says true.
  bool MaterialTree;  // alChara, else alPoster
  const char* Name;
  // An & marks the next letter as the keyboard mnemonic, as in the (&R) of the rename row. The
  // hover timer's two actions have empty captions because no button shows them.
  const char* Caption;
  // Goes straight to SetHint, so a row without a hint gives "" and not nullptr. The button table
  // differs: there nullptr has a meaning of its own.
  const char* Hint;
  int Image;
};

using D = TfrmDiaologue;

// The rows hold data only. BuildPosterPage gives three of these actions their OnExecute, and the
// rest are wired later, from SetUpPosterPage on. For example, the acCardGuessPP row makes an
// action in alPoster with picture 145 and stores it in the window's acCardGuessPP. An action needs
// no button: acInOutImageRL and acDrawColorDialog, for instance, appear in no row of the button
// table.
const TPosterActionRow kPosterActions[] = {
    // the cards
    {&D::acCardShowPic, false, "acCardShowPic", "絵にする", "すべてのカードの表を絵にする", -1},
    {&D::acCardShowText, false, "acCardShowText", "字にする", "すべてのカードの表を字にする", -1},
    {&D::acCardTurnBack, false, "acCardTurnBack", "裏返す", "すべてのカードを裏返す", -1},
    {&D::acCardRealign, false, "acCardRealign", "並び替える", "カードを整列しなおす", -1},
    {&D::acCardChange, false, "acCardChange", "入れ替える",
     "場に出ているカードと出ていないカードを入れ替える", -1},
    {&D::acCardAllIn, false, "acCardAllIn", "全部出す", "すべてのカードを場に出す", -1},
    {&D::acCardAllOut, false, "acCardAllOut", "全部下げる", "すべてのカードを場から下げる", -1},
    {&D::acCardGuessPP, false, "acCardGuessPP", "神経衰弱（絵）", "絵の神経衰弱用に配置する",
     145},
    {&D::acCardGuessPT, false, "acCardGuessPT", "神経衰弱（字）", "絵と字の神経衰弱用に配置する",
     145},
    {&D::acCardCopyOff, false, "acCardCopyOff", "複製消去", "複製したカードをすべて削除する", -1},
    {&D::acCardBigger, false, "acCardBigger", "拡大", "大きくする", -1},
    {&D::acSmaller, false, "acSmaller", "縮小", "カードを小さくする", -1},
    {&D::acAllCardsToImage, false, "acAllCardsToImage", "絵に変換",
     "カードをまとめてイメージに変換する", -1},
    // the images
    {&D::acImageAllIn, false, "acImageAllIn", "全部出す", "全てのイメージを場に出す", -1},
    {&D::acImageAllOut, false, "acImageAllOut", "全部下げる", "全てのイメージを場から下げる", -1},
    {&D::acImageAlign, false, "acImageAlign", "並び替える", "イメージを整列しなおす", -1},
    {&D::acImageBigger, false, "acImageBigger", "拡大", "大きくする", -1},
    {&D::acImageSmaller, false, "acImageSmaller", "縮小", "小さくする", -1},
    {&D::acImageCopyOff, false, "acImageCopyOff", "複製消去", "複製したイメージをすべて削除する",
     -1},
    {&D::acImageFieldClear, false, "acImageFieldClear", "クリア", "場にあるイメージを消す", -1},
    // the pen
    {&D::acDrawErase, false, "acDrawErase", "消す", "書き込みをすべて消す", 129},
    {&D::acDrawUndo, false, "acDrawUndo", "もどす", "書き込みをひとつもどす", -1},
    {&D::acDrawRedo, false, "acDrawRedo", "やり直す", "書き込みをもどしたものをやりなおす", -1},
    {&D::acDrawToImage, false, "acDrawToImage", "絵に変換", "書き込みをイメージに変換する", -1},
    {&D::acDrawColor, false, "acDrawColor", "ペンの色", "ペンの色を変える", -1},
    {&D::acDrawPenSize, false, "acDrawPenSize", "ペンの太さ", "ペンの太さを変える", -1},
    {&D::acDrawColorDialog, false, "acDrawColorDialog", "任意の色から選ぶ", "", -1},
    // the pages
    {&D::acImageSave, false, "acImageSave", "保存する", "イメージをファイルに保存する", 72},
    {&D::acImageOpen, false, "acImageOpen", "開く", "イメージファイルを開く", 156},
    // The caption without a stray half-width voiced mark before it.
    {&D::acPageDel, false, "acPageDel", "削除", "表示中のページを削除", -1},
    // the image tool bar
    {&D::acInOutImageCopy, false, "acInOutImageCopy", "複写", "", -1},
    {&D::acInOutImageInitial, false, "acInOutImageInitial", "元の形にもどす", "", -1},
    {&D::acInOutImageRL, false, "acInOutImageRL", "左右反転", "", -1},
    {&D::acInOutImageUD, false, "acInOutImageUD", "上下反転", "", -1},
    {&D::acInOutImageRT180, false, "acInOutImageRT180", "180度回転", "", -1},
    {&D::acInOutImageRT90, false, "acInOutImageRT90", "右に９０°回転", "", -1},
    {&D::acInOutImageRT270, false, "acInOutImageRT270", "左に９０°回転", "", -1},
    {&D::acInOutImageRT, false, "acInOutImageRT", "任意角回転", "", -1},
    {&D::acFreeze, false, "acFreeze", "固定する", "", -1},
    {&D::acThaw, false, "acThaw", "固定を解除する", "", -1},
    {&D::acInOutImageBringToFront, false, "acInOutImageBringToFront", "最前面に移動", "", -1},
    {&D::acInOutImageSendToBack, false, "acInOutImageSendToBack", "最背面に移動", "", -1},
    {&D::acInOutImageOut, false, "acInOutImageOut", "引き下げる", "", -1},
    {&D::acInOutImageAllOut, false, "acInOutImageAllOut", "すべて 引き下げる", "", -1},
    {&D::acImageCloseUp, false, "acImageCloseUp", "イメージのトリミング", "", -1},
    {&D::acInOutMakeImageFromCaption, false, "acInOutMakeImageFromCaption",
     "テキスト イメージ作成", "", -1},
    {&D::acImageToFile, false, "acImageToFile", "名前をつけて保存", "", 72},
    {&D::acInOutImageSound, false, "acInOutImageSound", "メディア再生", "", 8},
    {&D::acInOutImageDelRec, false, "acInOutImageDelRec", "メディア削除", "", 64},
    {&D::acInOutImageOpenLinkAppli, false, "acInOutImageOpenLinkAppli", "関連ファイルを開く", "",
     179},
    {&D::acInOutImageOpenLinkAppliOff, false, "acInOutImageOpenLinkAppliOff",
     "関連ファイルを取り消す", "", -1},
    // the hover timer's
    {&D::acPosterOpeMouseMove, false, "acPosterOpeMouseMove", "", "", -1},
    {&D::acImageTreeViewBtnMouseMove, false, "acImageTreeViewBtnMouseMove", "", "", -1},
    // the material tree's
    {&D::acStorageChangeName, true, "acStorageChangeName", "名前を変更(&R)",
     "フォルダの名前を変更", -1},
    {&D::acStorageCreate, true, "acStorageCreate", "作成(&C)", "フォルダの作成", -1},
    {&D::acStorageDelete, true, "acStorageDelete", "削除(&D)", "フォルダを削除", -1},
    {&D::acTextEdit, true, "acTextEdit", "テキストの編集(&E)", "", -1},
    {&D::acTextCreate, true, "acTextCreate", "新規テキスト作成(&T)", "", -1},
    {&D::acOpenFolder, true, "acOpenFolder", "フォルダーを開く(&F)", "", -1},
    {&D::acDropMedia, true, "acDropMedia", "参照(&S)", "", -1},
};

// One button of a tool bar: bound to an action, or a button of its own with a caption and hint.
// Button: the member it lands in (nullptr: none). A nullptr action and caption make a separator.
struct TPosterButtonRow {
  // Names the field, not the bar, because the bars do not exist when this table is initialised.
  // BuildPosterToolBars reads the field only after it has made the bar.
  TToolBar* TfrmDiaologue::*Bar;
  // Filled only for buttons that get a window field of their own. The others are reached through
  // their action or their name, and their nullptr must be tested before use, as a null member
  // pointer can't be applied.
  TToolButton* TfrmDiaologue::*Button;
  const char* Name;
  // Read through the window when the button is bound, so the action has to exist by then. With an
  // action set, Caption stays nullptr and the text comes from the action.
  TAction* TfrmDiaologue::*Action;
  const char* Caption;  // buttons without an action
  // In a row with an action, nullptr and "" are not the same: the code tests the pointer, so ""
  // would count as an own hint and blank out the action's. The table uses "" only in rows without
  // an action, where it just means no hint.
  const char* Hint;     // the button's own hint; nullptr: the action's
};

// Shared by the help buttons of the four bars on the poster tool bar. The help button of ToolBar12
// has an empty hint instead.
const char* const kHelpHint = "ポスター 利用案内";

// Buttons are created in row order, so the rows of one bar stand in the order wanted on it. The
// separator closes the tbPostPage group because SetUpPosterPage later moves the volume picture and
// slider onto that bar, after it. Three rows override their action's hint: acCardBigger says only
// 大きくする, while its button says カードを大きくする.
const TPosterButtonRow kPosterButtons[] = {
    {&D::tbPostCard, nullptr, "tbCardShowPic", &D::acCardShowPic, nullptr, nullptr},
    {&D::tbPostCard, nullptr, "tbCardShowText", &D::acCardShowText, nullptr, nullptr},
    {&D::tbPostCard, nullptr, "tbCardTurnBack", &D::acCardTurnBack, nullptr, nullptr},
    {&D::tbPostCard, nullptr, "tbCardRealign", &D::acCardRealign, nullptr, nullptr},
    {&D::tbPostCard, nullptr, "tbCardChange", &D::acCardChange, nullptr, nullptr},
    {&D::tbPostCard, nullptr, "tbCardAllIn", &D::acCardAllIn, nullptr, nullptr},
    {&D::tbPostCard, nullptr, "tbCardAllOut", &D::acCardAllOut, nullptr, nullptr},
    {&D::tbPostCard, nullptr, "tbCardGuessPP", &D::acCardGuessPP, nullptr, nullptr},
    {&D::tbPostCard, nullptr, "tbCardGuessPT", &D::acCardGuessPT, nullptr, nullptr},
    {&D::tbPostCard, nullptr, "tbCardCopyOff", &D::acCardCopyOff, nullptr, nullptr},
    {&D::tbPostCard, nullptr, "tbCardBigger", &D::acCardBigger, nullptr, "カードを大きくする"},
    {&D::tbPostCard, nullptr, "tbCardSmaller", &D::acSmaller, nullptr, nullptr},
    {&D::tbPostCard, nullptr, "tbAllCardsToImage", &D::acAllCardsToImage, nullptr, nullptr},
    {&D::tbPostCard, &D::ToolButton85, "ToolButton85", nullptr, "ヘルプ", kHelpHint},

    {&D::tbPostImage, nullptr, "tbImageAllIn", &D::acImageAllIn, nullptr, nullptr},
    {&D::tbPostImage, nullptr, "tbImageAllOut", &D::acImageAllOut, nullptr, nullptr},
    {&D::tbPostImage, nullptr, "tbImageAlign", &D::acImageAlign, nullptr, nullptr},
    {&D::tbPostImage, nullptr, "tbImageAllBigger", &D::acImageBigger, nullptr,
     "イメージを大きくする"},
    {&D::tbPostImage, nullptr, "tbImageAllSmaller", &D::acImageSmaller, nullptr,
     "イメージを小さくする"},
    {&D::tbPostImage, nullptr, "tbImageCopyOff", &D::acImageCopyOff, nullptr, nullptr},
    {&D::tbPostImage, nullptr, "tbImageFieldClear", &D::acImageFieldClear, nullptr, nullptr},
    {&D::tbPostImage, &D::ToolButton84, "ToolButton84", nullptr, "ヘルプ", kHelpHint},

    {&D::tbPostPen, nullptr, "tbDrawErase", &D::acDrawErase, nullptr, nullptr},
    {&D::tbPostPen, nullptr, "tbDrawUndo", &D::acDrawUndo, nullptr, nullptr},
    {&D::tbPostPen, nullptr, "tbDrawRedo", &D::acDrawRedo, nullptr, nullptr},
    {&D::tbPostPen, nullptr, "tbDrawToImage", &D::acDrawToImage, nullptr, nullptr},
    {&D::tbPostPen, &D::tbDrawColor, "tbDrawColor", &D::acDrawColor, nullptr, nullptr},
    {&D::tbPostPen, &D::tbDrawPenSize, "tbDrawPenSize", &D::acDrawPenSize, nullptr, nullptr},
    {&D::tbPostPen, &D::ToolButton83, "ToolButton83", nullptr, "ヘルプ", kHelpHint},

    {&D::tbPostPage, nullptr, "tbImageSave", &D::acImageSave, nullptr, nullptr},
    {&D::tbPostPage, nullptr, "tbImageOpen", &D::acImageOpen, nullptr, nullptr},
    {&D::tbPostPage, nullptr, "tbPageDel", &D::acPageDel, nullptr, nullptr},
    {&D::tbPostPage, &D::ToolButton80, "ToolButton80", nullptr, "ヘルプ", kHelpHint},
    {&D::tbPostPage, &D::tbPostPageSeparator, "tbPostPageSeparator", nullptr, nullptr, nullptr},

    {&D::ToolBar12, nullptr, "tbInOutImageCopy", &D::acInOutImageCopy, nullptr, nullptr},
    {&D::ToolBar12, nullptr, "tbInOutImageInitial", &D::acInOutImageInitial, nullptr, nullptr},
    {&D::ToolBar12, &D::tbImageRotate, "tbImageRotate", nullptr, "反転、回転", ""},
    {&D::ToolBar12, &D::tbImageBigger, "tbImageBigger", nullptr, "拡大縮小", ""},
    {&D::ToolBar12, &D::miFreeze, "miFreeze", &D::acFreeze, nullptr, nullptr},
    {&D::ToolBar12, nullptr, "tbInOutImageBringToFront", &D::acInOutImageBringToFront, nullptr,
     nullptr},
    {&D::ToolBar12, nullptr, "tbInOutImageSendToBack", &D::acInOutImageSendToBack, nullptr,
     nullptr},
    {&D::ToolBar12, nullptr, "tbInOutImageOut", &D::acInOutImageOut, nullptr, nullptr},
    {&D::ToolBar12, nullptr, "tbInOutImageAllOut", &D::acInOutImageAllOut, nullptr, nullptr},
    {&D::ToolBar12, nullptr, "tbImageCloseUp", &D::acImageCloseUp, nullptr, nullptr},
    {&D::ToolBar12, nullptr, "tbInOutMakeImageFromCaption", &D::acInOutMakeImageFromCaption,
     nullptr, nullptr},
    {&D::ToolBar12, &D::ToolButton86, "ToolButton86", &D::acImageToFile, nullptr, nullptr},
    {&D::ToolBar12, nullptr, "tbInOutImageSound", &D::acInOutImageSound, nullptr, nullptr},
    {&D::ToolBar12, nullptr, "tbInOutImageDelRec", &D::acInOutImageDelRec, nullptr, nullptr},
    {&D::ToolBar12, &D::tbLinkAppli, "tbLinkAppli", nullptr, "ファイルを関連付ける", ""},
    {&D::ToolBar12, nullptr, "tbInOutImageOpenLinkAppli", &D::acInOutImageOpenLinkAppli, nullptr,
     nullptr},
    {&D::ToolBar12, nullptr, "tbInOutImageOpenLinkAppliOff", &D::acInOutImageOpenLinkAppliOff,
     nullptr, nullptr},
    {&D::ToolBar12, &D::ToolButton78, "ToolButton78", nullptr, "ヘルプ", ""},
};

}  // namespace

// Runs once, before SetUpPosterPage, which expects every control, action and tool bar made here.
// The positions are starting values for a page 885 wide; set-up aligns the panes and works out the
// strip's middle again from its real width. A control's parent must be made before the control
// itself, which fixes much of the order below.
void TfrmDiaologue::BuildPosterPage()
{
  // The page set's tabs over the page, and the design-time add tab the first page is made of.
  pcPoster = NewControl<TPageControl>(this, tsPoster, "pcPoster", 0, 0, 885, 600);
  tsAddPosterSheet = NewTabSheet(this, pcPoster, "tsAddPosterSheet", "追加");
  // A negative tag is how pcPosterChange and acPageDelExecute recognise the add tab. AddPosterPage
  // replaces it with the page's index, 0 for the first page, when this tab becomes a page, and
  // makes a new tab tagged -1 behind it.
  tsAddPosterSheet->SetTag(-1);

  // The strip along the bottom: close, camera and help over the bevel on the left, the tray, the
  // menu and pen buttons in the middle, the material pane on the right.
  pnPoster = NewControl<TPanel>(this, tsPoster, "pnPoster", 0, 600, 885, 113);
  // Keeps the strip at the bottom at its own height while the page set fills the rest. The design
  // heights meet at 600: the tabs cover 0 to 600 and the strip begins there.
  pnPoster->SetAlign(alBottom);
  pnPoster->SetBevelOuter(bvNone);
  imPoster = NewControl<TImage>(this, pnPoster, "imPoster", 0, 0, 885, 113);
  // The bevel draws nothing; it reserves the left column. Its 84 is the 76 of the buttons plus 4
  // on each side, and set-up measures the tray's width from its right edge: with the menu button
  // at 442 that gives 442 - 8 - 84 = 350.
  bvPosterOp = NewControl<TBevel>(this, pnPoster, "bvPosterOp", 0, 0, 84, 113);
  bvPosterOp->SetAlign(alLeft);
  bvPosterOp->SetShape(bsSpacer);
  // The three buttons stack inside the height of 113: 4 to 44, 48 to 76 and 80 to 108, with gaps
  // of 4. Changing one height means moving those below it.
  sbClosePoster = NewControl<TSpeedButton>(this, pnPoster, "sbClosePoster", 4, 4, 76, 40);
  sbClosePoster->SetCaption("もどる");
  sbClosePoster->SetHint("ポスターを閉じる");
  sbCamera = NewControl<TSpeedButton>(this, pnPoster, "sbCamera", 4, 48, 76, 28);
  sbCamera->SetCaption("カメラ");
  SpeedButton11 = NewControl<TSpeedButton>(this, pnPoster, "SpeedButton11", 4, 80, 76, 28);
  SpeedButton11->SetCaption("ヘルプ");
  sbPoster = NewControl<TScrollBox>(this, pnPoster, "sbPoster", 84, 0, 300, 113);
  // 442 is half of 885, rounded down, the same sum set-up does with the strip's real width. The
  // pen buttons, the tray and the material pane are all placed from this button's left edge, so it
  // has to be positioned first there.
  sbPosterOpe = NewControl<TSpeedButton>(this, pnPoster, "sbPosterOpe", 442, 4, 64, 56);
  sbPosterOpe->SetCaption("メニュー");
  sbPosterOpe->SetHint("ポスターのメニュー");
  // The two pen buttons are 32 wide each, together as wide as the menu button's 64 above them: 442
  // to 474 and 474 to 506.
  sbPenBase = NewControl<TSpeedButton>(this, pnPoster, "sbPenBase", 442, 64, 32, 44);
  sbPenTop = NewControl<TSpeedButton>(this, pnPoster, "sbPenTop", 474, 64, 32, 44);
  // Starts 8 right of the menu button, 442 + 64 + 8 = 514, and takes the remaining 885 - 514 =
  // 371. SetUpPosterPage repeats this sum and then aligns the pane to the right.
  pnChara = NewControl<TPanel>(this, pnPoster, "pnChara", 514, 0, 371, 113);
  pnChara->SetBevelOuter(bvNone);
  pnChara->SetCaption("");
  pnImageTreeView = NewControl<TPanel>(this, pnChara, "pnImageTreeView", 0, 0, 160, 113);
  pnImageTreeView->SetAlign(alLeft);
  pnImageTreeView->SetCaption("");
  // Sits under the tree: 113 - 16 = 97 is both its top and the height the tree is made with. A
  // click on it, or the pointer moving over it, leads to the enlarging of the tree.
  pnImageTreeViewBtn =
      NewControl<TPanel>(this, pnImageTreeView, "pnImageTreeViewBtn", 0, 97, 160, 16);
  pnImageTreeViewBtn->SetAlign(alBottom);
  pnImageTreeViewBtn->SetCaption("▲");
  // Takes the 4 between the tree's panel, which ends at 160, and the material area, which starts
  // at 164. Set-up gives it a minimum size of 120.
  spCharactors = NewControl<TSplitter>(this, pnChara, "spCharactors", 160, 0, 4, 113);
  spCharactors->SetAlign(alLeft);
  sbCharactors = NewControl<TScrollBox>(this, pnChara, "sbCharactors", 164, 0, 207, 113);
  // Covers the same rectangle as sbCharactors on purpose. The two are alternative views of one
  // area, and set-up hides this one and lets both fill the space.
  lbCharactors = NewControl<TListBox>(this, pnChara, "lbCharactors", 164, 0, 207, 113);
  // The material tree floats over its panel (it grows over the page when enlarged).
  tvCharactors = NewControl<TTreeView>(this, tsPoster, "tvCharactors", 0, 0, 160, 97);
  // Its nodes carry the main window's picture numbers, which also tell the node kinds apart.
  tvCharactors->SetImages(Main ? Main->TitleImages() : nullptr);

  // The pen-layer buttons: the base layer's is down.
  for (TSpeedButton* b : {sbPenBase, sbPenTop}) {
    b->SetFlat(true);
    b->SetTransparent(true);
    // The shared nonzero group index makes the two buttons exclude each other. SelectPenLayer
    // relies on this: it presses the chosen button and never releases the other itself. The value
    // only has to be the same for both and not used by other speed buttons on the strip.
    b->SetGroupIndex(20090413);
  }
  // The mark repeats the pressed state as text. SelectPenLayer moves it along with the pressed
  // button, so the captions set here must agree with the SetDown(true) on the base button below.
  sbPenBase->SetCaption("■");
  // The narrow button shows its mark under its picture.
  sbPenBase->SetLayout(blGlyphTop);
  sbPenTop->SetCaption("");
  sbPenBase->SetHint("イメージの下に書き入れる");
  sbPenTop->SetHint("イメージの上に書き込む");
  // Without a main window, or when its list lacks a picture, the button simply stays without a
  // glyph; the ■ mark and the hints still tell the two layers apart.
  if (TImageList* images = Main ? Main->TitleImages() : nullptr) {
    if (HasListPicture(images, 188))
      SetButtonGlyph(sbPenBase, images, 188);
    if (HasListPicture(images, 189))
      SetButtonGlyph(sbPenTop, images, 189);
  }
  sbPenBase->SetDown(true);

  // The hover timer (one shot).
  tmMouseMov = Own(new TTimer());
  // Stays off until StartHoverTimer is called with the control under the pointer, a delay and the
  // action to run.
  tmMouseMov->SetEnabled(false);
  // The tray is hidden until a page set with cards exists.
  sbPoster->SetVisible(false);

  // The cards' sound and flip glyphs.
  ImageList1 = std::make_unique<TImageList>();
  // The pictures are addressed by fixed numbers, so the list is first filled with 14 blanks,
  // indexes 0 to 13. ReplaceGraphic below can then put a glyph at 9 and at 13, the last one,
  // without shifting anything. A glyph with a higher index would need a higher count here.
  for (int i = 0; i < 14; ++i) {
    TBitmap blank;
    // Exactly one cell in size, so that each AddMasked adds one picture and the index count holds.
    blank.SetSize(ImageList1->Width(), ImageList1->Height());
    ImageList1->AddMasked(&blank, clDefault);
  }
  // AddPosterPage hands this list to every poster as Glyphs and sets SoundGlyphIndex to 9, so the
  // 9 here and the 9 there must change together.
  const struct {
    int Index;
    const char* Theme;
  } glyphs[] = {{9, "status/audio-volume-high"}, {13, "actions/view-refresh"}};
  for (const auto& g : glyphs) {
    // A fresh picture for each glyph. If the theme has no such icon, the blank stays at that index
    // and the other glyph keeps its number.
    TPngImage picture;
    if (LoadThemeIcon(g.Theme, ImageList1->Width(), picture))
      ImageList1->ReplaceGraphic(g.Index, &picture);
  }

  // The actions come first: the button rows read the action fields when they bind, and the
  // OnExecute lines at the end of this method go through the same fields.
  BuildPosterActions();
  BuildPosterToolBars();

  // The page's own handlers; the other parts wire theirs at set-up.
  sbClosePoster->OnClick = [this](TObject* s) { sbClosePosterClick(s); };
  sbPosterOpe->OnClick = [this](TObject* s) { sbPosterOpeClick(s); };
  // The click and the pointer movement have separate handlers, so the menu can react to hovering
  // as well as to a press.
  sbPosterOpe->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    sbPosterOpeMouseMove(s, sh, x, y);
  };
  // One handler serves both buttons. sbPenBaseClick compares its Sender with sbPenTop to choose
  // the layer, so any other sender would select the base pen.
  for (TSpeedButton* b : {sbPenBase, sbPenTop})
    b->OnClick = [this](TObject* s) { sbPenBaseClick(s); };
  pnImageTreeViewBtn->OnClick = [this](TObject* s) { pnImageTreeViewBtnClick(s); };
  // Each movement only starts the timer; the tree is enlarged when the action runs, not here.
  pnImageTreeViewBtn->OnMouseMove = [this](TObject*, TShiftState, int, int) {
    StartHoverTimer(pnImageTreeViewBtn, 700, acImageTreeViewBtnMouseMove);
  };
  // These two actions are the timer's way to call back: StartHoverTimer takes an action, so what
  // happens after the wait is set here and not in the mouse handlers. Both only open something;
  // closing is done elsewhere.
  acPosterOpeMouseMove->OnExecute = [this](TObject*) { ShowPosterBar(true); };
  acImageTreeViewBtnMouseMove->OnExecute = [this](TObject*) { ExpandMaterialTree(true); };
  acPageDel->OnExecute = [this](TObject* s) { acPageDelExecute(s); };
}

// Makes both lists and then one action per table row. Adding an action takes a field in the
// window, a row in the table and a handler wired after this method has run.
void TfrmDiaologue::BuildPosterActions()
{
  // The window is passed as the owner of both lists. They must exist before the loop, which
  // chooses one of them for each row.
  alPoster = new TActionList(this);
  alPoster->SetName("alPoster");
  alChara = new TActionList(this);
  alChara->SetName("alChara");
  for (const TPosterActionRow& row : kPosterActions) {
    TAction* a = NewAction(row.MaterialTree ? alChara : alPoster, row.Name, row.Caption, 0,
                           row.Image);
    a->SetHint(row.Hint);
    // Until this store the window's field is not usable, so nothing may bind to or wire an action
    // before the loop has passed its row.
    this->*row.Member = a;
  }
}

// Works in two passes: first the cool bars with their tool bars, then the buttons from the table.
// The second pass finds both the bar and the action through window fields, so it needs the first
// pass and BuildPosterActions behind it.
void TfrmDiaologue::BuildPosterToolBars()
{
  // The poster tool bar: four bars and the hint line in one cool bar.
  cbPosterOpe = NewControl<TCoolBar>(this, tsPoster, "cbPosterOpe", 0, 0, 640, 120);
  cbPosterOpe->SetAutoSize(true);
  // Shows the band texts, such as カード and ペン, in front of the four bars. The image tool bar has a
  // single band with an empty text and switches this off.
  cbPosterOpe->SetShowText(true);
  cbPosterImageOpe = NewControl<TCoolBar>(this, tsPoster, "cbPosterImageOpe", 0, 0, 180, 400);
  cbPosterImageOpe->SetAutoSize(true);
  cbPosterImageOpe->SetShowText(false);
  // Null when there is no main window; the bars then get no image list, and the buttons have their
  // captions alone.
  TImageList* images = Main ? Main->TitleImages() : nullptr;
  // The field is taken by reference, so the assignment inside lands in the window itself. With a
  // copy, the field would stay unset and the button loop would read it through row.Bar.
  auto bar = [&](TToolBar*& member, TCoolBar* on, const char* name, const char* text) {
    member = NewControl<TToolBar>(this, on, name, 0, 0, 600, 40);
    member->SetShowCaptions(true);
    member->SetFlat(true);
    member->SetAutoSize(true);
    member->SetImages(images);
    // A tool bar belongs to the cool bar twice: as its child control and as the control of a band.
    // The order of the calls below is therefore the order of the bands.
    TCoolBand* band = on->Bands()->Add();
    band->SetControl(member);
    band->SetText(text);
  };
  bar(tbPostCard, cbPosterOpe, "tbPostCard", "カード");
  bar(tbPostImage, cbPosterOpe, "tbPostImage", "イメージ");
  bar(tbPostPen, cbPosterOpe, "tbPostPen", "ペン");
  bar(tbPostPage, cbPosterOpe, "tbPostPage", "ページ");
  pnPosterOpeHint = NewControl<TPanel>(this, cbPosterOpe, "pnPosterOpeHint", 0, 0, 600, 22);
  pnPosterOpeHint->SetCaption("");
  pnPosterOpeHint->SetAlignment(taLeftJustify);
  // The hint panel is no tool bar, so it gets its band by hand, the fifth and last one, without a
  // text.
  cbPosterOpe->Bands()->Add()->SetControl(pnPosterOpeHint);
  bar(ToolBar12, cbPosterImageOpe, "ToolBar12", "");
  // The helper makes every bar 600 wide; this one must fit the image tool bar's 180, where its
  // buttons stand one below the other.
  ToolBar12->SetWidth(170);

  for (const TPosterButtonRow& row : kPosterButtons) {
    TToolBar* on = this->*row.Bar;
    // Null captions and hints become empty strings here, because nullptr in the table is a marker
    // for the tests below and not a text. A button with an action starts empty and takes its texts
    // from the action.
    TToolButton* b = NewToolButton(this, on, row.Name, row.Caption ? row.Caption : "",
                                   row.Hint ? row.Hint : "");
    // Three cases: a row with an action is bound to it, a row with only a caption stays an
    // ordinary button for a later handler, and a row with neither, tbPostPageSeparator, becomes
    // the separator.
    if (row.Action)
      b->SetAction(this->*row.Action);
    else if (!row.Caption)
      b->SetStyle(tbsSeparator);
    // Comes after SetAction, since binding brings in the action's hint and would replace one set
    // earlier. The pair is also kept in PosterButtonHints, so the button's own text remains known
    // apart from the action's. tbCardBigger, tbImageAllBigger and tbImageAllSmaller take this
    // path.
    if (row.Action && row.Hint) {
      b->SetHint(row.Hint);
      PosterButtonHints.emplace_back(b, row.Hint);
    }
    // A line break after each button turns this bar into a column; the bars of the poster tool bar
    // stay in rows.
    if (on == ToolBar12)
      b->SetWrap(true);
    // The test is needed because most rows name no field. ToolButton85 and tbDrawColor, for
    // example, do, so that other code can reach the button directly.
    if (row.Button)
      this->*row.Button = b;
  }
}

// TForm1: the controls, actions and menus of this concern.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "mainwindow/modes/ModeState.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/program/PlayFMenus.h"

#include <string>
#include <vector>

namespace {

// One entry of the mode menus: the mode-menu item's name (the title menu's drops "Menu"), its
// caption, its mode (0 a group), the preset Tag and the entries below it.
struct TModeEntry {
  // Held as a std::string because Letters puts names together at run time; the captions are plain
  // pointers and rely on string literals, which live as long as the program.
  std::string Name;
  const char* Caption;
  // Besides marking a group, 0 leaves an item without click handler, hint and image, so a mode
  // whose code is 0 could not be offered through this table.
  int Mode;
  // Tells apart entries that share a mode: the letter-count items carry 1 to 3, the balloon items
  // 0 to 3. It is copied to the menu item's Tag.
  int Tag;
  // A vector of the struct's own, still incomplete type is allowed by the language since C++17; a
  // plain array or a direct member of that type would not compile.
  std::vector<TModeEntry> Items;
  // The title menu's caption when it differs, or its absence ("-").
  const char* TitleCaption = nullptr;
};

// Makes a leaf. With titleCaption left null the title menu shows the same caption as the mode
// menu; "-" keeps the entry out of the title menu.
TModeEntry M(const char* name, const char* caption, int mode, int tag = 0,
             const char* titleCaption = nullptr)
{
  // The braces follow the order of the struct's fields, so a field added in the middle of
  // TModeEntry has to be added here and in G as well.
  return TModeEntry{name, caption, mode, tag, {}, titleCaption};
}
// Makes a group: mode 0 and the entries below it. The list is taken by value and moved on, so a
// nested group's vector isn't copied a second time here.
TModeEntry G(const char* name, const char* caption, std::vector<TModeEntry> items,
             const char* titleCaption = nullptr)
{
  return TModeEntry{name, caption, 0, 0, std::move(items), titleCaption};
}

// Makes the three leaves for one, two or three letters. They share the mode and differ in Tag and
// name: base "miMenuLightDicHead" gives "miMenuLightDicHead1" with Tag 1 up to
// "miMenuLightDicHead3" with Tag 3. The group above them has the bare base as its name, so the
// digit also keeps the names distinct. The narrow flag changes nothing but the spacing of the
// captions.
std::vector<TModeEntry> Letters(const char* base, int mode, bool narrow)
{
  const char* wide[] = {"１ 文字(&1)", "２ 文字(&2)", "３ 文字(&3)"};
  const char* tight[] = {"１文字(&1)", "２文字(&2)", "３文字(&3)"};
  std::vector<TModeEntry> out;
  for (int i = 0; i < 3; ++i) {
    out.push_back(M("", narrow ? tight[i] : wide[i], mode, i + 1));
    // The name is filled in after the entry is in the vector, since M takes a const char* and the
    // name with its digit is a temporary string.
    out.back().Name = std::string(base) + std::to_string(i + 1);
  }
  return out;
}

// Gives the one table both menus are built from. The order here is the order on screen, and
// BuildModes leans on some of it: it looks up "miMenuKotoba", "miMenuTyping" and, under its title
// name, "miMenuKarutatori", and it expects karuta taking to be the last entry of its group.
// Renaming or moving those entries means changing BuildModes too.
const std::vector<TModeEntry>& ModeMenuEntries()
{
  // Built at the first call and kept, so the returned reference stays valid after the call.
  static const std::vector<TModeEntry> entries = {
      M("miMenuDictate", "ディクテーション(&D)", umDictation),
      M("miMenuTranslate", "和文英訳(&N)", umTranslate),
      G("miMenuLiDictate", "ディクテーション・ライト(&L)",
        {M("miMenuLightDictate", "すべて(&A)", umLightDictate),
         M("miMenuLightDicVowel", "母音のみ(&V)", umLightDicVowel),
         G("miMenuLightDicHead", "先頭だけ(&T)",
           Letters("miMenuLightDicHead", umLightDicHead, false)),
         G("miMenuDicWormEaten", "虫食い(&W)",
           {M("miMenuDicWormEatenVowel", "母音を隠す(&V)", umDicWormEatenVowel),
            M("miMenuDicWormEatenCons", "子音を隠す(&C)", umDicWormEatenConsonant)})}),
      G("miMenuLiTranslation", "和文英訳・ライト(&J)",
        {M("miMenuLightTranslation", "すべて(&A)", umLightTranslate),
         M("miMenuLightTraVowel", "母音のみ(&V)", umLightTraVowel),
         G("miMenuLightTranHead", "先頭だけ(&T)",
           Letters("miMenuLightTranHead", umLightTranHead, false)),
         G("miMenuLightTranHint", "頭だしヒントつき(&H)",
           Letters("miMenuLightTranHint", umLightTranHint, true)),
         G("miMenuTraWormEaten", "虫食い(&W)",
           {M("miMenuTraWormEatenVowel", "母音を隠す(&V)", umTraWormEatenVowel),
            M("miMenuTraWormEatenCons", "子音を隠す(&C)", umTraWormEatenConsonant)})}),
      G("miMenuKotoba", "言葉あてゲーム(&K)",
        {M("miMenuVoiceEJ", "言葉あて（音声英⇒和）(&V)", umVoiceEJ),
         M("miMenuWordJE", "言葉あて（和⇒英）(&J)", umWordJE),
         M("miMenuWordEJ", "言葉あて（英⇒和）(&E)", umWordEJ),
         M("miMenuWordPicEng", "言葉あて(画像⇒英)(&P)", umWordPicEng),
         M("miMenuWordVoiEng", "言葉あて(音声⇒英)(&A)", umWordVoiEng),
         M("miMenuShootingJVE", "クレー射撃ゲーム（和絵⇒音声英）(&C)", umShootingJVE, 0,
           "クレー射撃ゲーム（和⇒音声英）(&C)"),
         M("miMenuUFOShootingJVE", "ＵＦＯ撃墜ゲーム（和絵⇒音声英）(&U)", umUFOShootingJVE, 0,
           "ＵＦＯ撃墜ゲーム（和⇒音声英）(&U)"),
         G("miMenuBaloonJE", "風船わりゲーム（和絵⇒英つづり）(&B)",
           {M("miMenuBaloonJE0", "ぴったし(&0)", umBaloonJE, 0),
            M("miMenuBaloonJE1", "１文字よけい(&1)", umBaloonJE, 1),
            M("miMenuBaloonJE2", "２文字よけい(&2)", umBaloonJE, 2),
            M("miMenuBaloonJE3", "気まま(&3)", umBaloonJE, 3)}),
         M("miMenuShootingPVE", "落ち物ゲーム（画⇒音声英）(&D)", umShootingPVE),
         M("miMenuSlotMachine", "スロットマシン(&S)", umSlotMachine),
         M("miMenuKarutatori", "カルタ 取り(&K)", umKarutatori)}),
      G("miMenuVoiceE", "英英：言葉あてゲーム(&E)",
        {M("miMenuVoiceES", "英英（音声意味さがし）", umVoiceES),
         M("miMenuWordEEWS", "英英（意味さがし）", umWordEEWS),
         M("miMenuWordESEW", "英英（単語さがし）", umWordESEW),
         M("miMenuShootingEE", "クレー射撃ゲーム（音声単語さがし）", umShootingEE)}),
      G("miMenuWordAccent", "発音(&P)",
        {M("miMenuWordAccentPos", "アクセント音節位置あて", umWordAccentPos)}),
      M("miMenuTyping", "タイピング練習(&T)", umTyping),
      G("miMenuKuhsho", "空所補充(&H)",
        {M("miMenuHojuwEx", "空所補充問題（和英）", umHojuwEx),
         M("miMenuHojuwExVoice", "空所補充問題(音声)", umHojuwExVoice),
         M("miMenuHojuwExMute", "空所補充問題(読解)", umHojuwExMute),
         M("miMenuHojuh", "空所補充（ランダム）", umHojuw),
         M("miMenuHojuwPrep", "空所補充(主要前置詞・副詞)", umHojuwPrep),
         M("miMenuHojuwArticle", "空所補充（冠詞）", umHojuwArticle),
         M("miMenuHojuwBe", "空所補充（Be動詞）", umHojuwBe),
         M("miMenuHojuwPP", "空所補充（人称代名詞）", umHojuwPP),
         M("miMenuHojuwInterrogative", "空所補充（疑問詞、関係詞）", umHojuwInterrogative),
         M("miMenuHojuwJosi", "空所補充（助詞）", umHojuwJosi),
         M("miMenuHojuwWrite", "空所補充（聞き書き）", umHojuwWrite, 0, "-")}),
      G("miMenuGojunP", "語順整序(&S)",
        {M("miMenuGojunBlock", "対戦型：語順整序問題（語群）", umGojunBlock),
         M("miMenuGojunEx", "語順整序問題", umGojunEx),
         M("miMenuGojunDictate", "対戦型：語順整序（ディクテーション）", umGojunDictate),
         M("miMenuGojunSeeDic", "鑑賞しながら 対戦型：語順整序（ディクテーション）", umGojunSeeDic),
         M("miMenuGojunWayaku", "対戦型：語順整序（和文英訳）", umGojunWayaku),
         M("miMenuGojun", "語順整序(フレーズ和文英訳)", umGojun)}),
      G("miMenuSaitekiPa", "最適選択(&B)",
        {M("miMenuKuhSantaku", "対戦型：空所補充（最適選択）", umKuhSantaku),
         M("miMenuSaiteki", "最適選択問題", umSaiteki),
         M("miMenuTrueFalse", "正誤問題", umTrueFalse)}),
      M("miMenuBunseijo", "読解：文整序問題", umBunSeijo, 0, "-"),
  };
  return entries;
}

// The title menu's name of a mode-menu item.
AnsiString TitleMenuName(const std::string& name)
{
  AnsiString s = name;
  // "miMenuKotoba" becomes "miKotoba", the name BuildModes later searches for in the title menu. A
  // name without the prefix is returned unchanged, and would then be the same in both menus.
  if (s.compare(0, 6, "miMenu") == 0)
    s = "mi" + s.substr(6);
  return s;
}

// Searches everything below parent, depth first: an item is compared before its own sub-items, and
// those before its next sibling. The parent itself isn't compared. The result is null when nothing
// matches, and the first match wins when a name occurs twice.
TMenuItem* FindItem(TMenuItem* parent, const AnsiString& name)
{
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if (item->Name() == name)
      return item;
    if (TMenuItem* found = FindItem(item, name))
      return found;
  }
  return nullptr;
}

// Finds the first leaf whose hint is the mode's identifier. Groups are passed over but searched
// inside. Where several items share a mode, the first in menu order is returned: for
// umLightDicHead in the mode menu that is the one-letter item with Tag 1. The mode indexes
// UsingModeIdents unchecked, so the caller must have tested its range; a negative one would turn
// into a huge index.
TMenuItem* FindMode(TMenuItem* parent, int mode)
{
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if (item->Count() == 0 && !item->Hint().empty() &&
        SameText(item->Hint(), UsingModeIdents[static_cast<std::size_t>(mode)]))
      return item;
    if (TMenuItem* found = FindMode(item, mode))
      return found;
  }
  return nullptr;
}

// The mode tree of the usage-mode panel: hints name the modes.
struct TTreeEntry {
  const char* Caption;
  // The mode's identifier as text, spelled out here instead of taken from UsingModeIdents, so a
  // renamed mode has to be changed here by hand. It is empty for most groups and for the closing
  // cancel entry.
  const char* Hint;
  // Separates entries with the same hint, such as the six flash card entries, which carry 0 to 5
  // and are not listed in the order of those numbers.
  int Tag;
  std::vector<TTreeEntry> Items;
};

// Gives the table behind pmVondelerMode. It is wider than the mode menu's: it also lists the
// playing modes, flash cards and the poster. The two tables are separate, so a mode added to one
// doesn't appear in the other.
const std::vector<TTreeEntry>& ModeTreeEntries()
{
  // The counterpart of Letters for this table: the three entries share one hint, and Tag 1, 2 or 3
  // gives the number of letters.
  auto letters = [](const char* hint, bool narrow) {
    std::vector<TTreeEntry> out;
    const char* wide[] = {"１ 文字(&1)", "２ 文字(&2)", "３ 文字(&3)"};
    const char* tight[] = {"１文字(&1)", "２文字(&2)", "３文字(&3)"};
    for (int i = 0; i < 3; ++i)
      out.push_back({narrow ? tight[i] : wide[i], hint, i + 1, {}});
    return out;
  };
  static const std::vector<TTreeEntry> entries = {
      {"再生(&1)", "umListen", 0, {}},
      {"断続演奏(&2)", "umTrackOnce", 0, {}},
      {"一回再生(&3)", "umPlayOnce", 0, {}},
      {"ページ再生(&6)", "umPlayPage", 0, {}},
      {"さまざまな再生(&0)",
       "",
       0,
       {{"スリービート再生(&7)", "umPlay3Beats", 0, {}},
        {"リピートアフター(&8)", "umRepeatAfter", 0, {}},
        {"３ステップスピーキング(&9)", "um3StepSpeaking", 0, {}},
        {"シャドースピーキング(&A)", "umShadowSpeaking", 0, {}},
        {"シャドーイング・ライト(&B)", "umShadowingLight", 0, {}},
        {"トランスレーション・スピーキング(&T)", "umTrans3Beats", 0, {}},
        {"スリービート・リーディング(&R)", "um3BeatsReading", 0, {}},
        {"無音で開く(&0)", "umPlayMute", 0, {}},
        {"マイペースリーディング(&M)", "umMyPaceReading", 0, {}}}},
      {"ディクテーション(&D)", "umDictation", 0, {}},
      {"和文英訳(&N)", "umTranslate", 0, {}},
      {"ディクテーション・ライト(&L)",
       "",
       0,
       {{"すべて(&A)", "umLightDictate", 0, {}},
        {"母音のみ(&V)", "umLightDicVowel", 0, {}},
        {"先頭だけ(&T)", "", 0, letters("umLightDicHead", false)},
        {"虫食い(&W)",
         "",
         0,
         {{"母音を隠す(&V)", "umDicWormEatenVowel", 0, {}},
          {"子音を隠す(&C)", "umDicWormEatenConsonant", 0, {}}}}}},
      {"和文英訳・ライト(&J)",
       "",
       0,
       {{"すべて(&A)", "umLightTranslate", 0, {}},
        {"母音のみ(&V)", "umLightTraVowel", 0, {}},
        {"先頭だけ(&T)", "", 0, letters("umLightTranHead", false)},
        {"頭だしヒントつき(&H)", "", 0, letters("umLightTranHint", true)},
        {"虫食い(&W)",
         "",
         0,
         {{"母音を隠す(&V)", "umTraWormEatenVowel", 0, {}},
          {"子音を隠す(&C)", "umTraWormEatenConsonant", 0, {}}}}}},
      {"言葉あてゲーム(&K)",
       "",
       0,
       {{"言葉あて（音声英⇒和）(&V)", "umVoiceEJ", 0, {}},
        {"言葉あて（和⇒英）(&J)", "umWordJE", 0, {}},
        {"言葉あて（英⇒和）(&E)", "umWordEJ", 0, {}},
        {"言葉あて(画像⇒英)(&P)", "umWordPicEng", 0, {}},
        {"言葉あて(音声⇒英)(&A)", "umWordVoiEng", 0, {}},
        {"クレー射撃ゲーム（和絵⇒音声英）(&C)", "umShootingJVE", 0, {}},
        {"ＵＦＯ撃墜ゲーム（和絵⇒音声英）(&U)", "umUFOShootingJVE", 0, {}},
        {"風船わりゲーム（和⇒英つづり）(&B)",
         "",
         0,
         {{"ぴったし(&0)", "umBaloonJE", 0, {}},
          {"１文字よけい(&1)", "umBaloonJE", 1, {}},
          {"２文字よけい(&2)", "umBaloonJE", 2, {}},
          {"気まま(&3)", "umBaloonJE", 3, {}}}},
        {"落ち物ゲーム（画⇒音声英）(&D)", "umShootingPVE", 0, {}},
        {"スロットマシン(&S)", "umSlotMachine", 0, {}},
        {"スピード(&S)", "umSpeed", 0, {}},
        {"神経衰弱/クラシック(&C)", "umNervousClassic", 0, {}},
        {"神経衰弱/マッチング(&M)", "umNervousMatching", 0, {}},
        {"神経衰弱/招かざる客(&U)", "umNervousUncalled", 0, {}},
        {"クロスワード(&C)", "UmCrossWordToPic", 0, {}},
        {"カルタ 取り(&K)", "umKarutatori", 0, {}}}},
      {"英英：言葉あてゲーム(&E)",
       "",
       0,
       {{"英英（音声意味さがし）", "umVoiceES", 0, {}},
        {"英英（意味さがし）", "umWordEEWS", 0, {}},
        {"英英（単語さがし）", "umWordESEW", 0, {}},
        {"クレー射撃ゲーム（音声単語さがし）", "umShootingEE", 0, {}}}},
      {"発音(&P)", "", 0, {{"アクセント音節位置あて", "umWordAccentPos", 0, {}}}},
      {"タイピング練習(&T)", "umTyping", 0, {}},
      {"ボイス・トレーニング", "umVoiceTraining", 0, {}},
      {"リーディング(&R)",
       "umReading",
       0,
       {{"リーディング(&R)", "umReading", 0, {}},
        {"フレーズリーディング(&P)", "umPhrasedReading", 0, {}}}},
      {"空所補充(&H)",
       "",
       0,
       {{"空所補充問題（和英）", "umHojuwEx", 0, {}},
        {"空所補充問題(音声)", "umHojuwExVoice", 0, {}},
        {"空所補充問題(読解)", "umHojuwExMute", 0, {}},
        {"空所補充（ランダム）", "umHojuw", 0, {}},
        {"空所補充(主要前置詞・副詞)", "umHojuwPrep", 0, {}},
        {"空所補充（冠詞）", "umHojuwArticle", 0, {}},
        {"空所補充（Be動詞）", "umHojuwBe", 0, {}},
        {"空所補充（人称代名詞）", "umHojuwPP", 0, {}},
        {"空所補充（疑問詞、関係詞）", "umHojuwInterrogative", 0, {}},
        {"空所補充（助詞）", "umHojuwJosi", 0, {}},
        {"空所補充（聞き書き）", "umHojuwWrite", 0, {}}}},
      {"語順整序(&S)",
       "",
       0,
       {{"対戦型：語順整序問題（語群）", "umGojunBlock", 0, {}},
        {"語順整序問題", "umGojunEx", 0, {}},
        {"対戦型：語順整序（ディクテーション）", "umGojunDictate", 0, {}},
        {"鑑賞しながら 対戦型：語順整序（ディクテーション）", "umGojunSeeDic", 0, {}},
        {"対戦型：語順整序（和文英訳）", "umGojunWayaku", 0, {}},
        {"語順整序(フレーズ和文英訳)", "umGojun", 0, {}}}},
      {"最適選択(&B)",
       "",
       0,
       {{"対戦型：空所補充（最適選択）", "umKuhSantaku", 0, {}},
        {"最適選択問題", "umSaiteki", 0, {}},
        {"正誤問題", "umTrueFalse", 0, {}}}},
      {"学習履歴一覧(&G)", "umGakushuRireki", 0, {}},
      {"カルタよみあげ(&Y)", "umKarutayomi", 0, {}},
      {"フラッシュカード(&F)",
       "",
       0,
       {{"フラッシュカード（正順）(&O)", "umFlashCard", 0, {}},
        {"フラッシュカード（正順＆時差）(&T)", "umFlashCard", 3, {}},
        {"フラッシュカード(ランダム)(&R)", "umFlashCard", 1, {}},
        {"フラッシュカード(ランダム＆時差)(&I)", "umFlashCard", 2, {}},
        {"せり出し（ランダム）(&B)", "umFlashCard", 4, {}},
        {"せり出し（ランダム＆時差）(&A)", "umFlashCard", 5, {}}}},
      {"ポスター(&P)", "umPoster", 0, {}},
      {"キャンセル", "", 0, {}},
  };
  return entries;
}

}  // namespace

// Asks the menus in this order, so a name used in two of them yields the mode menu's item. A menu
// that is null is skipped. BuildModes sets no names on the items of pmVondelerMode; those are told
// apart by hint and tag.
TMenuItem* TForm1::FindModeMenuItem(const AnsiString& Name) const
{
  for (TPopupMenu* menu : {pmMenus, pmTitles, pmVondelerMode})
    if (menu)
      if (TMenuItem* item = FindItem(menu->Items(), Name))
        return item;
  return nullptr;
}

// The range test comes first because FindMode uses the mode as a table index. Null means either a
// code out of range or a mode without an item of its own, so callers have to check the result.
TMenuItem* TForm1::MenuItemOf(int Mode) const
{
  return Mode >= 0 && Mode < UsingModeCount ? FindMode(pmMenus->Items(), Mode) : nullptr;
}

// Works as MenuItemOf does, on the title menu. The two differ in what they find: entries marked
// "-" are not put into this menu, so their modes can give null here while MenuItemOf finds them.
TMenuItem* TForm1::TitleItemOf(int Mode) const
{
  return Mode >= 0 && Mode < UsingModeCount ? FindMode(pmTitles->Items(), Mode) : nullptr;
}

// Runs once the form's basic controls exist: the action list, the popup menus, the image list, the
// option pages and the usage-mode panel are used without a null check. Inside, the actions come
// first because menu items are linked to them, then the menus from the tables, then the items
// inserted at places found in those menus.
void TForm1::BuildModes()
{
  // Puts every field back to its default, so a new main window doesn't inherit a saved title or a
  // start mark from the one before.
  ModeState = TModeState();
  auto act = [this](const char* name, const char* caption, TNotifyEvent run) {
    return NewAction(ActionList1, name, caption, 0, -1, run);
  };
  // Turns a method taking the sender into an event handler. The handler holds copies of the form
  // pointer and the method pointer, so it outlives this function, but it must not be called after
  // the form is gone.
  auto me = [this](auto f) { return [this, f](TObject* s) { (this->*f)(s); }; };
  acShowDicReport = act("acShowDicReport", "学習履歴一覧(&G)", me(&TForm1::acShowDicReportExecute));
  acReading = act("acReading", "リーディング(&R)", me(&TForm1::acReadingExecute));
  acPhrasedReading =
      act("acPhrasedReading", "フレーズリーディング(&P)", me(&TForm1::acPhrasedReadingExecute));
  acVoiceTraining =
      act("acVoiceTraining", "ボイス・トレーニング", me(&TForm1::acVoiceTrainingExecute));
  // This action and the four after it share acPlayGameExecute; the Tag set on each holds the mode
  // of its game, so a new game action needs its Tag as well.
  acPlayNervous = act("acPlayNervous", "神経衰弱/クラシック(&N)", me(&TForm1::acPlayGameExecute));
  acPlayNervous->SetTag(umNervousClassic);
  acPlayNervousMatching =
      act("acPlayNervousMatching", "神経衰弱/マッチング(&M)", me(&TForm1::acPlayGameExecute));
  acPlayNervousMatching->SetTag(umNervousMatching);
  acPlayNervousUncalled =
      act("acPlayNervousUncalled", "神経衰弱/招かざる客(&U)", me(&TForm1::acPlayGameExecute));
  acPlayNervousUncalled->SetTag(umNervousUncalled);
  acPlayCrossToPic = act("acPlayCrossToPic", "クロスワード(&C)", me(&TForm1::acPlayGameExecute));
  acPlayCrossToPic->SetTag(umCrossWordToPic);
  acSpeed = act("acSpeed", "スピード(&S)", me(&TForm1::acPlayGameExecute));
  acSpeed->SetTag(umSpeed);
  acPoster = act("acPoster", "ポスター(&P)", me(&TForm1::acPosterExecute));
  if (sbPoster)
    sbPoster->OnClick = [this](TObject* s) { sbPosterClick(s); };
  acHojuwWrite = act("acHojuwWrite", "空所補充問題（聞き書き）", me(&TForm1::acHojuwWriteExecute));
  // These two actions are not made here; they get their handlers if they exist.
  if (acRiseOutRandom)
    acRiseOutRandom->OnExecute = me(&TForm1::acRiseOutRandomExecute);
  if (acRiseOutRandInt)
    acRiseOutRandInt->OnExecute = me(&TForm1::acRiseOutRandIntExecute);

  // The mode menu and the title menu: one item per mode, its mode named by its hint.
  pmMenus->SetImages(ilTitles);
  pmTitles->SetImages(ilTitles);
  pmMenus->OnPopup = me(&TForm1::pmMenusPopup);
  // A std::function, because the lambda has to call itself for the sub-menus. It captures by
  // reference, which is fine as long as it is used within this function; the click handlers it
  // hands out are copies from me and don't depend on it.
  std::function<void(TMenuItem*, const std::vector<TModeEntry>&, bool)> add =
      [&](TMenuItem* parent, const std::vector<TModeEntry>& entries, bool title) {
        for (const TModeEntry& e : entries) {
          // The caption is wrapped in an AnsiString so that the text is compared; two const char*
          // would compare addresses. Skipping here drops the entry together with anything below
          // it.
          if (title && e.TitleCaption && AnsiString(e.TitleCaption) == "-")
            continue;
          const AnsiString name = title ? TitleMenuName(e.Name) : AnsiString(e.Name);
          const char* caption = title && e.TitleCaption ? e.TitleCaption : e.Caption;
          // The balloon group is recognised by its first sub-entry's mode, as the group's own mode
          // is 0. It becomes a single clickable item named "miBaloonJE", and the continue keeps
          // its four variants out. If another entry were put first in that group, the title menu
          // would show it as an ordinary sub-menu.
          if (title && e.Mode == 0 && !e.Items.empty() && e.Items.front().Mode == umBaloonJE) {
            // The title menu offers the balloon game once, exactly spelt.
            TMenuItem* item = NewMenuItem(this, name, e.Caption, me(&TForm1::ModeItemClick));
            item->SetHint(UsingModeIdents[umBaloonJE]);
            item->SetImageIndex(UsingModeImageIndexes[umBaloonJE]);
            parent->Add(item);
            continue;
          }
          // Groups get an empty handler, so a click on one starts no mode.
          TMenuItem* item =
              NewMenuItem(this, name, caption,
                          e.Mode ? TNotifyEvent(me(&TForm1::ModeItemClick)) : TNotifyEvent());
          item->SetTag(e.Tag);
          if (e.Mode) {
            // The hint is the key FindMode compares, so without it MenuItemOf and TitleItemOf
            // would not find the item.
            item->SetHint(UsingModeIdents[static_cast<std::size_t>(e.Mode)]);
            item->SetImageIndex(UsingModeImageIndexes[static_cast<std::size_t>(e.Mode)]);
          }
          parent->Add(item);
          // A leaf has no entries below it, which ends the recursion.
          add(item, e.Items, title);
        }
      };
  add(pmMenus->Items(), ModeMenuEntries(), false);
  add(pmTitles->Items(), ModeMenuEntries(), true);
  // The title menu offers the speed game beside karuta taking, as the mode menu does.
  if (TMenuItem* titleKotoba = FindItem(pmTitles->Items(), "miKotoba")) {
    // The handler passes acSpeed instead of the clicked item, so acPlayGameExecute receives a
    // sender whose Tag is umSpeed; this item gets no Tag here.
    TMenuItem* speed = NewMenuItem(this, "miSpeed", "スピード(&S)",
                                   [this](TObject*) { acPlayGameExecute(acSpeed); });
    speed->SetHint(UsingModeIdents[umSpeed]);
    speed->SetImageIndex(UsingModeImageIndexes[umSpeed]);
    // Inserting at karuta taking's index pushes that item down by one, so speed lands directly
    // before it.
    titleKotoba->Insert(titleKotoba->IndexOf(FindItem(titleKotoba, "miKarutatori")), speed);
  }
  // The other ways in: reading, voice training, the games, the history, the reading of cards.
  TMenuItem* kotoba = FindItem(pmMenus->Items(), "miMenuKotoba");
  // Karuta taking is the last of the eleven entries the table puts in this group, so its index is
  // 10. The five items go in at 10 to 14 and karuta taking ends at 15. An entry added after it in
  // the table would shift them all behind it.
  const int beforeKaruta = kotoba->Count() - 1;
  kotoba->Insert(beforeKaruta, NewMenuItem(this, "miMenuSpeed", acSpeed));
  kotoba->Insert(beforeKaruta + 1, NewMenuItem(this, "miMenuNervous", acPlayNervous));
  kotoba->Insert(beforeKaruta + 2,
                 NewMenuItem(this, "miMenuNervousMatching", acPlayNervousMatching));
  kotoba->Insert(beforeKaruta + 3,
                 NewMenuItem(this, "miMenuNervousUncalled", acPlayNervousUncalled));
  kotoba->Insert(beforeKaruta + 4, NewMenuItem(this, "miMenuCrossToPic", acPlayCrossToPic));
  TMenuItem* top = pmMenus->Items();
  // Counted in the table, typing is the eighth entry, index 7 if the menu was empty before. Voice
  // training then goes in at 8 and the readings at 9, and what stood at 8 moves to 10. The two
  // inserts have to stay in this order for the second index to be right.
  const int typing = top->IndexOf(FindItem(top, "miMenuTyping"));
  top->Insert(typing + 1, NewMenuItem(this, "miVoiceTraining", acVoiceTraining));
  TMenuItem* readings = NewMenuItem(this, "miMenuReadings", "リーディング(&R)");
  readings->Add(NewMenuItem(this, "miMenuReading", acReading));
  readings->Add(NewMenuItem(this, "miMenuPhrasedReading", acPhrasedReading));
  top->Insert(typing + 2, readings);
  top->Add(NewMenuItem(this, "miBarMenuRireki", "-"));
  TMenuItem* rireki =
      NewMenuItem(this, "miMenuRireki", "学習履歴一覧(&G)", me(&TForm1::ModeItemClick));
  // Through this hint MenuItemOf finds the history item as it does the items from the table.
  rireki->SetHint(UsingModeIdents[umGakushuRireki]);
  top->Add(rireki);
  // The card actions may be absent; their items are then left out, and the poster closes up behind
  // the history item.
  if (acPlayCard)
    top->Add(NewMenuItem(this, "miMenuKaruta", acPlayCard));
  if (acPlayFlash)
    top->Add(NewMenuItem(this, "miMenuFlashCard", acPlayFlash));
  if (acPlayFlashRandom)
    top->Add(NewMenuItem(this, "miMenuFlashCardRandom", acPlayFlashRandom));
  top->Add(NewMenuItem(this, "miMenuPoster", acPoster));
  // Smooth tempo first, then the mode from the menu again.
  top->Add(NewMenuItem(this, "miBarPIOff", "-"));
  // The click has closed the menu, so it is opened again under its button after the tempo is set,
  // for the user to choose a mode.
  miPIOff = NewMenuItem(this, "miPIOff", "テンポ／なめらか", [this](TObject*) {
    SetTempo(3);
    PopupMenuUnder(pmMenus, sbMenus);
  });
  top->Add(miPIOff);
  pmTitles->Items()->Add(NewMenuItem(this, "miShowDicReport", acShowDicReport));
  miGakushuRireki = NewMenuItem(this, "miGakushuRireki", "学習履歴一覧(&G)",
                                [this](TObject*) { acShowDicReport->Execute(); });
  // Decided once, from DiscSerial as it is now, so that has to be set before this function runs; a
  // later change of it doesn't reach the item from here.
  miGakushuRireki->SetEnabled(!DiscSerial.empty());
  pmMain->Items()->Add(miGakushuRireki);

  // The source of the mode tree.
  pmVondelerMode = new TPopupMenu(this);
  pmVondelerMode->SetName("pmVondelerMode");
  // Recursive like add above, and used only within this function for the same reason: it refers to
  // itself by reference.
  std::function<void(TMenuItem*, const std::vector<TTreeEntry>&)> tree =
      [&](TMenuItem* parent, const std::vector<TTreeEntry>& entries) {
        for (const TTreeEntry& e : entries) {
          TMenuItem* item = new TMenuItem(this);
          item->SetCaption(e.Caption);
          item->SetHint(e.Hint);
          item->SetTag(e.Tag);
          parent->Add(item);
          tree(item, e.Items);
        }
      };
  tree(pmVondelerMode->Items(), ModeTreeEntries());

  // The usage-mode panel's customise button.
  pnPopupMenuLV = NewControl<TPanel>(this, pnPopupMenu, "pnPopupMenuLV", 0, 0, 240, 26);
  pnPopupMenuLV->SetAlign(alTop);
  btPopupMenu = NewControl<TButton>(this, pnPopupMenuLV, "btPopupMenu", 2, 2, 90, 22);
  btPopupMenu->SetCaption("カスタマイズ");
  btPopupMenu->OnClick = me(&TForm1::btPopupMenuClick);
  // The panel's list and tree use the same image list as the two menus, so an image index means
  // the same picture in all of them.
  lvPopupMenu->SetSmallImages(ilTitles);
  lvPopupMenu->SetLargeImages(ilTitles);
  tvPopupMenu->SetImages(ilTitles);

  // The font-size combos of the monitor's texts.
  for (TComboBox* cb : {cbFontSize, cbFontSizeSub}) {
    // Emptied first, so entries the combo already had don't appear beside the new ones.
    cb->Items()->Clear();
    for (const char* s : {"11", "14", "16", "18", "20", "22", "24",  "26",  "28",  "32", "36",
                          "40", "48", "56", "64", "72", "96", "104", "112", "128", "144"})
      cb->Items()->Add(s);
  }
  // Attached after the filling, so adding the sizes can't call these handlers.
  cbFontSize->OnChange = me(&TForm1::cbFontSizeChange);
  cbFontSizeSub->OnChange = me(&TForm1::cbFontSizeSubChange);

  // The options' exercise page: the karuta card count, filled as the page shows.
  TabSheet4 = NewTabSheet(this, pcOption, "TabSheet4", "演習");
  TabSheet4->OnShow = me(&TForm1::TabSheet4Show);
  lbNumKarutaCards = NewControl<TLabel>(this, TabSheet4, "lbNumKarutaCards", 16, 20, 100, 14);
  lbNumKarutaCards->SetCaption("カルタの表示枚数");
  // Caption and automatic size are set before the combo is made, because its left edge is taken
  // from the label's width. With a width of 100 it would stand at 16 + 100 + 8 = 124; a longer
  // caption pushes it to the right.
  lbNumKarutaCards->SetAutoSize(true);
  cbNumKarutaCards = NewControl<TComboBox>(this, TabSheet4, "cbNumKarutaCards",
                                           lbNumKarutaCards->Left() + lbNumKarutaCards->Width() + 8,
                                           16, 80, 22);
  cbNumKarutaCards->OnChange = me(&TForm1::cbNumKarutaCardsChange);
  // Run once by hand so that the combo is set up before the page is first shown. The sender is
  // null here, so TabSheet4Show must not rely on it.
  TabSheet4Show(nullptr);

  // The key events have three parameters, so me doesn't fit them. The key is passed on by
  // reference, which lets FormKeyDown change it for the caller.
  OnKeyDown = [this](TObject* s, WORD& key, TShiftState shift) { FormKeyDown(s, key, shift); };
  OnKeyUp = [this](TObject* s, WORD& key, TShiftState shift) { FormKeyUp(s, key, shift); };
}

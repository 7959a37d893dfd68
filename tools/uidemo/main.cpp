// Shows the dialog kit's windows one after the other on the display at hand:
//   uidemo                 every window, answered by the user
//   uidemo --shot DIR      every window, each saved as DIR/<n>-<class>.png and closed by itself
// The message box and the choice dialogs come with Japanese questions and lists, so that the fonts can be checked.
#include "foundation/messages/myMessages.h"
#include "foundation/messages/myMessagesChoice.h"
#include "foundation/system/IsFileCopy.h"
#include "platform/classes/StringList.h"
#include "platform/sys/Application.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ModalHook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string shotDir;
int shotCount = 0;

// Lets the window paint, saves what the screen shows and closes it.
int TakeShot(TCustomForm& form)
{
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 700)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  QPixmap shot;
  if (QScreen* screen = QGuiApplication::primaryScreen())
    shot = screen->grabWindow(0);
  if (shot.isNull() || QGuiApplication::platformName() != QStringLiteral("xcb"))
    shot = form.Widget()->window()->grab();
  const std::string file = shotDir + "/" + std::to_string(++shotCount) + "-" + ToUtf8(form.ClassName()) + ".png";
  shot.save(QString::fromStdString(file));
  std::printf("%s\n", file.c_str());
  return mrOk;
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  if (argc > 2 && std::strcmp(argv[1], "--shot") == 0) {
    shotDir = argv[2];
    SetModalHook(TakeShot);
  }
  Application->SetTitle("プレーヤー･オルバ");

  MyMessageDlg("タイトルが変更されています。\r\n保存しますか？", mtConfirmation, mbYesNoCancel());

  TStringList modes;
  modes.Add("聞き取り練習");
  modes.Add("ディクテーション");
  modes.Add("穴埋め問題");
  modes.Add("単語カード");
  MessageDlgRadioButtons("使い方を選んでください。", &modes, 1, "", "", "");
  MessageDlgComboBox("話者を選んでください。", &modes, 0, "", "");

  TStringList items;
  items.Add("タイトル");
  items.Add("画像ファイル");
  items.Add("音声ファイル");
  items.SetObjects(0, reinterpret_cast<void*>(1));
  MessageDlgCheckBoxes("コピーする項目を選んでください。", &items, "", "");
  MessageNumberDlg("学習者番号を入力してください。", true, false);
  return 0;
}

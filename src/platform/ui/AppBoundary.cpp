/*
 * Stops exceptions from event handlers at notify and hands them to the application object, with a
 * message box installed as their presenter.
 */
#include "platform/ui/AppBoundary.h"

#include "platform/sys/Application.h"
#include "platform/sys/ExceptionMessage.h"
#include "platform/ui/Dialogs.h"

TQtApplication::TQtApplication(int& argc, char** argv) : QApplication(argc, argv)
{
  InstallExceptionMessageBox();
}

bool TQtApplication::notify(QObject* Receiver, QEvent* Event)
{
  try {
    return QApplication::notify(Receiver, Event);
  } catch (...) {
    Application->HandleException(nullptr);
    // Qt is told the event was handled.
    return true;
  }
}

void InstallExceptionMessageBox()
{
  SetExceptionPresenter([](TObject*, const AnsiString& Message) {
    MessageDlg(Message, mtError, TMsgDlgButtons() << mbOK);
  });
}

#pragma once
// The edge between Qt's event delivery and the program's handlers. Every event Qt hands to a
// window (input, paint, timers, queued calls, the loops of modal windows) passes through the
// program's Qt application, so an exception escaping a handler reaches the application object,
// which shows it in the system's message box and lets the program go on.
#include <QApplication>

class TQtApplication : public QApplication {
public:
  TQtApplication(int& argc, char** argv);
  bool notify(QObject* Receiver, QEvent* Event) override;
};

// Exceptions the application object is given without an OnException of the program's are shown
// with MessageDlg (mtError, OK), through the modal hook like every other message box.
void InstallExceptionMessageBox();

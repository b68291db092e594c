// Quarlin V3: the program's start. The frame window is the only window
// created at start; the message loop runs until it has closed.
#include <QApplication>

#include "frame/QtMessageSeam.h"
#include "frame/frmMain.h"
#include "common/ProgramPaths.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InitializeApplication();
    TQtMessageSeam seam;
    SetMessages(&seam);
    int result = 0;
    {
        TfrmMain frame;
        seam.SetParentWidget(&frame);
        frame.showMaximized();
        result = app.exec();
    }
    SetMessages(nullptr);
    RemoveWorkFolder();
    return result;
}

// The frame window: the program's main window, a multiple-document frame
// that holds the document windows. Its 20 actions drive the main menu and
// the tool bar; it loads the converter library and the settings at start
// and writes the settings and releases the library at exit.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <QSize>
#include <functional>
#include <memory>
#include <string>

#include "document/DocumentLifeCycle.h"
#include "library/ConverterLibrary.h"

class QAction;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class TfrmChild;

// Program start before the frame: the application's title.
inline constexpr const char* ApplicationTitle = "Quarlin V3 2.06";
inline constexpr const char* HelpFileName = "ZUDUDERE3.DIZ";
inline constexpr const char* FirstRunQuestion =
    "You are first running Quarlin V3.\rDo you want configuration Quarlin default value(recommended)?";
inline constexpr const char* OverwriteQuestion = "Same file exists.\rOverwrite it?";
inline constexpr const char* TargetWindowNotFound = "Target window not found.";
// The title of the printer set-up dialog.
inline constexpr const char* PrinterSetupTitle = "Printer Setup";
// Print when neither a printer nor an output file is chosen: the words
// that follow the usual failure text in place of an empty printer name.
inline constexpr const char* NoPrinterSetUp =
    "Printing could not be started.\rNothing was printed.\r"
    "No printer is set up on this computer: choose one with Printer Setup "
    "(\"Print to File (PDF)\" writes a PDF file).";
inline constexpr const char* NoPrinterChosen =
    "Printing could not be started.\rNothing was printed.\r"
    "No printer is chosen: choose one with Printer Setup.";

// A document window's size when it opens and after Cascade (smaller only
// where the frame's document area is smaller).
inline constexpr QSize ChildOpeningSize{638, 478};

void InitializeApplication();

// The help file: "ZUDUDERE3.DIZ" in the help folder of the settings.
std::string HelpFilePath();

enum class TTileMode { Horizontal, Vertical };

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Creates the frame; FormCreate runs as part of it (before it is shown).
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The actions, named as their objects.
    QAction* NewFile = nullptr;
    QAction* FileOpen = nullptr;
    QAction* FileSave = nullptr;
    QAction* SaveAs = nullptr;
    QAction* Close11 = nullptr;
    QAction* CloseAll = nullptr;
    QAction* Print = nullptr;
    QAction* PrintSetup = nullptr;
    QAction* Exit = nullptr;
    QAction* Config = nullptr;
    QAction* DataUpload = nullptr;
    QAction* DataDownLoad = nullptr;
    QAction* DownFirm = nullptr;
    QAction* Cascade2 = nullptr;
    QAction* TileHorz2 = nullptr;
    QAction* TileVert2 = nullptr;
    QAction* About = nullptr;
    QAction* TechnicalSupport = nullptr;
    QAction* Visit = nullptr;
    QAction* help = nullptr;
    QList<QAction*> ActionList1;  // the 20 actions in the order above

    QMenu* File1 = nullptr;
    QMenu* Config1 = nullptr;
    QMenu* IRD1 = nullptr;
    QMenu* Window1 = nullptr;
    QMenu* About1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QLineEdit* FE1 = nullptr;
    QMdiArea* MdiArea = nullptr;
    TTileMode TileMode = TTileMode::Horizontal;

    // The converter and transfer library loaded at start, kept until exit.
    TConverterLibrary& Library() { return library_; }
    // The current printer: Printer Setup changes it, Print prints on it.
    QPrinter& Printer() { return *printer_; }

    // The document window that the commands act on (the last activated), or nullptr.
    TfrmChild* ActiveChild() const;
    // The document windows, the most recently activated first.
    QList<TfrmChild*> Children() const;
    QMdiSubWindow* SubWindowOf(const TfrmChild* child) const;
    // The document window created last by New, Open or Data Upload; null
    // once that window has closed.
    QPointer<TfrmChild> frmChild;

    // The window-list entries of the "&Window" menu, rebuilt when it opens.
    void UpdateWindowMenu();

    // The part of the frame in which document windows stand.
    QRect DocumentArea() const;
    // How far each cascaded window stands below and right of the one before.
    int CascadeStep() const;

    void FormCreate();
    bool FormCloseQuery();
    void FormClose();

    void NewFileExecute();
    void FileOpenExecute();
    void FileSaveExecute();
    void SaveAsExecute();
    void Close11Execute();
    void CloseAllExecute();
    void PrintExecute();
    void PrintSetupExecute();
    void ExitExecute();
    void ConfigExecute();
    void DataUploadExecute();
    void DataDownLoadExecute();
    void DownFirmExecute();
    void Cascade2Execute();
    void TileHorz2Execute();
    void TileVert2Execute();
    void AboutExecute();
    void TechnicalSupportExecute();
    void VisitExecute();
    void helpExecute();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void ShowModelName();
    // Creates a document window, fills it with open and, when that worked,
    // places it at the next cascade position inside the document area, shows
    // and activates it and then warns once about dropped lines. A window
    // whose open failed is destroyed again; the result is then nullptr.
    TfrmChild* OpenChild(const std::function<TOpenResult(TfrmChild&)>& open);
    // The size a document window takes in the document area.
    QSize FittedChildSize(const QRect& area) const;
    // The top left of a window of the given size that stands steps cascade
    // steps from the area's top left; when that window would not lie wholly
    // inside the area, the area's top left, and steps becomes 0.
    QPoint CascadePosition(const QRect& area, QSize size, int& steps) const;
    // Before a document window's close query: when it is going to ask (its
    // document is modified), the window is activated and brought forward.
    void BringForwardIfAsked(TfrmChild* child);
    // Replaces the printer by a fresh one with the same choices, so that a
    // print that could not start leaves nothing behind.
    void RenewPrinter();
    std::string PrintFailureMessage() const;
    void Tile(TTileMode mode);
    void OpenWebAddress(const std::string& address, const char* what);
    // The document window the commands act on, with its open in-place edit
    // committed first; nullptr when there is none.
    TfrmChild* CommittedActiveChild() const;

    TConverterLibrary library_;
    std::unique_ptr<QPrinter> printer_;
    // Where the next document window opens: the number of cascade steps
    // from the document area's top left.
    int nextCascade_ = 0;
    QList<QAction*> windowListActions_;
    bool closed_ = false;
};

// The frame, while it exists.
extern TfrmMain* frmMain;

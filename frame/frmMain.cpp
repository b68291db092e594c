#include "frame/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <cstdio>
#include <filesystem>

#include "document/DocumentLifeCycle.h"
#include "common/MessageSeam.h"
#include "editor/StringGrid.h"
#include "editor/frmChild.h"
#include "frame/QtMessageSeam.h"
#include "frame/ReceiverTransfer.h"
#include "frame/ServiceListReport.h"
#include "gui/WindowStyle.h"
#include "resources/ProgramIcon.h"
#include "resources/ToolbarPictures.h"
#include "frame/frmAbout.h"
#include "common/ProgramPaths.h"
#include "settings/ConfigFile.h"
#include "settings/Models.h"
#include "settings/ProgramSettings.h"
#include "settings/SystemInfo.h"
#include "settings/frmInitialSet.h"

TfrmMain* frmMain = nullptr;

namespace {

const TFileDialogSpec ChannelFileDialog{"TNF File|*.tnf", "tnf"};
const TFileDialogSpec DownloadFileDialog{DownloadFileFilter, DownloadFileExt};

void Error(const std::string& text)
{
    ShowMessageBox(TMsgType::Error, text);
}

}  // namespace

void InitializeApplication()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    // Every window of the program shows the program's own icon.
    QApplication::setWindowIcon(ProgramIcon());
}

std::string HelpFilePath()
{
    // The two parts are joined as they are, so HelpFolder() has to return its path with the
    // closing separator.
    return HelpFolder() + HelpFileName;
}

TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    frmMain = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quarlin V3"));
    setFont(ProgramFont(8));
    setGeometry(240, 195, 638, 478);

    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(MdiArea);

    CreateActions();
    CreateMenus();
    CreateToolBar();

    FormCreate();
}

// The members go before the child widgets, which the QWidget base destroys, so a document window's
// destructor can no longer use library_ or printer_.
TfrmMain::~TfrmMain()
{
    // Windows destroyed with the frame are not asked again.
    if (frmMain == this) frmMain = nullptr;
}

// Each row names the member that receives the action and the method that runs it, so a new command
// needs a row here, a member and a method. The order of the rows becomes the order of ActionList1.
// A picture of -1 means no icon, and {} no shortcut.
void TfrmMain::CreateActions()
{
    // name, category, caption, shortcut, hint, picture
    struct TActionSpec {
        QAction** Action;
        const char* Name;
        const char* Category;
        const char* Caption;
        QKeySequence Shortcut;
        const char* Hint;
        int Picture;
        void (TfrmMain::*Execute)();
    };
    const TActionSpec specs[] = {
        {&NewFile, "NewFile", "File", "&New", QKeySequence(Qt::CTRL | Qt::Key_N), "New File", 0, &TfrmMain::NewFileExecute},
        {&FileOpen, "FileOpen", "File", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O), "Open", 1, &TfrmMain::FileOpenExecute},
        {&FileSave, "FileSave", "File", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), "Save", 2, &TfrmMain::FileSaveExecute},
        {&SaveAs, "SaveAs", "File", "Save &As", {}, "", -1, &TfrmMain::SaveAsExecute},
        {&Close11, "Close11", "File", "&Close Current Window", QKeySequence(Qt::CTRL | Qt::Key_F4), "", -1,
         &TfrmMain::Close11Execute},
        {&CloseAll, "CloseAll", "File", "Close All Window", {}, "", -1, &TfrmMain::CloseAllExecute},
        {&Print, "Print", "File", "&Print", {}, "Print", 3, &TfrmMain::PrintExecute},
        {&PrintSetup, "PrintSetup", "File", "Printer Setup", {}, "", -1, &TfrmMain::PrintSetupExecute},
        {&Exit, "Exit", "File", "E&xit", {}, "", 4, &TfrmMain::ExitExecute},
        {&Config, "Config", "Config", "&Config", {}, "", -1, &TfrmMain::ConfigExecute},
        {&DataUpload, "DataUpload", "IRD", "Data &Upload", {}, "Data Upload", 5, &TfrmMain::DataUploadExecute},
        {&DataDownLoad, "DataDownLoad", "IRD", "Data &Download", {}, "Data Download", 6,
         &TfrmMain::DataDownLoadExecute},
        {&DownFirm, "DownFirm", "IRD", "Download &Firmware", {}, "", -1, &TfrmMain::DownFirmExecute},
        {&Cascade2, "Cascade2", "Windows", "&Cascade", {}, "Cascade", 9, &TfrmMain::Cascade2Execute},
        {&TileHorz2, "TileHorz2", "Windows", "Tile &Horizontal", {}, "Tile Horizontal", 11, &TfrmMain::TileHorz2Execute},
        {&TileVert2, "TileVert2", "Windows", "Tile &Vertical", {}, "Tile Vertical", 10, &TfrmMain::TileVert2Execute},
        {&About, "About", "About", "About", {}, "About", 8, &TfrmMain::AboutExecute},
        {&TechnicalSupport, "TechnicalSupport", "About", "Technical Support", {}, "", -1,
         &TfrmMain::TechnicalSupportExecute},
        {&Visit, "Visit", "About", "Visit Our Website", {}, "", -1, &TfrmMain::VisitExecute},
        {&help, "help", "About", "&Help", QKeySequence(Qt::Key_F1), "Help", 7, &TfrmMain::helpExecute},
    };
    for (const TActionSpec& s : specs) {
        auto* a = new QAction(QString::fromLatin1(s.Caption), this);
        a->setObjectName(QString::fromLatin1(s.Name));
        a->setProperty("category", QString::fromLatin1(s.Category));
        a->setShortcut(s.Shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        const QString hint = QString::fromLatin1(s.Hint);
        a->setStatusTip(hint);
        if (!hint.isEmpty()) a->setToolTip(hint);
        if (s.Picture >= 0) a->setIcon(ToolbarPicture(s.Picture));
        a->setProperty("picture", s.Picture);
        // fn is copied into the lambda because specs ends with this function, while the action can
        // fire as long as the frame lives.
        connect(a, &QAction::triggered, this, [this, fn = s.Execute] { (this->*fn)(); });
        addAction(a);  // the shortcuts work wherever the focus is in the frame
        *s.Action = a;
        ActionList1 << a;
    }
}

void TfrmMain::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto menu = [&](QMenu*& m, const char* name, const char* title) {
        m = bar->addMenu(QString::fromLatin1(title));
        m->setObjectName(QString::fromLatin1(name));
    };
    menu(File1, "File1", "&File");
    File1->addAction(NewFile);
    File1->addSeparator();
    File1->addActions({FileOpen, FileSave, SaveAs});
    File1->addSeparator();
    File1->addActions({Close11, CloseAll});
    File1->addSeparator();
    File1->addActions({Print, PrintSetup});
    File1->addSeparator();
    File1->addAction(Exit);

    menu(Config1, "Config1", "&Config");
    Config1->addAction(Config);

    menu(IRD1, "IRD1", "&STB");
    IRD1->addActions({DataUpload, DataDownLoad});
    IRD1->addSeparator();
    IRD1->addAction(DownFirm);

    menu(Window1, "Window1", "&Window");
    Window1->addActions({Cascade2, TileHorz2, TileVert2});
    connect(Window1, &QMenu::aboutToShow, this, &TfrmMain::UpdateWindowMenu);

    menu(About1, "About1", "&About");
    About1->addAction(About);
    About1->addSeparator();
    About1->addActions({TechnicalSupport, Visit});
    About1->addSeparator();
    About1->addAction(help);
}

void TfrmMain::CreateToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setFixedHeight(24);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; }"
                                           "QToolBar::separator { width: 8px; }"));
    const QList<QList<QAction*>> groups = {
        {NewFile}, {FileOpen, FileSave}, {Print}, {DataUpload, DataDownLoad},
        {Cascade2, TileHorz2, TileVert2}, {About, help},
    };
    for (const QList<QAction*>& group : groups) {
        for (QAction* a : group) {
            ToolBar1->addAction(a);
            if (auto* b = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(a))) {
                b->setAutoRaise(true);
                b->setFixedSize(23, 22);
            }
        }
        ToolBar1->addSeparator();
    }

    FE1 = new QLineEdit(ToolBar1);
    FE1->setObjectName(QStringLiteral("FE1"));
    FE1->setReadOnly(true);
    FE1->setFixedSize(121, 22);
    FE1->setFont(ProgramFont(8, true));
    FE1->setStyleSheet(QStringLiteral("QLineEdit { background: black; color: white; border: 1px solid yellow; }"
                                      "QLineEdit:focus { background: blue; }"));
    ToolBar1->addWidget(FE1);
}

// Copies the name of the current model into the read-only field. Nothing refreshes the field by
// itself, so this has to run after whatever may change SystemInfo.Model.
void TfrmMain::ShowModelName()
{
    std::string name;
    GetModelName(SystemInfo.Model, name);
    FE1->setText(QString::fromLatin1(name.c_str()));
}

// When LoadConfig fails, the user is asked about the configuration; OK opens the settings dialog
// and Cancel goes straight on. The model name is shown last, so that it is read after both the
// file and the dialog.
void TfrmMain::FormCreate()
{
    // The start goes on whether or not the library loads; a command that
    // needs it then says that it is missing.
    library_.Load(TConverterLibrary::DefaultPath());
    if (!LoadConfig(ConfigFilePath())) {
        if (ShowMessageBox(TMsgType::Information, FirstRunQuestion, TMsgButtons::OkCancel) == TMsgResult::Ok) {
            TfrmInitialSet frmInitialSet(this);
            ExecModal(frmInitialSet, "TfrmInitialSet");
        }
    }
    ShowModelName();
}

bool TfrmMain::FormCloseQuery()
{
    // Every document window is asked before any closes; the first Cancel
    // stops the shut-down. A window that is asked is brought forward first,
    // so the user sees which document the question is about.
    for (TfrmChild* child : Children()) {
        BringForwardIfAsked(child);
        if (!child->FormCloseQuery()) return false;
    }
    return true;
}

void TfrmMain::BringForwardIfAsked(TfrmChild* child)
{
    // An open in-place edit counts: it may modify the document.
    child->CommitEdit();
    if (!child->Document().Modified) return;
    QMdiSubWindow* sub = SubWindowOf(child);
    if (!sub) return;
    if (sub->isMinimized()) sub->showNormal();
    MdiArea->setActiveSubWindow(sub);
    sub->raise();
}

// Does its work once: closed_ makes a second call return at once, so the settings are not written
// again and the library is not released twice. A failed save does not stop the release.
void TfrmMain::FormClose()
{
    if (closed_) return;
    closed_ = true;
    SaveConfig(ConfigFilePath());  // shows its own message on failure
    library_.Release();
}

// Ignoring the event keeps the frame open after a refusal. Once closed_ is set, a further close
// event is accepted without asking the documents again.
void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (!closed_) {
        if (!FormCloseQuery()) {
            event->ignore();
            return;
        }
        FormClose();
    }
    event->accept();
}

TfrmChild* TfrmMain::ActiveChild() const
{
    QMdiSubWindow* sub = MdiArea->currentSubWindow();
    if (!sub) {
        // With the frame inactive Qt may not name one; the last activated is meant.
        const QList<TfrmChild*> all = Children();
        return all.isEmpty() ? nullptr : all.first();
    }
    return qobject_cast<TfrmChild*>(sub->widget());
}

TfrmChild* TfrmMain::CommittedActiveChild() const
{
    TfrmChild* child = ActiveChild();
    if (child) child->CommitEdit();
    return child;
}

// Qt's activation history runs from the oldest to the newest, so it is walked backwards: windows
// activated in the order A, B, C come out as C, B, A. Sub-windows that hold another kind of widget
// are left out.
QList<TfrmChild*> TfrmMain::Children() const
{
    QList<TfrmChild*> children;
    const QList<QMdiSubWindow*> history = MdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.rbegin(); it != history.rend(); ++it)
        if (auto* child = qobject_cast<TfrmChild*>((*it)->widget())) children << child;
    return children;
}

QMdiSubWindow* TfrmMain::SubWindowOf(const TfrmChild* child) const
{
    for (QMdiSubWindow* sub : MdiArea->subWindowList())
        if (sub->widget() == child) return sub;
    return nullptr;
}

// Throws away the old entries and builds new ones in creation order, so a window's number changes
// only when an earlier one goes. The separator is kept in the same list and leaves with the
// entries, so with no windows the menu ends after the tile commands.
void TfrmMain::UpdateWindowMenu()
{
    for (QAction* a : windowListActions_) {
        Window1->removeAction(a);
        // removeAction only takes the action off the menu, which still owns it; without this each
        // opening would leave more actions behind.
        a->deleteLater();
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> subs = MdiArea->subWindowList(QMdiArea::CreationOrder);
    if (subs.isEmpty()) return;
    windowListActions_ << Window1->addSeparator();
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        ++n;
        QString title = sub->windowTitle();
        title.replace(u'&', QStringLiteral("&&"));
        // The third window, titled "A&B", becomes "&3 A&&B": the 3 is its access key and the
        // doubled sign shows as one. From the tenth on the title stands alone. The title is put in
        // last, so a %1 inside it stays as text.
        QAction* a = Window1->addAction(n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(title) : title);
        a->setCheckable(true);
        a->setChecked(sub == MdiArea->currentSubWindow());
        // The window can be destroyed while its entry still exists; QPointer then reads as null
        // and the click does nothing.
        connect(a, &QAction::triggered, MdiArea, [this, window = QPointer<QMdiSubWindow>(sub)] {
            if (window) MdiArea->setActiveSubWindow(window);
        });
        windowListActions_ << a;
    }
}

QRect TfrmMain::DocumentArea() const
{
    return MdiArea->viewport()->rect();
}

int TfrmMain::CascadeStep() const
{
    // One title bar: each window's caption stays in view below the one before.
    QMdiSubWindow probe;
    QStyleOptionTitleBar option;
    option.initFrom(&probe);
    const int titleBar = probe.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &probe);
    const int frame = probe.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &probe);
    return qMax(titleBar + frame, 1);
}

QSize TfrmMain::FittedChildSize(const QRect& area) const
{
    // Before the frame is laid out on screen its area has no size of its own.
    if (!MdiArea->isVisible() || area.isEmpty()) return ChildOpeningSize;
    return ChildOpeningSize.boundedTo(area.size());
}

QPoint TfrmMain::CascadePosition(const QRect& area, QSize size, int& steps) const
{
    const int step = CascadeStep();
    const QPoint at = area.topLeft() + QPoint(steps * step, steps * step);
    // An area not yet laid out on screen has no bounds to keep to.
    if (!MdiArea->isVisible() || area.contains(QRect(at, size))) return at;
    steps = 0;
    return area.topLeft();
}

TfrmChild* TfrmMain::OpenChild(const std::function<TOpenResult(TfrmChild&)>& open)
{
    auto* child = new TfrmChild();
    frmChild = child;
    const TOpenResult r = open(*child);
    if (!r.Ok) {  // the error has been shown; no window opens
        delete child;
        frmChild = nullptr;
        return nullptr;
    }

    // The sub-window takes its place before it joins the area: while the
    // document windows are maximised the area shows it maximised at once,
    // and a later resize would leave it maximised at its restored size.
    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWidget(child);
    const QRect area = DocumentArea();
    const QSize size = FittedChildSize(area);
    // With no window left open the cascade starts again at the top left.
    if (MdiArea->subWindowList().isEmpty()) nextCascade_ = 0;
    const QPoint at = CascadePosition(area, size, nextCascade_);
    ++nextCascade_;
    sub->setGeometry(QRect(at, size));
    MdiArea->addSubWindow(sub);
    // Qt places a window that joins the area by itself: keep ours.
    if (!sub->isMaximized()) sub->setGeometry(QRect(at, size));
    // The sub-window's own Close shortcut would take the frame's Ctrl+F4.
    for (QAction* a : sub->systemMenu()->actions()) a->setShortcuts({});
    sub->show();
    MdiArea->setActiveSubWindow(sub);
    if (r.DroppedLines > 0) {
        char text[256];
        std::snprintf(text, sizeof text, DroppedLinesWarning, r.DroppedLines);
        ShowMessageBox(TMsgType::Warning, text);
    }
    return child;
}

void TfrmMain::NewFileExecute()
{
    OpenChild([](TfrmChild& child) { return child.OpenDocument(UntitledCaption, true); });
}

void TfrmMain::FileOpenExecute()
{
    std::string fileName;
    if (!Messages().OpenFileName(ChannelFileDialog, fileName)) return;
    OpenChild([&fileName](TfrmChild& child) { return child.OpenDocument(fileName, false); });
}

void TfrmMain::FileSaveExecute()
{
    TfrmChild* child = CommittedActiveChild();
    if (!child) return Error(TargetWindowNotFound);
    if (child->Document().Untitled) return SaveAsExecute();
    SaveChannelFile(*child, child->Caption());
}

void TfrmMain::SaveAsExecute()
{
    TfrmChild* child = CommittedActiveChild();
    if (!child) return Error(TargetWindowNotFound);
    std::string fileName;
    if (!Messages().SaveFileName(ChannelFileDialog, fileName)) return;
    std::error_code ec;
    if (std::filesystem::exists(fileName, ec) &&
        ShowMessageBox(TMsgType::Warning, OverwriteQuestion, TMsgButtons::OkCancel) != TMsgResult::Ok)
        return;
    SaveChannelFile(*child, fileName);
}

void TfrmMain::Close11Execute()
{
    TfrmChild* child = ActiveChild();
    if (!child) return;
    if (QMdiSubWindow* sub = SubWindowOf(child)) sub->close();
}

void TfrmMain::CloseAllExecute()
{
    // From the last in activation order to the first: the active window is
    // asked last, and a window that stays open does not stop the others.
    QList<QPointer<QMdiSubWindow>> subs;
    for (TfrmChild* child : Children()) subs << SubWindowOf(child);
    for (qsizetype i = subs.size() - 1; i >= 0; --i) {
        if (!subs[i]) continue;
        if (auto* child = qobject_cast<TfrmChild*>(subs[i]->widget())) BringForwardIfAsked(child);
        subs[i]->close();
    }
}

void TfrmMain::PrintExecute()
{
    TfrmChild* child = CommittedActiveChild();
    if (!child) return Error(TargetWindowNotFound);
    std::vector<TGridRowCells> rows;
    for (int r = 1; r < child->SG->RowCount(); ++r)
        rows.push_back({child->SG->Cell(colINDEX, r), child->SG->Cell(colRI, r)});
    TServiceListReport report;
    report.Caption = child->Label1Caption();
    std::string error;
    if (!FillServiceListLines(child->Document(), CableModel(), rows, report.Lines, error)) return Error(error);
    // Without a printer or an output file there is nothing to start.
    if (printer_->outputFileName().isEmpty() && printer_->printerName().isEmpty())
        return Error(PrintFailureMessage());
    if (!PrintServiceList(*printer_, report)) {
        const std::string message = PrintFailureMessage();
        RenewPrinter();
        Error(message);
    }
}

std::string TfrmMain::PrintFailureMessage() const
{
    const QString where = printer_->outputFileName().isEmpty() ? printer_->printerName() : printer_->outputFileName();
    if (where.isEmpty()) return QPrinterInfo::availablePrinterNames().isEmpty() ? NoPrinterSetUp : NoPrinterChosen;
    return "Printing could not be started on \"" + where.toLocal8Bit().toStdString() + "\".\rNothing was printed.";
}

void TfrmMain::RenewPrinter()
{
    // A printer whose start failed may stay half started and refuse every
    // later change: the choices move to a fresh one.
    const QPrinter& old = *printer_;
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (fresh->outputFormat() != old.outputFormat()) fresh->setOutputFormat(old.outputFormat());
    if (old.outputFormat() == QPrinter::NativeFormat && fresh->printerName() != old.printerName())
        fresh->setPrinterName(old.printerName());
    if (!old.outputFileName().isEmpty()) fresh->setOutputFileName(old.outputFileName());
    if (fresh->colorMode() != old.colorMode()) fresh->setColorMode(old.colorMode());
    if (fresh->copyCount() != old.copyCount()) fresh->setCopyCount(old.copyCount());
    if (fresh->collateCopies() != old.collateCopies()) fresh->setCollateCopies(old.collateCopies());
    if (fresh->duplex() != old.duplex()) fresh->setDuplex(old.duplex());
    if (fresh->pageOrder() != old.pageOrder()) fresh->setPageOrder(old.pageOrder());
    fresh->setDocName(old.docName());
    fresh->setCreator(old.creator());
    fresh->setFullPage(old.fullPage());
    fresh->setPageLayout(old.pageLayout());
    printer_ = std::move(fresh);
}

void TfrmMain::PrintSetupExecute()
{
    // The printer dialog here only chooses the printer and its settings for
    // a later Print: it is titled and labelled as a set-up.
    QPrintDialog PrinterSetupDialog1(printer_.get(), this);
    PrinterSetupDialog1.setWindowTitle(QString::fromLatin1(PrinterSetupTitle));
    if (auto* buttons = PrinterSetupDialog1.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    ExecModal(PrinterSetupDialog1, "PrinterSetupDialog1");
}

void TfrmMain::ExitExecute()
{
    // close() goes through closeEvent, so this way out asks the documents and saves the settings
    // just like the title bar's close button.
    close();
}

void TfrmMain::ConfigExecute()
{
    TfrmInitialSet frmInitialSet(this);
    ExecModal(frmInitialSet, "TfrmInitialSet");
    ShowModelName();
}

void TfrmMain::DataUploadExecute()
{
    if (!UploadChannelText(library_)) return;
    OpenChild([](TfrmChild& child) {
        const TOpenResult r = child.OpenConvertedText(UploadCaption, true);
        RemoveWorkFile(WorkFile(DumpTempLeaf));
        RemoveWorkFile(WorkFile(TextTempLeaf));
        return r;
    });
}

void TfrmMain::DataDownLoadExecute()
{
    TfrmChild* child = CommittedActiveChild();
    if (!child) return Error(TargetWindowNotFound);
    DownloadDocument(library_, child->Document());
}

void TfrmMain::DownFirmExecute()
{
    std::string fileName;
    if (!Messages().OpenFileName(DownloadFileDialog, fileName)) return;
    DownloadFirmware(library_, fileName);
}

void TfrmMain::Cascade2Execute()
{
    // Each window at its opening size, one step below and right of the one
    // before, from the least recently activated to the active one on top.
    QList<QMdiSubWindow*> subs;
    const QList<TfrmChild*> children = Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (QMdiSubWindow* sub = SubWindowOf(*it); sub && sub->isVisible() && !sub->isMinimized()) subs << sub;
    if (subs.isEmpty()) return;
    QMdiSubWindow* active = MdiArea->activeSubWindow();
    const QRect area = DocumentArea();
    const QSize size = FittedChildSize(area);
    int steps = 0;
    for (QMdiSubWindow* sub : subs) {
        if (sub->isMaximized()) sub->showNormal();
        sub->setGeometry(QRect(CascadePosition(area, size, steps), size));
        ++steps;
        sub->raise();
    }
    // A window opened next continues the cascade.
    nextCascade_ = steps;
    if (active) MdiArea->setActiveSubWindow(active);
}

// Shares the area out among the visible document windows that are not minimized. Each edge is
// computed from the whole size, not by adding up a rounded share, so no pixels are lost: three
// windows in a height of 100 get tops 0, 33 and 66 and heights 33, 33 and 34. The mode is stored
// even when there is no window to place.
void TfrmMain::Tile(TTileMode mode)
{
    TileMode = mode;
    // The windows in activation order, the active one first (top or left).
    QList<QMdiSubWindow*> subs;
    for (TfrmChild* child : Children())
        if (QMdiSubWindow* sub = SubWindowOf(child); sub && sub->isVisible() && !sub->isMinimized()) subs << sub;
    if (subs.isEmpty()) return;
    const QRect area = MdiArea->viewport()->rect();
    const int n = int(subs.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = subs[i];
        if (sub->isMaximized()) sub->showNormal();
        QRect r;
        if (mode == TTileMode::Horizontal) {
            // One above the other, each the full width.
            const int top = area.top() + area.height() * i / n;
            const int bottom = area.top() + area.height() * (i + 1) / n;
            r = QRect(area.left(), top, area.width(), bottom - top);
        } else {
            // Side by side, each the full height.
            const int left = area.left() + area.width() * i / n;
            const int right = area.left() + area.width() * (i + 1) / n;
            r = QRect(left, area.top(), right - left, area.height());
        }
        sub->setGeometry(r);
    }
}

void TfrmMain::TileHorz2Execute()
{
    Tile(TTileMode::Horizontal);
}

void TfrmMain::TileVert2Execute()
{
    Tile(TTileMode::Vertical);
}

void TfrmMain::AboutExecute()
{
    TfrmAbout frmAbout(this);
    ExecModal(frmAbout, "TfrmAbout");
}

void TfrmMain::OpenWebAddress(const std::string& address, const char* what)
{
    const QUrl url(QString::fromLocal8Bit(address.c_str()), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // An address without a scheme or host, or with another scheme such as file or mailto, is
    // refused here, so a setting cannot make the desktop open a local file or start a mail
    // program.
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        Error(std::string("The address of the ") + what + " \"" + address + "\" is not a web address.");
        return;
    }
    QDesktopServices::openUrl(url);  // a missing browser is not reported
}

void TfrmMain::TechnicalSupportExecute()
{
    OpenWebAddress(ProgramSettings.SupportAddress, "support page");
}

void TfrmMain::VisitExecute()
{
    OpenWebAddress(ProgramSettings.HomeAddress, "home page");
}

void TfrmMain::helpExecute()
{
    const std::string path = HelpFilePath();
    // Checked first, so that a missing file and a missing program to show it give different
    // messages. A folder of that name counts as missing.
    if (!QFileInfo(QString::fromLocal8Bit(path.c_str())).isFile()) {
        Error("The help file \"" + path + "\" was not found.");
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(path.c_str()))))
        Error("No program was found to show the help file \"" + path + "\".");
}

/*
 * Runs one document window, in which the node selected in a tree decides which services a grid
 * lists, and edits in the grid are written back to the document. The document is the only lasting
 * store: a refresh reads the selected node's data word, asks a view object for the matching rows
 * and rewrites the whole grid, while an edit stores its row and then refreshes. Widgets, menus and
 * drop-down lists are made in the constructor, in that order, since each step uses what the one
 * before it made. The tree shows the records as they were when it was built, so it has to be
 * rebuilt when they change.
 */
#include "editor/frmChild.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "document/AntennaSwitch.h"
#include "document/Document.h"
#include "common/IntegerText.h"
#include "common/MessageSeam.h"
#include "document/ValueNames.h"
#include "gui/NameCodec.h"
#include "gui/WindowStyle.h"
#include "editor/StringGrid.h"
#include "editor/ViewTree.h"
#include "settings/SystemInfo.h"

// Entry g is the caption of the tree node whose data word carries genre g, so the order matters.
// The grid's genre list is filled from GenreNames instead, and changing one does not change the
// other.
const std::array<const char*, 16> GenreCaptions = {
    "ETC:GENERAL",    "MOVIE:POP",          "NEWS:ROCK",           "SHOW:COUNTRY",
    "SPORTS:CLASSIC", "CHILDRED:JAZZ",      "MUSIC:FOLK",          "ART:NEWS",
    "EDUCATION:SHOW", "LEISURE:SPORTS",     "SHOPPING:EDUCATION",  "ADULT:ENTERTAINMENT",
    "USER A",         "USER B",             "USER C",              "USER D",
};

namespace {

const char* const CloseQuestion = "This data is modified.\rDo you really exit?";

// What a grid column starts with; the width is in pixels and is handed to the view, while the
// caption goes to both the column and its header cell.
struct TColumnSpec {
    const char* Caption;
    int Width;
};

// Indexed by grid column, so the order has to agree with the column constants and with the table
// of editors in CreateLayout, which is matched to it by position.
const std::array<TColumnSpec, ServiceColumnCount> ColumnSpecs = {{
    {"INDEX", 42},     {"Service Name", 220}, {"Video PID", 75}, {"Audio PID", 75},
    {"PCR PID", 75},   {"Service ID", 75},    {"PMT PID", 75},   {"GENRE", 59},
    {"LOCK", 40},      {"SKIP", 40},          {"NETWORK", 202},  {"RI", 34},
}};

const QColor Navy(0, 0, 128);
const QColor Yellow(255, 255, 0);

// Builds the captions of antenna and transport stream nodes. The fields "1" and "A" give " | 1 | A
// | "; an empty field still gets its bars, so the later fields keep their places.
QString Joined(const QStringList& fields)
{
    // " | " stands before the first field, between fields and after the last.
    QString s = QStringLiteral(" | ");
    for (const QString& f : fields) {
        s += f;
        s += QStringLiteral(" | ");
    }
    return s;
}

// Plain stands for no frame at all here, and any other shadow gives a panel with a visible edge.
// The parent passed in owns the result.
QFrame* MakePanel(QWidget* parent, const char* name, QFrame::Shadow shadow = QFrame::Sunken)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameShape(shadow == QFrame::Plain ? QFrame::NoFrame : QFrame::Panel);
    p->setFrameShadow(shadow);
    return p;
}

void PaintBlack(QWidget* w, const QColor& text)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, text);
    w->setPalette(pal);
    // A child widget does not paint its own Window colour unless it fills its background; without
    // this the black would not show.
    w->setAutoFillBackground(true);
}

// The window's texts: Arial 12 px, drawn with its metric twin.
constexpr int TextPixels = 12;

// The bar's controls are sized in whole pixels: every rule names the font,
// so a control keeps the program's typeface whatever its parents set.
#define BAR_FONT "font-family: \"Liberation Sans\"; font-size: 12px; font-weight: bold;"
const char* const FlatButtonStyle =
    "QPushButton { background-color: navy; color: white; border: 1px solid yellow; padding: 0px;" BAR_FONT " }"
    "QPushButton:pressed, QPushButton:focus { background-color: blue; }"
    "QPushButton:disabled { background-color: black; color: gray; border-color: gray; }";
// A round mark with a white dot when selected, on the black bar; grey when
// the mark cannot be used.
#define FLAT_RADIO_INDICATOR \
    "QRadioButton::indicator { width: 9px; height: 9px; border: 1px solid white; border-radius: 5px;" \
    " background-color: black; }" \
    "QRadioButton::indicator:checked { background-color: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5," \
    " fx: 0.5, fy: 0.5, stop: 0 white, stop: 0.55 white, stop: 0.65 black); }" \
    "QRadioButton::indicator:disabled { border-color: gray; }" \
    "QRadioButton::indicator:checked:disabled { background-color: qradialgradient(cx: 0.5, cy: 0.5," \
    " radius: 0.5, fx: 0.5, fy: 0.5, stop: 0 gray, stop: 0.55 gray, stop: 0.65 black); }"
const char* const FlatRadioStyle =
    "QRadioButton { color: white; border: 1px solid yellow; padding: 1px 4px;" BAR_FONT " }"
    "QRadioButton:focus, QRadioButton:pressed { background-color: blue; }"
    "QRadioButton:disabled { color: gray; border-color: gray; }" FLAT_RADIO_INDICATOR;
// The two order buttons show only their marks.
const char* const OrderRadioStyle = "QRadioButton { border: none; padding: 0px; spacing: 0px; }" FLAT_RADIO_INDICATOR;
#undef FLAT_RADIO_INDICATOR
#undef BAR_FONT

// Panel5's controls, left to right, at their widths: "Config Menudata",
// the ascending mark, "Sort", the descending mark, with a pixel between.
constexpr int Panel5Width = 202;
// Panel5Width is a fixed number and is not computed from these three widths, so a change to one of
// them needs the matching change there.
constexpr int ConfigButtonWidth = 117;
constexpr int SortButtonWidth = 58;
constexpr int OrderMarkWidth = 11;

}  // namespace

// ------------------------------------------------------------------ creation

TfrmChild::TfrmChild(QWidget* parent) : QWidget(parent), doc_(std::make_unique<TChannelDocument>())
{
    setFont(ProgramPixelFont(TextPixels));
    resize(638, 478);
    // The layout comes first because FormCreate writes to the grid and fills the lists of the
    // editors made here. FormCreate also reads the network or provider names, for which the
    // document already exists from the initialiser list.
    CreateLayout();
    CreateMenus();
    FormCreate();
    FR1->setFocus();
}

TfrmChild::~TfrmChild()
{
    // Closing the window while an in-place editor is open commits it from
    // QWidget's destructor; by then this window must hear nothing of it.
    SG->OnSetEditText = nullptr;
    SG->OnMouseDown = nullptr;
    SG->OnKeyDown = nullptr;
    Tree1->OnMouseDown = nullptr;
}

void TfrmChild::CreateLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    outer->addWidget(Panel1);
    auto* p1 = new QHBoxLayout(Panel1);
    p1->setContentsMargins(0, 0, 0, 0);

    Splitter1 = new QSplitter(Qt::Horizontal, Panel1);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(2);
    // Neither side can be dragged down to nothing, so the tree and the grid both stay reachable.
    Splitter1->setChildrenCollapsible(false);
    p1->addWidget(Splitter1);

    // Left: the caption of the selected view over the tree.
    Panel2 = MakePanel(Splitter1, "Panel2");
    auto* p2 = new QVBoxLayout(Panel2);
    p2->setContentsMargins(1, 1, 1, 1);
    p2->setSpacing(0);
    Panel6 = MakePanel(Panel2, "Panel6", QFrame::Plain);
    Panel6->setFixedHeight(37);
    PaintBlack(Panel6, Yellow);
    auto* p6 = new QVBoxLayout(Panel6);
    p6->setContentsMargins(2, 2, 2, 2);
    Label1 = new QLabel(Panel6);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(ProgramPixelFont(TextPixels));
    PaintBlack(Label1, Yellow);
    p6->addWidget(Label1);
    p2->addWidget(Panel6);

    Tree1 = new TViewTree(Panel2);
    Tree1->setObjectName(QStringLiteral("Tree1"));
    Tree1->setIndentation(19);
    Tree1->setFont(ProgramPixelFont(TextPixels));
    // Long captions scroll sideways rather than being cut short.
    Tree1->setTextElideMode(Qt::ElideNone);
    // The column is as wide as the widest caption (the tree keeps it).
    {
        QPalette pal = Tree1->palette();
        pal.setColor(QPalette::Base, Qt::black);
        pal.setColor(QPalette::Text, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::white);  // the branch marks
        pal.setColor(QPalette::Window, Qt::black);
        // The selection stays visible when the tree loses the focus.
        for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
            pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
        Tree1->setPalette(pal);
    }
    p2->addWidget(Tree1);

    // Right: the bar with the kind switch and the sort controls over the grid.
    Panel3 = MakePanel(Splitter1, "Panel3");
    auto* p3 = new QVBoxLayout(Panel3);
    p3->setContentsMargins(1, 1, 1, 1);
    p3->setSpacing(0);
    Panel4 = MakePanel(Panel3, "Panel4", QFrame::Plain);
    Panel4->setFixedHeight(26);
    PaintBlack(Panel4, Qt::white);
    auto* p4 = new QHBoxLayout(Panel4);
    p4->setContentsMargins(2, 2, 2, 2);
    p4->setSpacing(4);
    FR1 = new QRadioButton(QStringLiteral("TV"), Panel4);
    FR1->setObjectName(QStringLiteral("FR1"));
    FR2 = new QRadioButton(QStringLiteral("RADIO"), Panel4);
    FR2->setObjectName(QStringLiteral("FR2"));
    // The group makes the two buttons exclude each other. By the time clicked is emitted the
    // states are settled, which is why FR1Click can serve both buttons and look at FR1 alone.
    auto* kindGroup = new QButtonGroup(this);
    for (QRadioButton* b : {FR1, FR2}) {
        b->setFont(ProgramPixelFont(TextPixels, true));
        b->setStyleSheet(QString::fromLatin1(FlatRadioStyle));
        kindGroup->addButton(b);
        p4->addWidget(b);
    }
    // Setting the mark from code emits no clicked signal, so FR1Click does not run. Code that
    // switches the kind this way also has to call FR1Click to bring ServiceKind, the lists and the
    // grid along.
    FR1->setChecked(true);
    // The stretch takes the spare width, which keeps Panel5 at the right end of the bar.
    p4->addStretch(1);

    Panel5 = MakePanel(Panel4, "Panel5", QFrame::Plain);
    Panel5->setFixedWidth(Panel5Width);
    PaintBlack(Panel5, Qt::white);
    auto* p5 = new QHBoxLayout(Panel5);
    // 1 + 117 + 1 + 11 + 1 + 58 + 1 + 11 + 1 = 202
    p5->setContentsMargins(1, 0, 1, 0);
    p5->setSpacing(1);
    FlatButton2 = new QPushButton(QStringLiteral("Config Menudata"), Panel5);
    FlatButton2->setObjectName(QStringLiteral("FlatButton2"));
    FlatButton2->setFixedWidth(ConfigButtonWidth);
    FlatRadioButton1 = new QRadioButton(Panel5);
    FlatRadioButton1->setObjectName(QStringLiteral("FlatRadioButton1"));
    FlatButton1 = new QPushButton(QStringLiteral("Sort"), Panel5);
    FlatButton1->setObjectName(QStringLiteral("FlatButton1"));
    FlatButton1->setFixedWidth(SortButtonWidth);
    FlatRadioButton2 = new QRadioButton(Panel5);
    FlatRadioButton2->setObjectName(QStringLiteral("FlatRadioButton2"));
    auto* orderGroup = new QButtonGroup(this);
    for (QPushButton* b : {FlatButton2, FlatButton1}) {
        b->setFont(ProgramPixelFont(TextPixels, true));
        b->setStyleSheet(QString::fromLatin1(FlatButtonStyle));
        b->setFlat(true);
    }
    for (QRadioButton* b : {FlatRadioButton1, FlatRadioButton2}) {
        // The style draws an indicator of 9 pixels with a border of 1 on each side, 11 in all,
        // which is just this width; a larger mark would be cut.
        b->setFixedWidth(OrderMarkWidth);
        b->setStyleSheet(QString::fromLatin1(OrderRadioStyle));
        orderGroup->addButton(b);
    }
    FlatRadioButton1->setChecked(true);
    p5->addWidget(FlatButton2);
    p5->addWidget(FlatRadioButton1);
    p5->addWidget(FlatButton1);
    p5->addWidget(FlatRadioButton2);
    p4->addWidget(Panel5);
    p3->addWidget(Panel4);

    // The service grid.
    SG = new TStringGrid(ServiceColumnCount, 2, Panel3);
    SG->setObjectName(QStringLiteral("SG"));
    SG->verticalHeader()->setDefaultSectionSize(18);
    SG->SetHeaderStyleSheet(
        QStringLiteral("QHeaderView { background-color: black; }"
                       "QHeaderView::section { background-color: navy; border: 1px solid gray; padding: 0px; }"));
    {
        QPalette pal = SG->palette();
        pal.setColor(QPalette::Base, Qt::black);
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::Text, Qt::white);
        SG->setPalette(pal);
    }
    EditCellEditor1 = SG->AddEditor(TCellEditorKind::Edit, QStringLiteral("EditCellEditor1"));
    MaskEditCellEditor1 = SG->AddEditor(TCellEditorKind::Edit, QStringLiteral("MaskEditCellEditor1"));
    // The drop-down lists are empty at this point; FillCellCombos gives all three their items.
    ComboCellEditor1 = SG->AddEditor(TCellEditorKind::PickList, QStringLiteral("ComboCellEditor1"));
    ComboCellEditor2 = SG->AddEditor(TCellEditorKind::PickList, QStringLiteral("ComboCellEditor2"));
    ComboCellEditor3 = SG->AddEditor(TCellEditorKind::PickList, QStringLiteral("ComboCellEditor3"));
    // One editor per column, by position. The five number columns share one editor, and LOCK and
    // SKIP share one list, so a change to a shared editor shows in every column that uses it.
    // INDEX and RI have none and are read-only.
    const std::array<TCellEditor*, ServiceColumnCount> editors = {
        nullptr,          EditCellEditor1,  MaskEditCellEditor1, MaskEditCellEditor1,
        MaskEditCellEditor1, MaskEditCellEditor1, MaskEditCellEditor1, ComboCellEditor1,
        ComboCellEditor2, ComboCellEditor2, ComboCellEditor3,    nullptr,
    };
    for (int c = 0; c < ServiceColumnCount; ++c) {
        TGridColumn& col = SG->Column(c);
        // The caption is set here and again by SetGridHeader through the header cell it mirrors.
        // Both take it from ColumnSpecs, so the two agree.
        col.Caption = QString::fromLatin1(ColumnSpecs[size_t(c)].Caption);
        col.HeaderColor = Navy;
        col.HeaderTextColor = c == colRI ? QColor(Qt::white) : Yellow;
        col.HeaderBold = c != colRI;
        col.Color = c == colINDEX ? Navy : QColor(Qt::black);
        col.TextColor = Qt::white;
        col.Editor = editors[size_t(c)];
        SG->SetColumnWidth(c, ColumnSpecs[size_t(c)].Width);
    }
    p3->addWidget(SG);

    Splitter1->addWidget(Panel2);
    Splitter1->addWidget(Panel3);
    // When the window grows, the extra width goes to the grid and the tree keeps its own.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // Of the 638 pixels of the window the tree gets 185 and the handle 2, which leaves 451 for the
    // grid.
    Splitter1->setSizes({185, 638 - 185 - 2});
    // The blue bar between the two sides (a style sheet on the splitter itself
    // would reach every control inside it).
    {
        QSplitterHandle* handle = Splitter1->handle(1);
        QPalette pal = handle->palette();
        pal.setColor(QPalette::Window, Qt::blue);
        handle->setPalette(pal);
        handle->setAutoFillBackground(true);
    }

    // The handlers are attached once all the widgets exist, because a change of node touches the
    // label, the tree and the grid together.
    connect(Tree1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { Tree1Change(current); });
    Tree1->OnMouseDown = [this](Qt::MouseButton button, QPoint pos) { Tree1MouseDown(button, pos); };
    connect(FR1, &QRadioButton::clicked, this, &TfrmChild::FR1Click);
    connect(FR2, &QRadioButton::clicked, this, &TfrmChild::FR1Click);
    connect(FlatRadioButton1, &QRadioButton::clicked, this, &TfrmChild::FlatRadioButton1Click);
    connect(FlatRadioButton2, &QRadioButton::clicked, this, &TfrmChild::FlatRadioButton1Click);
    connect(FlatButton1, &QPushButton::clicked, this, &TfrmChild::FlatButton1Click);
    connect(FlatButton2, &QPushButton::clicked, this, &TfrmChild::FlatButton2Click);
    SG->OnSetEditText = [this](int col, int row, const QString& value) { SGSetEditText(col, row, value); };
    SG->OnMouseDown = [this](Qt::MouseButton button, QPoint pos) { SGMouseDown(button, pos); };
    SG->OnKeyDown = [this](QKeyEvent* event) { return SGKeyDown(event); };
}

void TfrmChild::CreateMenus()
{
    auto item = [](QMenu* menu, const char* name, const char* text) {
        QAction* a = menu->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* a = menu->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Edit1 = item(PopupMenu1, "Edit1", "Edit");
    N1 = separator(PopupMenu1, "N1");
    AddInformation1 = item(PopupMenu1, "AddInformation1", "Add Information");
    DeleteInformation1 = item(PopupMenu1, "DeleteInformation1", "Delete Information");
    connect(Edit1, &QAction::triggered, this, &TfrmChild::Edit1Click);
    connect(AddInformation1, &QAction::triggered, this, &TfrmChild::AddInformation1Click);
    connect(DeleteInformation1, &QAction::triggered, this, &TfrmChild::DeleteInformation1Click);

    // The shortcut texts are only shown: the keys reach the commands through
    // the grid's key handler.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    AddInformation2 = item(PopupMenu2, "AddInformation2", "Add Information");
    DeleteInformation2 = item(PopupMenu2, "DeleteInformation2", "Delete Information");
    N01 = separator(PopupMenu2, "N01");
    // Qt shows what follows the tab in the menu's shortcut column, without binding a key to the
    // action.
    Cut1 = item(PopupMenu2, "Cut1", "Cut\tCtrl+X");
    Copy1 = item(PopupMenu2, "Copy1", "Copy\tCtrl+C");
    Paste1 = item(PopupMenu2, "Paste1", "Paste\tCtrl+V");
    N2 = separator(PopupMenu2, "N2");
    connect(AddInformation2, &QAction::triggered, this, &TfrmChild::AddInformation2Click);
    connect(DeleteInformation2, &QAction::triggered, this, &TfrmChild::DeleteInformation2Click);
    connect(Cut1, &QAction::triggered, this, &TfrmChild::Cut1Click);
    connect(Copy1, &QAction::triggered, this, &TfrmChild::Copy1Click);
    connect(Paste1, &QAction::triggered, this, &TfrmChild::Paste1Click);
}

void TfrmChild::FormCreate()
{
    SetGridHeader();
    FillCellCombos();
}

void TfrmChild::SetCaption(const std::string& caption)
{
    // The bytes are kept as they came, while the title shows them decoded from the system's local
    // 8-bit encoding. A zero byte would end the title but not the stored caption.
    caption_ = caption;
    setWindowTitle(QString::fromLocal8Bit(caption.c_str()));
}

void TfrmChild::InitDocument()
{
    InitDocumentRecords(*doc_);
    if (doc_->NumberedMode) {
        // A numbered document cannot be sorted, for the life of the window.
        FlatButton1->setEnabled(false);
        FlatRadioButton1->setEnabled(false);
        FlatRadioButton2->setEnabled(false);
    }
    // The tree and the grid are not touched here; they show the new records after BuildTree and
    // RefreshGrid.
    ReplaceChangeMenus();
}

void TfrmChild::ReplaceChangeMenus()
{
    // Takes the member pointer by reference so that it is null after the delete. The first call
    // therefore finds nothing to remove, and a later one finds the submenus of the call before it.
    auto takeOut = [this](QMenu*& sub) {
        if (!sub) return;
        PopupMenu2->removeAction(sub->menuAction());
        delete sub;
        sub = nullptr;
    };
    takeOut(TSMenuItem);
    takeOut(NetworkMenuItem);
    // Both submenus start empty and, being added last, stand below the separator N2 that ends the
    // fixed part of the menu. Each call makes new ones, so a pointer to an earlier submenu or to
    // one of its actions must not be kept.
    TSMenuItem = new QMenu(QStringLiteral("Change TS Information"), PopupMenu2);
    TSMenuItem->setObjectName(QStringLiteral("TSMenuItem"));
    NetworkMenuItem = new QMenu(QStringLiteral("Change Network Information"), PopupMenu2);
    NetworkMenuItem->setObjectName(QStringLiteral("NetworkMenuItem"));
    PopupMenu2->addMenu(TSMenuItem);
    PopupMenu2->addMenu(NetworkMenuItem);
}

// ------------------------------------------------------------------ closing

bool TfrmChild::CommitEdit()
{
    return SG->CommitEdit();
}

bool TfrmChild::FormCloseQuery()
{
    // The text of an open in-place editor is committed first, because storing it can set Modified,
    // which the next line tests. Asked the other way round, a last edit could be lost without a
    // question.
    CommitEdit();
    if (!doc_->Modified) return true;
    return Messages().Message(TMsgType::Confirmation, CloseQuestion, TMsgButtons::OkCancel) == TMsgResult::Ok;
}

void TfrmChild::FormClose()
{
    // The closed window is destroyed, and its document with it.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmChild::closeEvent(QCloseEvent* event)
{
    // A refused close leaves before FormClose, so the window is not marked for deletion and stays
    // open with its document.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// ------------------------------------------------------------- tree of views

QString TfrmChild::LnbCaption(uint32_t lnbFrequency)
{
    // The whole word is compared before the mask is applied, since the special value need not
    // survive it. Any other value shows its low 24 bits in decimal: 0x2710 below a top byte of 1
    // gives 10000.
    if (lnbFrequency == UniversalLnb) return QStringLiteral("UNIVERSAL");
    return QString::number(lnbFrequency & 0xFFFFFFu);
}

QString TfrmChild::DiseqcCaption(uint8_t switchFlags)
{
    // The input is one field of a packed byte, so the name is looked up by the decoded field and
    // not by the byte itself.
    return QString::fromLatin1(NameAt(DiseqcNames, DecodeSwitchFlags(switchFlags).DiseqcInput).c_str());
}

QString TfrmChild::AntennaCaption(int index) const
{
    // An index outside the slots gives an empty caption rather than a read beyond the array.
    if (index < 0 || index >= AntennaSlotCount) return {};
    const TAntennaSetting& a = doc_->Antennas.Items[size_t(index)];
    QString satellite;
    // An index equal to Count means that the antenna record carries the satellite's name itself,
    // and this is tested before the lookup in the list. An index below Used() picks a list entry.
    // Anything else leaves the satellite blank, and the caption keeps an empty field in its place.
    if (int32_t(a.SatelliteIndex) == AntennaLanguages.Count)
        satellite = DecodeName(a.SatelliteName);
    else if (a.SatelliteIndex < AntennaLanguages.Used())
        satellite = DecodeName(AntennaLanguages.Names[a.SatelliteIndex]);
    return Joined({QString::number(index + 1), satellite, LnbCaption(a.LnbFrequency),
                   DiseqcCaption(a.SwitchFlags)});
}

QString TfrmChild::TSCaption(int index) const
{
    if (index < 0 || index >= MaxTransportStreams) return {};
    const TTSItem& t = doc_->TSList.Items[size_t(index)];
    // On a cable model the FEC field holds the QAM choice counted from 1, so a stored 1 looks up
    // entry 0. Antenna and polarization have no place in a cable caption and are left out.
    if (CableModel())
        return Joined({QString::number(t.Frequency), QString::number(t.SymbolRate),
                       QString::fromLatin1(NameAt(QAMNames, int(t.FEC) - 1).c_str())});
    // The antenna is stored counted from 0 and shown from 1, which matches the number that
    // AntennaCaption puts in front of its slot.
    return Joined({QString::number(int(t.Antenna) + 1), QString::number(t.Frequency), QString::number(t.SymbolRate),
                   QString::fromLatin1(NameAt(PolarizationNames, t.Polarization).c_str()),
                   QString::fromLatin1(NameAt(FECNames, t.FEC).c_str())});
}

void TfrmChild::BuildTree()
{
    // Each node carries a word packed from its kind and index. Menus and grid go by that word, and
    // the caption is only for show, so captions may repeat or change freely.
    auto node = [](const QString& text, uint32_t data) {
        auto* item = new QTreeWidgetItem(QStringList{text});
        item->setData(0, NodeDataRole, quint32(data));
        return item;
    };
    const TChannelDocument& doc = *doc_;

    // Clearing the tree would otherwise report a change of the current node and refresh the grid
    // in the middle of the rebuild. Only the tree's own signals are blocked; its model still tells
    // it of the rows, so the column width stays right. The label and the grid hear nothing of the
    // lost selection.
    const QSignalBlocker block(Tree1);
    Tree1->clear();
    // The branches are built complete while still detached and handed to the tree together at the
    // end, so the column width is worked out once for all of them.
    QList<QTreeWidgetItem*> roots;
    roots.append(node(QStringLiteral("All Service"), NodeData(nkAllService, 0)));

    // A cable model has no antenna branch, so the positions of the roots differ: counted from 0,
    // "Transport Stream" is root 2 with the branch and root 1 without it. Code has to find a
    // branch by its data word and not by its position.
    if (!CableModel()) {
        QTreeWidgetItem* antenna = node(QStringLiteral("Antenna"), NodeData(nkAntenna, 0));
        QList<QTreeWidgetItem*> children;
        // Every antenna slot gets a node, whether it is filled or not; the streams and networks
        // below get nodes only for the records in use.
        for (int i = 0; i < AntennaSlotCount; ++i) children.append(node(AntennaCaption(i), NodeData(nkAntenna, i)));
        antenna->addChildren(children);
        roots.append(antenna);
    }

    QTreeWidgetItem* ts = node(QStringLiteral("Transport Stream"), NodeData(nkTransportStream, 0));
    {
        QList<QTreeWidgetItem*> children;
        const int n = InUse(doc.TSList.Count, MaxTransportStreams);
        children.reserve(n);
        for (int i = 0; i < n; ++i) children.append(node(TSCaption(i), NodeData(nkTransportStream, i)));
        ts->addChildren(children);
    }
    roots.append(ts);

    QTreeWidgetItem* network = node(QStringLiteral("Network"), NodeData(nkNetwork, 0));
    {
        QList<QTreeWidgetItem*> children;
        // The branch lists networks or providers, whichever BranchCount and BranchName choose,
        // under the same caption and the same node kind. The index in the word therefore refers to
        // the list of the current mode.
        const int n = BranchCount();
        for (int i = 0; i < n; ++i) children.append(node(DecodeName(BranchName(i)), NodeData(nkNetwork, i)));
        network->addChildren(children);
    }
    roots.append(network);

    // The roots of genres and favourites stand for no view of their own and carry nkNone, unlike
    // their children.
    QTreeWidgetItem* genre = node(QStringLiteral("Genre"), NodeData(nkNone, 0));
    {
        QList<QTreeWidgetItem*> children;
        for (int g = 0; g < 16; ++g)
            children.append(node(QString::fromLatin1(GenreCaptions[size_t(g)]), NodeData(nkGenre, g)));
        genre->addChildren(children);
    }
    roots.append(genre);

    QTreeWidgetItem* favorite = node(QStringLiteral("Favorite"), NodeData(nkNone, 0));
    {
        QList<QTreeWidgetItem*> children;
        const char* names[FavoriteListCount] = {"A", "B", "C", "D"};
        for (int f = 0; f < FavoriteListCount; ++f)
            children.append(node(QString::fromLatin1(names[f]), NodeData(nkFavorite, f)));
        favorite->addChildren(children);
    }
    roots.append(favorite);

    Tree1->addTopLevelItems(roots);
    // Entry i of the grid's network list has to be entry i of this branch, because an edit stores
    // the position in that list as the index. Refilling it with every rebuild keeps the two in
    // step.
    FillNetworkCombo();
}

QTreeWidgetItem* TfrmChild::SelectedNode() const
{
    return Tree1->currentItem();
}

bool TfrmChild::SelectedNodeWord(uint32_t& data, int& level) const
{
    const QTreeWidgetItem* item = SelectedNode();
    // Without a current node both outputs keep what the caller put in them, so callers set them to
    // 0 first.
    if (!item) return false;
    data = item->data(0, NodeDataRole).toUInt();
    // The level is needed beside the word: the root "Antenna" and its first child both carry kind
    // nkAntenna with index 0, and the same holds for streams and networks. Level 0 is the root,
    // level 1 a child.
    level = item->parent() ? 1 : 0;
    return true;
}

QString TfrmChild::Label1Caption() const
{
    return Label1->text();
}

void TfrmChild::Tree1Change(QTreeWidgetItem* node)
{
    // The node is null when the selection is lost; the label is then emptied and the grid is
    // refreshed as for no selection.
    Label1->setText(node ? node->text(0) : QString());
    RefreshGrid();
    // This comes after the refresh, which sets the number of rows the new view has.
    ShowViewFromTop();
}

void TfrmChild::UpdateTreeMenu()
{
    // All three commands are switched off first, so the kinds not handled below, and a tree
    // without a selection, leave nothing to choose.
    Edit1->setEnabled(false);
    AddInformation1->setEnabled(false);
    DeleteInformation1->setEnabled(false);
    uint32_t data = 0;
    int level = 0;
    if (!SelectedNodeWord(data, level)) return;
    const bool child = level > 0;
    switch (NodeKindOf(data)) {
    case nkAntenna:
        // The antennas are a fixed set of slots: one can be edited, but none added or deleted.
        Edit1->setEnabled(child);
        break;
    case nkNetwork:
    case nkTransportStream:
        Edit1->setEnabled(child);
        // Adding makes sense on the branch itself as well as on a child, even when the branch is
        // empty; editing and deleting need a child to act on.
        AddInformation1->setEnabled(true);
        DeleteInformation1->setEnabled(child);
        break;
    default:
        break;
    }
}

void TfrmChild::Tree1MouseDown(Qt::MouseButton button, QPoint pos)
{
    // The commands are enabled afresh at each press, before the menu can open, so they fit the
    // node that is selected at that moment. The position is in viewport coordinates and is
    // therefore mapped from the viewport, not from the tree's outer frame.
    UpdateTreeMenu();
    if (button == Qt::RightButton) PopupMenu1->popup(Tree1->viewport()->mapToGlobal(pos));
}

// ------------------------------------------------------------- service grid

void TfrmChild::SetGridHeader()
{
    // Writes the captions and empties every cell below them, so RefreshGrid only has to fill the
    // rows it has, and an empty view shows one blank row. When called inside a batch it leaves the
    // closing, and with it the report, to the caller; on its own it opens and closes one.
    const bool batch = SG->Updating();
    if (!batch) SG->BeginUpdate();
    for (int c = 0; c < ServiceColumnCount; ++c) SG->SetCell(c, 0, QString::fromLatin1(ColumnSpecs[size_t(c)].Caption));
    for (int r = 1; r < SG->RowCount(); ++r)
        for (int c = 0; c < ServiceColumnCount; ++c) SG->SetCell(c, r, QString());
    if (!batch) SG->EndUpdate();
}

void TfrmChild::FillCellCombos()
{
    // The genre names depend on the kind of service, so this runs again when the kind is chosen. A
    // name's position in the list is the genre number an edit stores.
    ComboCellEditor1->Items.clear();
    for (const char* name : GenreNames[size_t(KindIndex(ServiceKind))]) ComboCellEditor1->Items.append(QString::fromLatin1(name));
    // SGSetEditText compares the cells with the text TRUE, so these items and that comparison have
    // to change together.
    ComboCellEditor2->Items = QStringList{QStringLiteral("TRUE"), QStringLiteral("FALSE")};
    FillNetworkCombo();
}

void TfrmChild::FillNetworkCombo()
{
    QStringList& items = ComboCellEditor3->Items;
    items.clear();
    const int n = BranchCount();
    for (int i = 0; i < n; ++i) items.append(DecodeName(BranchName(i)));
}

int TfrmChild::BranchCount() const
{
    // This choice and the one in BranchName have to be made alike, or a count of networks would be
    // used to walk through providers.
    return NetworkMode() ? InUse(doc_->Networks.Count, MaxNetworks) : InUse(doc_->Providers.Count, MaxProviders);
}

std::string& TfrmChild::BranchName(int i)
{
    // The reference leads to the record itself, so writing through it renames the network or
    // provider in the document. The index is not checked; callers stay within 0 to BranchCount() -
    // 1.
    return NetworkMode() ? doc_->Networks.Items[size_t(i)].Name : doc_->Providers.Items[size_t(i)].Name;
}

void TfrmChild::RefreshGrid()
{
    uint32_t data = 0;
    int level = 0;
    const bool selected = SelectedNodeWord(data, level);
    // The second flag tells a root from a child, which the data word cannot do. With nothing
    // selected the first flag is false, and the zeros in the other fields mean nothing.
    TServiceView view(*doc_, ServiceKind, {selected, level == 0, data});

    // In the batch the cells are blanked and rewritten without the views hearing of it. At the end
    // only the cells that differ from what was shown before are reported, so a refresh that
    // changes nothing redraws nothing.
    SG->BeginUpdate();
    const int n = view.RowCount();
    // One row more than there are services, for the captions, and 2 at the least: no service gives
    // 2, one gives 2, five give 6.
    SG->SetRowCount(n < 1 ? 2 : n + 1);
    SetGridHeader();
    for (int i = 0; i < n; ++i) {
        const std::array<std::string, ServiceColumnCount> texts = view.RowTexts(i);
        for (int c = 0; c < ServiceColumnCount; ++c) {
            const std::string& t = texts[size_t(c)];
            // Service i goes to grid row i + 1, below the captions. Names are stored in the
            // document's own encoding and have to be decoded; the other texts are plain Latin-1.
            SG->SetCell(c, i + 1, IsNameColumn(c) ? DecodeName(t) : QString::fromLatin1(t.data(), qsizetype(t.size())));
        }
    }
    SG->EndUpdate();
}

void TfrmChild::ShowViewFromTop()
{
    // The columns before FixedCols cannot be selected, so this is the first one that can take the
    // cursor. Row 1 is there even in an empty view, because the grid keeps at least two rows.
    const int col = SG->FixedCols();
    SG->SetCurrentCell(col, 1);
    SG->SetSelection({col, 1, col, 1});
    // The scroll bars are set last, since making a cell current may itself scroll the grid.
    SG->horizontalScrollBar()->setValue(0);
    SG->verticalScrollBar()->setValue(0);
}

void TfrmChild::FR1Click()
{
    const TServiceKind kind = FR1->isChecked() ? skTV : skRadio;
    // Compared before ServiceKind is overwritten; afterwards there would be no telling whether the
    // kind had changed.
    const bool switched = kind != ServiceKind;
    // Set before the two calls below, because both the genre list and the rows of the view are
    // chosen by it.
    ServiceKind = kind;
    FillCellCombos();
    RefreshGrid();
    // A press on the kind already shown refreshes the view in place.
    if (switched) ShowViewFromTop();
}

// ----------------------------------------------------------- in-grid editing

void TfrmChild::SGSetEditText(int, int row, const QString&)
{
    TChannelDocument& doc = *doc_;
    // Set before anything can stop the write, so an edit that ends at a bad number still counts as
    // a change. So does one that left the text as it was, because the grid reports those too.
    doc.Modified = 1;
    // The row's place in the view is not its place in the document, so the service is looked up. A
    // negative result means there is no service to write to, and the refresh replaces what was
    // typed with the view's own texts.
    const int i = RowService(row);
    if (i < 0) {
        RefreshGrid();
        return;
    }
    TServiceItem& s = doc.Services.Items[size_t(i)];

    // The name is written back only when its cell no longer shows the stored
    // one: a name the user left alone keeps its bytes, and only typed text
    // is cleaned.
    if (const QString name = SG->Cell(colNAME, row); name != DecodeName(s.Name)) s.Name = EncodeTypedName(name);

    // The row is written field by field in column order, and a number cell
    // that does not convert ends the write at that cell: the fields before
    // it are stored, those after it keep their old values. That is meant,
    // not an oversight: the grid is not refreshed, so the row still shows
    // everything the user typed, the message names the bad cell, and every
    // later edit of the row writes it again from the start, so the first
    // edit after the correction stores the whole row.
    int readCol = colVIDEOPID;  // the cell being read, the one at fault when it fails
    const auto number = [&](int col) {
        readCol = col;
        return uint16_t(StrToInt(SG->Cell(col, row).toStdString()));
    };
    try {
        s.VideoPID = number(colVIDEOPID);
        s.AudioPID = number(colAUDIOPID);
        s.PCRPID = number(colPCRPID);
        s.ServiceID = number(colSERVICEID);
        // The mark's bits are set in every PMT PID stored here, whatever the cell held.
        s.PMTPID = number(colPMTPID) | PmtPidMark;
    } catch (const EConvertError& e) {
        Messages().Message(TMsgType::Error, e.what(), TMsgButtons::Ok);
        // If PCR PID holds letters, the name and the video and audio PIDs are already stored,
        // while PCR PID, service ID, PMT PID and everything from genre to network keep their old
        // values. The user is sent back to the PCR PID cell of the same row.
        ReturnToGrid(readCol, row);
        return;
    }
    // A text in no list item gives -1: stored as 255, the genre names no
    // genre and shows as an empty cell, where any real genre would move the
    // service to a genre the user did not choose. The network index takes
    // -1 with all bits set; the refresh below turns an index beyond the list
    // into entry 0, as it does for one read from a file, because the
    // "NETWORK" column always names an entry.
    s.Genre = uint8_t(ComboCellEditor1->IndexOf(SG->Cell(colGENRE, row)));
    // Only the exact text TRUE sets the flag; an empty cell or any other text clears it.
    s.Lock = SG->Cell(colLOCK, row) == QLatin1String("TRUE") ? 1 : 0;
    s.Skip = SG->Cell(colSKIP, row) == QLatin1String("TRUE") ? 1 : 0;
    const uint32_t k = uint32_t(ComboCellEditor3->IndexOf(SG->Cell(colNETWORK, row)));
    // In network mode the index belongs to the transport stream, so choosing a network for one
    // service changes it for every service on that stream. Otherwise each service has a provider
    // index of its own.
    if (NetworkMode()) {
        // A service without a transport stream record has nowhere to keep it.
        if (s.TSIndex < uint32_t(MaxTransportStreams)) doc.TSList.Items[s.TSIndex].NetworkIndex = k;
    } else {
        s.ProviderIndex = k;
    }
    // The grid is rewritten from the document, so the row now shows the values as they were stored
    // and not as they were typed.
    RefreshGrid();
}

// ------------------------------------------- commands of buttons and menus

// The tree commands and "Config Menudata": frmChildTreeCommands.cpp; the
// grid's pop-up commands: frmChildGridCommands.cpp; cut, copy and paste:
// frmChildClipboard.cpp; the sort: frmChildSort.cpp.

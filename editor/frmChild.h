// The document window: one channel list shown as a tree of views beside a
// service grid, with in-grid editing, the close query and the document's
// open and save.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentLifeCycle.h"
#include "document/Records.h"
#include "document/ServiceView.h"

class QAction;
class QButtonGroup;
class QCloseEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTreeWidgetItem;
class TCellEditor;
class TStringGrid;
class TViewTree;

// The node kinds and data words of the tree, and the grid's columns:
// document/ServiceView.h.

// The role of a tree item that holds its data word (as quint32).
inline constexpr int NodeDataRole = 0x0100;  // Qt::UserRole

// 65535 stands for "none" in the commands of the tree and the grid: the
// channel number of a grid row without one (above the first number that a
// numbered document gives, so such a row gets its menu), and the entry that
// a name check leaves out when it is to leave out none (above every index of
// the network and provider lists).
inline constexpr int32_t NoNumber = 65535;

// The texts of the 16 genre nodes: the TV name, a colon and the radio name.
extern const std::array<const char*, 16> GenreCaptions;

class TfrmChild : public QWidget, public TDocumentHost {
    Q_OBJECT
public:
    explicit TfrmChild(QWidget* parent = nullptr);
    ~TfrmChild() override;

    // --- the document and its life cycle
    TChannelDocument& Document() override { return *doc_; }
    const TChannelDocument& Document() const { return *doc_; }
    // The document's file name, also the window title.
    void SetCaption(const std::string& caption) override;
    std::string Caption() const { return caption_; }
    // The document's InitDocument plus the window's part: in numbered mode
    // the sort controls are disabled, and the two sub-menus are added.
    void InitDocument() override;

    TOpenResult OpenDocument(const std::string& fileName, bool isNew);
    TOpenResult LoadChannelFile(const std::string& fileName);
    TOpenResult OpenConvertedText(const std::string& caption, bool isNew);

    // True when the window may close: an open in-place edit is committed
    // first, then the window asks when the document is modified.
    bool FormCloseQuery();
    // Ends an open in-place edit of the grid as Enter does, so that it counts
    // as any other edit; false when none was open. The frame calls it before
    // it saves, prints or downloads the document.
    bool CommitEdit();

    // The viewed kind of service: skTV at creation, switched only by FR1/FR2.
    TServiceKind ServiceKind = skTV;

    // --- tree of views
    void BuildTree() override;
    QString AntennaCaption(int index) const;
    static QString LnbCaption(uint32_t lnbFrequency);
    static QString DiseqcCaption(uint8_t switchFlags);
    QString TSCaption(int index) const;
    void UpdateTreeMenu();
    // The selected node (nullptr while none is), its data word and level.
    QTreeWidgetItem* SelectedNode() const;
    QString Label1Caption() const;

    // --- service grid
    void SetGridHeader();
    void FillCellCombos();
    void FillNetworkCombo();
    // Fills the grid with the view of the selected node (TServiceView, which
    // decides the rows and their texts); the current cell, the selection and
    // the scroll position stay where they are, kept inside the rows.
    void RefreshGrid();

    // --- in-grid editing: the grid's OnSetEditText, when a cell editor
    // closes: writes row `row` back into its service.
    void SGSetEditText(int col, int row, const QString& value);

    // --- record operations on this window's document (the rules live in
    // document/RecordOperations.h). The row forms read the grid's "RI" or
    // "INDEX" cells of rows firstRow .. firstRow + count - 1 first; a cell
    // that is not an integer shows the conversion message, nothing but
    // Modified changes and they return false. Deleting one service and the
    // favourite upkeep of a deletion are the document's own routines
    // (DeleteService, RemoveServiceFromFavorites, RemoveFavoriteKey); the
    // window has no forwards of them.
    bool DeleteServiceRows(int firstRow, int count);
    bool DeleteFavoriteRows(int firstRow, int count);
    void DeleteTS(uint32_t index);
    void DeleteNetwork(uint32_t index);
    bool NetworkNameExists(const std::string& name, int32_t exceptIndex) const;

    // --- components: the names of the window's layout, each with its role
    QWidget* Panel1 = nullptr;            // the client area: tree side, splitter, grid side
    QFrame* Panel2 = nullptr;             // the left side: view caption over the tree
    QFrame* Panel6 = nullptr;             // the black strip that holds the view caption
    QLabel* Label1 = nullptr;             // the caption of the selected view (the printout's title)
    TViewTree* Tree1 = nullptr;           // the tree of views
    QSplitter* Splitter1 = nullptr;       // the blue bar between tree and grid
    QFrame* Panel3 = nullptr;             // the right side: the bar over the grid
    QFrame* Panel4 = nullptr;             // the black bar: TV/RADIO switch, menu data and sort controls
    QRadioButton* FR1 = nullptr;          // the TV/RADIO switch: "TV"
    QRadioButton* FR2 = nullptr;          // the TV/RADIO switch: "RADIO"
    QFrame* Panel5 = nullptr;             // the bar's right part: "Config Menudata" and the sort controls
    QPushButton* FlatButton2 = nullptr;   // the "Config Menudata" button
    QRadioButton* FlatRadioButton1 = nullptr;  // the ascending order mark, left of "Sort"
    QPushButton* FlatButton1 = nullptr;   // the "Sort" button
    QRadioButton* FlatRadioButton2 = nullptr;  // the descending order mark, right of "Sort"
    TStringGrid* SG = nullptr;            // the service grid

    // The in-place cell editors of the grid's columns.
    TCellEditor* EditCellEditor1 = nullptr;      // "Service Name": a one-line edit
    TCellEditor* MaskEditCellEditor1 = nullptr;  // the five PID columns: a one-line edit of their own
    TCellEditor* ComboCellEditor1 = nullptr;     // "GENRE": the genre names of the viewed kind
    TCellEditor* ComboCellEditor2 = nullptr;     // "LOCK" and "SKIP": "TRUE", "FALSE"
    TCellEditor* ComboCellEditor3 = nullptr;     // "NETWORK": the network list of the "Network" branch

    QMenu* PopupMenu1 = nullptr;          // the tree's pop-up menu
    QAction* Edit1 = nullptr;             // the tree's "Edit"
    QAction* N1 = nullptr;                // the tree menu's separator
    QAction* AddInformation1 = nullptr;   // the tree's "Add Information"
    QAction* DeleteInformation1 = nullptr;  // the tree's "Delete Information"

    QMenu* PopupMenu2 = nullptr;          // the grid's pop-up menu
    QAction* AddInformation2 = nullptr;   // the grid's "Add Information"
    QAction* DeleteInformation2 = nullptr;  // the grid's "Delete Information"
    QAction* N01 = nullptr;               // the grid menu's separator after the two commands
    QAction* Cut1 = nullptr;              // the grid's "Cut" (Ctrl+X)
    QAction* Copy1 = nullptr;             // the grid's "Copy" (Ctrl+C)
    QAction* Paste1 = nullptr;            // the grid's "Paste" (Ctrl+V)
    QAction* N2 = nullptr;                // the grid menu's separator before the two sub-menus
    QMenu* TSMenuItem = nullptr;          // the sub-menu "Change TS Information"
    QMenu* NetworkMenuItem = nullptr;     // the sub-menu "Change Network Information"

public slots:
    // The handlers, named after their component and event.
    void Tree1Change(QTreeWidgetItem* node);                 // the tree's selection changed: caption and grid follow
    void Tree1MouseDown(Qt::MouseButton button, QPoint pos);  // a press in the tree: the tree's pop-up menu
    void FR1Click();                                          // the TV/RADIO switch (FR1 and FR2)

    void FlatRadioButton1Click();  // the two order marks: the sort's direction
    void FlatButton1Click();       // the "Sort" button
    void FlatButton2Click();       // the "Config Menudata" button
    void Edit1Click();             // the tree's "Edit"
    void AddInformation1Click();   // the tree's "Add Information"
    void DeleteInformation1Click();  // the tree's "Delete Information"
    void SGMouseDown(Qt::MouseButton button, QPoint pos);  // a press in the grid: the grid's pop-up menu
    bool SGKeyDown(QKeyEvent* event);  // the grid's keys Ctrl+X, Ctrl+C, Ctrl+V
    void AddInformation2Click();   // the grid's "Add Information"
    void DeleteInformation2Click();  // the grid's "Delete Information"
    void Cut1Click();              // the grid's "Cut"
    void Copy1Click();             // the grid's "Copy"
    void Paste1Click();            // the grid's "Paste"
    // An entry of "Change TS Information" (named "A" + t) and of "Change
    // Network Information" ("B" + p); entry is the chosen one and carries
    // its list index as its data.
    void ChangeTSClick(QAction* entry);
    void ChangeNetworkClick(QAction* entry);

protected:
    void closeEvent(QCloseEvent* event) override;  // every way of closing: the close query, then FormClose

private:
    void FormCreate();  // the window's creation: the grid's header and drop-down lists
    void FormClose();   // the window closes: it is destroyed with its document
    void CreateLayout();
    void CreateMenus();
    // The data word and level of the selected node; false when none is selected.
    bool SelectedNodeWord(uint32_t& data, int& level) const;
    // Replaces the two sub-menus of PopupMenu2 by new ones built from the
    // document (the old ones are freed).
    void RebuildChangeMenus();
    // Frees the two sub-menus of PopupMenu2 and puts new, empty ones at its
    // end.
    void ReplaceChangeMenus();
    // The network list that the tree's "Network" branch stands for, by the
    // flash type in force: its count and the name of entry i.
    int BranchCount() const;
    std::string& BranchName(int i);
    // The service of grid row row, through its "RI" cell: its position in
    // Services.Items, or -1 when the row names no service in use.
    int RowService(int row) const;

    // A new view (another node, the other kind) starts at its top: the
    // cursor on the first row's first column that scrolls, the view at its
    // top and left edge.
    void ShowViewFromTop();

    // The texts of one column for the grid rows firstRow .. firstRow + count - 1.
    std::vector<std::string> ColumnTexts(int col, int firstRow, int count) const;

    // After a message box that the grid's edits, commands or keys opened:
    // the keyboard focus goes back to the grid, on cell (col, row) when one
    // is given (else on the current cell), so the user can type at once.
    void ReturnToGrid(int col = -1, int row = -1);
    // After rows were deleted or cut: only the current row stays selected.
    void SelectCurrentRowOnly();

    std::unique_ptr<TChannelDocument> doc_;
    std::string caption_;
};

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

class QAction;
class QButtonGroup;
class QCloseEvent;
class QCollator;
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

// The kind of a tree node. A node's data word (held in Qt::UserRole) is
// kind * 2^24 + list index.
enum TNodeKind : uint8_t {
    nkNone = 0,
    nkAntenna = 1,
    nkAllService = 2,
    nkNetwork = 3,
    nkTransportStream = 4,
    nkGenre = 5,
    nkFavorite = 6,
};

constexpr uint32_t NodeData(TNodeKind kind, uint32_t index) { return (uint32_t(kind) << 24) | (index & 0xFFFFFFu); }
constexpr uint8_t NodeKindOf(uint32_t data) { return uint8_t(data >> 24); }
constexpr uint32_t NodeIndexOf(uint32_t data) { return data & 0xFFFFFFu; }
// The role of a tree item that holds its data word (as quint32).
inline constexpr int NodeDataRole = 0x0100;  // Qt::UserRole

// The twelve columns of the service grid.
enum TServiceColumn : int {
    colINDEX = 0,
    colNAME = 1,
    colVIDEOPID = 2,
    colAUDIOPID = 3,
    colPCRPID = 4,
    colSERVICEID = 5,
    colPMTPID = 6,
    colGENRE = 7,
    colLOCK = 8,
    colSKIP = 9,
    colNETWORK = 10,
    colRI = 11,
    ServiceColumnCount = 12,
};

// The texts of the 16 genre nodes: the TV name, a colon and the radio name.
extern const std::array<const char*, 16> GenreCaptions;

// "No filter" for the five view filters.
inline constexpr uint16_t NoFilter = 0xFFFF;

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
    void RefreshGrid();
    int CountGridRows() const;
    void ShowServiceRow(int row, int index, int64_t number);
    int FindFirstService(uint16_t antenna, uint16_t ts, uint16_t network, uint16_t genre, uint16_t favorite,
                         int& counter) const;
    int FindNextService(uint16_t antenna, uint16_t ts, uint16_t network, uint16_t genre, uint16_t favorite,
                        int start, int& counter) const;
    bool MatchAntenna(uint16_t filter, int index) const;
    bool MatchTS(uint16_t filter, int index) const;
    bool MatchNetwork(uint16_t filter, int index) const;
    bool MatchGenre(uint16_t filter, int index) const;
    bool MatchFavorite(uint16_t filter, int index) const;
    // The service of the kind whose favourite key is key (the key form the
    // document's numbered mode gives); -1 when none.
    int FindServiceByKey(TServiceKind kind, int32_t key) const;

    // --- in-grid editing: writes row `row` back into its service.
    void SGSetEditText(int col, int row, const QString& value);

    // --- record operations on this window's document (the rules live in
    // document/RecordOperations.h). The row forms read the grid's "RI" or
    // "INDEX" cells of rows firstRow .. firstRow + count - 1 first; a cell
    // that is not an integer shows the conversion message, nothing but
    // Modified changes and they return false.
    bool DeleteServiceRows(int firstRow, int count);
    bool DeleteFavoriteRows(int firstRow, int count);
    void DeleteService(int32_t index);
    void DeleteTS(uint32_t index);
    void DeleteNetwork(uint32_t index);
    void RemoveServiceFromFavorites(TServiceKind kind, int32_t ordinal);
    void RemoveFavoriteKey(TServiceKind kind, int32_t key);
    bool NetworkNameExists(const std::string& name, int32_t exceptIndex) const;

    // --- components
    QWidget* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel6 = nullptr;
    QLabel* Label1 = nullptr;
    TViewTree* Tree1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr;
    QRadioButton* FR1 = nullptr;
    QRadioButton* FR2 = nullptr;
    QFrame* Panel5 = nullptr;
    QPushButton* FlatButton2 = nullptr;
    QRadioButton* FlatRadioButton1 = nullptr;
    QPushButton* FlatButton1 = nullptr;
    QRadioButton* FlatRadioButton2 = nullptr;
    TStringGrid* SG = nullptr;

    TCellEditor* EditCellEditor1 = nullptr;
    TCellEditor* MaskEditCellEditor1 = nullptr;
    TCellEditor* ComboCellEditor1 = nullptr;  // genre list
    TCellEditor* ComboCellEditor2 = nullptr;  // "TRUE", "FALSE"
    TCellEditor* ComboCellEditor3 = nullptr;  // network list

    QMenu* PopupMenu1 = nullptr;
    QAction* Edit1 = nullptr;
    QAction* N1 = nullptr;
    QAction* AddInformation1 = nullptr;
    QAction* DeleteInformation1 = nullptr;

    QMenu* PopupMenu2 = nullptr;
    QAction* AddInformation2 = nullptr;
    QAction* DeleteInformation2 = nullptr;
    QAction* N01 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* N2 = nullptr;
    QMenu* TSMenuItem = nullptr;       // "Change TS Information"
    QMenu* NetworkMenuItem = nullptr;  // "Change Network Information"

public slots:
    void Tree1Change(QTreeWidgetItem* node);
    void Tree1MouseDown(Qt::MouseButton button, QPoint pos);
    void FR1Click();

    // Commands of the buttons and pop-up menus.
    void FlatRadioButton1Click();
    void FlatButton1Click();
    void FlatButton2Click();
    void Edit1Click();
    void AddInformation1Click();
    void DeleteInformation1Click();
    void SGMouseDown(Qt::MouseButton button, QPoint pos);
    bool SGKeyDown(QKeyEvent* event);
    void AddInformation2Click();
    void DeleteInformation2Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    // The entries of "Change TS Information" ("A" + t) and "Change Network
    // Information" ("B" + p); entry is the chosen one.
    void ChangeTSClick(QAction* entry);
    void ChangeNetworkClick(QAction* entry);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormClose();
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

    // The name shown in the "NETWORK" column for service j (resets an index
    // of 500 or more to 0 in the document).
    QString NetworkCellText(int j);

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
    // Channel numbers of the viewed kind, computed once per refresh.
    std::vector<int32_t> numbers_;
};

// The exchange of two grid rows of Form's service view, with their favourite
// keys (the grid sort's exchange routine); false after a conversion message.
bool SwapServices(TfrmChild& Form, int RowA, int RowB);
// Exchanges two favourite keys in the lists of Form's viewed kind.
void SwapFavoriteKeys(TfrmChild& Form, int32_t KeyA, int32_t KeyB);

// The grid sort's routines (frmChildSort.cpp). CompareServiceRows compares
// the cells (Col, Row1) and (Col, Row2) by their keys in the collation given:
// negative when Row1 goes before Row2 in ascending order; an empty cell goes
// after every other in the direction of Grid.SortType; equal keys give
// Row1 - Row2. A cell of the five PID columns that is not an integer throws
// EConvertError. The exchange routines exchange two rows of Form's view in
// its document and the sort column's two cells; false stops the sort.
int CompareServiceRows(const QCollator& Collator, const TStringGrid& Grid, int Col, int Row1, int Row2);
bool SwapServiceRows(TfrmChild& Form, int Col, int Row1, int Row2);
bool SwapFavoriteRows(TfrmChild& Form, int Col, int Row1, int Row2);

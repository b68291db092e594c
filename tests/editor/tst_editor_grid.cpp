// The service grid: its columns, the rows of every kind of view with their
// numbering, the cells of a row, the network guard and the TV/RADIO switch.
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>

#include "EditorFixtures.h"
#include "document/ValueNames.h"

namespace {

// The window holds the document of the view tests (ViewsDocument).
void FillViewsDocument(TfrmChild& w, bool numbered)
{
    w.InitDocument();
    w.Document() = *ViewsDocument(numbered);
    w.BuildTree();
}

}  // namespace

class GridTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        StartWindowTest();
    }

    void header();
    void views_data();
    void views();
    void emptyViews_data();
    void emptyViews();
    void cells();
    void favoriteKeyWithoutService();
    void networkColumn_data();
    void networkColumn();
    void networkGuard();
    void transportStreamBeyondTable();
    void kindSwitch();
    void networkList();
    void oversizedFavoriteList();
    void refreshKeepsPlace();
    void refreshKeepsCursorInside();
    void newViewStartsAtTop_data();
    void newViewStartsAtTop();
    void cellsDrawnWhole_data();
    void cellsDrawnWhole();
    void controlCharactersDrawnOnOneLine_data();
    void controlCharactersDrawnOnOneLine();
    void headerPressReachesGrid_data();
    void headerPressReachesGrid();
    void headerStripHasGridColour();
    void userResizeIsColumnWidth();
    void fixedColumnStaysInView_data();
    void fixedColumnStaysInView();
};

void GridTest::header()
{
    TTestWindow w;
    QCOMPARE(w.SG->ColCount(), 12);
    QCOMPARE(w.SG->RowCount(), 2);
    QStringList captions;
    for (int c = 0; c < w.SG->ColCount(); ++c) captions.append(w.SG->Cell(c, 0));
    QCOMPARE(captions, Texts({"INDEX", "Service Name", "Video PID", "Audio PID", "PCR PID", "Service ID", "PMT PID",
                              "GENRE", "LOCK", "SKIP", "NETWORK", "RI"}));
    const int widths[] = {42, 220, 75, 75, 75, 75, 75, 59, 40, 40, 202, 34};
    for (int c = 0; c < 12; ++c) QCOMPARE(w.SG->columnWidth(c), widths[c]);
    // Only the columns with an in-place editor can be edited.
    QCOMPARE(w.SG->Column(colINDEX).Editor, nullptr);
    QCOMPARE(w.SG->Column(colRI).Editor, nullptr);
    QCOMPARE(w.SG->Column(colNAME).Editor, w.EditCellEditor1);
    QCOMPARE(w.SG->Column(colPMTPID).Editor, w.MaskEditCellEditor1);
    QCOMPARE(w.SG->Column(colGENRE).Editor, w.ComboCellEditor1);
    QCOMPARE(w.SG->Column(colSKIP).Editor, w.ComboCellEditor2);
    QCOMPARE(w.SG->Column(colNETWORK).Editor, w.ComboCellEditor3);
    QCOMPARE(w.ComboCellEditor2->Items, Texts({"TRUE", "FALSE"}));
    QCOMPARE(w.ComboCellEditor1->Items.at(5), QStringLiteral("CHILDREN"));
}

void GridTest::views_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<bool>("radio");
    QTest::addColumn<QString>("root");
    QTest::addColumn<int>("child");
    QTest::addColumn<QStringList>("index");
    QTest::addColumn<QStringList>("ri");

    QTest::newRow("all TV") << 0 << false << false << "All Service" << -1 << Texts({"1", "2", "3", "4"})
                            << Texts({"0", "2", "3", "5"});
    QTest::newRow("all radio") << 0 << false << true << "All Service" << -1 << Texts({"1", "2"}) << Texts({"1", "4"});
    QTest::newRow("transport stream 0, gaps") << 0 << false << false << "Transport Stream" << 0 << Texts({"1", "4"})
                                              << Texts({"0", "5"});
    QTest::newRow("transport stream 1") << 0 << false << false << "Transport Stream" << 1 << Texts({"2", "3"})
                                        << Texts({"2", "3"});
    QTest::newRow("transport stream 1, radio") << 0 << false << true << "Transport Stream" << 1 << Texts({"2"})
                                               << Texts({"4"});
    QTest::newRow("antenna slot 3") << 0 << false << false << "Antenna" << 2 << Texts({"2", "3"}) << Texts({"2", "3"});
    QTest::newRow("antenna slot 1") << 0 << false << false << "Antenna" << 0 << Texts({"1", "4"}) << Texts({"0", "5"});
    QTest::newRow("provider 1") << 0 << false << false << "Network" << 1 << Texts({"2", "4"}) << Texts({"2", "5"});
    QTest::newRow("network 1, network mode") << 4 << false << false << "Network" << 1 << Texts({"1", "4"})
                                             << Texts({"0", "5"});
    QTest::newRow("genre 1") << 0 << false << false << "Genre" << 1 << Texts({"1", "3"}) << Texts({"0", "3"});
    QTest::newRow("genre 1, radio") << 0 << false << true << "Genre" << 1 << Texts({"1"}) << Texts({"1"});
    QTest::newRow("favourite A with duplicate and missing key")
        << 0 << false << false << "Favorite" << 0 << Texts({"4", "1", "4", "10"}) << Texts({"5", "0", "5", ""});
    QTest::newRow("favourite B, radio") << 0 << false << true << "Favorite" << 1 << Texts({"2", "1"})
                                        << Texts({"4", "1"});
    QTest::newRow("favourite A, flash changed to 4 after an unnumbered open")
        << 4 << false << false << "Favorite" << 0 << Texts({"4", "1", "4", "10"}) << Texts({"5", "0", "5", ""});
    QTest::newRow("numbered, flash 4") << 4 << true << false << "All Service" << -1
                                       << Texts({"101", "7", "102", "103"}) << Texts({"0", "2", "3", "5"});
    QTest::newRow("numbered, flash 5") << 5 << true << false << "All Service" << -1
                                       << Texts({"101", "7", "102", "103"}) << Texts({"0", "2", "3", "5"});
    QTest::newRow("numbered, flash 3") << 3 << true << false << "All Service" << -1
                                       << Texts({"1000", "7", "1001", "1002"}) << Texts({"0", "2", "3", "5"});
    QTest::newRow("numbered radio, flash 4") << 4 << true << true << "All Service" << -1 << Texts({"101", "102"})
                                             << Texts({"1", "4"});
    QTest::newRow("numbered transport stream 1, flash 4")
        << 4 << true << false << "Transport Stream" << 1 << Texts({"7", "102"}) << Texts({"2", "3"});
    QTest::newRow("numbered favourite C, flash 4")
        << 4 << true << false << "Favorite" << 2 << Texts({"101", "7", "102", "101"}) << Texts({"0", "2", "3", "0"});
    QTest::newRow("numbered favourite C, flash 3")
        << 3 << true << false << "Favorite" << 2 << Texts({"101", "7", "102", "101"}) << Texts({"", "2", "", ""});
    QTest::newRow("numbered document after the flash type went to 0")
        << 0 << true << false << "Favorite" << 2 << Texts({"101", "7", "102", "101"}) << Texts({"0", "2", "3", "0"});
}

void GridTest::views()
{
    QFETCH(int, flashType);
    QFETCH(bool, numbered);
    QFETCH(bool, radio);
    QFETCH(QString, root);
    QFETCH(int, child);
    QFETCH(QStringList, index);
    QFETCH(QStringList, ri);
    UseSettings(0, uint8_t(flashType));
    TTestWindow w;
    FillViewsDocument(w, numbered);
    if (radio) w.FR2->click();
    QVERIFY(Select(w, root, child));
    QCOMPARE(GridColumn(w, colINDEX), index);
    QCOMPARE(GridColumn(w, colRI), ri);
    // Every row of a service shows that service; kinds never mix.
    for (int r = 1; r < w.SG->RowCount(); ++r) {
        const QString riText = w.SG->Cell(colRI, r);
        if (riText.isEmpty()) continue;
        const TServiceItem& s = w.Document().Services.Items[size_t(riText.toInt())];
        QCOMPARE(w.SG->Cell(colNAME, r), QString::fromStdString(s.Name));
        QCOMPARE(IsKind(s.ServiceType, skRadio), radio);
    }
    QVERIFY(!w.Document().Modified);
}

void GridTest::emptyViews_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<int>("child");
    QTest::addColumn<bool>("withServices");

    QTest::newRow("no services") << "All Service" << -1 << false;
    QTest::newRow("Antenna root") << "Antenna" << -1 << true;
    QTest::newRow("Transport Stream root") << "Transport Stream" << -1 << true;
    QTest::newRow("Network root") << "Network" << -1 << true;
    QTest::newRow("Genre root") << "Genre" << -1 << true;
    QTest::newRow("Favorite root") << "Favorite" << -1 << true;
    QTest::newRow("genre without services") << "Genre" << 9 << true;
    QTest::newRow("empty favourite list") << "Favorite" << 3 << true;
}

void GridTest::emptyViews()
{
    QFETCH(QString, root);
    QFETCH(int, child);
    QFETCH(bool, withServices);
    TTestWindow w;
    if (withServices) {
        FillViewsDocument(w, false);
    } else {
        w.InitDocument();
        w.BuildTree();
    }
    // Start from a full grid, so that the empty row is really emptied.
    QVERIFY(Select(w, "Favorite", 0));
    QVERIFY(Select(w, root, child));
    QCOMPARE(w.SG->RowCount(), 2);
    for (int c = 0; c < 12; ++c) QCOMPARE(w.SG->Cell(c, 1), QString());
    QCOMPARE(w.SG->Cell(colINDEX, 0), QStringLiteral("INDEX"));
}

void GridTest::cells()
{
    TTestWindow w;
    w.InitDocument();
    TChannelDocument& doc = w.Document();
    PutTS(doc, {});
    PutProvider(doc, "PROV ZERO");
    PutProvider(doc, "PROV ONE");
    TServiceItem s = MakeService(skTV, 0, "Caf\xE9 \x80");
    s.VideoPID = 65535;
    s.AudioPID = 0;
    s.PCRPID = 513;
    s.ServiceID = 28006;
    s.PMTPID = 0x8000 | 100;  // the mark is never shown
    s.Genre = 4;
    s.Lock = 1;
    s.Skip = 0;
    s.ProviderIndex = 1;
    PutService(doc, s);
    TServiceItem t = MakeService(skTV, 0, "");
    t.Genre = 20;  // beyond the genre list
    t.Skip = 2;
    PutService(doc, t);
    w.BuildTree();
    QVERIFY(Select(w, "All Service"));

    QStringList row1;
    QStringList row2;
    for (int c = 0; c < 12; ++c) {
        row1.append(w.SG->Cell(c, 1));
        row2.append(w.SG->Cell(c, 2));
    }
    QCOMPARE(row1, (QStringList{"1", QString::fromUtf8("Café €"), "65535", "0", "513", "28006", "100", "SPORTS",
                                "TRUE", "FALSE", "PROV ONE", "0"}));
    QCOMPARE(row2, (QStringList{"2", "", "0", "0", "0", "0", "0", "", "FALSE", "TRUE", "PROV ZERO", "1"}));
}

void GridTest::favoriteKeyWithoutService()
{
    TTestWindow w;
    FillViewsDocument(w, false);
    PutFavorites(w.Document(), skTV, 3, {-5, 2147483647});
    QVERIFY(Select(w, "Favorite", 3));
    QCOMPARE(w.SG->RowCount(), 3);
    QCOMPARE(w.SG->Cell(colINDEX, 1), QStringLiteral("-4"));
    QCOMPARE(w.SG->Cell(colINDEX, 2), QStringLiteral("2147483648"));
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c < 12; ++c) QCOMPARE(w.SG->Cell(c, r), QString());
}

void GridTest::networkColumn_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("providers") << 0 << Texts({"PROV ZERO", "PROV ONE", "PROV ZERO", "PROV ONE"});
    QTest::newRow("networks of the transport streams") << 4 << Texts({"NET ONE", "NET ZERO", "NET ZERO", "NET ONE"});
}

void GridTest::networkColumn()
{
    QFETCH(int, flashType);
    QFETCH(QStringList, names);
    UseSettings(0, uint8_t(flashType));
    TTestWindow w;
    FillViewsDocument(w, false);
    QVERIFY(Select(w, "All Service"));
    QCOMPARE(GridColumn(w, colNETWORK), names);
}

void GridTest::networkGuard()
{
    UseSettings(0, 4);
    TTestWindow w;
    FillViewsDocument(w, false);
    TChannelDocument& doc = w.Document();
    doc.TSList.Items[1].NetworkIndex = 600;
    doc.Services.Items[0].ProviderIndex = 700;
    doc.Networks.Items[7].Name = "BEYOND COUNT";
    doc.TSList.Items[0].NetworkIndex = 7;
    QVERIFY(Select(w, "All Service"));
    // Network mode: the index of 500 or more is set to 0 in the document and
    // network 0 is shown; one below 500 beyond the count shows that entry.
    QCOMPARE(GridColumn(w, colNETWORK), Texts({"BEYOND COUNT", "NET ZERO", "NET ZERO", "BEYOND COUNT"}));
    QCOMPARE(doc.TSList.Items[1].NetworkIndex, 0u);
    QCOMPARE(doc.Services.Items[0].ProviderIndex, 700u);
    QVERIFY(!doc.Modified);

    // Outside network mode the provider index is guarded the same way.
    SystemInfo.FlashType = 0;
    w.RefreshGrid();
    QCOMPARE(w.SG->Cell(colNETWORK, 1), QStringLiteral("PROV ZERO"));
    QCOMPARE(doc.Services.Items[0].ProviderIndex, 0u);
    QVERIFY(!doc.Modified);
}

void GridTest::transportStreamBeyondTable()
{
    UseSettings(0, 4);
    TTestWindow w;
    FillViewsDocument(w, false);
    TChannelDocument& doc = w.Document();
    doc.Services.Items[0].TSIndex = 1000;
    doc.Services.Items[2].TSIndex = 0xFFFFFFFF;
    QVERIFY(Select(w, "All Service"));
    QCOMPARE(GridColumn(w, colRI), Texts({"0", "2", "3", "5"}));
    QCOMPARE(w.SG->Cell(colNETWORK, 1), QString());
    QCOMPARE(w.SG->Cell(colNETWORK, 2), QString());
    // Without a transport stream record the service is in no antenna or network view.
    QVERIFY(Select(w, "Antenna", 0));
    QCOMPARE(GridColumn(w, colRI), Texts({"5"}));
    QVERIFY(Select(w, "Network", 1));
    QCOMPARE(GridColumn(w, colRI), Texts({"5"}));
}

void GridTest::kindSwitch()
{
    TTestWindow w;
    FillViewsDocument(w, false);
    QCOMPARE(w.ServiceKind, skTV);
    QVERIFY(w.FR1->isChecked());
    QVERIFY(Select(w, "Genre", 1));
    QCOMPARE(GridColumn(w, colRI), Texts({"0", "3"}));
    QCOMPARE(w.SG->Cell(colGENRE, 1), QStringLiteral("MOVIE"));

    w.FR2->click();
    QCOMPARE(w.ServiceKind, skRadio);
    QCOMPARE(GridColumn(w, colRI), Texts({"1"}));
    QCOMPARE(w.SG->Cell(colGENRE, 1), QStringLiteral("POP"));
    QCOMPARE(w.ComboCellEditor1->Items.at(11), QStringLiteral("ENTERTAINMENT"));
    QCOMPARE(w.Label1Caption(), QStringLiteral("MOVIE:POP"));

    w.FR1->click();
    QCOMPARE(w.ServiceKind, skTV);
    QCOMPARE(w.ComboCellEditor1->Items.at(11), QStringLiteral("ADULT"));
    QCOMPARE(GridColumn(w, colRI), Texts({"0", "3"}));
}

void GridTest::networkList()
{
    TTestWindow w;
    FillViewsDocument(w, false);
    QCOMPARE(w.ComboCellEditor3->Items, Texts({"PROV ZERO", "PROV ONE"}));
    // The list follows the flash type at its next refill.
    SystemInfo.FlashType = 5;
    w.FillNetworkCombo();
    QCOMPARE(w.ComboCellEditor3->Items, Texts({"NET ZERO", "NET ONE"}));
    w.Document().Networks.Count = 100000;  // a count beyond the list's capacity
    w.FillNetworkCombo();
    QCOMPARE(w.ComboCellEditor3->Items.size(), MaxNetworks);
}

void GridTest::oversizedFavoriteList()
{
    TTestWindow w;
    FillViewsDocument(w, false);
    w.Document().Favorites[0][0].Count = 250;
    QVERIFY(Select(w, "Favorite", 0));
    QCOMPARE(w.SG->RowCount(), 101);
}

namespace {

// A TV "All Service" view of n services in a window tall enough for a few rows.
void FillLongList(TfrmChild& w, int n)
{
    w.InitDocument();
    for (int i = 0; i < n; ++i) AddService(w.Document(), skTV, "S" + std::to_string(i));
    w.BuildTree();
    w.resize(900, 300);
}

// A left click on a shown cell of the grid, as the user makes it; true when
// the cell was shown and became the current one.
bool ClickCell(TfrmChild& w, int col, int row)
{
    const QRect cell = w.SG->visualRect(GridIndex(w, col, row));
    if (!w.SG->viewport()->rect().contains(cell.center())) return false;
    QTest::mouseClick(w.SG->viewport(), Qt::LeftButton, {}, cell.center());
    return w.SG->currentIndex() == GridIndex(w, col, row);
}

// The first column of rect that holds a pixel other than background.
int InkLeft(const QImage& image, const QRect& rect, QRgb background)
{
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (image.pixel(x, y) != background) return x;
    return rect.right() + 1;
}

// The horizontal extent of the pixels of rect that differ from background
// (the drawn text), or 0 when nothing is drawn.
int InkWidth(const QImage& image, const QRect& rect, QRgb background)
{
    int left = rect.right() + 1;
    int right = rect.left() - 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right >= left ? right - left + 1 : 0;
}

}  // namespace

void GridTest::refreshKeepsPlace()
{
    TTestWindow w;
    FillLongList(w, 400);
    QVERIFY(ShowWithGridFocus(w));
    QVERIFY(Select(w, "All Service"));
    QTableView& view = *w.SG;
    view.setCurrentIndex(GridIndex(w, colAUDIOPID, 300));
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    const int scroll = view.verticalScrollBar()->value();
    QVERIFY(scroll > 0);
    const QModelIndexList selected = view.selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 4);

    // The document changes under the grid, the row count stays.
    w.Document().Services.Items[299].Name = "changed";
    QSignalSpy resets(view.model(), &QAbstractItemModel::modelReset);
    w.RefreshGrid();
    QCOMPARE(resets.count(), 0);
    QCOMPARE(view.model()->index(299, colNAME).data().toString(), QStringLiteral("changed"));
    QCOMPARE(view.currentIndex(), GridIndex(w, colPCRPID, 301));
    QCOMPARE(view.verticalScrollBar()->value(), scroll);
    QCOMPARE(view.selectionModel()->selectedIndexes().size(), 4);
    QVERIFY(view.selectionModel()->isSelected(GridIndex(w, colAUDIOPID, 300)));

    // A row added at the end is inserted, not a reset, and the place is kept.
    QSignalSpy inserted(view.model(), &QAbstractItemModel::rowsInserted);
    AddService(w.Document(), skTV, "new");
    w.RefreshGrid();
    QCOMPARE(resets.count(), 0);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 400);
    QCOMPARE(inserted.first().at(2).toInt(), 400);
    QCOMPARE(view.model()->rowCount(), 401);
    QCOMPARE(view.model()->index(400, colNAME).data().toString(), QStringLiteral("new"));
    QCOMPARE(view.currentIndex(), GridIndex(w, colPCRPID, 301));
    QCOMPARE(view.verticalScrollBar()->value(), scroll);
    QVERIFY(view.selectionModel()->isSelected(GridIndex(w, colPCRPID, 300)));
    QCOMPARE(view.selectionModel()->selectedIndexes().size(), 4);
    // The sort column is the grid's current column.
    QCOMPARE(w.SG->Col(), int(colPCRPID));
    QCOMPARE(QApplication::focusWidget(), w.SG);
}

void GridTest::refreshKeepsCursorInside()
{
    TTestWindow w;
    FillViewsDocument(w, false);
    QVERIFY(ShowWithGridFocus(w));
    QVERIFY(Select(w, "All Service"));
    QTableView& view = *w.SG;
    QCOMPARE(view.model()->rowCount(), 4);
    QVERIFY(ClickCell(w, colVIDEOPID, 2));
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(w.SG->SelectionTop(), 2);
    QCOMPARE(w.SG->SelectionBottom(), 4);
    // The view loses its last two rows (the services become radio ones): it
    // keeps the cursor and the selection inside its rows.
    TChannelDocument& doc = w.Document();
    doc.Services.Items[3].ServiceType = skRadio;
    doc.Services.Items[5].ServiceType = skRadio;
    w.RefreshGrid();
    QCOMPARE(view.model()->rowCount(), 2);
    QCOMPARE(view.currentIndex(), GridIndex(w, colVIDEOPID, 2));
    QVERIFY(view.selectionModel()->isSelected(GridIndex(w, colVIDEOPID, 2)));
    QVERIFY(!view.selectionModel()->isSelected(GridIndex(w, colVIDEOPID, 1)));
    // A view left without a service keeps its one empty row current.
    doc.Services.Items[0].ServiceType = skRadio;
    doc.Services.Items[2].ServiceType = skRadio;
    w.RefreshGrid();
    QCOMPARE(view.model()->rowCount(), 1);
    QCOMPARE(view.currentIndex(), GridIndex(w, colVIDEOPID, 1));
}

namespace {

// A TV and a radio list long enough to scroll, on two transport streams.
void FillTwoKinds(TfrmChild& w)
{
    w.InitDocument();
    TChannelDocument& doc = w.Document();
    PutTS(doc, {});
    PutTS(doc, {});
    PutProvider(doc, "PROV ZERO");
    for (int i = 0; i < 300; ++i) PutService(doc, MakeService(skTV, uint32_t(i % 2), "TV" + std::to_string(i)));
    for (int i = 0; i < 200; ++i) PutService(doc, MakeService(skRadio, 0, "R" + std::to_string(i)));
    w.BuildTree();
    w.resize(700, 300);
}

// Clicks node as the user does; the node's branch is opened first.
void ClickNode(TfrmChild& w, QTreeWidgetItem* node)
{
    if (node->parent()) w.Tree1->expandItem(node->parent());
    w.Tree1->scrollToItem(node);
    const QPoint at = w.Tree1->visualItemRect(node).center();
    QTest::mouseClick(w.Tree1->viewport(), Qt::LeftButton, {}, at);
}

enum TNewView { ClickTransportStream, KeyToNextRoot, SwitchToRadio, SwitchBackToTV, PressShownKind };

}  // namespace

void GridTest::newViewStartsAtTop_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("fromTop");

    QTest::newRow("click on a transport stream") << int(ClickTransportStream) << true;
    QTest::newRow("Down key in the tree onto the next root") << int(KeyToNextRoot) << true;
    QTest::newRow("TV/RADIO switch to RADIO") << int(SwitchToRadio) << true;
    QTest::newRow("TV/RADIO switch back to TV") << int(SwitchBackToTV) << true;
    QTest::newRow("press on the kind already shown") << int(PressShownKind) << false;
}

// Another node or the other kind shows its list from the first row, with
// the cursor there and the view at its top and left edge, whatever place
// the view before had; the same view keeps its place.
void GridTest::newViewStartsAtTop()
{
    QFETCH(int, change);
    QFETCH(bool, fromTop);
    TfrmChild w;
    WatchGridModel(w);
    FillTwoKinds(w);
    QVERIFY(ShowWithGridFocus(w));
    QVERIFY(Select(w, "All Service"));
    if (change == SwitchBackToTV) QTest::mouseClick(w.FR2, Qt::LeftButton);
    w.SG->setFocus();
    QTest::keyClick(w.SG, Qt::Key_End, Qt::ControlModifier);
    const QModelIndex end = w.SG->currentIndex();
    QCOMPARE(end.column(), int(colRI));
    QCOMPARE(end.row(), w.SG->model()->rowCount() - 1);
    const int scrollX = w.SG->horizontalScrollBar()->value();
    const int scrollY = w.SG->verticalScrollBar()->value();
    QVERIFY(scrollX > 0);
    QVERIFY(scrollY > 0);

    switch (change) {
    case ClickTransportStream:
        ClickNode(w, Node(w, "Transport Stream", 0));
        QCOMPARE(w.Label1Caption(), Node(w, "Transport Stream", 0)->text(0));
        break;
    case KeyToNextRoot:
        w.Tree1->setFocus();
        QCOMPARE(w.Tree1->currentItem(), Node(w, "All Service"));
        QTest::keyClick(w.Tree1, Qt::Key_Down);
        QCOMPARE(w.Tree1->currentItem(), Node(w, "Antenna"));
        break;
    case SwitchToRadio:
        QTest::mouseClick(w.FR2, Qt::LeftButton);
        QCOMPARE(w.ServiceKind, skRadio);
        break;
    case SwitchBackToTV:
    case PressShownKind:
        QTest::mouseClick(w.FR1, Qt::LeftButton);
        QCOMPARE(w.ServiceKind, skTV);
        break;
    }
    QApplication::processEvents();

    QTableView& view = *w.SG;
    if (!fromTop) {
        QCOMPARE(view.currentIndex(), end);
        QCOMPARE(view.horizontalScrollBar()->value(), scrollX);
        QCOMPARE(view.verticalScrollBar()->value(), scrollY);
        return;
    }
    QCOMPARE(w.SG->Row(), 1);
    QCOMPARE(w.SG->Col(), int(colNAME));
    QCOMPARE(view.currentIndex(), GridIndex(w, colNAME, 1));
    QCOMPARE(view.selectionModel()->selectedIndexes(), QModelIndexList{GridIndex(w, colNAME, 1)});
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    QCOMPARE(view.horizontalScrollBar()->value(), 0);
    // "Service Name" is in sight beside the fixed column.
    const QRect name = view.visualRect(GridIndex(w, colNAME, 1));
    QVERIFY(name.left() >= w.SG->ColWidth(colINDEX));
    QVERIFY(name.right() < view.viewport()->width());
    QVERIFY(name.top() >= 0);
}

void GridTest::cellsDrawnWhole_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("lock");
    QTest::addColumn<int>("genre");

    QTest::newRow("FALSE in LOCK") << int(colLOCK) << false << 0;
    QTest::newRow("TRUE in LOCK") << int(colLOCK) << true << 0;
    for (int g = 0; g < 16; ++g)
        QTest::newRow(qPrintable(QStringLiteral("genre %1").arg(GenreNames[0][size_t(g)]))) << int(colGENRE) << false << g;
}

void GridTest::cellsDrawnWhole()
{
    QFETCH(int, col);
    QFETCH(bool, lock);
    QFETCH(int, genre);
    TTestWindow w;
    w.InitDocument();
    TServiceItem& s = AddService(w.Document(), skTV, "x");
    s.Lock = lock ? 1 : 0;
    s.Genre = uint8_t(genre);
    w.BuildTree();
    w.resize(1400, 300);
    QVERIFY(ShowWindow(w));
    QVERIFY(Select(w, "All Service"));
    const QString text = w.SG->Cell(col, 1);
    QVERIFY(!text.isEmpty());

    // The text as it looks drawn whole in the grid's font.
    QImage whole(400, 40, QImage::Format_RGB32);
    whole.fill(Qt::black);
    {
        QPainter p(&whole);
        p.setFont(w.SG->font());
        p.setPen(Qt::white);
        p.drawText(whole.rect(), Qt::AlignCenter, text);
    }
    const int textWidth = InkWidth(whole, whole.rect(), qRgb(0, 0, 0));

    // Inside the cell's grid lines a text is drawn with a margin of one pixel
    // a side, clipped when it is wider than that, never shortened.
    const QImage shown = w.SG->viewport()->grab().toImage();
    const QRect cell = w.SG->visualRect(GridIndex(w, col, 1)).adjusted(0, 0, -1, -1);
    QVERIFY(shown.rect().contains(cell));
    const int room = w.SG->ColWidth(col) - 1 - 2;
    // (One pixel either way: the text may fall on another sub-pixel position.)
    const int drawn = InkWidth(shown, cell, qRgb(0, 0, 0));
    QVERIFY2(std::abs(drawn - std::min(textWidth, room)) <= 1,
             qPrintable(QStringLiteral("%1 drawn %2 pixels wide of %3").arg(text).arg(drawn).arg(textWidth)));
    if (col == colLOCK) QVERIFY(textWidth <= room);  // "TRUE" and "FALSE" fit
    // A text wider than its cell keeps its start in view.
    if (textWidth > room) QVERIFY(InkLeft(shown, cell, qRgb(0, 0, 0)) - cell.left() <= 3);
}

void GridTest::controlCharactersDrawnOnOneLine_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("line feed") << QByteArray("AB\nCD");
    QTest::newRow("carriage return") << QByteArray("AB\rCD");
    QTest::newRow("file separator") << QByteArray("AB\x1c" "CD");
    QTest::newRow("next line (C1)") << QByteArray("AB\x81" "CD");
}

// A name's control bytes never make a cell draw a second line.
void GridTest::controlCharactersDrawnOnOneLine()
{
    QFETCH(QByteArray, name);
    TTestWindow w;
    w.InitDocument();
    AddService(w.Document(), skTV, name.toStdString());
    AddService(w.Document(), skTV, "AB CD");
    w.BuildTree();
    w.resize(1400, 300);
    QVERIFY(ShowWindow(w));
    QVERIFY(Select(w, "All Service"));
    QVERIFY(ClickCell(w, colRI, 2));
    const QImage shown = w.SG->viewport()->grab().toImage();
    auto inkRows = [&shown](const QRect& cell) {
        int top = cell.bottom() + 1, bottom = cell.top() - 1;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (shown.pixel(x, y) != qRgb(0, 0, 0)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top;
    };
    const QRect odd = w.SG->visualRect(GridIndex(w, colNAME, 1)).adjusted(0, 0, -1, -1);
    const QRect plain = w.SG->visualRect(GridIndex(w, colNAME, 2)).adjusted(0, 0, -1, -1);
    QCOMPARE(inkRows(odd), inkRows(plain));
    // The cell keeps the name as it is.
    QCOMPARE(w.SG->Cell(colNAME, 1).size(), 5);
}

void GridTest::headerPressReachesGrid_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("button");
    QTest::newRow("right press on a caption") << int(colVIDEOPID) << int(Qt::RightButton);
    QTest::newRow("left press on a caption") << int(colAUDIOPID) << int(Qt::LeftButton);
    QTest::newRow("right press on the fixed column's caption") << int(colINDEX) << int(Qt::RightButton);
}

// The header row is the grid's fixed row: a press there reaches the grid's
// press handler (which pops the grid's menu up), above the first data row.
void GridTest::headerPressReachesGrid()
{
    QFETCH(int, col);
    QFETCH(int, button);
    TTestWindow w;
    FillViewsDocument(w, false);
    QVERIFY(ShowWindow(w));
    QVERIFY(Select(w, "All Service"));
    QList<QPoint> presses;
    w.SG->OnMouseDown = [&presses, button](Qt::MouseButton b, QPoint pos) {
        if (b == Qt::MouseButton(button)) presses.append(pos);
    };
    // The caption the user sees at the column's place.
    const QPoint inGrid = w.SG->horizontalHeader()->geometry().topLeft() +
                          QPoint(w.SG->columnViewportPosition(col) + 10, 5);
    QWidget* caption = w.SG->childAt(inGrid);
    QVERIFY(caption);
    QTest::mousePress(caption, Qt::MouseButton(button), {}, caption->mapFrom(w.SG, inGrid));
    QTest::mouseRelease(caption, Qt::MouseButton(button), {}, caption->mapFrom(w.SG, inGrid));
    QCOMPARE(presses.size(), 1);
    QCOMPARE(presses.first(), w.SG->viewport()->mapFrom(w.SG, inGrid));
    QVERIFY(presses.first().y() < 0);
    QCOMPARE(w.SG->Row(), 1);
}

void GridTest::headerStripHasGridColour()
{
    TTestWindow w;
    w.resize(1400, 400);
    QVERIFY(ShowWindow(w));
    QHeaderView* header = w.SG->horizontalHeader();
    QVERIFY(header->width() > header->length() + 20);
    const QImage image = header->grab().toImage();
    QCOMPARE(QColor(image.pixel(header->length() + 10, header->height() / 2)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(header->length() - 10, header->height() - 4)), QColor(0, 0, 128));
}

void GridTest::userResizeIsColumnWidth()
{
    TTestWindow w;
    QVERIFY(ShowWindow(w));
    QHeaderView* header = w.SG->horizontalHeader();
    QCOMPARE(w.SG->ColWidth(colNAME), 220);
    // The user drags the right edge of "Service Name" 30 pixels to the right.
    const int edge = header->sectionViewportPosition(colNAME) + header->sectionSize(colNAME) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + 30, y), header->viewport()->mapToGlobal(QPointF(edge + 30, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 30, y));
    QCOMPARE(w.SG->ColWidth(colNAME), 250);
    QCOMPARE(w.SG->columnWidth(colNAME), 250);
}

QTEST_MAIN(GridTest)
#include "tst_editor_grid.moc"

void GridTest::fixedColumnStaysInView_data()
{
    QTest::addColumn<bool>("scrolled");
    QTest::newRow("at the left") << false;
    QTest::newRow("scrolled to the right end") << true;
}

// The "INDEX" column is the grid's fixed column: it stays at the grid's left
// edge while the other columns scroll under it, and a press on it is a press
// on the grid.
void GridTest::fixedColumnStaysInView()
{
    QFETCH(bool, scrolled);
    TTestWindow w;
    FillViewsDocument(w, false);
    QVERIFY(ShowWindow(w));
    QVERIFY(Select(w, "All Service"));
    QScrollBar* bar = w.SG->horizontalScrollBar();
    QVERIFY(bar->maximum() > w.SG->ColWidth(colINDEX));  // 12 columns are wider than the window
    if (scrolled) bar->setValue(bar->maximum());
    QApplication::processEvents();

    // What the user sees at the left of the second data row.
    const QPoint inGrid = w.SG->viewport()->geometry().topLeft() + QPoint(5, 18 + 9);
    QWidget* shown = w.SG->childAt(inGrid);
    QVERIFY(shown);
    auto* view = qobject_cast<QAbstractItemView*>(shown->parentWidget());
    QVERIFY(view);
    const QModelIndex cell = view->indexAt(shown->mapFrom(w.SG, inGrid));
    QCOMPARE(cell.column(), int(colINDEX));
    QCOMPARE(cell.data().toString(), QStringLiteral("2"));
    // Its caption too.
    QWidget* caption = w.SG->childAt(w.SG->horizontalHeader()->geometry().topLeft() + QPoint(5, 5));
    auto* header = caption ? qobject_cast<QHeaderView*>(caption->parentWidget()) : nullptr;
    QVERIFY(header);
    QCOMPARE(header->logicalIndexAt(5), int(colINDEX));
    QCOMPARE(w.SG->Col(), int(colNAME));

    // A press on the fixed column reaches the grid's press handler at the
    // grid's position and moves no cell.
    QList<QPoint> presses;
    w.SG->OnMouseDown = [&presses](Qt::MouseButton button, QPoint pos) {
        if (button == Qt::LeftButton) presses.append(pos);
    };
    QTest::mouseClick(shown, Qt::LeftButton, {}, shown->mapFrom(w.SG, inGrid));
    QCOMPARE(presses, QList<QPoint>{w.SG->viewport()->mapFrom(w.SG, inGrid)});
    QCOMPARE(w.SG->Col(), int(colNAME));
    QCOMPARE(w.SG->Row(), 1);

    // Moving to the first column that is not fixed brings it out from under
    // the fixed column.
    w.SG->setFocus();
    QTest::keyClick(w.SG, Qt::Key_Down);
    QCOMPARE(w.SG->Row(), 2);
    QVERIFY(w.SG->visualRect(w.SG->currentIndex()).left() >= w.SG->ColWidth(colINDEX));
}

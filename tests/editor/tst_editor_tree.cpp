// The tree of views: its branches, data words and captions, the selection
// and the tree's pop-up menu.
#include <QAction>
#include <QMenu>
#include <QtTest>

#include "EditorFixtures.h"

namespace {

// Three transport streams, two networks, three providers.
void FillSmallDocument(TfrmChild& w)
{
    // InitDocument comes first, so the entries land in an empty document; BuildTree comes last,
    // because the nodes are made from what the lists hold at that moment.
    w.InitDocument();
    TChannelDocument& doc = w.Document();
    // The third number is the antenna index, the fourth the network index, the fifth the
    // frequency, and the last two are polarization and FEC. This stream is on antenna 0 and
    // network 1, at 11778.
    PutTS(doc, {1, 2, 0, 1, 11778, 27500, 1, 2});
    PutTS(doc, {3, 4, 5, 0, 12187, 27500, 0, 5});
    PutTS(doc, {5, 6, 15, 0, 474, 6900, 2, 3});
    PutNetwork(doc, "NET ONE");
    PutNetwork(doc, "NET TWO");
    PutProvider(doc, "PROV A");
    PutProvider(doc, "PROV B");
    PutProvider(doc, "PROV \xC9");  // Windows-1252 E acute
    w.BuildTree();
}

// Captions come in tree order, so a comparison with a list checks the order of the branches as
// well as their names.
QStringList RootTexts(const TfrmChild& w)
{
    QStringList t;
    for (int i = 0; i < w.Tree1->topLevelItemCount(); ++i) t.append(w.Tree1->topLevelItem(i)->text(0));
    return t;
}

// Reads direct children only; an item without children gives an empty list.
QStringList ChildTexts(QTreeWidgetItem* item)
{
    QStringList t;
    for (int i = 0; i < item->childCount(); ++i) t.append(item->child(i)->text(0));
    return t;
}

// Reads the number kept in column 0 under NodeDataRole. An item with no such data would also read
// as 0, which is the value expected for the roots "Genre" and "Favorite".
uint32_t Word(QTreeWidgetItem* item)
{
    return item->data(0, NodeDataRole).toUInt();
}

}  // namespace

// Qt Test runs the private slots as tests, apart from init and the slots ending in _data, which
// supply the rows for the test of the same name. The column names there must match the QFETCH
// names in the test, and so must their types.
class TreeTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row as well as before each plain test, so it comes ahead
    // of any settings that a row changes.
    void init()
    {
        StartWindowTest();
    }

    void shape_data();
    void shape();
    void dataWords_data();
    void dataWords();
    void newDocumentTree();
    void antennaCaption_data();
    void antennaCaption();
    void tsCaption_data();
    void tsCaption();
    void selectingSetsLabelAndGrid();
    void treeMenu_data();
    void treeMenu();
    void mousePressKeepsSelection();
    void leftClickSelects();
    void keyboardSelects();
    void closingBranchSelectsIt_data();
    void closingBranchSelectsIt();
};

// Two settings shape the tree. Models 8 and 9 have no "Antenna" root, while 0 and 3 have one.
// Flash types 4 and 5 put the networks under "Network"; 0, 1 and 3 put the providers there, under
// the same root caption.
void TreeTest::shape_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("flashType");
    QTest::addColumn<QStringList>("roots");
    QTest::addColumn<QStringList>("networkChildren");

    const QStringList satellite = Texts({"All Service", "Antenna", "Transport Stream", "Network", "Genre", "Favorite"});
    const QStringList cable = Texts({"All Service", "Transport Stream", "Network", "Genre", "Favorite"});
    // The last name is written in UTF-8 here but stored by FillSmallDocument as the single byte
    // 0xC9, so the row matches only when the caption is decoded from the one-byte code page.
    const QStringList providers = {QStringLiteral("PROV A"), QStringLiteral("PROV B"), QString::fromUtf8("PROV É")};
    const QStringList networks = Texts({"NET ONE", "NET TWO"});
    QTest::newRow("satellite, providers as networks") << 0 << 0 << satellite << providers;
    QTest::newRow("satellite, flash 3 still providers") << 3 << 3 << satellite << providers;
    QTest::newRow("satellite, network mode") << 0 << 4 << satellite << networks;
    QTest::newRow("cable model 8, network mode") << 8 << 5 << cable << networks;
    QTest::newRow("cable model 9, providers") << 9 << 1 << cable << providers;
}

void TreeTest::shape()
{
    QFETCH(int, model);
    QFETCH(int, flashType);
    QFETCH(QStringList, roots);
    QFETCH(QStringList, networkChildren);
    // The settings have to be in place before the tree is built, since the choice of roots and of
    // the list under "Network" is made then.
    UseSettings(uint8_t(model), uint8_t(flashType));
    TTestWindow w;
    FillSmallDocument(w);

    QCOMPARE(RootTexts(w), roots);
    QCOMPARE(ChildTexts(Node(w, "Network")), networkChildren);
    QCOMPARE(Node(w, "Transport Stream")->childCount(), 3);
    QCOMPARE(Node(w, "All Service")->childCount(), 0);
    QCOMPARE(Node(w, "Genre")->childCount(), 16);
    QCOMPARE(ChildTexts(Node(w, "Favorite")), Texts({"A", "B", "C", "D"}));
    // Asked only where the row expects the branch, because a cable tree has no such node to look
    // up.
    if (roots.contains("Antenna")) QCOMPARE(Node(w, "Antenna")->childCount(), 16);
    QStringList genres;
    for (const char* g : GenreCaptions) genres.append(QString::fromLatin1(g));
    QCOMPARE(ChildTexts(Node(w, "Genre")), genres);
    // The comparison above takes its expected text from GenreCaptions itself and would follow any
    // change there, so one entry is also pinned as a literal.
    QCOMPARE(genres.at(5), QStringLiteral("CHILDRED:JAZZ"));
    // Building selects no node and expands none.
    QCOMPARE(w.SelectedNode(), nullptr);
    for (int i = 0; i < w.Tree1->topLevelItemCount(); ++i) QVERIFY(!w.Tree1->topLevelItem(i)->isExpanded());
    // The grid's network list is the list shown under "Network".
    QCOMPARE(w.ComboCellEditor3->Items, networkChildren);
}

void TreeTest::dataWords_data()
{
    QTest::addColumn<QString>("root");
    // -1 means the root itself; 0 and up is the position of a child under it.
    QTest::addColumn<int>("child");
    QTest::addColumn<uint>("word");

    // The top byte of a word is the node's kind and the low part its index in the list: 0x0100000F
    // is kind 1, index 15, the sixteenth antenna slot.
    QTest::newRow("All Service") << "All Service" << -1 << uint(0x02000000);
    QTest::newRow("Antenna root") << "Antenna" << -1 << uint(0x01000000);
    // A root and its first child can share a word: "Antenna" and slot 1 are both 0x01000000. Code
    // that has to tell them apart needs the node's place in the tree as well.
    QTest::newRow("antenna slot 1") << "Antenna" << 0 << uint(0x01000000);
    QTest::newRow("antenna slot 16") << "Antenna" << 15 << uint(0x0100000F);
    QTest::newRow("Transport Stream root") << "Transport Stream" << -1 << uint(0x04000000);
    QTest::newRow("transport stream 3") << "Transport Stream" << 2 << uint(0x04000002);
    QTest::newRow("Network root") << "Network" << -1 << uint(0x03000000);
    QTest::newRow("provider 3") << "Network" << 2 << uint(0x03000002);
    // Unlike the four roots above, "Genre" and "Favorite" carry 0, although their children have
    // kinds 5 and 6.
    QTest::newRow("Genre root") << "Genre" << -1 << uint(0);
    QTest::newRow("genre 15") << "Genre" << 15 << uint(0x0500000F);
    QTest::newRow("Favorite root") << "Favorite" << -1 << uint(0);
    QTest::newRow("favourite D") << "Favorite" << 3 << uint(0x06000003);
}

void TreeTest::dataWords()
{
    QFETCH(QString, root);
    QFETCH(int, child);
    QFETCH(uint, word);
    TTestWindow w;
    FillSmallDocument(w);
    QTreeWidgetItem* item = Node(w, root, child);
    QVERIFY(item);
    QCOMPARE(Word(item), uint32_t(word));
    // Taking the word apart and joining it again must give the same word: 0x04000002 splits into
    // kind 4 and index 2. The zero word of two of the roots has to survive this too.
    QCOMPARE(NodeData(TNodeKind(NodeKindOf(word)), NodeIndexOf(word)), uint32_t(word));
}

// A document with nothing added still has its 16 antenna slots, while the lists of streams and of
// networks or providers start empty.
void TreeTest::newDocumentTree()
{
    TTestWindow w;
    w.InitDocument();
    w.BuildTree();
    QCOMPARE(Node(w, "Antenna")->childCount(), 16);
    QCOMPARE(Node(w, "Transport Stream")->childCount(), 0);
    QCOMPARE(Node(w, "Network")->childCount(), 0);
    QCOMPARE(Node(w, "Antenna", 0)->text(0), QStringLiteral(" | 1 | ASTRA 19.2E | 0 | DiSEqC A | "));
    // The number in the caption is the slot's index plus one, so index 15 reads 16. The rest shows
    // the defaults: satellite index 0, LNB frequency 0 and switch flags 0.
    QCOMPARE(Node(w, "Antenna", 15)->text(0), QStringLiteral(" | 16 | ASTRA 19.2E | 0 | DiSEqC A | "));
}

void TreeTest::antennaCaption_data()
{
    QTest::addColumn<int>("languages");  // names in AntennaLanguages
    QTest::addColumn<int>("satelliteIndex");
    QTest::addColumn<QByteArray>("satelliteName");
    QTest::addColumn<uint>("lnb");
    QTest::addColumn<int>("switchFlags");
    QTest::addColumn<QString>("caption");

    // The slot's own name is filled in but must not appear: index 0 lies within the two names of
    // the set, and the set's name wins.
    QTest::newRow("first satellite name") << 2 << 0 << QByteArray("own") << uint(9750) << 0
                                          << " | 1 | ASTRA 19.2E | 9750 | DiSEqC A | ";
    // The switch setting sits above bit 0 of the flags, so shift right by one to read it: 2 gives
    // 1, "DiSEqC B"; 6 gives 3, "DiSEqC D"; 8 gives 4, "DISABLE".
    QTest::newRow("second satellite name") << 2 << 1 << QByteArray() << uint(10600) << 2
                                           << " | 1 | HOTBIRD 13E | 10600 | DiSEqC B | ";
    // An index equal to the number of names, here 2, selects the slot's own name. Its byte 0xE9
    // must come out as é.
    QTest::newRow("user-defined satellite") << 2 << 2 << QByteArray("MY SAT \xE9") << uint(5150) << 4
                                            << QString::fromUtf8(" | 1 | MY SAT é | 5150 | DiSEqC C | ");
    // With no names in the set, index 0 already equals the count and selects the own name, which
    // is empty here.
    QTest::newRow("empty set, empty own name") << 0 << 0 << QByteArray() << uint(0) << 0
                                               << " | 1 |  | 0 | DiSEqC A | ";
    // Index 7 is past the count of 2 and so selects neither a set name nor the own name; the field
    // stays empty although "own" is stored.
    QTest::newRow("index beyond the set") << 2 << 7 << QByteArray("own") << uint(0) << 0
                                          << " | 1 |  | 0 | DiSEqC A | ";
    QTest::newRow("universal LNB") << 2 << 0 << QByteArray() << uint(0xFFFFFFFF) << 6
                                   << " | 1 | ASTRA 19.2E | UNIVERSAL | DiSEqC D | ";
    // 0x01002710 without its top byte is 0x2710, which is 10000.
    QTest::newRow("top byte ignored") << 2 << 0 << QByteArray() << uint(0x01002710) << 8
                                      << " | 1 | ASTRA 19.2E | 10000 | DISABLE | ";
    // Bit 7 lies outside the switch field, so 0x80 reads as setting 0, "DiSEqC A".
    QTest::newRow("only bit 7 set") << 2 << 0 << QByteArray() << uint(0) << 0x80
                                    << " | 1 | ASTRA 19.2E | 0 | DiSEqC A | ";
    QTest::newRow("tone burst A") << 2 << 0 << QByteArray() << uint(0) << 0x0A
                                  << " | 1 | ASTRA 19.2E | 0 | Tone Burst A | ";
    // 0x0D is binary 1101; without bit 0 it leaves setting 6, "Tone Burst B", just as 0x0C would.
    QTest::newRow("tone burst B, bit 0 ignored") << 2 << 0 << QByteArray() << uint(0) << 0x0D
                                                 << " | 1 | ASTRA 19.2E | 0 | Tone Burst B | ";
    // 0x1E gives setting 15, which has no name. The field is then empty, but its separators stay.
    QTest::newRow("DiSEqC field without a name") << 2 << 0 << QByteArray() << uint(0) << 0x1E
                                                 << " | 1 | ASTRA 19.2E | 0 |  | ";
}

void TreeTest::antennaCaption()
{
    QFETCH(int, languages);
    QFETCH(int, satelliteIndex);
    QFETCH(QByteArray, satelliteName);
    QFETCH(uint, lnb);
    QFETCH(int, switchFlags);
    QFETCH(QString, caption);
    // The count is a global and not part of the document, so it is set apart from the slot's
    // fields below.
    AntennaLanguages.Count = languages;
    TTestWindow w;
    w.InitDocument();
    TAntennaSetting& a = w.Document().Antennas.Items[0];
    a.SatelliteIndex = uint8_t(satelliteIndex);
    a.SatelliteName = satelliteName.toStdString();
    a.LnbFrequency = lnb;
    a.SwitchFlags = uint8_t(switchFlags);
    // The caption is checked twice: as computed straight from the slot, and then as the text that
    // BuildTree gives the node.
    QCOMPARE(w.AntennaCaption(0), caption);
    w.BuildTree();
    QCOMPARE(Node(w, "Antenna", 0)->text(0), caption);
}

// A satellite caption starts with the antenna index plus one and ends with polarization and FEC. A
// cable caption leaves out antenna and polarization and reads the fec value as the constellation,
// so 3 is "64-QAM" there.
void TreeTest::tsCaption_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("antenna");
    QTest::addColumn<int>("polarization");
    QTest::addColumn<int>("fec");
    QTest::addColumn<QString>("caption");

    QTest::newRow("satellite") << 0 << 1 << 1 << 2 << " | 2 | 11778 | 27500 | Vertical | 3/4 | ";
    QTest::newRow("satellite auto") << 0 << 15 << 2 << 5 << " | 16 | 11778 | 27500 | Auto | Auto | ";
    // Polarization 3 and FEC 6 are each one past the last named value, 2 and 5, both "Auto". They
    // give empty fields and not a neighbour's name.
    QTest::newRow("satellite, values beyond the tables") << 0 << 0 << 3 << 6 << " | 1 | 11778 | 27500 |  |  | ";
    QTest::newRow("cable 64-QAM") << 8 << 1 << 1 << 3 << " | 11778 | 27500 | 64-QAM | ";
    QTest::newRow("cable AUTO") << 9 << 1 << 1 << 6 << " | 11778 | 27500 | AUTO | ";
    // Constellations 0 and 7 lie on either side of the named values used above, 3 and 6, and leave
    // the field empty.
    QTest::newRow("cable new stream, constellation 0") << 9 << 0 << 0 << 0 << " | 11778 | 27500 |  | ";
    QTest::newRow("cable constellation 7") << 9 << 0 << 0 << 7 << " | 11778 | 27500 |  | ";
}

void TreeTest::tsCaption()
{
    QFETCH(int, model);
    QFETCH(int, antenna);
    QFETCH(int, polarization);
    QFETCH(int, fec);
    QFETCH(QString, caption);
    SystemInfo.Model = uint8_t(model);
    TTestWindow w;
    w.InitDocument();
    PutTS(w.Document(), {0, 0, uint16_t(antenna), 0, 11778, 27500, uint8_t(polarization), uint8_t(fec)});
    w.BuildTree();
    QCOMPARE(Node(w, "Transport Stream", 0)->text(0), caption);
}

// Follows one selection through to the label and the grid, first on a root without services, then
// on "All Service", then on a child node.
void TreeTest::selectingSetsLabelAndGrid()
{
    TTestWindow w;
    FillSmallDocument(w);
    // Added after the tree is built, which is enough: services have no nodes of their own, and the
    // grid shows this one once "All Service" is selected.
    PutService(w.Document(), MakeService(skTV, 0, "one"));
    QCOMPARE(w.Label1Caption(), QString());

    QVERIFY(Select(w, "Genre"));
    QCOMPARE(w.Label1Caption(), QStringLiteral("Genre"));
    // A view without services still has two rows, the heading and one blank row, so an empty grid
    // is told by its blank cell and not by the row count.
    QCOMPARE(w.SG->RowCount(), 2);
    QCOMPARE(w.SG->Cell(colRI, 1), QString());

    QVERIFY(Select(w, "All Service"));
    QCOMPARE(w.Label1Caption(), QStringLiteral("All Service"));
    QCOMPARE(w.SG->Cell(colNAME, 1), QStringLiteral("one"));

    QVERIFY(Select(w, "Transport Stream", 1));
    QCOMPARE(w.Label1Caption(), Node(w, "Transport Stream", 1)->text(0));
}

// "Add Information" is for the two branches that can grow, on the root as well as on an entry.
// "Edit" and "Delete Information" need an entry, and an antenna slot can be edited but neither
// added nor deleted.
void TreeTest::treeMenu_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<int>("child");  // -2: nothing selected
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("del");

    QTest::newRow("nothing selected") << "" << -2 << false << false << false;
    QTest::newRow("All Service") << "All Service" << -1 << false << false << false;
    QTest::newRow("Antenna root") << "Antenna" << -1 << false << false << false;
    QTest::newRow("antenna slot") << "Antenna" << 3 << true << false << false;
    QTest::newRow("Transport Stream root") << "Transport Stream" << -1 << false << true << false;
    QTest::newRow("transport stream") << "Transport Stream" << 0 << true << true << true;
    QTest::newRow("Network root") << "Network" << -1 << false << true << false;
    QTest::newRow("network entry") << "Network" << 1 << true << true << true;
    QTest::newRow("Genre root") << "Genre" << -1 << false << false << false;
    QTest::newRow("genre") << "Genre" << 4 << false << false << false;
    QTest::newRow("Favorite root") << "Favorite" << -1 << false << false << false;
    QTest::newRow("favourite list") << "Favorite" << 0 << false << false << false;
}

void TreeTest::treeMenu()
{
    QFETCH(QString, root);
    QFETCH(int, child);
    QFETCH(bool, edit);
    QFETCH(bool, add);
    QFETCH(bool, del);
    TTestWindow w;
    FillSmallDocument(w);
    if (child != -2) QVERIFY(Select(w, root, child));
    // Start from the opposite state so that each item is really set.
    for (QAction* a : {w.Edit1, w.AddInformation1, w.DeleteInformation1}) a->setEnabled(true);
    w.UpdateTreeMenu();
    QCOMPARE(w.Edit1->isEnabled(), edit);
    QCOMPARE(w.AddInformation1->isEnabled(), add);
    QCOMPARE(w.DeleteInformation1->isEnabled(), del);
    QCOMPARE(w.Edit1->text(), QStringLiteral("Edit"));
    QVERIFY(w.N1->isSeparator());
}

void TreeTest::mousePressKeepsSelection()
{
    TTestWindow w;
    FillSmallDocument(w);
    // The window is shown so that the tree lays out its rows; the mouse positions below are taken
    // from that layout.
    w.show();
    Node(w, "Genre")->setExpanded(true);
    QVERIFY(Select(w, "Genre", 2));
    QTreeWidgetItem* selected = w.SelectedNode();
    QTreeWidgetItem* network = Node(w, "Network");

    // Right press on another node: the menu pops up for the selected genre
    // node, whose items are all disabled, and the selection stays.
    const QPoint at = w.Tree1->visualItemRect(network).center();
    QTest::mousePress(w.Tree1->viewport(), Qt::RightButton, {}, at);
    QCOMPARE(w.SelectedNode(), selected);
    QVERIFY(selected->isSelected());
    QVERIFY(!network->isSelected());
    QVERIFY(w.PopupMenu1->isVisible());
    QVERIFY(!w.Edit1->isEnabled());
    QVERIFY(!w.AddInformation1->isEnabled());
    QVERIFY(!w.DeleteInformation1->isEnabled());
    // Hidden by hand, so that the release goes to the tree with no menu open; it must leave the
    // selection alone too.
    w.PopupMenu1->hide();
    QTest::mouseRelease(w.Tree1->viewport(), Qt::RightButton, {}, at);
    QCOMPARE(w.SelectedNode(), selected);

    // A left press alone selects nothing either.
    QTest::mousePress(w.Tree1->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(w.SelectedNode(), selected);
    QVERIFY(!network->isSelected());
    QCOMPARE(w.Label1Caption(), selected->text(0));
    QVERIFY(!w.PopupMenu1->isVisible());
}

// The press and the release together select the node; mousePressKeepsSelection covers the press
// alone.
void TreeTest::leftClickSelects()
{
    TTestWindow w;
    FillSmallDocument(w);
    w.show();
    QTreeWidgetItem* network = Node(w, "Network");
    QTest::mouseClick(w.Tree1->viewport(), Qt::LeftButton, {}, w.Tree1->visualItemRect(network).center());
    QCOMPARE(w.SelectedNode(), network);
    QCOMPARE(w.Label1Caption(), QStringLiteral("Network"));
    // A right press now pops up the menu of the root "Network": only "Add Information".
    QTest::mousePress(w.Tree1->viewport(), Qt::RightButton, {},
                      w.Tree1->visualItemRect(Node(w, "All Service")).center());
    // The press lands on "All Service", whose own menu would have all three items disabled. The
    // enabled "Add Information" therefore shows that the menu follows the selected node, not the
    // one under the mouse.
    QVERIFY(!w.Edit1->isEnabled());
    QVERIFY(w.AddInformation1->isEnabled());
    QVERIFY(!w.DeleteInformation1->isEnabled());
    QCOMPARE(w.SelectedNode(), network);
    w.PopupMenu1->hide();
}

void TreeTest::keyboardSelects()
{
    TTestWindow w;
    FillSmallDocument(w);
    w.show();
    // Taking the focus selects nothing; the first key press selects the first node.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    // The event is delivered directly, so this check does not depend on the window system handing
    // the focus over.
    QApplication::sendEvent(w.Tree1, &focusIn);
    QCOMPARE(w.SelectedNode(), nullptr);
    QCOMPARE(w.Label1Caption(), QString());
    QTest::keyClick(w.Tree1, Qt::Key_Down);
    QVERIFY(w.SelectedNode());
    // Sets a known start for the next key: with all branches closed, one step down from "All
    // Service" is the next root, "Antenna".
    QVERIFY(Select(w, "All Service"));
    w.Tree1->setFocus();
    QTest::keyClick(w.Tree1, Qt::Key_Down);
    QCOMPARE(w.SelectedNode(), Node(w, "Antenna"));
    QCOMPARE(w.Label1Caption(), QStringLiteral("Antenna"));
}

void TreeTest::closingBranchSelectsIt_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click on the branch mark") << "click";
    QTest::newRow("Left key") << "Left";
}

// Closing the branch of the selected node selects the branch's node, and
// the label, the grid and the tree's pop-up menu follow it.
void TreeTest::closingBranchSelectsIt()
{
    QFETCH(QString, how);
    TfrmChild w;
    WatchGridModel(w);
    FillSmallDocument(w);
    TServiceItem s = MakeService(skTV, 0, "on PROV E");
    // Index 2 is the third provider, so the service shows under that node but not under the root.
    // The grid's contents thus tell which of the two is selected.
    s.ProviderIndex = 2;
    PutService(w.Document(), s);
    w.show();
    QTreeWidgetItem* network = Node(w, "Network");
    QTreeWidgetItem* third = Node(w, "Network", 2);
    QTest::mouseClick(w.Tree1->viewport(), Qt::LeftButton, {}, w.Tree1->visualItemRect(network).center());
    network->setExpanded(true);
    // The position is asked for only after the branch is open, since a node inside a closed branch
    // has no visible rectangle.
    QTest::mouseClick(w.Tree1->viewport(), Qt::LeftButton, {}, w.Tree1->visualItemRect(third).center());
    QCOMPARE(w.SelectedNode(), third);
    QCOMPARE(GridColumn(w, colNAME), QStringList{"on PROV E"});

    if (how == QLatin1String("click")) {
        const QRect r = w.Tree1->visualItemRect(network);
        // The branch mark lies in the indentation to the left of the item's rectangle. Half an
        // indentation back from the left edge hits its middle: with an edge at 20 and an
        // indentation of 20, x is 10.
        QTest::mouseClick(w.Tree1->viewport(), Qt::LeftButton, {},
                          QPoint(r.left() - w.Tree1->indentation() / 2, r.center().y()));
    } else {
        // On this path the first key already moves the selection to "Network" and the second
        // closes it. On the click path the closing itself has to move the selection away from the
        // hidden child.
        w.Tree1->setFocus();
        QTest::keyClick(w.Tree1, Qt::Key_Left);  // up to the branch's node
        QTest::keyClick(w.Tree1, Qt::Key_Left);  // closes the branch
    }
    QVERIFY(!network->isExpanded());
    QCOMPARE(w.SelectedNode(), network);
    QVERIFY(network->isSelected());
    QVERIFY(!third->isSelected());
    QCOMPARE(w.Label1Caption(), QStringLiteral("Network"));
    QCOMPARE(w.SG->RowCount(), 2);  // a root shows no services
    QCOMPARE(w.SG->Cell(colNAME, 1), QString());

    // The pop-up menu is the root's: nothing to edit or delete.
    QTest::mousePress(w.Tree1->viewport(), Qt::RightButton, {}, w.Tree1->visualItemRect(network).center());
    QVERIFY(w.PopupMenu1->isVisible());
    QVERIFY(!w.Edit1->isEnabled());
    QVERIFY(w.AddInformation1->isEnabled());
    QVERIFY(!w.DeleteInformation1->isEnabled());
    w.PopupMenu1->hide();
    QTest::mouseRelease(w.Tree1->viewport(), Qt::RightButton, {}, w.Tree1->visualItemRect(network).center());
}

// The class with Q_OBJECT stands in this .cpp and not in a header, so its moc output has to be
// included after it.
QTEST_MAIN(TreeTest)
#include "tst_editor_tree.moc"

// The tree's column: as wide as its widest caption, open or closed, and kept
// so as nodes are added, removed and renamed, without measuring the tree
// again on every change.
#include <QHeaderView>
#include <QtTest>

#include "EditorFixtures.h"

namespace {

// The width the column needs, found by looking at every node.
int WidestNode(const TViewTree& tree)
{
    // Starting at 0 makes an empty tree need no width, which is what the check after clear()
    // relies on.
    int widest = 0;
    // The lambda calls itself to go down the levels, so it needs a named std::function captured by
    // reference; an auto lambda could not refer to itself here. It visits closed nodes as well as
    // open ones.
    std::function<void(const QTreeWidgetItem*)> visit = [&](const QTreeWidgetItem* node) {
        widest = std::max(widest, tree.NodeWidth(node));
        for (int i = 0; i < node->childCount(); ++i) visit(node->child(i));
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i) visit(tree.topLevelItem(i));
    return widest;
}

// The tree view's own measure of the open nodes' captions.
int ViewMeasure(const TViewTree& tree)
{
    // QTreeView makes sizeHintForColumn protected while QAbstractItemView has it public, hence the
    // cast to the base. The call is virtual, so the tree view's own version still runs.
    return static_cast<const QAbstractItemView&>(tree).sizeHintForColumn(0);
}

void ExpandAll(TViewTree& tree)
{
    // Opens top-level nodes only; a deeper node keeps the state it had.
    for (int i = 0; i < tree.topLevelItemCount(); ++i) tree.topLevelItem(i)->setExpanded(true);
}

// A window with five transport streams and three providers, shown.
void Fill(TfrmChild& w)
{
    w.InitDocument();
    TChannelDocument& doc = w.Document();
    // Gives five distinct entries, with 0 to 4 in the second and third fields and 10700 to 10704
    // in the fifth. The casts are needed because braces refuse a narrowing from int.
    for (int i = 0; i < 5; ++i) PutTS(doc, {1, uint16_t(i), uint16_t(i), 0, uint32_t(10700 + i), 27500, 0, 2});
    PutProvider(doc, "PROV A");
    PutProvider(doc, "A PROVIDER OF A RATHER LONG NAME");
    PutProvider(doc, "PROV C");
    w.BuildTree();
    w.show();
}

QTreeWidgetItem* NetworkChild(TfrmChild& w, int i) { return Node(w, QStringLiteral("Network"), i); }

}  // namespace

class TreeWidthTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // QtTest calls init() before each test function and again before each data row.
        StartWindowTest();
    }

    void builtTreeHoldsEveryCaption();
    void followsNodeChanges_data();
    void followsNodeChanges();
};

void TreeWidthTest::builtTreeHoldsEveryCaption()
{
    TTestWindow w;
    Fill(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TViewTree& tree = *w.Tree1;
    QVERIFY(tree.uniformRowHeights());
    // In ResizeToContents mode the header would set the width by itself, and the checks below
    // would say nothing about the tree's own bookkeeping.
    QVERIFY(tree.header()->sectionResizeMode(0) != QHeaderView::ResizeToContents);
    // Closed branches count too: opening one changes nothing.
    const int built = tree.columnWidth(0);
    // Compared before any branch is opened, so a width that counted only visible nodes would fail
    // here.
    QCOMPARE(built, WidestNode(tree));
    ExpandAll(tree);
    // Lets a delayed layout run, so that a late change of width is caught too.
    QApplication::processEvents();
    QCOMPARE(tree.columnWidth(0), built);
    // Every caption shows whole, as the tree itself would measure it.
    QVERIFY2(built >= ViewMeasure(tree),
             qPrintable(QStringLiteral("%1 < %2").arg(built).arg(ViewMeasure(tree))));
    // A new build measures the new document.
    w.BuildTree();
    QCOMPARE(tree.columnWidth(0), WidestNode(tree));
    tree.clear();
    QCOMPARE(tree.columnWidth(0), 0);
}

void TreeWidthTest::followsNodeChanges_data()
{
    // The string picks the branch in followsNodeChanges(). A new row needs a branch of its own
    // there, since an unknown string changes nothing and the final comparison would still pass.
    QTest::addColumn<QString>("change");
    QTest::newRow("a wider node added") << "add wide";
    QTest::newRow("a narrow node added") << "add narrow";
    QTest::newRow("the widest node deleted") << "delete widest";
    QTest::newRow("the widest node taken out") << "take widest";
    QTest::newRow("a node renamed wider") << "rename wider";
    QTest::newRow("the widest node renamed narrower") << "rename narrower";
    QTest::newRow("a branch with children added") << "add branch";
    QTest::newRow("a data word changed") << "data word";
}

void TreeWidthTest::followsNodeChanges()
{
    QFETCH(QString, change);
    TTestWindow w;
    Fill(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TViewTree& tree = *w.Tree1;
    // Opened first so that ViewMeasure() takes in the children of the top-level nodes.
    ExpandAll(tree);
    QTreeWidgetItem* network = Node(w, QStringLiteral("Network"));
    QTreeWidgetItem* transport = Node(w, QStringLiteral("Transport Stream"));
    const QString wide = QStringLiteral("A NETWORK NAME WIDER THAN EVERY CAPTION OF THE TREE ABOVE IT");
    const int before = tree.columnWidth(0);

    if (change == "add wide") {
        network->addChild(new QTreeWidgetItem(QStringList{wide}));
    } else if (change == "add narrow") {
        network->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("(USER DATA)")}));
    } else if (change == "delete widest" || change == "take widest") {
        // The widest caption is a transport stream's, or the long provider.
        QTreeWidgetItem* widest = nullptr;
        // Compares the children of both roots; on a tie the first one found stays. Fill() must
        // have given at least one root a child, as widest is used below without a null test.
        for (QTreeWidgetItem* root : {network, transport})
            for (int i = 0; i < root->childCount(); ++i)
                if (!widest || tree.NodeWidth(root->child(i)) > tree.NodeWidth(widest)) widest = root->child(i);
        QTreeWidgetItem* parent = widest->parent();
        if (change == "delete widest") {
            // The item's destructor takes it out of its parent and tree, so no removal call comes
            // first.
            delete widest;
        } else {
            // takeChild() hands the item over to the caller, who must then delete it.
            parent->takeChild(parent->indexOfChild(widest));
            delete widest;
        }
    } else if (change == "rename wider") {
        NetworkChild(w, 0)->setText(0, wide);
    } else if (change == "rename narrower") {
        NetworkChild(w, 0)->setText(0, wide);
        // Checked with no event processing in between: the column has to be wide at this point, or
        // the narrowing that follows would prove nothing.
        QCOMPARE(tree.columnWidth(0), WidestNode(tree));
        NetworkChild(w, 0)->setText(0, QStringLiteral("X"));
    } else if (change == "add branch") {
        auto* branch = new QTreeWidgetItem(QStringList{QStringLiteral("Extra")});
        branch->addChild(new QTreeWidgetItem(QStringList{wide}));
        // The child is attached before the branch goes in, so the tree gets a single insertion
        // holding two levels. The branch stays closed, yet its wide child must count.
        tree.addTopLevelItem(branch);
    } else if (change == "data word") {
        // Changes the item's data but not its caption, so the width must stay as it was.
        NetworkChild(w, 1)->setData(0, NodeDataRole, quint32(NodeData(nkNetwork, 7)));
        QCOMPARE(tree.columnWidth(0), before);
    }
    QApplication::processEvents();
    QCOMPARE(tree.columnWidth(0), WidestNode(tree));
    // A lower bound only: in the "add branch" row the wide child is hidden in a closed branch, so
    // the view's measure may be smaller than the column.
    QVERIFY(tree.columnWidth(0) >= ViewMeasure(tree));
    if (change == "add wide" || change == "rename wider" || change == "add branch") QVERIFY(tree.columnWidth(0) > before);
    if (change == "add narrow") QCOMPARE(tree.columnWidth(0), before);
    // Back to the starting width, which holds only while the renamed node was not the sole widest
    // one before the change.
    if (change == "rename narrower") QCOMPARE(tree.columnWidth(0), before);
}

QTEST_MAIN(TreeWidthTest)
#include "tst_editor_tree_width.moc"

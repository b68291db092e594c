// The grid sort: "Sort" orders the rows of the view by the grid's current
// column in the direction of the order buttons, and the document follows:
// the viewed services change places among the table positions they hold,
// with their favourite keys, or the favourite list on view takes the new
// order. Every case is checked on the document, written as channel text
// before and after the sort and read back.
#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>

#include "EditorFixtures.h"
#include "document/ChannelText.h"
#include "editor/GridSort.h"
#include "support/ScriptedMessages.h"

namespace {

// ------------------------------------------------------------- documents

TServiceItem Service(TServiceKind kind, const std::string& name, uint16_t id, uint32_t ts = 0)
{
    TServiceItem s = MakeService(kind, ts, name);
    s.ServiceID = id;  // every service of a document differs from the others
    s.PMTPID = uint16_t(1000 + id);
    s.VideoPID = uint16_t(2000 + id);
    s.AudioPID = uint16_t(3000 + id);
    s.PCRPID = uint16_t(2000 + id);
    return s;
}

void Base(TfrmChild& w)
{
    w.InitDocument();
    TChannelDocument& doc = w.Document();
    PutTS(doc, {1, 1, 0, 0, 11778, 27500, 0, 0});
    PutTS(doc, {1, 2, 1, 0, 12187, 27500, 1, 0});
    PutNetwork(doc, "NET");
    PutProvider(doc, "PROV");
}

// Services, in table order, of the kinds and names given; ids from 1.
void PutServices(TChannelDocument& doc, std::initializer_list<std::pair<TServiceKind, const char*>> services)
{
    uint16_t id = 1;
    for (const auto& [kind, name] : services) PutService(doc, Service(kind, name, id++));
}

// TV "b", "" and "a" with a radio service between them; TV lists A = (0, 2)
// and C = (1), radio list A = (0).
void NamesDocument(TfrmChild& w)
{
    Base(w);
    TChannelDocument& doc = w.Document();
    PutServices(doc, {{skTV, "b"}, {skRadio, "r"}, {skTV, ""}, {skTV, "a"}});
    PutFavorites(doc, skTV, 0, {0, 2});
    PutFavorites(doc, skTV, 2, {1});
    PutFavorites(doc, skRadio, 0, {0});
}

// TV services with the video PIDs 4096, 255, 0, 10 and 9, a radio service
// with video PID 1 after the first.
void VideoDocument(TfrmChild& w)
{
    Base(w);
    TChannelDocument& doc = w.Document();
    PutServices(doc, {{skTV, "v4096"}, {skRadio, "radio"}, {skTV, "v255"}, {skTV, "v0"}, {skTV, "v10"},
                      {skTV, "v9"}});
    const uint16_t pids[] = {4096, 1, 255, 0, 10, 9};
    for (int i = 0; i < 6; ++i) doc.Services.Items[size_t(i)].VideoPID = pids[i];
    PutFavorites(doc, skTV, 1, {4, 0});
}

// TV services on transport streams 0 and 1 in turn, a radio service on 0.
void TransportStreamDocument(TfrmChild& w)
{
    Base(w);
    TChannelDocument& doc = w.Document();
    const struct {
        TServiceKind Kind;
        const char* Name;
        uint32_t TS;
    } services[] = {{skTV, "t0 d", 0}, {skTV, "t1 z", 1}, {skRadio, "r0 a", 0}, {skTV, "t0 b", 0},
                    {skTV, "t1 a", 1}, {skTV, "t0 c", 0}, {skTV, "t0 a", 0}};
    uint16_t id = 1;
    for (const auto& s : services) PutService(doc, Service(s.Kind, s.Name, id++, s.TS));
    doc.Services.Items[3].Genre = 2;
    doc.Services.Items[6].Genre = 2;
    doc.Services.Items[1].Genre = 2;
    PutFavorites(doc, skTV, 0, {0, 3, 5});
}

// TV services "c", "x", "a", "b"; TV list A holds the key of "x", list B
// those of "b" and "c", and a key (9) that names no service.
void FavoriteKeyDocument(TfrmChild& w)
{
    Base(w);
    TChannelDocument& doc = w.Document();
    PutServices(doc, {{skTV, "c"}, {skTV, "x"}, {skRadio, "x"}, {skTV, "a"}, {skTV, "b"}});
    PutFavorites(doc, skTV, 0, {1});
    PutFavorites(doc, skTV, 1, {3, 9, 0});
    PutFavorites(doc, skRadio, 0, {0});
}

// Eight TV services; list A holds the keys 4, 1 and 7 of "c", "a" and "b",
// lists B, C and D other keys; list D also a key that names no service.
void FavoriteViewDocument(TfrmChild& w)
{
    Base(w);
    TChannelDocument& doc = w.Document();
    PutServices(doc, {{skTV, "s0"}, {skTV, "a"}, {skTV, "s2"}, {skTV, "s3"}, {skTV, "c"}, {skTV, "s5"},
                      {skRadio, "radio"}, {skTV, "s6"}, {skTV, "b"}});
    doc.Services.Items[1].VideoPID = 300;
    doc.Services.Items[4].VideoPID = 100;
    doc.Services.Items[8].VideoPID = 200;
    PutFavorites(doc, skTV, 0, {4, 1, 7});
    PutFavorites(doc, skTV, 1, {7, 4});
    PutFavorites(doc, skTV, 2, {1});
    PutFavorites(doc, skTV, 3, {30, 4, 2});
    PutFavorites(doc, skRadio, 0, {0});
}

// TV services whose names differ only in case, and four locked ones.
void CaseDocument(TfrmChild& w)
{
    Base(w);
    TChannelDocument& doc = w.Document();
    PutServices(doc, {{skTV, "b"}, {skTV, "B"}, {skTV, "a"}, {skTV, "A"}, {skTV, "10"}, {skTV, "9"}});
    doc.Services.Items[0].Lock = 1;
    doc.Services.Items[3].Lock = 1;
}

using TFill = void (*)(TfrmChild&);

// ------------------------------------------------------- the window's view

// Makes column col the grid's current column, as a click on a cell of it does.
void SelectColumn(TfrmChild& w, int col)
{
    w.SG->setCurrentIndex(w.SG->model()->index(0, col));
}

void ClickSort(TfrmChild& w) { QTest::mouseClick(w.FlatButton1, Qt::LeftButton); }

void ChooseOrder(TfrmChild& w, bool ascending)
{
    QTest::mouseClick(ascending ? w.FlatRadioButton1 : w.FlatRadioButton2, Qt::LeftButton);
}

bool SelectView(TfrmChild& w, const QString& root, int child)
{
    return child < 0 ? Select(w, root) : Select(w, root, child);
}

// ---------------------------------------------------- the document's side

// The document as channel text, read back.
std::unique_ptr<TChannelDocument> ThroughText(const TChannelDocument& doc)
{
    std::unique_ptr<TChannelDocument> copy = NewDocument();
    const TReadResult r = ReadChannelTextFrom(*copy, ChannelTextOf(doc));
    if (!r.Completed) return nullptr;
    return copy;
}

// Every field of a service, for comparing records.
QString Record(const TServiceItem& s)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13|%14")
        .arg(s.ServiceID)
        .arg(s.PMTPID)
        .arg(s.VideoPID)
        .arg(s.AudioPID)
        .arg(s.PCRPID)
        .arg(int(s.ServiceType))
        .arg(s.Genre)
        .arg(s.Lock)
        .arg(s.Skip)
        .arg(s.ExtraFlag)
        .arg(s.ChannelNo)
        .arg(s.TSIndex)
        .arg(s.ProviderIndex)
        .arg(QString::fromStdString(s.Name));
}

QStringList Records(const TChannelDocument& doc)
{
    QStringList r;
    for (int i = 0; i < doc.Services.Used(); ++i) r.append(Record(doc.Services.Items[size_t(i)]));
    return r;
}

QList<int> Keys(const TChannelDocument& doc, TServiceKind kind, int list)
{
    return Keys(doc.Favorites[size_t(KindIndex(kind))][size_t(list)]);
}

// The record that a favourite key names (its ordinal within kind), or the
// key itself when it names no service.
QString Named(const TChannelDocument& doc, TServiceKind kind, int32_t key)
{
    int ordinal = 0;
    for (int i = 0; i < doc.Services.Used(); ++i) {
        const TServiceItem& s = doc.Services.Items[size_t(i)];
        if (IsKind(s.ServiceType, kind) && ordinal++ == key) return Record(s);
    }
    return QStringLiteral("key %1").arg(key);
}

QStringList NamedByList(const TChannelDocument& doc, TServiceKind kind, int list)
{
    QStringList named;
    for (int key : Keys(doc, kind, list)) named.append(Named(doc, kind, key));
    return named;
}

// The records other than services and favourite lists are the same.
bool SameOtherRecords(const TChannelDocument& before, const TChannelDocument& after, std::string* where)
{
    auto copy = std::make_unique<TChannelDocument>(after);
    copy->Services = before.Services;
    copy->Favorites = before.Favorites;
    return SameChannelData(*copy, before, where);
}

// What a sort of a service view leaves: the services at the viewed
// positions are those of before in a new order, every other service keeps
// its place, the counts stay, and every favourite list of both kinds names
// the same services as before.
void CheckServiceViewSort(const TChannelDocument& before, const TChannelDocument& after,
                          const QStringList& viewedPositions)
{
    std::string where;
    QVERIFY2(SameOtherRecords(before, after, &where), where.c_str());
    QCOMPARE(after.Services.TVCount, before.Services.TVCount);
    QCOMPARE(after.Services.RadioCount, before.Services.RadioCount);
    const QStringList b = Records(before);
    const QStringList a = Records(after);
    std::set<int> viewed;
    for (const QString& ri : viewedPositions) viewed.insert(ri.toInt());
    QStringList movedBefore;
    QStringList movedAfter;
    for (int i = 0; i < b.size(); ++i) {
        if (viewed.count(i)) {
            movedBefore.append(b[i]);
            movedAfter.append(a[i]);
        } else {
            QCOMPARE(a[i], b[i]);
        }
    }
    movedBefore.sort();
    movedAfter.sort();
    QCOMPARE(movedAfter, movedBefore);
    for (TServiceKind kind : {skTV, skRadio})
        for (int list = 0; list < FavoriteListCount; ++list)
            QCOMPARE(NamedByList(after, kind, list), NamedByList(before, kind, list));
}

// What a sort of a favourite view leaves: the services and the seven other
// lists as they were, the list on view holding the same keys.
void CheckFavoriteViewSort(const TChannelDocument& before, const TChannelDocument& after, TServiceKind kind,
                           int viewed)
{
    std::string where;
    QVERIFY2(SameOtherRecords(before, after, &where), where.c_str());
    QCOMPARE(Records(after), Records(before));
    for (TServiceKind k : {skTV, skRadio})
        for (int list = 0; list < FavoriteListCount; ++list) {
            QList<int> a = Keys(after, k, list);
            QList<int> b = Keys(before, k, list);
            if (k == kind && list == viewed) {
                std::sort(a.begin(), a.end());
                std::sort(b.begin(), b.end());
            }
            QCOMPARE(a, b);
        }
}

}  // namespace

class SortTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sortRows_data();
    void sortRows();
    void sortRowsStops();
    void sortRowsWithInconsistentCompare();

    void serviceView_data();
    void serviceView();
    void favoriteView_data();
    void favoriteView();
    void nothingToSort_data();
    void nothingToSort();
    void newWindowSortsByName();
    void orderButtons();
    void sortTwiceByOneColumn();
    void numberedWindowCannotSort();
    void cellThatIsNotAnInteger_data();
    void cellThatIsNotAnInteger();
    void rowCellThatIsNotAnInteger();
};

void SortTest::initTestCase()
{
    // The collation of the user's locale: American English here, whatever
    // the machine that runs the tests is set to.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void SortTest::init()
{
    StartWindowTest();
}

// ------------------------------------------------------- the row sort alone

void SortTest::sortRows_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<bool>("ascending");

    QList<int> sorted(4000);
    std::iota(sorted.begin(), sorted.end(), 0);
    QList<int> reversed(sorted.rbegin(), sorted.rend());
    QList<int> equal(4000, 7);
    QList<int> random(4000);
    QRandomGenerator gen(11);
    for (int& v : random) v = int(gen.bounded(500));
    QList<int> organPipe(4000);
    for (int i = 0; i < 4000; ++i) organPipe[i] = i < 2000 ? i : 4000 - i;

    for (bool ascending : {true, false}) {
        const char* dir = ascending ? "ascending" : "descending";
        QTest::addRow("sorted, %s", dir) << sorted << ascending;
        QTest::addRow("reversed, %s", dir) << reversed << ascending;
        QTest::addRow("all equal, %s", dir) << equal << ascending;
        QTest::addRow("random with duplicates, %s", dir) << random << ascending;
        QTest::addRow("rising then falling, %s", dir) << organPipe << ascending;
        QTest::addRow("two rows, %s", dir) << QList<int>{2, 1} << ascending;
        QTest::addRow("one row, %s", dir) << QList<int>{5} << ascending;
    }
}

// Rows 1 .. n of an array (row 0 is the fixed row), compared by value with
// ties by row number as the window's compare routine answers them: in a
// descending sort equal rows thus come in falling row order.
void SortTest::sortRows()
{
    QFETCH(QList<int>, values);
    QFETCH(bool, ascending);
    // Each row's content: its value and the row it started in.
    QList<std::pair<int, int>> rows = {{-1, 0}};
    for (int i = 0; i < values.size(); ++i) rows.append({values[i], i + 1});
    const int rowCount = int(rows.size());
    long long compares = 0;
    int exchanges = 0;
    bool exchanged = false;
    bool compareAfterExchange = false;
    const auto compare = [&](int r1, int r2) {
        ++compares;
        compareAfterExchange = compareAfterExchange || exchanged;
        if (rows[r1].first != rows[r2].first) return rows[r1].first < rows[r2].first ? -1 : 1;
        return r1 - r2;
    };
    const auto exchange = [&](int r1, int r2) {
        exchanged = true;
        ++exchanges;
        if (r1 < 1 || r2 >= rowCount || r1 >= r2) return false;
        std::swap(rows[r1], rows[r2]);
        return true;
    };
    QVERIFY(SortRows(rowCount, ascending, compare, exchange));
    QVERIFY(!compareAfterExchange);

    QList<std::pair<int, int>> expected = rows.mid(1);
    std::sort(expected.begin(), expected.end());
    if (!ascending) std::reverse(expected.begin(), expected.end());
    QCOMPARE(rows.mid(1), expected);
    // At most one exchange per row out of place, and no quadratic path.
    int misplaced = 0;
    for (int r = 1; r < rowCount; ++r) misplaced += rows[r].second != r;
    QVERIFY2(exchanges <= misplaced, qPrintable(QStringLiteral("%1 exchanges, %2 rows out of place")
                                                     .arg(exchanges).arg(misplaced)));
    const double n = double(values.size());
    QVERIFY2(double(compares) <= n * std::max(1.0, std::ceil(std::log2(n))) + n,
             qPrintable(QStringLiteral("%1 comparisons of %2 rows").arg(compares).arg(values.size())));
}

void SortTest::sortRowsStops()
{
    QList<int> rows = {-1, 5, 4, 3, 2, 1};
    int exchanges = 0;
    const auto compare = [&](int r1, int r2) { return rows[r1] - rows[r2]; };
    const auto exchange = [&](int r1, int r2) {
        if (exchanges == 1) return false;
        ++exchanges;
        std::swap(rows[r1], rows[r2]);
        return true;
    };
    QVERIFY(!SortRows(int(rows.size()), true, compare, exchange));
    QCOMPARE(exchanges, 1);
    QCOMPARE(rows, (QList<int>{-1, 1, 4, 3, 2, 5}));
}

// A compare routine that contradicts itself still gives a permutation of
// the rows, with exchanges inside the rows only.
void SortTest::sortRowsWithInconsistentCompare()
{
    QList<int> rows(1001);
    std::iota(rows.begin(), rows.end(), 0);
    QRandomGenerator gen(3);
    const auto compare = [&](int, int) { return int(gen.bounded(3)) - 1; };
    bool inside = true;
    const auto exchange = [&](int r1, int r2) {
        inside = inside && r1 >= 1 && r2 >= 1 && r1 < 1001 && r2 < 1001;
        if (inside) std::swap(rows[r1], rows[r2]);
        return inside;
    };
    QVERIFY(SortRows(int(rows.size()), true, compare, exchange));
    QVERIFY(inside);
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    QList<int> identity(1001);
    std::iota(identity.begin(), identity.end(), 0);
    QCOMPARE(sorted, identity);
    QCOMPARE(rows[0], 0);
}

// ------------------------------------------------------------ service views

void SortTest::serviceView_data()
{
    QTest::addColumn<void*>("fill");
    QTest::addColumn<bool>("radio");
    QTest::addColumn<QString>("root");
    QTest::addColumn<int>("child");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("names");      // every service, in table order, after the sort
    QTest::addColumn<QStringList>("column");     // the sort column of the grid after the refresh

    auto fill = [](TFill f) { return reinterpret_cast<void*>(f); };
    QTest::newRow("names ascending, the empty name last")
        << fill(NamesDocument) << false << "All Service" << -1 << int(colNAME) << true
        << Texts({"a", "r", "b", ""}) << Texts({"a", "b", ""});
    QTest::newRow("names descending, the empty name last")
        << fill(NamesDocument) << false << "All Service" << -1 << int(colNAME) << false
        << Texts({"b", "r", "a", ""}) << Texts({"b", "a", ""});
    QTest::newRow("radio view leaves the TV services")
        << fill(FavoriteKeyDocument) << true << "All Service" << -1 << int(colNAME) << true
        << Texts({"c", "x", "x", "a", "b"}) << Texts({"x"});
    QTest::newRow("video PID ascending by value")
        << fill(VideoDocument) << false << "All Service" << -1 << int(colVIDEOPID) << true
        << Texts({"v0", "radio", "v9", "v10", "v255", "v4096"}) << Texts({"0", "9", "10", "255", "4096"});
    QTest::newRow("video PID descending by value")
        << fill(VideoDocument) << false << "All Service" << -1 << int(colVIDEOPID) << false
        << Texts({"v4096", "radio", "v255", "v10", "v9", "v0"}) << Texts({"4096", "255", "10", "9", "0"});
    QTest::newRow("transport stream view moves only its services")
        << fill(TransportStreamDocument) << false << "Transport Stream" << 0 << int(colNAME) << true
        << Texts({"t0 a", "t1 z", "r0 a", "t0 b", "t1 a", "t0 c", "t0 d"})
        << Texts({"t0 a", "t0 b", "t0 c", "t0 d"});
    QTest::newRow("genre view")
        << fill(TransportStreamDocument) << false << "Genre" << 2 << int(colNAME) << true
        << Texts({"t0 d", "t0 a", "r0 a", "t0 b", "t1 a", "t0 c", "t1 z"}) << Texts({"t0 a", "t0 b", "t1 z"});
    QTest::newRow("favourite keys follow their services")
        << fill(FavoriteKeyDocument) << false << "All Service" << -1 << int(colNAME) << true
        << Texts({"a", "b", "x", "c", "x"}) << Texts({"a", "b", "c", "x"});
    QTest::newRow("upper and lower case")
        << fill(CaseDocument) << false << "All Service" << -1 << int(colNAME) << true
        << Texts({"10", "9", "a", "A", "b", "B"}) << Texts({"10", "9", "a", "A", "b", "B"});
    QTest::newRow("lock descending")
        << fill(CaseDocument) << false << "All Service" << -1 << int(colLOCK) << false
        << QStringList() << Texts({"TRUE", "TRUE", "FALSE", "FALSE", "FALSE", "FALSE"});
    QTest::newRow("service ID descending")
        << fill(CaseDocument) << false << "All Service" << -1 << int(colSERVICEID) << false
        << Texts({"9", "10", "A", "a", "B", "b"}) << Texts({"6", "5", "4", "3", "2", "1"});
}

void SortTest::serviceView()
{
    QFETCH(void*, fill);
    QFETCH(bool, radio);
    QFETCH(QString, root);
    QFETCH(int, child);
    QFETCH(int, col);
    QFETCH(bool, ascending);
    QFETCH(QStringList, names);
    QFETCH(QStringList, column);

    ScriptedMessages messages;
    TTestWindow w;
    QAbstractItemModelTester tester(w.SG->model());
    reinterpret_cast<TFill>(fill)(w);
    w.BuildTree();
    QVERIFY(ShowWindow(w));
    if (radio) QTest::mouseClick(w.FR2, Qt::LeftButton);
    QVERIFY(SelectView(w, root, child));
    const QStringList indexBefore = GridColumn(w, colINDEX);
    const QStringList viewed = GridColumn(w, colRI);
    const std::unique_ptr<TChannelDocument> before = ThroughText(w.Document());
    QVERIFY(before);

    ChooseOrder(w, ascending);
    SelectColumn(w, col);
    ClickSort(w);

    const std::unique_ptr<TChannelDocument> after = ThroughText(w.Document());
    QVERIFY(after);
    CheckServiceViewSort(*before, *after, viewed);
    if (QTest::currentTestFailed()) return;
    if (!names.isEmpty()) QCOMPARE(ServiceNames(*after), names);
    QVERIFY(w.Document().Modified);
    // The rebuilt view: the same rows with their numbers, in the new order.
    QCOMPARE(GridColumn(w, colINDEX), indexBefore);
    QCOMPARE(GridColumn(w, colRI), viewed);
    QCOMPARE(GridColumn(w, col), column);
    QVERIFY(messages.Log.empty());
}

// ----------------------------------------------------------- favourite view

void SortTest::favoriteView_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QList<int>>("keys");  // list A after the sort

    QTest::newRow("by name ascending") << int(colNAME) << true << QList<int>{1, 7, 4};
    QTest::newRow("by name descending") << int(colNAME) << false << QList<int>{4, 7, 1};
    QTest::newRow("by video PID ascending") << int(colVIDEOPID) << true << QList<int>{4, 7, 1};
}

void SortTest::favoriteView()
{
    QFETCH(int, col);
    QFETCH(bool, ascending);
    QFETCH(QList<int>, keys);

    ScriptedMessages messages;
    TTestWindow w;
    QAbstractItemModelTester tester(w.SG->model());
    FavoriteViewDocument(w);
    w.BuildTree();
    QVERIFY(ShowWindow(w));
    QVERIFY(Select(w, "Favorite", 0));
    const std::unique_ptr<TChannelDocument> before = ThroughText(w.Document());
    QVERIFY(before);

    ChooseOrder(w, ascending);
    SelectColumn(w, col);
    ClickSort(w);

    const std::unique_ptr<TChannelDocument> after = ThroughText(w.Document());
    QVERIFY(after);
    CheckFavoriteViewSort(*before, *after, skTV, 0);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(Keys(*after, skTV, 0), keys);
    QVERIFY(w.Document().Modified);
    QList<int> shown;
    for (const QString& index : GridColumn(w, colINDEX)) shown.append(index.toInt() - 1);
    QCOMPARE(shown, keys);
    QVERIFY(messages.Log.empty());
}

// ------------------------------------------------------ nothing to be done

void SortTest::nothingToSort_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<int>("child");
    QTest::addColumn<int>("col");

    QTest::newRow("current cell in RI") << "All Service" << -1 << int(colRI);
    QTest::newRow("current cell in RI of a favourite view") << "Favorite" << 0 << int(colRI);
    QTest::newRow("empty favourite list") << "Favorite" << 1 << int(colNAME);
    QTest::newRow("a root that shows no service") << "Transport Stream" << -1 << int(colNAME);
    QTest::newRow("transport stream without services") << "Transport Stream" << 1 << int(colNAME);
}

void SortTest::nothingToSort()
{
    QFETCH(QString, root);
    QFETCH(int, child);
    QFETCH(int, col);

    ScriptedMessages messages;
    TTestWindow w;
    NamesDocument(w);
    PutFavorites(w.Document(), skTV, 0, {2, 0});
    w.BuildTree();
    QVERIFY(ShowWindow(w));
    QVERIFY(SelectView(w, root, child));
    w.Document().Modified = 0;
    const std::string before = ChannelTextOf(w.Document());
    const QStringList shown = GridColumn(w, colNAME);

    SelectColumn(w, col);
    QCOMPARE(w.SG->Col(), col);
    ClickSort(w);

    QCOMPARE(ChannelTextOf(w.Document()), before);
    QVERIFY(!w.Document().Modified);
    QCOMPARE(GridColumn(w, colNAME), shown);
    QVERIFY(messages.Log.empty());
}

// A window created just now sorts by "Service Name", its first column that
// is not fixed, until a cell of another column is chosen.
void SortTest::newWindowSortsByName()
{
    ScriptedMessages messages;
    TTestWindow w;
    VideoDocument(w);
    w.BuildTree();
    QVERIFY(ShowWindow(w));
    QVERIFY(Select(w, "All Service"));
    const std::unique_ptr<TChannelDocument> before = ThroughText(w.Document());
    QVERIFY(before);
    const QStringList viewed = GridColumn(w, colRI);
    ClickSort(w);
    const std::unique_ptr<TChannelDocument> after = ThroughText(w.Document());
    QVERIFY(after);
    CheckServiceViewSort(*before, *after, viewed);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(ServiceNames(*after), Texts({"v0", "radio", "v10", "v255", "v4096", "v9"}));
    QCOMPARE(GridColumn(w, colNAME), Texts({"v0", "v10", "v255", "v4096", "v9"}));
    QVERIFY(messages.Log.empty());
}

// The order buttons choose the direction of the next sort; it holds across
// views and sorts.
void SortTest::orderButtons()
{
    ScriptedMessages messages;
    TTestWindow w;
    NamesDocument(w);
    w.BuildTree();
    QVERIFY(ShowWindow(w));
    QVERIFY(w.SG->SortType);
    QVERIFY(w.FlatRadioButton1->isChecked());
    ChooseOrder(w, false);
    QVERIFY(!w.SG->SortType);
    QVERIFY(!w.FlatRadioButton1->isChecked());
    QVERIFY(w.FlatRadioButton2->isChecked());
    // Choosing the order sorts nothing.
    QVERIFY(!w.Document().Modified);
    QVERIFY(Select(w, "Favorite", 0));
    QVERIFY(Select(w, "All Service"));
    QVERIFY(!w.SG->SortType);
    const std::unique_ptr<TChannelDocument> before = ThroughText(w.Document());
    QVERIFY(before);
    const QStringList viewed = GridColumn(w, colRI);
    ClickSort(w);
    const std::unique_ptr<TChannelDocument> after = ThroughText(w.Document());
    QVERIFY(after);
    CheckServiceViewSort(*before, *after, viewed);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(ServiceNames(*after), Texts({"b", "r", "a", ""}));
    QCOMPARE(GridColumn(w, colNAME), Texts({"b", "a", ""}));
    QVERIFY(!w.SG->SortType);
    ChooseOrder(w, true);
    QVERIFY(w.SG->SortType);
}

// Two sorts in a row by one column: the second sorts by the column of the
// first, in the direction chosen in between.
void SortTest::sortTwiceByOneColumn()
{
    ScriptedMessages messages;
    TTestWindow w;
    VideoDocument(w);
    w.BuildTree();
    QVERIFY(ShowWindow(w));
    QVERIFY(Select(w, "All Service"));
    SelectColumn(w, colVIDEOPID);
    ClickSort(w);
    QCOMPARE(GridColumn(w, colVIDEOPID), Texts({"0", "9", "10", "255", "4096"}));
    // The refresh that ends a sort is to keep the current cell.
    QCOMPARE(w.SG->Col(), int(colVIDEOPID));
    ChooseOrder(w, false);
    const std::unique_ptr<TChannelDocument> before = ThroughText(w.Document());
    QVERIFY(before);
    const QStringList viewed = GridColumn(w, colRI);
    ClickSort(w);
    const std::unique_ptr<TChannelDocument> after = ThroughText(w.Document());
    QVERIFY(after);
    CheckServiceViewSort(*before, *after, viewed);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(GridColumn(w, colVIDEOPID), Texts({"4096", "255", "10", "9", "0"}));
    QCOMPARE(w.SG->Col(), int(colVIDEOPID));
}

// A numbered document's window keeps "Sort" and the order buttons disabled:
// clicks on them change nothing.
void SortTest::numberedWindowCannotSort()
{
    UseSettings(0, 3);
    ScriptedMessages messages;
    TTestWindow w;
    NamesDocument(w);
    w.BuildTree();
    QVERIFY(ShowWindow(w));
    QVERIFY(w.Document().NumberedMode);
    QVERIFY(!w.FlatButton1->isEnabled());
    QVERIFY(!w.FlatRadioButton1->isEnabled());
    QVERIFY(!w.FlatRadioButton2->isEnabled());
    QVERIFY(Select(w, "All Service"));
    w.Document().Modified = 0;
    const std::string before = ChannelTextOf(w.Document());
    ChooseOrder(w, false);
    ClickSort(w);
    QVERIFY(w.SG->SortType);
    QCOMPARE(ChannelTextOf(w.Document()), before);
    QVERIFY(!w.Document().Modified);
    // Still so after the tree is built again and the kind switched.
    w.BuildTree();
    QTest::mouseClick(w.FR2, Qt::LeftButton);
    QVERIFY(!w.FlatButton1->isEnabled());
    QVERIFY(!w.FlatRadioButton1->isEnabled());
    QVERIFY(!w.FlatRadioButton2->isEnabled());
}

// A PID cell left by a failed in-grid edit: a sort by that column stops
// with the conversion message; a sort by another column goes on. Either way
// the grid is then rebuilt from the document.
void SortTest::cellThatIsNotAnInteger_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("sort by the bad cell's column")
        << int(colAUDIOPID) << Texts({"b", "r", "", "a"})
        << Texts({"'12x' is not a valid integer value", "'12x' is not a valid integer value"});
    QTest::newRow("sort by another column")
        << int(colNAME) << Texts({"a", "r", "b", ""}) << Texts({"'12x' is not a valid integer value"});
}

void SortTest::cellThatIsNotAnInteger()
{
    QFETCH(int, col);
    QFETCH(QStringList, names);
    QFETCH(QStringList, messages);

    ScriptedMessages scripted;
    TTestWindow w;
    NamesDocument(w);
    w.BuildTree();
    QVERIFY(ShowWindow(w));
    QVERIFY(Select(w, "All Service"));
    const QStringList shown = GridColumn(w, colAUDIOPID);
    const std::unique_ptr<TChannelDocument> before = ThroughText(w.Document());
    QVERIFY(before);

    // The user types "12x" into the audio PID of row 2.
    QVERIFY(w.SG->EditCell(colAUDIOPID, 2));
    auto* editor = w.SG->findChild<QLineEdit*>(QStringLiteral("MaskEditCellEditor1"));
    QVERIFY(editor);
    QTest::keyClicks(editor, "12x");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits after its key
    QCOMPARE(w.SG->Cell(colAUDIOPID, 2), QStringLiteral("12x"));

    SelectColumn(w, col);
    ClickSort(w);

    QStringList asked;
    for (const std::string& t : scripted.Texts()) asked.append(QString::fromStdString(t));
    QCOMPARE(asked, messages);
    const std::unique_ptr<TChannelDocument> after = ThroughText(w.Document());
    QVERIFY(after);
    CheckServiceViewSort(*before, *after, GridColumn(w, colRI));
    if (QTest::currentTestFailed()) return;
    QCOMPARE(ServiceNames(*after), names);
    QVERIFY(w.Document().Modified);
    // Every row shows its own record again.
    QVERIFY(!GridColumn(w, colAUDIOPID).contains(QStringLiteral("12x")));
    for (int r = 1; r < w.SG->RowCount(); ++r) {
        const TServiceItem& s = w.Document().Services.Items[size_t(w.SG->Cell(colRI, r).toInt())];
        QCOMPARE(w.SG->Cell(colNAME, r), QString::fromStdString(s.Name));
        QCOMPARE(w.SG->Cell(colAUDIOPID, r), QString::number(s.AudioPID));
    }
    if (col == colAUDIOPID) QCOMPARE(GridColumn(w, colAUDIOPID), shown);
}

// An "RI" cell that is not an integer stops the sort at the exchange of its
// row with the conversion message; the exchanges made before it stay, each
// complete, and the grid shows the document again.
void SortTest::rowCellThatIsNotAnInteger()
{
    ScriptedMessages messages;
    TTestWindow w;
    VideoDocument(w);
    w.BuildTree();
    QVERIFY(ShowWindow(w));
    QVERIFY(Select(w, "All Service"));
    const std::unique_ptr<TChannelDocument> before = ThroughText(w.Document());
    QVERIFY(before);
    const QStringList viewed = GridColumn(w, colRI);
    // Descending by name the rows go v9, v4096, v255, v10, v0: row 1 takes
    // row 5's service first, then row 2 would take it on.
    w.SG->SetCell(colRI, 2, QStringLiteral("2x"));
    ChooseOrder(w, false);
    SelectColumn(w, colNAME);
    ClickSort(w);

    QCOMPARE(messages.Texts(), std::vector<std::string>{"'2x' is not a valid integer value"});
    const std::unique_ptr<TChannelDocument> after = ThroughText(w.Document());
    QVERIFY(after);
    CheckServiceViewSort(*before, *after, viewed);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(ServiceNames(*after), Texts({"v9", "radio", "v255", "v0", "v10", "v4096"}));
    QVERIFY(w.Document().Modified);
    QCOMPARE(GridColumn(w, colRI), viewed);
    QCOMPARE(GridColumn(w, colNAME), Texts({"v9", "v255", "v0", "v10", "v4096"}));
}

QTEST_MAIN(SortTest)
#include "tst_editor_sort.moc"

// In-grid editing: a finished edit writes its whole row back into the
// service, marks the document modified and rebuilds the grid; a cell that
// is not an integer stops the write-back at that field.
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

#include "EditorFixtures.h"
#include "WindowedMessages.h"
#include "support/ScriptedMessages.h"

namespace {

// Two TV services on two transport streams and a radio service; transport
// stream 0 is in network 1, transport stream 1 in network 0.
void FillEditDocument(TfrmChild& w)
{
    w.InitDocument();
    TChannelDocument& doc = w.Document();
    PutTS(doc, {0, 0, 0, 1, 11778, 27500, 0, 0});
    PutTS(doc, {0, 0, 0, 0, 12187, 27500, 0, 0});
    PutNetwork(doc, "NET ZERO");
    PutNetwork(doc, "NET ONE");
    PutNetwork(doc, "net one");  // equal to the one before but for case
    PutProvider(doc, "PROV ZERO");
    PutProvider(doc, "Prov One");
    TServiceItem a = MakeService(skTV, 0, "Alpha");
    a.VideoPID = 100;
    a.AudioPID = 101;
    a.PCRPID = 102;
    a.ServiceID = 103;
    a.PMTPID = 100;
    a.Genre = 1;
    a.ProviderIndex = 0;
    a.ChannelNo = 12;
    a.ExtraFlag = 1;
    PutService(doc, a);
    PutService(doc, MakeService(skRadio, 0, "Radio"));
    TServiceItem b = MakeService(skTV, 0, "Beta");
    b.PMTPID = 200;
    PutService(doc, b);
    TServiceItem c = MakeService(skTV, 1, "Gamma");
    PutService(doc, c);
    w.BuildTree();
}

// A copy of a service with the fields an edit may write.
struct Fields {
    std::string Name;
    uint16_t VideoPID, AudioPID, PCRPID, ServiceID, PMTPID;
    uint8_t Genre, Lock, Skip;
    uint32_t ProviderIndex;
};

Fields Of(const TServiceItem& s)
{
    return {s.Name, s.VideoPID, s.AudioPID, s.PCRPID, s.ServiceID, s.PMTPID, s.Genre, s.Lock, s.Skip, s.ProviderIndex};
}

// Types text into a cell as a finished in-place edit would leave it.
void Edit(TfrmChild& w, int col, int row, const QString& text)
{
    w.SG->SetCell(col, row, text);
    w.SGSetEditText(col, row, text);
}

// Types text key by key into whichever widget has the focus, as the user's
// keyboard does.
void TypeKeys(const QString& text)
{
    for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

}  // namespace

class EditTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        StartWindowTest();
    }

    void storedValues_data();
    void storedValues();
    void unchangedEditMarksRow();
    void editorReportsEveryEdit();
    void dropDownEditor();
    void badField_data();
    void badField();
    void emptyRowEdit();
    void networkModeEdit();
    void networkModeWithoutTransportStream();
    void emptyNetworkList();
    void editInFullListKeepsPlace();
    void keysAfterEdit_data();
    void keysAfterEdit();
    void keyOpensList_data();
    void keyOpensList();
    void rowLeavesViewDuringEdit();
    void focusAfterMessage_data();
    void focusAfterMessage();
    void untouchedNameKeepsBytes_data();
    void untouchedNameKeepsBytes();
};

void EditTest::storedValues_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<qlonglong>("stored");
    QTest::addColumn<QString>("shown");  // the cell after the refresh

    QTest::newRow("video PID") << int(colVIDEOPID) << "4096" << "VideoPID" << 4096LL << "4096";
    QTest::newRow("video PID 65536 wraps to 0") << int(colVIDEOPID) << "65536" << "VideoPID" << 0LL << "0";
    QTest::newRow("audio PID -1 is 65535") << int(colAUDIOPID) << "-1" << "AudioPID" << 65535LL << "65535";
    QTest::newRow("PCR PID in hexadecimal") << int(colPCRPID) << "$1FF" << "PCRPID" << 511LL << "511";
    QTest::newRow("service ID with leading spaces") << int(colSERVICEID) << "  +77" << "ServiceID" << 77LL << "77";
    QTest::newRow("PMT PID gets the mark") << int(colPMTPID) << "300" << "PMTPID" << 300LL + 32768 << "300";
    QTest::newRow("PMT PID 40000 shows its low 15 bits") << int(colPMTPID) << "40000" << "PMTPID"
                                                         << qlonglong(40000 | 0x8000) << QString::number(40000 & 0x7FFF);
    QTest::newRow("genre by name") << int(colGENRE) << "NEWS" << "Genre" << 2LL << "NEWS";
    QTest::newRow("genre, case ignored") << int(colGENRE) << "user b" << "Genre" << 13LL << "USER B";
    QTest::newRow("genre not in the list") << int(colGENRE) << "POP" << "Genre" << 255LL << "";
    QTest::newRow("lock TRUE") << int(colLOCK) << "TRUE" << "Lock" << 1LL << "TRUE";
    QTest::newRow("lock true is not TRUE") << int(colLOCK) << "true" << "Lock" << 0LL << "FALSE";
    QTest::newRow("skip TRUE") << int(colSKIP) << "TRUE" << "Skip" << 1LL << "TRUE";
    QTest::newRow("provider, case ignored") << int(colNETWORK) << "PROV ONE" << "ProviderIndex" << 1LL << "Prov One";
    QTest::newRow("provider not in the list is reset by the refresh")
        << int(colNETWORK) << "nowhere" << "ProviderIndex" << 0LL << "PROV ZERO";
    QTest::newRow("name") << int(colNAME) << "New Name" << "Name" << 0LL << "New Name";
}

void EditTest::storedValues()
{
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(qlonglong, stored);
    QFETCH(QString, shown);
    TTestWindow w;
    FillEditDocument(w);
    QVERIFY(Select(w, "All Service"));
    const TServiceItem& s = w.Document().Services.Items[2];
    QCOMPARE(w.SG->Cell(colRI, 2), QStringLiteral("2"));
    const Fields before = Of(s);

    Edit(w, col, 2, text);

    QVERIFY(w.Document().Modified);
    const std::map<QString, qlonglong> value = {
        {"VideoPID", s.VideoPID}, {"AudioPID", s.AudioPID}, {"PCRPID", s.PCRPID},  {"ServiceID", s.ServiceID},
        {"PMTPID", s.PMTPID},     {"Genre", s.Genre},       {"Lock", s.Lock},      {"Skip", s.Skip},
        {"ProviderIndex", s.ProviderIndex},
    };
    if (field == "Name") QCOMPARE(QString::fromStdString(s.Name), text);
    else QCOMPARE(value.at(field), stored);
    QCOMPARE(w.SG->Cell(col, 2), shown);
    // Every other field keeps its value; the PMT PID gets the mark in any case.
    if (field != "PMTPID") QCOMPARE(s.PMTPID, uint16_t(before.PMTPID | 0x8000));
    if (field != "VideoPID") QCOMPARE(s.VideoPID, before.VideoPID);
    if (field != "Genre") QCOMPARE(s.Genre, before.Genre);
    if (field != "Name") QCOMPARE(s.Name, before.Name);
    // The other services are untouched.
    QCOMPARE(w.Document().Services.Items[0].PMTPID, uint16_t(100));
    QCOMPARE(w.Document().Services.Items[0].Name, std::string("Alpha"));
}

void EditTest::unchangedEditMarksRow()
{
    TTestWindow w;
    FillEditDocument(w);
    QVERIFY(Select(w, "All Service"));
    TServiceItem& s = w.Document().Services.Items[0];
    s.Name = "Caf\xE9\x80";  // Windows-1252 bytes survive an edit of another cell
    w.RefreshGrid();
    const std::string name = s.Name;
    Edit(w, colNAME, 1, w.SG->Cell(colNAME, 1));
    QVERIFY(w.Document().Modified);
    QCOMPARE(s.Name, name);
    QCOMPARE(s.PMTPID, uint16_t(100 + 32768));
    QCOMPARE(w.SG->Cell(colPMTPID, 1), QStringLiteral("100"));
    // Fields the grid does not show are never written.
    QCOMPARE(s.ChannelNo, uint16_t(12));
    QCOMPARE(s.ExtraFlag, uint8_t(1));
    QCOMPARE(s.TSIndex, 0u);
    QCOMPARE(s.ServiceType, skTV);

    // Characters that would break the channel text become spaces.
    Edit(w, colNAME, 1, QStringLiteral("a\tb\rc\nd") + QChar(26) + QStringLiteral("e"));
    QCOMPARE(s.Name, std::string("a b c d e"));
    Edit(w, colNAME, 1, QString::fromUtf8("Zürich €"));
    QCOMPARE(s.Name, std::string("Z\xFCrich \x80"));
}

void EditTest::editorReportsEveryEdit()
{
    TTestWindow w;
    FillEditDocument(w);
    w.show();
    QVERIFY(Select(w, "All Service"));
    int reports = 0;
    auto report = w.SG->OnSetEditText;
    w.SG->OnSetEditText = [&](int col, int row, const QString& value) {
        ++reports;
        report(col, row, value);
    };

    // Opening the name editor and leaving it without a change is an edit.
    QVERIFY(w.SG->EditCell(colNAME, 2));
    auto* edit = w.SG->findChild<QLineEdit*>(QStringLiteral("EditCellEditor1"));
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("Beta"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits after its key
    QCOMPARE(reports, 1);
    QVERIFY(w.Document().Modified);
    QCOMPARE(w.Document().Services.Items[2].PMTPID, uint16_t(200 + 32768));

    // A typed PID goes through the masked editor.
    w.Document().Modified = 0;
    QVERIFY(w.SG->EditCell(colAUDIOPID, 1));
    auto* mask = w.SG->findChild<QLineEdit*>(QStringLiteral("MaskEditCellEditor1"));
    QVERIFY(mask);
    mask->setText(QStringLiteral("4711"));
    QTest::keyClick(mask, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(reports, 2);
    QCOMPARE(w.Document().Services.Items[0].AudioPID, uint16_t(4711));
    QCOMPARE(w.SG->Cell(colAUDIOPID, 1), QStringLiteral("4711"));
    QVERIFY(w.Document().Modified);

    // Tab ends the edit at once and moves on; the rebuilt grid keeps no editor open.
    QVERIFY(w.SG->EditCell(colNAME, 3));
    edit = w.SG->findChild<QLineEdit*>(QStringLiteral("EditCellEditor1"));
    QVERIFY(edit);
    edit->setText(QStringLiteral("Tabbed"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(reports, 3);
    QCOMPARE(w.Document().Services.Items[3].Name, std::string("Tabbed"));
    QCOMPARE(w.SG->Cell(colNAME, 3), QStringLiteral("Tabbed"));

    // Changing a cell from the program reports nothing.
    w.SG->SetCell(colNAME, 1, QStringLiteral("quiet"));
    QCOMPARE(reports, 3);
}

void EditTest::dropDownEditor()
{
    TTestWindow w;
    FillEditDocument(w);
    w.show();
    QVERIFY(Select(w, "All Service"));
    QVERIFY(w.SG->EditCell(colLOCK, 1));
    auto* combo = w.SG->findChild<QComboBox*>(QStringLiteral("ComboCellEditor2"));
    QVERIFY(combo);
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentText(), QStringLiteral("FALSE"));
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    QCOMPARE(w.Document().Services.Items[0].Lock, uint8_t(1));
    QCOMPARE(w.SG->Cell(colLOCK, 1), QStringLiteral("TRUE"));

    // The genre list holds the names of the viewed kind; a cell whose text is
    // in no item opens with no item chosen and stores 255.
    w.Document().Services.Items[0].Genre = 20;
    w.RefreshGrid();
    QVERIFY(w.SG->EditCell(colGENRE, 1));
    combo = w.SG->findChild<QComboBox*>(QStringLiteral("ComboCellEditor1"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 16);
    QCOMPARE(combo->itemText(0), QStringLiteral("ETC"));
    QCOMPARE(combo->currentIndex(), -1);
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(w.Document().Services.Items[0].Genre, uint8_t(255));
    QCOMPARE(w.SG->Cell(colGENRE, 1), QString());
}

void EditTest::badField_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("written");  // how many of the five numbers were written

    QTest::newRow("video PID 12a") << int(colVIDEOPID) << "12a" << 0;
    QTest::newRow("audio PID empty") << int(colAUDIOPID) << "" << 1;
    QTest::newRow("PCR PID 12a") << int(colPCRPID) << "12a" << 2;
    QTest::newRow("service ID with a trailing space") << int(colSERVICEID) << "5 " << 3;
    QTest::newRow("PMT PID beyond 32 bits") << int(colPMTPID) << "4294967296" << 4;
}

void EditTest::badField()
{
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(int, written);
    ScriptedMessages messages;
    TTestWindow w;
    FillEditDocument(w);
    QVERIFY(Select(w, "All Service"));
    const TServiceItem& s = w.Document().Services.Items[0];
    const Fields before = Of(s);

    // New values in every numeric cell, then the bad text in one of them.
    w.SG->SetCell(colNAME, 1, QStringLiteral("Renamed"));
    const int numberCols[] = {colVIDEOPID, colAUDIOPID, colPCRPID, colSERVICEID, colPMTPID};
    for (int c : numberCols) w.SG->SetCell(c, 1, QStringLiteral("7"));
    w.SG->SetCell(colGENRE, 1, QStringLiteral("NEWS"));
    w.SG->SetCell(colLOCK, 1, QStringLiteral("TRUE"));
    w.SG->SetCell(colNETWORK, 1, QStringLiteral("Prov One"));
    Edit(w, col, 1, text);

    QCOMPARE(messages.Log.size(), size_t(1));
    QCOMPARE(messages.Log[0].Type, TMsgType::Error);
    QCOMPARE(messages.Log[0].Buttons, TMsgButtons::Ok);
    QCOMPARE(QString::fromStdString(messages.Log[0].Text), QStringLiteral("'%1' is not a valid integer value").arg(text));
    QVERIFY(w.Document().Modified);
    // The fields before the bad one hold their new values, the rest their old ones.
    QCOMPARE(s.Name, std::string("Renamed"));
    const uint16_t now[] = {s.VideoPID, s.AudioPID, s.PCRPID, s.ServiceID, s.PMTPID};
    const uint16_t old[] = {before.VideoPID, before.AudioPID, before.PCRPID, before.ServiceID, before.PMTPID};
    for (int k = 0; k < 5; ++k) QCOMPARE(now[k], k < written ? uint16_t(7) : old[k]);
    QCOMPARE(s.Genre, before.Genre);
    QCOMPARE(s.Lock, before.Lock);
    QCOMPARE(s.ProviderIndex, before.ProviderIndex);
    // The grid is not rebuilt: it keeps the texts.
    QCOMPARE(w.SG->Cell(col, 1), text);
    QCOMPARE(w.SG->Cell(colNAME, 1), QStringLiteral("Renamed"));

    // A further edit of the row stops at the same field.
    Edit(w, colLOCK, 1, QStringLiteral("FALSE"));
    QCOMPARE(messages.Log.size(), size_t(2));
    QCOMPARE(s.Lock, before.Lock);

    // Once the text is corrected the whole row is written.
    Edit(w, col, 1, QStringLiteral("9"));
    QCOMPARE(messages.Log.size(), size_t(2));
    QCOMPARE(s.Genre, uint8_t(2));
    QCOMPARE(s.Lock, uint8_t(0));
    QCOMPARE(s.ProviderIndex, 1u);
}

void EditTest::emptyRowEdit()
{
    TTestWindow w;
    w.InitDocument();
    w.BuildTree();
    QVERIFY(Select(w, "All Service"));
    Edit(w, colNAME, 1, QStringLiteral("typed"));
    QVERIFY(w.Document().Modified);
    QCOMPARE(w.Document().Services.Used(), 0);
    QCOMPARE(w.SG->Cell(colNAME, 1), QString());
    QCOMPARE(w.SG->RowCount(), 2);
}

void EditTest::networkModeEdit()
{
    UseSettings(0, 4);
    TTestWindow w;
    FillEditDocument(w);
    QVERIFY(Select(w, "All Service"));
    QCOMPARE(GridColumn(w, colNETWORK), Texts({"NET ONE", "NET ONE", "NET ZERO"}));
    // The choice goes to the transport stream, so every one of its services
    // shows it; equal names pick the first entry.
    Edit(w, colNETWORK, 1, QStringLiteral("NET ZERO"));
    QCOMPARE(w.Document().TSList.Items[0].NetworkIndex, 0u);
    QCOMPARE(GridColumn(w, colNETWORK), Texts({"NET ZERO", "NET ZERO", "NET ZERO"}));
    Edit(w, colNETWORK, 3, QStringLiteral("net one"));
    QCOMPARE(w.Document().TSList.Items[1].NetworkIndex, 1u);
    QCOMPARE(w.Document().Services.Items[3].ProviderIndex, 0u);
}

void EditTest::networkModeWithoutTransportStream()
{
    UseSettings(0, 5);
    TTestWindow w;
    FillEditDocument(w);
    w.Document().Services.Items[0].TSIndex = 4000;
    QVERIFY(Select(w, "All Service"));
    Edit(w, colNETWORK, 1, QStringLiteral("NET ZERO"));
    Edit(w, colNAME, 1, QStringLiteral("still edited"));
    QCOMPARE(w.Document().Services.Items[0].Name, std::string("still edited"));
    QCOMPARE(w.Document().TSList.Items[0].NetworkIndex, 1u);
    QCOMPARE(w.Document().TSList.Items[1].NetworkIndex, 0u);
}

void EditTest::emptyNetworkList()
{
    TTestWindow w;
    FillEditDocument(w);
    w.Document().Providers.Count = 0;
    w.FillNetworkCombo();
    QVERIFY(Select(w, "All Service"));
    w.Document().Services.Items[0].ProviderIndex = 1;
    Edit(w, colNAME, 1, QStringLiteral("x"));
    // -1 is stored, and the refresh that follows turns it into 0.
    QCOMPARE(w.Document().Services.Items[0].ProviderIndex, 0u);
}

void EditTest::editInFullListKeepsPlace()
{
    TTestWindow w;
    w.InitDocument();
    for (int i = 0; i < MaxServices; ++i) AddService(w.Document(), skTV, "S" + std::to_string(i));
    w.BuildTree();
    w.resize(900, 500);
    QVERIFY(ShowWithGridFocus(w));
    QVERIFY(Select(w, "All Service"));
    QTableView& view = *w.SG;
    QCOMPARE(view.model()->rowCount(), MaxServices);
    view.setCurrentIndex(GridIndex(w, colNAME, 3000));
    const int scroll = view.verticalScrollBar()->value();
    QVERIFY(scroll > 0);
    QSignalSpy resets(view.model(), &QAbstractItemModel::modelReset);

    QWidget* editor = OpenEditor(w);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("Renamed"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits after its key

    QCOMPARE(w.Document().Services.Items[2999].Name, std::string("Renamed"));
    QVERIFY(w.Document().Modified);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(view.currentIndex(), GridIndex(w, colNAME, 3000));
    QCOMPARE(view.verticalScrollBar()->value(), scroll);
    QVERIFY(view.viewport()->rect().contains(view.visualRect(view.currentIndex())));
    QVERIFY(!view.indexWidget(view.currentIndex()));  // no editor open
    QCOMPARE(QApplication::focusWidget(), w.SG);

    // The next key goes on in the grid, not in the tree.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(view.currentIndex(), GridIndex(w, colNAME, 3001));
    QCOMPARE(w.SelectedNode(), Node(w, "All Service"));
}

void EditTest::keysAfterEdit_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("editing");

    // Enter stays on the cell; Tab goes on to the next cell and its editor;
    // Shift+Tab goes back past the fixed column to the read-only "RI" cell
    // of the row above, where no editor opens.
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(colNAME) << 2 << false;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(colVIDEOPID) << 2 << true;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(colRI) << 1 << false;
}

void EditTest::keysAfterEdit()
{
    QFETCH(int, key);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, editing);
    TTestWindow w;
    FillEditDocument(w);
    w.resize(1400, 400);
    QVERIFY(ShowWithGridFocus(w));
    QVERIFY(Select(w, "All Service"));
    QTableView& view = *w.SG;
    view.setCurrentIndex(GridIndex(w, colNAME, 2));
    QWidget* editor = OpenEditor(w);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("Delta"));
    QTest::keyClick(editor, Qt::Key(key));
    QCoreApplication::processEvents();

    QCOMPARE(w.Document().Services.Items[2].Name, std::string("Delta"));
    QCOMPARE(view.currentIndex(), GridIndex(w, col, row));
    QCOMPARE(view.indexWidget(view.currentIndex()) != nullptr, editing);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus == w.SG || (editing && w.SG->isAncestorOf(focus)));
    if (!editing) {
        QTest::keyClick(focus, Qt::Key_Down);
        QCOMPARE(view.currentIndex(), GridIndex(w, col, row + 1));
    }
}

void EditTest::keyOpensList_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Alt+Down on LOCK") << int(colLOCK) << int(Qt::Key_Down) << int(Qt::AltModifier) << true;
    QTest::newRow("F4 on GENRE") << int(colGENRE) << int(Qt::Key_F4) << int(Qt::NoModifier) << true;
    QTest::newRow("Alt+Down on a name") << int(colNAME) << int(Qt::Key_Down) << int(Qt::AltModifier) << false;
}

// On a cell with a drop-down list, Alt+Down and F4 open the list, as on
// any drop-down list; a choice with the keys then ends the edit.
void EditTest::keyOpensList()
{
    QFETCH(int, col);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    TTestWindow w;
    FillEditDocument(w);
    w.resize(1400, 400);
    QVERIFY(ShowWithGridFocus(w));
    QVERIFY(Select(w, "All Service"));
    QTableView& view = *w.SG;
    view.setCurrentIndex(GridIndex(w, col, 2));
    QTest::keyClick(w.SG, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    auto* combo = qobject_cast<QComboBox*>(view.indexWidget(view.currentIndex()));
    QCOMPARE(combo != nullptr, opens);
    if (!opens) return;
    QTRY_VERIFY(combo->view()->isVisible());
    const QString before = w.SG->Cell(col, 2);
    QTest::keyClick(combo->view(), combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!view.indexWidget(view.currentIndex()));
    QVERIFY(w.SG->Cell(col, 2) != before);
    QCOMPARE(QApplication::focusWidget(), w.SG);
}

void EditTest::rowLeavesViewDuringEdit()
{
    // A genre view: choosing another genre takes the row out of the view,
    // while its editor is being committed.
    TTestWindow w;
    FillEditDocument(w);
    w.Document().Services.Items[2].Genre = 1;
    w.resize(1400, 400);
    QVERIFY(ShowWithGridFocus(w));
    QVERIFY(Select(w, "Genre", 1));
    QTableView& view = *w.SG;
    QCOMPARE(view.model()->rowCount(), 2);
    view.setCurrentIndex(GridIndex(w, colGENRE, 2));
    auto* combo = qobject_cast<QComboBox*>(OpenEditor(w));
    QVERIFY(combo);
    QCOMPARE(combo->currentText(), QStringLiteral("MOVIE"));
    QTest::keyClick(combo, Qt::Key_Down);  // chooses "NEWS"
    QCoreApplication::processEvents();

    QCOMPARE(w.Document().Services.Items[2].Genre, uint8_t(2));
    QCOMPARE(view.model()->rowCount(), 1);
    QVERIFY(!view.indexWidget(view.currentIndex()));  // no editor open
    QCOMPARE(view.currentIndex(), GridIndex(w, colGENRE, 1));
    QCOMPARE(QApplication::focusWidget(), w.SG);
    QTest::keyClick(w.SG, Qt::Key_Left);
    QCOMPARE(view.currentIndex(), GridIndex(w, colPMTPID, 1));
    QCOMPARE(w.SelectedNode(), Node(w, "Genre", 1));
}

void EditTest::focusAfterMessage_data()
{
    QTest::addColumn<QString>("videoPID");  // what an earlier edit left in the row's "Video PID"
    QTest::addColumn<int>("col");           // the cell edited
    QTest::addColumn<QString>("typed");     // typed into it; empty: another item of its list
    QTest::addColumn<int>("endKey");
    QTest::addColumn<int>("fault");         // the cell the message is about

    QTest::newRow("12a into Video PID, Enter") << "0" << int(colVIDEOPID) << "12a" << int(Qt::Key_Return)
                                              << int(colVIDEOPID);
    QTest::newRow("12a into PMT PID, Enter") << "0" << int(colPMTPID) << "12a" << int(Qt::Key_Return)
                                            << int(colPMTPID);
    QTest::newRow("12a into Video PID, Tab") << "0" << int(colVIDEOPID) << "12a" << int(Qt::Key_Tab)
                                            << int(colVIDEOPID);
    QTest::newRow("Audio PID typed, Video PID still 12a") << "12a" << int(colAUDIOPID) << "5" << int(Qt::Key_Return)
                                                         << int(colVIDEOPID);
    QTest::newRow("LOCK chosen, Video PID still 12a") << "12a" << int(colLOCK) << "" << 0 << int(colVIDEOPID);
}

// After the message of an edit that does not convert, the keyboard is back
// in the grid on the cell at fault, wherever the window would put the focus
// when it is activated again, and the user types the correction at once.
void EditTest::focusAfterMessage()
{
    QFETCH(QString, videoPID);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(int, endKey);
    QFETCH(int, fault);
    WindowedMessages messages;
    TfrmChild w;
    WatchGridModel(w);
    FillEditDocument(w);
    w.resize(1400, 400);
    QVERIFY(ShowWithGridFocus(w));
    QVERIFY(Select(w, "All Service"));
    QTableView& view = *w.SG;
    w.SG->SetCell(colVIDEOPID, 2, videoPID);
    view.setCurrentIndex(GridIndex(w, col, 2));
    if (typed.isEmpty()) {
        auto* combo = qobject_cast<QComboBox*>(OpenEditor(w));
        QVERIFY(combo);
        QTest::keyClick(combo, Qt::Key_Up);  // "TRUE" chosen ends the edit
    } else {
        TypeKeys(typed);  // the first key opens the editor
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != w.SG && w.SG->isAncestorOf(editor));
        QTest::keyClick(editor, Qt::Key(endKey));
    }
    QCoreApplication::processEvents();  // the editor commits after its key
    QCOMPARE(messages.Texts(), std::vector<std::string>{"'12a' is not a valid integer value"});
    QCOMPARE(messages.Activated, 1);
    QVERIFY(ReturnActivation(w));

    QCOMPARE(QApplication::focusWidget(), w.SG);
    QCOMPARE(view.currentIndex(), GridIndex(w, fault, 2));
    QVERIFY(!view.indexWidget(view.currentIndex()));
    TypeKeys(QStringLiteral("34"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(messages.Log.size(), size_t(1));
    QCOMPARE(w.SG->Cell(fault, 2), QStringLiteral("34"));
    QCOMPARE(QApplication::focusWidget(), w.SG);
    QCOMPARE(view.currentIndex(), GridIndex(w, fault, 2));
}

void EditTest::untouchedNameKeepsBytes_data()
{
    QTest::addColumn<QByteArray>("name");  // as the document holds it
    QTest::addColumn<bool>("fromText");    // read from channel text
    QTest::addColumn<int>("col");          // the cell edited
    QTest::addColumn<QString>("typed");    // typed into it; empty: another item of its list
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("line feed, LOCK switched") << QByteArray("LINE\nFEED") << true << int(colLOCK) << ""
                                              << QByteArray("LINE\nFEED");
    QTest::newRow("line feed, Video PID typed") << QByteArray("LINE\nFEED") << true << int(colVIDEOPID) << "42"
                                                << QByteArray("LINE\nFEED");
    QTest::newRow("line feed, name opened and left") << QByteArray("LINE\nFEED") << true << int(colNAME) << "-"
                                                     << QByteArray("LINE\nFEED");
    QTest::newRow("tab, SKIP switched") << QByteArray("TAB\tNAME") << false << int(colSKIP) << ""
                                        << QByteArray("TAB\tNAME");
    QTest::newRow("byte 26, PMT PID typed") << QByteArray("EOF\x1a" "NAME") << false << int(colPMTPID) << "77"
                                            << QByteArray("EOF\x1a" "NAME");
    QTest::newRow("line feed, name typed over") << QByteArray("LINE\nFEED") << true << int(colNAME) << "NEW"
                                                << QByteArray("NEW");
}

// A name that the user did not edit keeps the bytes the document holds;
// only what the user types is cleaned.
void EditTest::untouchedNameKeepsBytes()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, fromText);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QByteArray, after);
    ScriptedMessages messages;
    TfrmChild w;
    WatchGridModel(w);
    const auto source = NewDocument();
    AddTransportStream(*source);
    AddProvider(*source, "PROV");
    AddService(*source, skTV, fromText ? name.toStdString() : "placeholder");
    QVERIFY(ReadIntoWindow(w, *source));
    TServiceItem& s = w.Document().Services.Items[0];
    if (!fromText) s.Name = name.toStdString();
    QCOMPARE(QByteArray::fromStdString(s.Name), name);
    w.resize(1400, 400);
    QVERIFY(ShowWithGridFocus(w));
    QVERIFY(Select(w, "All Service"));
    QTableView& view = *w.SG;
    view.setCurrentIndex(GridIndex(w, col, 1));
    if (typed.isEmpty()) {
        auto* combo = qobject_cast<QComboBox*>(OpenEditor(w));
        QVERIFY(combo);
        QTest::keyClick(combo, Qt::Key_Up);  // "TRUE" chosen ends the edit
    } else {
        QWidget* editor = OpenEditor(w);
        QVERIFY(editor);
        if (typed != QLatin1String("-")) {
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            TypeKeys(typed);
        }
        QTest::keyClick(editor, Qt::Key_Return);
    }
    QCoreApplication::processEvents();  // the editor commits after its key
    QVERIFY(messages.Log.empty());
    QVERIFY(w.Document().Modified);
    QCOMPARE(QByteArray::fromStdString(s.Name), after);
    if (col == colLOCK) QCOMPARE(s.Lock, uint8_t(1));
    if (col == colSKIP) QCOMPARE(s.Skip, uint8_t(1));
    if (col == colVIDEOPID) QCOMPARE(s.VideoPID, uint16_t(42));
    if (col == colPMTPID) QCOMPARE(s.PMTPID, uint16_t(77 | 0x8000));
}

QTEST_MAIN(EditTest)
#include "tst_editor_edit.moc"

// Print through the frame: the active window's grid rows as the service
// list, printed to a PDF file and read back.
#include "FrameFixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>

#include "PdfText.h"
#include "support/DocumentFixtures.h"
#include "support/QtWarnings.h"

namespace {

// Two transport streams (the second vertical), two networks, two providers
// whose names differ from the networks', services of both kinds.
std::unique_ptr<TChannelDocument> ListDocument(int tvServices)
{
    auto doc = NewDocument();
    // The tests expect the first stream to print as 11778, 27500, H and 3/4, the second as 12188,
    // 22000, V and 7/8. The two differ in each printed value, so a row joined to the wrong stream
    // shows up.
    AddTransportStream(*doc, {1, 1, 0, 0, 11778, 27500, 0, 2});
    AddTransportStream(*doc, {1, 2, 0, 1, 12188, 22000, 1, 4});
    AddNetwork(*doc, "NET ONE");
    AddNetwork(*doc, "NET TWO");
    AddProvider(*doc, "PROVIDER ONE");
    AddProvider(*doc, "PROVIDER TWO");
    for (int i = 0; i < tvServices; ++i) {
        TServiceItem& s = AddService(*doc, skTV, "TV " + std::to_string(i + 1));
        // Stream and provider alternate together: TV 1 (i = 0) gets the first of each, TV 12 (i =
        // 11) the second, with PIDs 111, 211 and 111. The row patterns in the tests rest on this
        // arithmetic.
        s.TSIndex = uint32_t(i % 2);
        s.ProviderIndex = uint32_t(i % 2);
        s.VideoPID = uint16_t(100 + i);
        s.AudioPID = uint16_t(200 + i);
        s.PCRPID = uint16_t(100 + i);
    }
    for (int i = 0; i < 3; ++i) {
        TServiceItem& s = AddService(*doc, skRadio, "RADIO " + std::to_string(i + 1));
        s.TSIndex = 1;
        s.ProviderIndex = 1;
        // The highest 16-bit value, which has to print unsigned as 65535. The video and PCR PIDs
        // are not assigned here, and radioServices expects 0 for both.
        s.AudioPID = 0xFFFF;
    }
    return doc;
}

// Printer Setup as the user works it: "Print to File (PDF)" chosen in the
// printer list, the output file typed, OK pressed.
std::function<int(TModalDialog&)> ChoosePdfFile(const QString& file, bool& shown)
{
    // The file name is captured by value but shown by reference, so the caller's flag must still
    // exist when the callback runs. Each early return gives 0, the value of QDialog::Rejected, and
    // so counts as a cancelled dialog.
    return [file, &shown](TModalDialog& modal) {
        auto* dialog = DialogOf<QPrintDialog>(modal);
        if (!dialog) return 0;
        // open() returns at once, unlike exec(), so the code below can work the controls while the
        // dialog is up.
        dialog->open();
        shown = QTest::qWaitForWindowExposed(dialog);
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        if (!printers) return 0;
        const int pdf = printers->findText(QStringLiteral("Print to File (PDF)"));
        if (pdf < 0) return 0;
        printers->setFocus();
        // Arrow keys move one entry at a time and also send the signals of a user's choice, which
        // setCurrentIndex() would not do in full. If a key press leaves the index unchanged, the
        // callback gives up instead of looping forever.
        while (printers->currentIndex() != pdf) {
            const int before = printers->currentIndex();
            QTest::keyClick(printers, printers->currentIndex() < pdf ? Qt::Key_Down : Qt::Key_Up);
            if (printers->currentIndex() == before) return 0;
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!name || !name->isEnabled()) return 0;
        // Selects the suggested name so that the typed path replaces it rather than being added to
        // it.
        name->selectAll();
        QTest::keyClicks(name, file);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QAbstractButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        if (!ok) return 0;
        QTest::mouseClick(ok, Qt::LeftButton);
        return dialog->result();
    };
}

// Sets up one print run: a program folder, scripted messages, a frame and a list file opened in
// it. When the list file cannot be made, child stays null, so a test has to check it before using
// the window.
class TPrintFixture {
public:
    // With choosePdf the printer is left as the program starts it.
    TPrintFixture(int tvServices, int flashType = 0, bool choosePdf = true)
    {
        folder.WriteSettings(0);
        frame = std::make_unique<TfrmMain>();
        // This is state outside the fixture, so it is set on each construction, 0 by default. The
        // 4 of the network mode test therefore does not reach a later test. It has to be in place
        // before the file is opened below.
        SystemInfo.FlashType = uint8_t(flashType);
        const std::string path = folder.StdPath("list.tnf");
        if (!MakeChannelFile(*ListDocument(tvServices), path)) return;
        messages.Files = {path};
        frame->FileOpenExecute();
        child = frame->ActiveChild();
        if (!choosePdf) return;
        frame->Printer().setOutputFormat(QPrinter::PdfFormat);
        frame->Printer().setOutputFileName(folder.Path("out.pdf"));
    }
    QString Pdf() const { return folder.Path("out.pdf"); }

    // Members are destroyed in reverse order, so the frame goes first, while the message hooks and
    // the folder still exist. Keep frame declared after both.
    TProgramFolder folder;
    ScriptedMessages messages;
    std::unique_ptr<TfrmMain> frame;
    TfrmChild* child = nullptr;
};

}  // namespace

class TestFramePrint : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so a test that provokes a Qt
    // warning on purpose must announce it with ignoreMessage().
    void init() { FailOnProgramWarnings(); }

    void allServices()
    {
        TPrintFixture f(12);
        QVERIFY(f.child);
        QVERIFY(SelectRoot(*f.child, "All Service"));
        f.frame->Print->trigger();
        QVERIFY(f.messages.Texts().empty());
        QCOMPARE(PdfPages(f.Pdf()), 1);
        QCOMPARE(PdfInfo(f.Pdf(), "Title"), QStringLiteral("Quarlin V3 Printing."));
        QVERIFY(PdfInfo(f.Pdf(), "Page size").contains("A4"));
        const QString text = PdfText(f.Pdf());
        QVERIFY(text.contains("Quarlin V3 Service List"));
        QVERIFY(text.contains("All Service"));
        QVERIFY(QRegularExpression("V1\\s+TV 1\\s+11778\\s+27500\\s+H\\s+3/4\\s+100\\s+200\\s+100\\s+PROVIDER ONE")
                    .match(text).hasMatch());
        QVERIFY(QRegularExpression("V12\\s+TV 12\\s+12188\\s+22000\\s+V\\s+7/8\\s+111\\s+211\\s+111\\s+PROVIDER TWO")
                    .match(text).hasMatch());
        // The document also holds three radio services; the view lists TV services until the radio
        // button is clicked, as radioServices does.
        QVERIFY(!text.contains("RADIO"));
    }

    void radioServices()
    {
        TPrintFixture f(2);
        QVERIFY(f.child);
        f.child->FR2->click();
        QVERIFY(SelectRoot(*f.child, "All Service"));
        f.frame->PrintExecute();
        const QString text = PdfText(f.Pdf());
        QVERIFY(QRegularExpression("A3\\s+RADIO 3\\s+12188\\s+22000\\s+V\\s+7/8\\s+0\\s+65535\\s+0\\s+PROVIDER TWO")
                    .match(text).hasMatch());
        QVERIFY(!text.contains("TV 1"));
    }

    // A view filtered to one transport stream: only its rows, in the
    // grid's order, under the node's caption.
    void oneTransportStream()
    {
        TPrintFixture f(6);
        QVERIFY(f.child);
        // Stays null if the tree has no such node, and the check below then ends the test before
        // root is used.
        QTreeWidgetItem* root = nullptr;
        for (int i = 0; i < f.child->Tree1->topLevelItemCount(); ++i)
            if (f.child->Tree1->topLevelItem(i)->text(0) == "Transport Stream") root = f.child->Tree1->topLevelItem(i);
        QVERIFY(root && root->childCount() == 2);
        f.child->Tree1->setCurrentItem(root->child(1));
        const QString caption = f.child->Label1Caption();
        QVERIFY(caption.contains("12188"));
        f.frame->PrintExecute();
        const QString text = PdfText(f.Pdf());
        QVERIFY(text.contains(caption.simplified().trimmed()));
        // Of six services, the odd i (1, 3, 5) lie on the second stream: TV 2, 4 and 6. Each
        // [^\n]* stays within one line, so the three rows must follow one another directly, and
        // they keep their numbers V2, V4 and V6 instead of being counted afresh.
        QVERIFY(QRegularExpression("V2\\s+TV 2\\b[^\\n]*\\n\\s*V4\\s+TV 4\\b[^\\n]*\\n\\s*V6\\s+TV 6\\b")
                    .match(text).hasMatch());
        for (const char* other : {"TV 1 ", "TV 3 ", "TV 5 "}) QVERIFY(!text.contains(other));
    }

    // In network mode the provider column still shows the provider.
    void networkModeShowsProviders()
    {
        TPrintFixture f(4, 4);
        QVERIFY(f.child);
        QVERIFY(SelectRoot(*f.child, "All Service"));
        f.frame->PrintExecute();
        const QString text = PdfText(f.Pdf());
        QVERIFY(text.contains("PROVIDER ONE"));
        QVERIFY(text.contains("PROVIDER TWO"));
        QVERIFY(!text.contains("NET ONE"));
        // Numbered mode under flash type 4: 101 + n.
        QVERIFY(QRegularExpression("V101\\s+TV 1\\b").match(text).hasMatch());
    }

    void pages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // The rows sit on both sides of each page break. Page one holds 52 services and page two
        // 107 - 52 = 55, so 53 starts a second page and 108 a third.
        QTest::newRow("52") << 52 << 1;
        QTest::newRow("53") << 53 << 2;
        QTest::newRow("107") << 107 << 2;
        QTest::newRow("108") << 108 << 3;
    }
    void pages()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        TPrintFixture f(rows);
        QVERIFY(SelectRoot(*f.child, "All Service"));
        // The grid has one row more than the listed services; the three radio services are not
        // among them, or the page limits would shift.
        QCOMPARE(f.child->SG->RowCount(), rows + 1);
        f.frame->PrintExecute();
        QCOMPARE(PdfPages(f.Pdf()), pages);
        for (int p = 1; p <= pages; ++p)
            QCOMPARE(PdfText(f.Pdf(), p, p).contains("Quarlin V3 Service List"), p == 1);
        // The last service must stand on the last page, which shows that no rows were lost at the
        // page breaks.
        QVERIFY(PdfText(f.Pdf(), pages, pages).contains(QString("TV %1").arg(rows)));
    }

    // Nothing listed (a new window, a view without services): the
    // conversion message for the empty text, and nothing printed.
    void emptyListPrintsNothing_data()
    {
        QTest::addColumn<QString>("node");
        QTest::newRow("no node selected") << "";
        QTest::newRow("the root Genre") << "Genre";
    }
    void emptyListPrintsNothing()
    {
        QFETCH(QString, node);
        TPrintFixture f(3);
        if (!node.isEmpty()) QVERIFY(SelectRoot(*f.child, node));
        f.frame->PrintExecute();
        QCOMPARE(f.messages.Texts(), std::vector<std::string>{"'' is not a valid integer value"});
        QCOMPARE(f.messages.Log.back().Type, TMsgType::Error);
        // The fixture has already set this output file, so a print job that had started would have
        // left it behind.
        QVERIFY(!QFile::exists(f.Pdf()));
    }

    void printerThatCannotStart()
    {
        TPrintFixture f(3);
        QVERIFY(SelectRoot(*f.child, "All Service"));
        const QString bad = f.folder.Path("no/such/folder/out.pdf");
        f.frame->Printer().setOutputFileName(bad);
        // Must come before the Print call: it lets this one expected warning pass, and the test
        // fails if the warning never arrives.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        f.frame->PrintExecute();
        QCOMPARE(f.messages.Texts().size(), size_t(1));
        QCOMPARE(f.messages.Texts()[0], "Printing could not be started on \"" + bad.toStdString() +
                                            "\".\rNothing was printed.");
        // The choice stays, and once the folder is there the same Print works.
        QCOMPARE(f.frame->Printer().outputFileName(), bad);
        QVERIFY(QDir().mkpath(QFileInfo(bad).path()));
        f.frame->Print->trigger();
        // The log keeps earlier messages, so a count still at 1 means the second Print added none.
        QCOMPARE(f.messages.Texts().size(), size_t(1));
        QCOMPARE(PdfPages(bad), 1);
    }

    // A run in which no printer was chosen yet, on a computer without a
    // printer: Print says so in words, and leaves nothing behind, so that
    // Printer Setup and Print then work as in a fresh run.
    void noPrinterThenPrinterSetup_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 12 << 1;
        QTest::newRow("three pages") << 108 << 3;
        // 52 services on page one leave 2998; at 55 a page they need 55 more pages, the last one
        // partly filled, 56 in all.
        QTest::newRow("fifty-six pages") << 3050 << 56;
    }
    void noPrinterThenPrinterSetup()
    {
        // With a printer installed, the first Print could succeed and put the list on real paper.
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("this computer has a printer");
        QFETCH(int, rows);
        QFETCH(int, pages);
        TPrintFixture f(rows, 0, false);
        QVERIFY(f.child);
        QVERIFY(SelectRoot(*f.child, "All Service"));
        f.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));

        f.frame->Print->trigger();
        QCOMPARE(f.messages.Texts().size(), size_t(1));
        QCOMPARE(f.messages.Log.back().Type, TMsgType::Error);
        // The usual text, then in words why, never an empty printer name.
        const QString said = QString::fromStdString(f.messages.Texts()[0]);
        QVERIFY2(said.startsWith("Printing could not be started.\rNothing was printed.\r"), qPrintable(said));
        QVERIFY2(said.contains("No printer is set up") && said.contains("Printer Setup"), qPrintable(said));
        QVERIFY2(!said.contains("\"\""), qPrintable(said));

        bool shown = false;
        f.messages.OnDialog = ChoosePdfFile(f.Pdf(), shown);
        f.frame->PrintSetup->trigger();
        // The flag is set only inside the callback, so this also fails if Printer Setup never
        // brought up its dialog.
        QVERIFY(shown);
        QCOMPARE(f.frame->Printer().outputFileName(), f.Pdf());

        f.frame->Print->trigger();
        QCOMPARE(f.messages.Texts().size(), size_t(1));
        QCOMPARE(PdfPages(f.Pdf()), pages);
        QVERIFY(PdfInfo(f.Pdf(), "Page size").contains("A4"));
        QVERIFY(PdfText(f.Pdf(), pages, pages).contains(QString("TV %1").arg(rows)));
    }
};

// The test class is declared in a .cpp file, so its generated moc code has to be included after
// it, or the Q_OBJECT members would not link.
QTEST_MAIN(TestFramePrint)
#include "tst_frameprint.moc"

// The printed service list: lines made from grid rows and the document, and
// the pages as they come out of the printer (a PDF read back with poppler).
#include <QtTest>

#include <QPrinter>
#include <QTemporaryDir>
#include <memory>

#include "PdfText.h"
#include "frame/ServiceListReport.h"

namespace {

// A document with two transport streams, two providers, TV and radio services.
std::unique_ptr<TChannelDocument> SmallDocument()
{
    auto doc = std::make_unique<TChannelDocument>();
    // The count is what bounds the valid indexes: with 3 streams, index 3 is already beyond the
    // list although the array has room there. The tests on bad references depend on this number.
    doc->TSList.Count = 3;
    // The last four values are frequency, symbol rate, polarisation and FEC. Here polarisation 0
    // prints as "H" and FEC 1 as "2/3".
    doc->TSList.Items[0] = {1, 1, 0, 0, 11778, 27500, 0, 1};
    // Both numbers have the top bit set, so they would print as negative if they went through a
    // signed 32-bit integer.
    doc->TSList.Items[1] = {1, 2, 0, 0, 0xFFFFFFFFu, 0x80000000u, 1, 5};
    doc->TSList.Items[2] = {1, 3, 0, 0, 12188, 22000, 2, 3};
    doc->Providers.Count = 2;
    doc->Providers.Items[0].Name = "ARD";
    doc->Providers.Items[1].Name = "BBC";
    doc->Networks.Count = 1;
    doc->Networks.Items[0].Name = "ASTRA NET";
    auto& s = doc->Services;
    // The counts add up to the three items filled below. The radio service stands at index 1,
    // between the two TV services, so a row's "RI" has to be an index into the whole list and not
    // one within its kind.
    s.TVCount = 2;
    s.RadioCount = 1;
    s.Items[0] = {};
    s.Items[0].Name = "Das Erste";
    s.Items[0].VideoPID = 101;
    s.Items[0].AudioPID = 102;
    s.Items[0].PCRPID = 101;
    s.Items[0].TSIndex = 0;
    s.Items[0].ProviderIndex = 0;
    s.Items[1] = {};
    s.Items[1].Name = "Radio 1";
    s.Items[1].ServiceType = skRadio;
    s.Items[1].AudioPID = 0xFFFF;
    s.Items[1].TSIndex = 1;
    s.Items[1].ProviderIndex = 1;
    s.Items[2] = {};
    s.Items[2].Name = "BBC One";
    s.Items[2].VideoPID = 65535;
    s.Items[2].TSIndex = 2;
    s.Items[2].ProviderIndex = 1;
    return doc;
}

// Fills a line from the left. Fields that are not given keep their default value, and surplus ones
// are dropped.
TServiceListLine Line(const QStringList& fields)
{
    TServiceListLine l;
    for (int i = 0; i < ServiceListFieldCount && i < fields.size(); ++i) l[size_t(i)] = fields[i];
    return l;
}

// Prints through the real printing path into a PDF. An empty result means that printing failed.
// The file lies in the caller's temporary folder, so that folder has to live until the PDF has
// been read.
QString PrintToPdf(const QTemporaryDir& dir, const TServiceListReport& report, const QString& leaf = "list.pdf")
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath(leaf);
    printer.setOutputFileName(path);
    if (!PrintServiceList(printer, report)) return {};
    return path;
}

// Each row carries its own number in both the "No." and the name field, so a test can tell from
// the extracted text which row landed on which page.
TServiceListReport NumberedReport(int count)
{
    TServiceListReport report;
    report.Caption = QStringLiteral("All Service");
    for (int i = 0; i < count; ++i)
        report.Lines.push_back(Line({QStringLiteral("V%1").arg(i + 1), QStringLiteral("Service%1").arg(i + 1)}));
    return report;
}

}  // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void lines_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<int>("ri");
        QTest::addColumn<bool>("cable");
        QTest::addColumn<QStringList>("fields");
        // The values are in the order of the line's fields, where the FEC comes last. On paper it
        // stands after the polarisation, which columnOrder checks. The number is the kind letter
        // plus the row's index text: "12" on a TV service gives "V12".
        QTest::newRow("TV numbered 12")
            << "12" << 0 << false
            << QStringList{"V12", "Das Erste", "11778", "27500", "H", "101", "102", "101", "ARD", "2/3"};
        QTest::newRow("radio numbered 3, top bits set")
            << "3" << 1 << false
            << QStringList{"A3", "Radio 1", "4294967295", "2147483648", "V", "0", "65535", "0", "BBC", "Auto"};
        QTest::newRow("channel number, auto polarisation")
            << "1000" << 2 << false
            << QStringList{"V1000", "BBC One", "12188", "22000", "A", "65535", "0", "0", "BBC", "5/6"};
        QTest::newRow("cable: constellation")
            << "1" << 2 << true
            << QStringList{"V1", "BBC One", "12188", "22000", "A", "65535", "0", "0", "BBC", "64-QAM"};
        // The same stored value 5 reads "Auto" when the cable flag is off, so the flag alone
        // decides which table of texts is used.
        QTest::newRow("cable: constellation 5 is 256-QAM")
            << "2" << 1 << true
            << QStringList{"A2", "Radio 1", "4294967295", "2147483648", "V", "0", "65535", "0", "BBC", "256-QAM"};
    }
    void lines()
    {
        QFETCH(QString, index);
        QFETCH(int, ri);
        QFETCH(bool, cable);
        QFETCH(QStringList, fields);
        const auto doc = SmallDocument();
        std::vector<TServiceListLine> lines;
        std::string error;
        // One grid row goes in: the index as shown in the grid, then the service's position in the
        // document as text.
        QVERIFY(FillServiceListLines(*doc, cable, {{index, QString::number(ri)}}, lines, error));
        QCOMPARE(lines.size(), size_t(1));
        QStringList got;
        for (const QString& f : lines[0]) got << f;
        QCOMPARE(got, fields);
    }

    // A reference below a list's capacity prints that slot as it stands,
    // also at or beyond the list's count; only a reference beyond the
    // capacity names no slot and gives empty fields.
    void referencesBeyondTheLists_data()
    {
        QTest::addColumn<uint32_t>("tsIndex");
        QTest::addColumn<uint32_t>("providerIndex");
        QTest::addColumn<uint8_t>("fec");
        QTest::addColumn<bool>("cable");
        QTest::addColumn<QStringList>("tsFields");  // frequency, symbol rate, polarisation, FEC
        QTest::addColumn<QString>("provider");
        const QStringList first{"11778", "27500", "H", "1/2"};
        const QStringList none{"", "", "", ""};
        QTest::newRow("transport stream at the count")
            << 3u << 0u << uint8_t(0) << false << QStringList{"10714", "22000", "V", "3/4"} << "ARD";
        QTest::newRow("transport stream in the last slot")
            << 999u << 0u << uint8_t(0) << false << QStringList{"12603", "3000", "A", "Auto"} << "ARD";
        QTest::newRow("transport stream in an unused, untouched slot")
            << 500u << 0u << uint8_t(0) << false << QStringList{"0", "0", "H", "1/2"} << "ARD";
        QTest::newRow("transport stream beyond capacity") << 1000u << 0u << uint8_t(0) << false << none << "ARD";
        QTest::newRow("provider at the count") << 0u << 2u << uint8_t(0) << false << first << "ZDF";
        QTest::newRow("provider in the last slot") << 0u << 499u << uint8_t(0) << false << first << "LAST";
        QTest::newRow("provider beyond capacity") << 0u << 500u << uint8_t(0) << false << first << "";
        QTest::newRow("FEC 6") << 0u << 0u << uint8_t(6) << false << QStringList{"11778", "27500", "H", ""} << "ARD";
        QTest::newRow("cable constellation 0")
            << 0u << 0u << uint8_t(0) << true << QStringList{"11778", "27500", "H", ""} << "ARD";
        QTest::newRow("cable constellation 6")
            << 0u << 0u << uint8_t(6) << true << QStringList{"11778", "27500", "H", "AUTO"} << "ARD";
        QTest::newRow("cable constellation 7")
            << 0u << 0u << uint8_t(7) << true << QStringList{"11778", "27500", "H", ""} << "ARD";
    }
    void referencesBeyondTheLists()
    {
        QFETCH(uint32_t, tsIndex);
        QFETCH(uint32_t, providerIndex);
        QFETCH(uint8_t, fec);
        QFETCH(bool, cable);
        QFETCH(QStringList, tsFields);
        QFETCH(QString, provider);
        auto doc = SmallDocument();
        // Slots past the counts keep what they hold: left over from records
        // that were deleted, for instance.
        doc->TSList.Items[3] = {1, 4, 0, 0, 10714, 22000, 1, 2};
        doc->TSList.Items[999] = {1, 5, 0, 0, 12603, 3000, 7, 5};
        doc->Providers.Items[2].Name = "ZDF";
        doc->Providers.Items[499].Name = "LAST";
        doc->Services.Items[0].TSIndex = tsIndex;
        doc->Services.Items[0].ProviderIndex = providerIndex;
        doc->TSList.Items[0].FEC = fec;
        std::vector<TServiceListLine> lines;
        std::string error;
        QVERIFY(FillServiceListLines(*doc, cable, {{"1", "0"}}, lines, error));
        const TServiceListLine& l = lines.at(0);
        QCOMPARE(l[fldName], QStringLiteral("Das Erste"));
        QCOMPARE((QStringList{l[fldFrequency], l[fldSymbolRate], l[fldPolarization], l[fldFEC]}), tsFields);
        QCOMPARE(l[fldProvider], provider);
    }

    // A bad "RI" makes no line at all; rows without a service are passed
    // over, and a list without any service is refused for the empty text.
    void badRows_data()
    {
        QTest::addColumn<QStringList>("ris");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("lines");
        // The one row has no service, so nothing is left to print and the empty text itself is
        // reported. Among good rows the same empty text is passed over, as a later row shows.
        QTest::newRow("empty view") << QStringList{""} << "'' is not a valid integer value" << 0;
        // The two good rows before the bad one must not survive: the caller gets an error and no
        // lines, not a partial list.
        QTest::newRow("bad text after good rows") << QStringList{"0", "1", "1x"} << "'1x' is not a valid integer value" << 0;
        QTest::newRow("trailing blank") << QStringList{"0 "} << "'0 ' is not a valid integer value" << 0;
        QTest::newRow("key without service passed over") << QStringList{"0", "", "2"} << "" << 2;
        // A dollar sign marks a hexadecimal number, so "$2" is index 2.
        QTest::newRow("hexadecimal index") << QStringList{"$2"} << "" << 1;
    }
    void badRows()
    {
        QFETCH(QStringList, ris);
        QFETCH(QString, error);
        QFETCH(int, lines);
        const auto doc = SmallDocument();
        std::vector<TGridRowCells> rows;
        for (const QString& ri : ris) rows.push_back({QStringLiteral("1"), ri});
        std::vector<TServiceListLine> made;
        std::string message;
        // Success and an error text exclude each other: the call returns true exactly when no
        // message is expected.
        QCOMPARE(FillServiceListLines(*doc, false, rows, made, message), error.isEmpty());
        QCOMPARE(QString::fromStdString(message), error);
        QCOMPARE(int(made.size()), lines);
    }

    void pageCounts_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::newRow("1") << 1 << 1;
        // The first page holds 52 rows and each later page 55, as the title takes room on page 1.
        // The data sits on both sides of each break: 52 and 53, then 52 + 55 = 107 and 108.
        QTest::newRow("52") << 52 << 1;
        QTest::newRow("53") << 53 << 2;
        QTest::newRow("107") << 107 << 2;
        QTest::newRow("108") << 108 << 3;
    }
    void pageCounts()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        // The calculated page count is checked first and the pages of the real PDF after it, so
        // the two cannot drift apart unnoticed.
        QCOMPARE(ServiceListPageCount(rows), pages);
        QTemporaryDir dir;
        const QString pdf = PrintToPdf(dir, NumberedReport(rows));
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(PdfPages(pdf), pages);
        QVERIFY(PdfInfo(pdf, "Page size").contains("A4"));
        QCOMPARE(PdfInfo(pdf, "Title"), QStringLiteral("Quarlin V3 Printing."));
        // Every row once, in order, on the page it belongs to.
        const QString all = PdfText(pdf);
        // Each search starts where the previous row was found, which makes the test fail if rows
        // come out of order. The word boundaries keep "V1" from matching inside "V10".
        int at = 0;
        for (int i = 1; i <= rows; ++i) {
            const int found = all.indexOf(QRegularExpression(QStringLiteral("\\bV%1\\s+Service%1\\b").arg(i)), at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("row %1").arg(i)));
            at = found;
        }
        // Counts the rows on the pages before the last one and adds one. For 108 rows on 3 pages
        // this is 52 + 55 + 1 = 108; for 53 rows on 2 pages it is 52 + 0 + 1 = 53.
        const int lastPageFirstRow = pages == 1 ? 1 : 52 + (pages - 2) * 55 + 1;
        auto onPage = [&](int page, int row) {
            return PdfText(pdf, page, page).contains(QRegularExpression(QStringLiteral("\\bService%1\\b").arg(row)));
        };
        QVERIFY(onPage(pages, lastPageFirstRow));
        if (pages > 1) {
            // Checks the break from both sides: the row that opens the last page must not be on
            // the page before, and the row ahead of it must be there.
            QVERIFY(!onPage(pages - 1, lastPageFirstRow));
            QVERIFY(onPage(pages - 1, lastPageFirstRow - 1));
        }
    }

    // The title on page 1 only; the column header and the page number on every page.
    void bandsOnEveryPage()
    {
        QTemporaryDir dir;
        // 108 is the smallest number of rows that gives three pages, so a first, a middle and a
        // last page are all covered.
        const QString pdf = PrintToPdf(dir, NumberedReport(108));
        QCOMPARE(PdfPages(pdf), 3);
        for (int page = 1; page <= 3; ++page) {
            const QString text = PdfText(pdf, page, page);
            // Comparing with the page test checks both directions: the title must be present on
            // page 1 and absent from the others.
            QCOMPARE(text.contains(QStringLiteral("Quarlin V3 Service List")), page == 1);
            QCOMPARE(text.contains(QStringLiteral("All Service")), page == 1);
            QCOMPARE(text.count(QStringLiteral("Service Name")), 1);
            for (const char* header : {"No.", "Frequency", "Symbolrates", "Polar.", "FEC", "Video PID", "Audio PID",
                                       "PCR PID", "Provider Name"})
                QVERIFY2(text.contains(QString::fromLatin1(header)), header);
            // Trimming removes blank space after the footer, so the last line left is the page
            // number.
            const QStringList lines = text.trimmed().split(u'\n');
            QCOMPARE(lines.last().trimmed(), QString::number(page));
        }
    }

    // The columns stand left to right in the report's order.
    void columnOrder()
    {
        const auto doc = SmallDocument();
        TServiceListReport report;
        report.Caption = QStringLiteral(" | 1 | 11778 | 27500 | Horizontal | 2/3 | ");
        std::string error;
        QVERIFY(FillServiceListLines(*doc, false, {{"12", "0"}, {"3", "1"}, {"1", "2"}}, report.Lines, error));
        QTemporaryDir dir;
        const QString text = PdfText(PrintToPdf(dir, report));
        // Only the trimmed caption is looked for, so blanks at its ends may get lost in the
        // extracted text.
        QVERIFY(text.contains(report.Caption.trimmed()));
        // Any amount of space may stand between the headings, but nothing else, so a moved or
        // additional column breaks the match.
        QVERIFY(QRegularExpression(QStringLiteral("No\\.\\s+Service Name\\s+Frequency\\s+Symbolrates\\s+Polar\\.\\s+FEC\\s+"
                                                  "Video PID\\s+Audio PID\\s+PCR PID\\s+Provider Name"))
                    .match(text)
                    .hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("V12\\s+Das Erste\\s+11778\\s+27500\\s+H\\s+2/3\\s+101\\s+102\\s+101\\s+ARD"))
                    .match(text)
                    .hasMatch());
        // The longest numbers in the document also show that neighbouring columns do not run into
        // each other, since the pattern needs space between them.
        QVERIFY(QRegularExpression(
                    QStringLiteral("A3\\s+Radio 1\\s+4294967295\\s+2147483648\\s+V\\s+Auto\\s+0\\s+65535\\s+0\\s+BBC"))
                    .match(text)
                    .hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("V1\\s+BBC One\\s+12188\\s+22000\\s+A\\s+5/6\\s+65535\\s+0\\s+0\\s+BBC"))
                    .match(text)
                    .hasMatch());
    }

    void printerThatCannotStart()
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the PDF cannot be created, and the failure has to come
        // back as false.
        printer.setOutputFileName(QStringLiteral("/nonexistent-folder/list.pdf"));
        QVERIFY(!PrintServiceList(printer, NumberedReport(3)));
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"

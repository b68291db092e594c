// The receiver model table: names by index, each model's defaults, and
// what an index outside the table gives.
#include <QtTest>

#include <climits>
#include <set>

#include "settings/Models.h"
#include "settings/SystemInfo.h"

// These tests pin the tables by literal values, so a change to a model's entry has to be made here
// as well.
class tst_Models : public QObject {
    Q_OBJECT

private slots:
    void modelName_data()
    {
        QTest::addColumn<uint>("index");
        QTest::addColumn<QString>("name");
        const char* names[] = {"RX-1010", "RX-1020", "RX-1030", "RX-1040", "RX-1040(1 Slot)", "RX-1050",
                               "RX-1060", "RX-1070", "RX-1020C", "RX-1040C", "RX-1080", "RX-1090",
                               "RX-2010", "RX-2020", "RX-2030", "RX-2040", "RX-2050", "RX-2060",
                               "RX-2070", "RX-2080", "RX-2090", "RX-3010", "RX-3020", "RX-3030", "USER DEFINE"};
        // The bound 25 is the length of names, with the user-defined model last at index 24; the
        // two must change together.
        for (uint i = 0; i < 25; ++i) QTest::addRow("model %u", i) << i << QString(names[i]);
        // Past the table the caller's text stays.
        QTest::newRow("25") << 25u << QString("unchanged");
        QTest::newRow("255") << 255u << QString("unchanged");
        // As a signed int this index would be -1, so a check made after such a conversion would
        // not see it as too large.
        QTest::newRow("largest") << uint(UINT_MAX) << QString("unchanged");
    }

    void modelName()
    {
        QFETCH(uint, index);
        QFETCH(QString, name);
        // The text is filled beforehand because GetModelName reports an unknown index only by
        // leaving it alone.
        std::string text = "unchanged";
        GetModelName(index, text);
        QCOMPARE(QString::fromStdString(text), name);
    }

    // Index is what the caller passes and entry is the table row that should answer; they differ
    // only where the lookup falls back to row 0.
    void defaultSet_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("entry");  // the table entry it reads
        QTest::addColumn<int>("menuType");
        QTest::addColumn<int>("flashType");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<bool>("network");
        QTest::addColumn<bool>("cable");

        struct Row { int menu, flash; };
        const Row rows[24] = {{3, 1}, {3, 1}, {2, 1}, {3, 1}, {3, 1}, {2, 1}, {3, 1}, {3, 1},
                              {4, 1}, {4, 1}, {3, 4}, {3, 1}, {1, 0}, {0, 0}, {1, 0}, {1, 2},
                              {1, 0}, {1, 0}, {1, 5}, {0, 5}, {0, 3}, {0, 0}, {5, 0}, {0, 0}};
        // The loop ends at 23 since the user-defined model, index 24, has no defaults of its own.
        for (int i = 0; i < 24; ++i) {
            const bool numbered = i == 10 || i == 18 || i == 19 || i == 20;
            // Model 20 is the one with a numbered but not a network flash type: its type is 3,
            // while models 10, 18 and 19 have 4 or 5.
            const bool network = i == 10 || i == 18 || i == 19;
            QTest::addRow("model %d", i) << i << i << rows[i].menu << rows[i].flash << numbered << network
                                         << (i == 8 || i == 9);
        }
        // The user-defined model and anything else read model 0's entry.
        QTest::newRow("user-defined model") << 24 << 0 << 3 << 1 << false << false << false;
        QTest::newRow("25") << 25 << 0 << 3 << 1 << false << false << false;
        QTest::newRow("1000") << 1000 << 0 << 3 << 1 << false << false << false;
        QTest::newRow("negative") << -1 << 0 << 3 << 1 << false << false << false;
    }

    void defaultSet()
    {
        QFETCH(int, index);
        QFETCH(int, entry);
        QFETCH(int, menuType);
        QFETCH(int, flashType);
        QFETCH(bool, numbered);
        QFETCH(bool, network);
        QFETCH(bool, cable);

        const TDefaultSet d = GetDefaultSet(index);
        QCOMPARE(int(d.MenuType), menuType);
        QCOMPARE(int(d.FlashType), flashType);
        // A table entry has ten characters; the ID is what remains after the first two.
        QCOMPARE(d.SystemID, std::string(DefaultSetTable[size_t(entry)]).substr(2));
        QCOMPARE(IsNumberedFlashType(d.FlashType), numbered);
        QCOMPARE(IsNetworkFlashType(d.FlashType), network);
        // The entry is passed, not the index, because the parameter is a single byte: 1000 would
        // wrap to 232.
        QCOMPARE(IsCableModel(uint8_t(entry)), cable);
    }

    // An ID shared by two models would make it impossible to tell them apart by it, so each must
    // be new to the set.
    void everyModelHasItsOwnSystemID()
    {
        std::set<std::string> seen;
        for (int i = 0; i < ReceiverModelCount; ++i) {
            const std::string entry = DefaultSetTable[size_t(i)];
            QCOMPARE(entry.size(), size_t(10));
            const std::string id = GetDefaultSet(i).SystemID;
            QCOMPARE(id.size(), size_t(8));
            // Only upper-case hexadecimal digits pass; on failure the message shows the whole
            // table entry.
            for (char c : id) QVERIFY2((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'), entry.c_str());
            // insert() gives false in second when the ID is already in the set.
            QVERIFY2(seen.insert(id).second, entry.c_str());
        }
    }
};

QTEST_GUILESS_MAIN(tst_Models)
#include "tst_Models.moc"

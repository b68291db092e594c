// The antenna dialog: the satellite list from the settings' names, the
// user-defined name, the LNB frequency and the packed switch byte; its
// close never fails.
#include "DialogDriver.h"

#include "dialogs/ExchangeAreas.h"
#include "dialogs/frmAntenna.h"
#include "settings/SystemInfo.h"

namespace {

void SetSatellites(const QStringList& names)
{
    AntennaLanguages = TLanguageSet{};
    for (const QString& n : names) AntennaLanguages.Names[size_t(AntennaLanguages.Count++)] = n.toStdString();
}

TAntennaSetting Slot(uint32_t lnb, uint8_t satellite, uint8_t flags, const char* name = "")
{
    TAntennaSetting a;
    a.LnbFrequency = lnb;
    a.SatelliteIndex = satellite;
    a.SwitchFlags = flags;
    a.SatelliteName = name;
    a.Extra1 = 0xBEEF;
    a.Extra2 = 513;
    a.Extra3 = 200;
    a.Extra4 = 7;
    return a;
}

// Every field of two antenna slots; false after the first difference,
// which fails the test, so that the caller stops there.
[[nodiscard]] bool CompareSlots(const TAntennaSetting& a, const TAntennaSetting& b)
{
    [&] {
        QCOMPARE(a.LnbFrequency, b.LnbFrequency);
        QCOMPARE(a.SatelliteIndex, b.SatelliteIndex);
        QCOMPARE(a.SwitchFlags, b.SwitchFlags);
        QCOMPARE(a.SatelliteName, b.SatelliteName);
        QCOMPARE(a.Extra1, b.Extra1);
        QCOMPARE(a.Extra2, b.Extra2);
        QCOMPARE(a.Extra3, b.Extra3);
        QCOMPARE(a.Extra4, b.Extra4);
    }();
    return !QTest::currentTestFailed();
}

const QStringList FiveSatellites = {"ASTRA 1", "HOTBIRD", "THOR", "SIRIUS 2", "AMOS 1"};

}  // namespace

class TestAntennaDialog : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        FailOnProgramWarnings();
        ResetSettings();
        SetSatellites(FiveSatellites);
        AntennaBuf = Slot(1, 1, 1, "scribble");
    }

    void controls()
    {
        TfrmAntenna d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Antenna Setting"));
        QCOMPARE(ItemsOf(d.FC1), FiveSatellites + QStringList({"User Define"}));
        QCOMPARE(ItemsOf(d.FC2), QStringList({"DISABLE", "ENABLE"}));
        QCOMPARE(ItemsOf(d.FC3), QStringList({"DISABLE", "ENABLE"}));
        QCOMPARE(ItemsOf(d.FC4), QStringList({"DiSEqC A", "DiSEqC B", "DiSEqC C", "DiSEqC D", "DISABLE",
                                              "Tone Burst A", "Tone Burst B"}));
        QCOMPARE(ItemsOf(d.FC5), QStringList({"DISABLE", "ENABLE"}));
    }

    void satelliteList_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("none") << QStringList();
        QTest::newRow("one") << QStringList({"THOR"});
        QStringList all;
        for (int i = 0; i < TLanguageSet::Capacity; ++i) all << QStringLiteral("SAT %1").arg(i);
        QTest::newRow("a full set") << all;
    }
    void satelliteList()
    {
        QFETCH(QStringList, names);
        SetSatellites(names);
        ScriptedMessages messages;
        TfrmAntenna d;
        QCOMPARE(ItemsOf(d.FC1), names + QStringList({"User Define"}));
        d.SetAntennaData(Slot(9750, uint8_t(names.size()), 0, "MY SAT"));
        QCOMPARE(d.FC1->currentText(), QStringLiteral("User Define"));
        QVERIFY(d.FE1->isEnabled());
        RunModal(messages, d, "TfrmAntenna", [&] { CloseBy(d, TCloseWay::Ok, nullptr); });
        QCOMPARE(int(AntennaBuf.SatelliteIndex), int(names.size()));
        QCOMPARE(AntennaBuf.SatelliteName, std::string("MY SAT"));
    }

    // What the dialog shows of a slot, and what an unchanged close returns,
    // whichever way it is closed.
    void shownAndReturned_data()
    {
        QTest::addColumn<TCloseWay>("way");
        QTest::addColumn<uint>("lnb");
        QTest::addColumn<int>("satellite");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("shownFrequency");
        QTest::addColumn<QStringList>("shownLists");  // satellite, tone, DC switch, DiSEqC, motorised
        QTest::addColumn<uint>("storedLnb");
        QTest::addColumn<int>("storedSatellite");
        QTest::addColumn<int>("storedFlags");
        for (TCloseWay way : AllCloseWays) {
            QTest::addRow("%s: tone, DiSEqC C", CloseWayName(way))
                << way << 9750u << 1 << 68 << "9750"
                << QStringList({"HOTBIRD", "ENABLE", "DISABLE", "DiSEqC C", "DISABLE"}) << 9750u << 1 << 68;
            QTest::addRow("%s: universal, all switches", CloseWayName(way))
                << way << 4294967295u << 0 << (128 + 64 + 32 + 12) << "UNIVERSAL"
                << QStringList({"ASTRA 1", "ENABLE", "ENABLE", "Tone Burst B", "ENABLE"}) << 4294967295u << 0
                << (128 + 64 + 32 + 12);
        }
        QTest::newRow("bit 0 cleared")
            << TCloseWay::Ok << 10600u << 2 << 69 << "10600"
            << QStringList({"THOR", "ENABLE", "DISABLE", "DiSEqC C", "DISABLE"}) << 10600u << 2 << 68;
        QTest::newRow("top bits dropped")
            << TCloseWay::Ok << (16777216u + 9750u) << 4 << 8 << "9750"
            << QStringList({"AMOS 1", "DISABLE", "DISABLE", "DISABLE", "DISABLE"}) << 9750u << 4 << 8;
        QTest::newRow("satellite without item")
            << TCloseWay::Ok << 0u << 9 << 0 << "0"
            << QStringList({"", "DISABLE", "DISABLE", "DiSEqC A", "DISABLE"}) << 0u << 255 << 0;
        // DiSEqC 7: no item; -1 shifted sets bits 1 to 7 whatever the rest says.
        QTest::newRow("DiSEqC without item")
            << TCloseWay::Ok << 5150u << 0 << (64 + 14) << "5150"
            << QStringList({"ASTRA 1", "ENABLE", "DISABLE", "", "DISABLE"}) << 5150u << 0 << 254;
        QTest::newRow("DiSEqC 15 and DC switch")
            << TCloseWay::Cancel << 5150u << 0 << (128 + 30) << "5150"
            << QStringList({"ASTRA 1", "DISABLE", "ENABLE", "", "DISABLE"}) << 5150u << 0 << 254;
    }
    void shownAndReturned()
    {
        QFETCH(TCloseWay, way);
        QFETCH(uint, lnb);
        QFETCH(int, satellite);
        QFETCH(int, flags);
        ScriptedMessages messages;
        TfrmAntenna d;
        const TAntennaSetting stored = Slot(lnb, uint8_t(satellite), uint8_t(flags), "name");
        d.SetAntennaData(stored);
        QTEST(d.FE2->text(), "shownFrequency");
        QTEST(QStringList({d.FC1->currentText(), d.FC2->currentText(), d.FC3->currentText(), d.FC4->currentText(),
                           d.FC5->currentText()}),
              "shownLists");
        QCOMPARE(d.FE1->text(), QStringLiteral("name"));
        QVERIFY(!d.FE1->isEnabled());
        const int result = RunModal(messages, d, "TfrmAntenna", [&] { CloseBy(d, way, d.FC4); });
        QCOMPARE(result, ExpectedResult(way));
        QVERIFY(messages.Texts().empty());
        TAntennaSetting expected = stored;
        QFETCH(uint, storedLnb);
        QFETCH(int, storedSatellite);
        QFETCH(int, storedFlags);
        expected.LnbFrequency = storedLnb;
        expected.SatelliteIndex = uint8_t(storedSatellite);
        expected.SwitchFlags = uint8_t(storedFlags);
        if (!CompareSlots(AntennaBuf, expected)) return;
    }

    // The frequency as typed: a text that is not a number is a universal
    // LNB, without a message, however the dialog is closed.
    void frequencyTyped_data()
    {
        QTest::addColumn<TCloseWay>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("stored");
        QTest::newRow("10600") << TCloseWay::Ok << "10600" << 10600u;
        QTest::newRow("-1") << TCloseWay::Ok << "-1" << 4294967295u;
        QTest::newRow("all 32 bits kept") << TCloseWay::Ok << "$1FFFFFF" << 0x1FFFFFFu;
        QTest::newRow("abc") << TCloseWay::Ok << "abc" << 4294967295u;
        QTest::newRow("empty") << TCloseWay::Ok << "" << 4294967295u;
        QTest::newRow("trailing space") << TCloseWay::Esc << "9750 " << 4294967295u;
        QTest::newRow("abc, CANCEL") << TCloseWay::Cancel << "abc" << 4294967295u;
        QTest::newRow("abc, close box") << TCloseWay::CloseBox << "abc" << 4294967295u;
    }
    void frequencyTyped()
    {
        QFETCH(TCloseWay, way);
        QFETCH(QString, text);
        ScriptedMessages messages;
        TfrmAntenna d;
        d.SetAntennaData(Slot(9750, 0, 0));
        const int result = RunModal(messages, d, "TfrmAntenna", [&] {
            TypeInto(d.FE2, text);
            CloseBy(d, way, d.FE2);
        });
        QCOMPARE(result, ExpectedResult(way));
        QVERIFY(messages.Texts().empty());
        QTEST(AntennaBuf.LnbFrequency, "stored");
    }

    // "User Define" enables the name edit; another satellite disables it
    // and keeps its text, which is stored.
    void userDefinedName()
    {
        ScriptedMessages messages;
        TfrmAntenna d;
        d.SetAntennaData(Slot(9750, 5, 0, "MY \xe9 SAT"));
        QCOMPARE(d.FC1->currentText(), QStringLiteral("User Define"));
        QVERIFY(d.FE1->isEnabled());
        QCOMPARE(d.FE1->text(), QString::fromUtf8("MY \u00e9 SAT"));
        RunModal(messages, d, "TfrmAntenna", [&] {
            TypeInto(d.FE1, QStringLiteral("OWN"));
            Pick(d.FC1, 0);
            QVERIFY(!d.FE1->isEnabled());
            QCOMPARE(d.FE1->text(), QStringLiteral("OWN"));
            Pick(d.FC1, 5);
            QVERIFY(d.FE1->isEnabled());
            Pick(d.FC1, 0);
            CloseBy(d, TCloseWay::Ok, nullptr);
        });
        QCOMPARE(int(AntennaBuf.SatelliteIndex), 0);
        QCOMPARE(AntennaBuf.SatelliteName, std::string("OWN"));

        // An unedited name keeps its bytes.
        TfrmAntenna e;
        e.SetAntennaData(Slot(9750, 5, 0, "MY \xe9\x80 SAT"));
        RunModal(messages, e, "TfrmAntenna", [&] { CloseBy(e, TCloseWay::Ok, nullptr); });
        QCOMPARE(AntennaBuf.SatelliteName, std::string("MY \xe9\x80 SAT"));
    }

    void switchesPicked()
    {
        ScriptedMessages messages;
        TfrmAntenna d;
        d.SetAntennaData(Slot(9750, 0, 0));
        RunModal(messages, d, "TfrmAntenna", [&] {
            Pick(d.FC2, 1);
            Pick(d.FC3, 1);
            Pick(d.FC4, 6);
            Pick(d.FC5, 1);
            CloseBy(d, TCloseWay::Ok, nullptr);
        });
        QCOMPARE(int(AntennaBuf.SwitchFlags), 128 + 64 + 32 + 12);
    }
};

QTEST_MAIN(TestAntennaDialog)
#include "tst_dialogs_antenna.moc"

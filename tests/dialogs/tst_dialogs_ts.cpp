// The two transport stream dialogs: what they show of a stream, what every
// way of closing writes into TSBuf and NetworkBuf, number fields that do
// not convert, and list values without an item.
#include "DialogDriver.h"

#include "dialogs/ExchangeAreas.h"
#include "dialogs/frmQAMTSSetting.h"
#include "dialogs/frmTSSetting.h"
#include "settings/SystemInfo.h"

namespace {

TTSItem Stream(uint16_t nid, uint16_t tsid, uint16_t antenna, uint32_t networkIndex, uint32_t frequency,
               uint32_t symbolRate, uint8_t polarization, uint8_t fec)
{
    TTSItem t;
    t.NetworkID = nid;
    t.TSID = tsid;
    t.Antenna = antenna;
    t.NetworkIndex = networkIndex;
    t.Frequency = frequency;
    t.SymbolRate = symbolRate;
    t.Polarization = polarization;
    t.FEC = fec;
    return t;
}

TNetworkItem Network(const char* name)
{
    TNetworkItem n;
    n.Name = name;
    return n;
}

// Every field of two streams; false after the first difference, which
// fails the test, so that the caller stops there.
[[nodiscard]] bool CompareStreams(const TTSItem& a, const TTSItem& b)
{
    [&] {
        QCOMPARE(a.NetworkID, b.NetworkID);
        QCOMPARE(a.TSID, b.TSID);
        QCOMPARE(a.Antenna, b.Antenna);
        QCOMPARE(a.NetworkIndex, b.NetworkIndex);
        QCOMPARE(a.Frequency, b.Frequency);
        QCOMPARE(a.SymbolRate, b.SymbolRate);
        QCOMPARE(a.Polarization, b.Polarization);
        QCOMPARE(a.FEC, b.FEC);
    }();
    return !QTest::currentTestFailed();
}

// Something other than the dialog's result in the exchange areas.
void Scribble()
{
    TSBuf.Count = 77;
    TSBuf.Items[0] = Stream(9, 9, 9, 9, 9, 9, 9, 9);
    NetworkBuf.Count = 77;
    NetworkBuf.Items[0].Name = "scribble";
}

enum TField { fTSID, fNetworkID, fFrequency, fSymbolRate };

QLineEdit* SatelliteField(TfrmTSSetting& d, int f)
{
    QLineEdit* const fields[] = {d.FM1, d.Fm2, d.FM3, d.FM4};
    return fields[f];
}

QLineEdit* CableField(TfrmQAMTSSetting& d, int f)
{
    QLineEdit* const fields[] = {d.FM1, d.Fm2, d.Fe1, d.Fe2};
    return fields[f];
}

uint32_t StoredField(const TTSItem& t, int f)
{
    switch (f) {
    case fTSID: return t.TSID;
    case fNetworkID: return t.NetworkID;
    case fFrequency: return t.Frequency;
    default: return t.SymbolRate;
    }
}

const TTSItem Sample = Stream(1234, 5678, 3, 42, 11778, 27500, 1, 2);

}  // namespace

class TestTSDialogs : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        FailOnProgramWarnings();
        ResetSettings();
        Scribble();
    }

    void satelliteControls()
    {
        TfrmTSSetting d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Transport Stream Setting"));
        QCOMPARE(ItemsOf(d.FC3).size(), 16);
        QCOMPARE(d.FC3->itemText(0), QStringLiteral("1"));
        QCOMPARE(d.FC3->itemText(15), QStringLiteral("16"));
        QCOMPARE(ItemsOf(d.FC1), QStringList({"HORIZONTAL", "VERTICAL", "AUTO"}));
        QCOMPARE(ItemsOf(d.FC2), QStringList({"1/2", "2/3", "3/4", "5/6", "7/8", "AUTO"}));
        for (QComboBox* c : {d.FC1, d.FC2, d.FC3}) QVERIFY(!c->isEditable());
        d.SetTSData(Sample, Network("Astra"));
        QCOMPARE(d.FlatEdit1->text(), QStringLiteral("Astra"));
        QCOMPARE(d.FM1->text(), QStringLiteral("5678"));
        QCOMPARE(d.Fm2->text(), QStringLiteral("1234"));
        QCOMPARE(d.FM3->text(), QStringLiteral("11778"));
        QCOMPARE(d.FM4->text(), QStringLiteral("27500"));
        QCOMPARE(d.FC1->currentText(), QStringLiteral("VERTICAL"));
        QCOMPARE(d.FC2->currentText(), QStringLiteral("3/4"));
        QCOMPARE(d.FC3->currentText(), QStringLiteral("4"));
    }

    // Every way of closing writes the whole stream and the network item; an
    // unchanged dialog gives back exactly what it was filled with.
    void satelliteUnchanged_data()
    {
        QTest::addColumn<TCloseWay>("way");
        QTest::addColumn<int>("flashType");
        for (TCloseWay way : AllCloseWays)
            for (int flash : {0, 4, 5})
                QTest::addRow("%s, flash type %d", CloseWayName(way), flash) << way << flash;
    }
    void satelliteUnchanged()
    {
        QFETCH(TCloseWay, way);
        QFETCH(int, flashType);
        SystemInfo.FlashType = uint8_t(flashType);
        ScriptedMessages messages;
        TfrmTSSetting d;
        const TTSItem stored = Stream(65535, 0, 15, 4000000000u, 4294967295u, 123456, 2, 5);
        d.SetTSData(stored, Network("Net \x80 1"));
        QCOMPARE(d.FlatEdit1->isReadOnly(), flashType >= 4);
        const int result = RunModal(messages, d, "TfrmTSSetting", [&] { CloseBy(d, way, d.FM3); });
        QCOMPARE(result, ExpectedResult(way));
        QCOMPARE(messages.Log.size(), size_t(1));  // the dialog itself, no message
        QCOMPARE(messages.Log[0].Text, std::string("TfrmTSSetting"));
        QCOMPARE(TSBuf.Count, 1);
        if (!CompareStreams(TSBuf.Items[0], stored)) return;
        QCOMPARE(NetworkBuf.Count, 1);
        QCOMPARE(NetworkBuf.Items[0].Name, std::string("Net \x80 1"));
    }

    // In network mode the name cannot be typed into, and OK returns it.
    void networkNameReadOnlyInNetworkMode()
    {
        SystemInfo.FlashType = 4;
        ScriptedMessages messages;
        TfrmTSSetting d;
        d.SetTSData(Sample, Network("Astra"));
        RunModal(messages, d, "TfrmTSSetting", [&] {
            TypeInto(d.FlatEdit1, QStringLiteral("Hotbird"));
            QCOMPARE(d.FlatEdit1->text(), QStringLiteral("Astra"));
            CloseBy(d, TCloseWay::Ok, nullptr);
        });
        QCOMPARE(NetworkBuf.Items[0].Name, std::string("Astra"));

        SystemInfo.FlashType = 2;
        TfrmTSSetting e;
        e.SetTSData(Sample, Network("Astra"));
        RunModal(messages, e, "TfrmTSSetting", [&] {
            TypeInto(e.FlatEdit1, QStringLiteral("Hotbird"));
            CloseBy(e, TCloseWay::Ok, nullptr);
        });
        QCOMPARE(NetworkBuf.Items[0].Name, std::string("Hotbird"));
    }

    // A stream whose network index names no network in use: the name shows
    // empty and cannot be typed into, in every mode.
    void noNetworkNameWithoutNetwork_data()
    {
        QTest::addColumn<int>("flashType");
        for (int flash : {0, 2, 4, 5}) QTest::addRow("flash type %d", flash) << flash;
    }
    void noNetworkNameWithoutNetwork()
    {
        QFETCH(int, flashType);
        SystemInfo.FlashType = uint8_t(flashType);
        ScriptedMessages messages;
        TfrmTSSetting d;
        d.SetTSData(Sample, nullptr);
        QVERIFY(d.FlatEdit1->text().isEmpty());
        RunModal(messages, d, "TfrmTSSetting", [&] {
            TypeInto(d.FlatEdit1, QStringLiteral("Hotbird"));
            QVERIFY(d.FlatEdit1->text().isEmpty());
            CloseBy(d, TCloseWay::Ok, nullptr);
        });
        QCOMPARE(TSBuf.Items[0].Frequency, Sample.Frequency);
        QCOMPARE(NetworkBuf.Items[0].Name, std::string());
    }

    // The integer rule, the value cut to the field's width; in both dialogs.
    void numberFields_data()
    {
        QTest::addColumn<bool>("cable");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qlonglong>("stored");  // -1: does not convert
        struct Case {
            int field;
            const char* text;
            qlonglong stored;
        };
        const Case cases[] = {
            {fTSID, "65536", 0},         {fTSID, "65535", 65535},     {fNetworkID, "-1", 65535},
            {fFrequency, "-1", 4294967295ll}, {fFrequency, "$1F", 31}, {fSymbolRate, " 12", 12},
            {fTSID, "0x10", 16},         {fNetworkID, "+7", 7},       {fTSID, "12 ", -1},
            {fFrequency, "-$1F", -1},    {fTSID, "", -1},             {fSymbolRate, "abc", -1},
            {fNetworkID, "1.5", -1},
        };
        const char* names[] = {"TS ID", "Network ID", "Frequency", "Symbolrates"};
        for (bool cable : {false, true})
            for (const Case& c : cases)
                QTest::addRow("%s %s '%s'", cable ? "cable" : "satellite", names[c.field], c.text)
                    << cable << c.field << QString::fromLatin1(c.text) << c.stored;
    }
    void numberFields()
    {
        QFETCH(bool, cable);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(qlonglong, stored);
        ScriptedMessages messages;
        TfrmTSSetting sat;
        TfrmQAMTSSetting qam;
        TRecordDialog& d = cable ? static_cast<TRecordDialog&>(qam) : sat;
        QLineEdit* edit = cable ? CableField(qam, field) : SatelliteField(sat, field);
        if (cable) qam.SetTSData(Sample);
        else sat.SetTSData(Sample, Network("Astra"));
        const char* name = cable ? "TfrmQAMTSSetting" : "TfrmTSSetting";

        if (stored >= 0) {
            QCOMPARE(RunModal(messages, d, name, [&] {
                         TypeInto(edit, text);
                         CloseBy(d, TCloseWay::Ok, edit);
                     }),
                     int(QDialog::Accepted));
            QCOMPARE(qlonglong(StoredField(TSBuf.Items[0], field)), stored);
            QVERIFY(ErrorTexts(messages).isEmpty());
            return;
        }
        // A bad number keeps the dialog open, whichever way it is closed,
        // with the user's text; the message names the text.
        const QString message = QStringLiteral("'%1' is not a valid integer value.").arg(text);
        const int result = RunModal(messages, d, name, [&] {
            TypeInto(edit, text);
            for (TCloseWay way : AllCloseWays) {
                CloseBy(d, way, edit);
                QVERIFY2(d.isVisible(), CloseWayName(way));
                QCOMPARE(edit->text(), text);
                QCOMPARE(d.result(), 0);
            }
            QCOMPARE(ErrorTexts(messages), QStringList({message, message, message, message}));
            // Corrected, it closes.
            TypeInto(edit, QStringLiteral("77"));
            CloseBy(d, TCloseWay::Ok, edit);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(qlonglong(StoredField(TSBuf.Items[0], field)), 77);
        QCOMPARE(ErrorTexts(messages).size(), 4);
    }

    // The first bad field in the dialog's order is the one reported; a
    // failed close leaves NetworkBuf alone.
    void firstBadFieldReported_data()
    {
        QTest::addColumn<bool>("cable");
        QTest::newRow("satellite") << false;
        QTest::newRow("cable") << true;
    }
    void firstBadFieldReported()
    {
        QFETCH(bool, cable);
        ScriptedMessages messages;
        TfrmTSSetting sat;
        TfrmQAMTSSetting qam;
        TRecordDialog& d = cable ? static_cast<TRecordDialog&>(qam) : sat;
        auto field = [&](int f) { return cable ? CableField(qam, f) : SatelliteField(sat, f); };
        if (cable) qam.SetTSData(Sample);
        else sat.SetTSData(Sample, Network("Astra"));
        RunModal(messages, d, cable ? "TfrmQAMTSSetting" : "TfrmTSSetting", [&] {
            TypeInto(field(fSymbolRate), QStringLiteral("s"));
            TypeInto(field(fFrequency), QStringLiteral("f"));
            TypeInto(field(fNetworkID), QStringLiteral("n"));
            CloseBy(d, TCloseWay::Cancel, nullptr);
            TypeInto(field(fNetworkID), QStringLiteral("9"));
            CloseBy(d, TCloseWay::Cancel, nullptr);
            QVERIFY(d.isVisible());
        });
        QCOMPARE(ErrorTexts(messages),
                 QStringList({"'n' is not a valid integer value.", "'f' is not a valid integer value."}));
        QCOMPARE(NetworkBuf.Count, 77);
        QCOMPARE(NetworkBuf.Items[0].Name, std::string("scribble"));
    }

    // A value without an item shows no selection; left so, the field gets
    // the no-selection index cut to its width.
    void valuesWithoutItem_data()
    {
        QTest::addColumn<int>("polarization");
        QTest::addColumn<int>("fec");
        QTest::addColumn<int>("antenna");
        QTest::addColumn<int>("storedPolarization");
        QTest::addColumn<int>("storedFec");
        QTest::addColumn<int>("storedAntenna");
        QTest::newRow("polarization 3") << 3 << 0 << 0 << 255 << 0 << 0;
        QTest::newRow("FEC 6") << 0 << 6 << 0 << 0 << 255 << 0;
        QTest::newRow("antenna slot 20") << 1 << 1 << 20 << 1 << 1 << 65535;
        QTest::newRow("antenna slot 16, FEC 255") << 2 << 255 << 16 << 2 << 255 << 65535;
    }
    void valuesWithoutItem()
    {
        QFETCH(int, polarization);
        QFETCH(int, fec);
        QFETCH(int, antenna);
        ScriptedMessages messages;
        TfrmTSSetting d;
        d.SetTSData(Stream(1, 2, uint16_t(antenna), 0, 3, 4, uint8_t(polarization), uint8_t(fec)), Network("N"));
        QCOMPARE(d.FC1->currentIndex(), polarization <= 2 ? polarization : -1);
        QCOMPARE(d.FC2->currentIndex(), fec <= 5 ? fec : -1);
        QCOMPARE(d.FC3->currentIndex(), antenna <= 15 ? antenna : -1);
        RunModal(messages, d, "TfrmTSSetting", [&] { CloseBy(d, TCloseWay::Ok, nullptr); });
        QTEST(int(TSBuf.Items[0].Polarization), "storedPolarization");
        QTEST(int(TSBuf.Items[0].FEC), "storedFec");
        QTEST(int(TSBuf.Items[0].Antenna), "storedAntenna");
    }

    void listsPicked()
    {
        ScriptedMessages messages;
        TfrmTSSetting d;
        d.SetTSData(Stream(1, 2, 20, 0, 3, 4, 3, 9), Network("N"));
        RunModal(messages, d, "TfrmTSSetting", [&] {
            Pick(d.FC3, 15);
            Pick(d.FC1, 2);
            Pick(d.FC2, 4);
            CloseBy(d, TCloseWay::Ok, nullptr);
        });
        QCOMPARE(int(TSBuf.Items[0].Antenna), 15);
        QCOMPARE(int(TSBuf.Items[0].Polarization), 2);
        QCOMPARE(int(TSBuf.Items[0].FEC), 4);
    }

    // The dialog sees Esc before an open list does: it ends with Cancel,
    // and the close still writes the exchange area.
    void escInOpenList()
    {
        ScriptedMessages messages;
        TfrmTSSetting d;
        d.SetTSData(Sample, Network("Astra"));
        const int result = RunModal(messages, d, "TfrmTSSetting", [&] {
            Pick(d.FC2, 4);
            d.FC2->showPopup();
            QVERIFY(d.FC2->view()->isVisible());
            QTest::keyClick(d.FC2->view(), Qt::Key_Escape);
            QVERIFY(!d.FC2->view()->isVisible());
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(int(TSBuf.Items[0].FEC), 4);
        QCOMPARE(TSBuf.Items[0].Frequency, Sample.Frequency);
    }

    // The five-character limit binds typing only: a longer stored value is
    // shown whole and survives OK.
    void typingLimit_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("TS ID") << int(fTSID);
        QTest::newRow("Network ID") << int(fNetworkID);
        QTest::newRow("Frequency(MHz)") << int(fFrequency);
        QTest::newRow("Symbolrates(KS/s)") << int(fSymbolRate);
    }
    void typingLimit()
    {
        QFETCH(int, field);
        ScriptedMessages messages;
        TfrmTSSetting d;
        d.SetTSData(Stream(0, 0, 0, 0, 123456, 0, 0, 0), Network("N"));
        QLineEdit* edit = SatelliteField(d, field);
        RunModal(messages, d, "TfrmTSSetting", [&] {
            QCOMPARE(d.FM3->text(), QStringLiteral("123456"));
            TypeInto(edit, QStringLiteral("1234567"));
            QCOMPARE(edit->text(), QStringLiteral("12345"));
            if (field == fFrequency) {
                // A longer stored text may be shortened; then typing is
                // refused until it is within the limit.
                d.SetTSData(Stream(0, 0, 0, 0, 123456, 0, 0, 0), Network("N"));
                d.FM3->setFocus();
                QTest::keyClick(d.FM3, Qt::Key_End);
                QTest::keyClick(d.FM3, Qt::Key_7);
                QCOMPARE(d.FM3->text(), QStringLiteral("123456"));
                QTest::keyClick(d.FM3, Qt::Key_Backspace);
                QTest::keyClick(d.FM3, Qt::Key_7);
                QCOMPARE(d.FM3->text(), QStringLiteral("12345"));
                d.SetTSData(Stream(0, 0, 0, 0, 123456, 0, 0, 0), Network("N"));
            }
            QCOMPARE(d.FM3->text(), QStringLiteral("123456"));
            CloseBy(d, TCloseWay::Ok, nullptr);
        });
        if (field != fFrequency) QCOMPARE(qlonglong(StoredField(TSBuf.Items[0], field)), 12345);
        QCOMPARE(TSBuf.Items[0].Frequency, 123456u);
    }

    // Pasted text is cut to what still fits, at the cursor.
    void pasteCutToLimit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");  // -1: all selected
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::newRow("all replaced") << "11" << -1 << "98765432" << "98765";
        QTest::newRow("into the middle") << "1234" << 2 << "5678" << "12534";
        QTest::newRow("full field") << "12345" << 5 << "9" << "12345";
        QTest::newRow("longer stored text") << "123456" << 6 << "9" << "123456";
        QTest::newRow("fits") << "" << 0 << "-1" << "-1";
    }
    void pasteCutToLimit()
    {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, pasted);
        ScriptedMessages messages;
        TfrmTSSetting d;
        d.SetTSData(Stream(0, 0, 0, 0, 123456, 0, 0, 0), Network("N"));
        RunModal(messages, d, "TfrmTSSetting", [&] {
            QLineEdit* edit = before.size() > 5 ? d.FM3 : d.FM1;
            if (before.size() <= 5) TypeInto(edit, before);
            edit->setFocus();
            if (cursor < 0) QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            else edit->setCursorPosition(cursor);
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QTEST(edit->text(), "after");
            CloseBy(d, TCloseWay::Cancel, nullptr);
        });
    }

    void cableControls()
    {
        TfrmQAMTSSetting d;
        QCOMPARE(d.windowTitle(), QStringLiteral("TS Setting"));
        QCOMPARE(ItemsOf(d.FC1), QStringList({"16-QAM", "32-QAM", "64-QAM", "128-QAM", "256-QAM", "AUTO"}));
        d.SetTSData(Stream(1234, 5678, 3, 42, 1234567, 6900, 1, 3));
        QCOMPARE(d.Fe1->text(), QStringLiteral("1234567"));
        QCOMPARE(d.Fe2->text(), QStringLiteral("6900"));
        QCOMPARE(d.FM1->text(), QStringLiteral("5678"));
        QCOMPARE(d.Fm2->text(), QStringLiteral("1234"));
        QCOMPARE(d.FC1->currentText(), QStringLiteral("64-QAM"));
    }

    // The cable dialog keeps what it does not show; the constellation is
    // stored as item index + 1.
    void cableStream_data()
    {
        QTest::addColumn<TCloseWay>("way");
        QTest::addColumn<int>("fec");
        QTest::addColumn<int>("pick");  // -1: none
        QTest::addColumn<int>("storedFec");
        for (TCloseWay way : AllCloseWays) {
            QTest::addRow("%s, FEC 3 unchanged", CloseWayName(way)) << way << 3 << -1 << 3;
            QTest::addRow("%s, FEC 0 left unselected", CloseWayName(way)) << way << 0 << -1 << 0;
        }
        QTest::newRow("FEC 6 unchanged") << TCloseWay::Ok << 6 << -1 << 6;
        QTest::newRow("FEC 7 left unselected") << TCloseWay::Ok << 7 << -1 << 0;
        QTest::newRow("FEC 0, AUTO picked") << TCloseWay::Ok << 0 << 5 << 6;
        QTest::newRow("FEC 2, 16-QAM picked") << TCloseWay::Ok << 2 << 0 << 1;
    }
    void cableStream()
    {
        QFETCH(TCloseWay, way);
        QFETCH(int, fec);
        QFETCH(int, pick);
        ScriptedMessages messages;
        TfrmQAMTSSetting d;
        const TTSItem stored = Stream(65535, 17, 12, 499, 4294967295u, 6900, 2, uint8_t(fec));
        d.SetTSData(stored);
        QCOMPARE(d.FC1->currentIndex(), fec >= 1 && fec <= 6 ? fec - 1 : -1);
        const int result = RunModal(messages, d, "TfrmQAMTSSetting", [&] {
            if (pick >= 0) Pick(d.FC1, pick);
            CloseBy(d, way, d.Fe2);
        });
        QCOMPARE(result, ExpectedResult(way));
        QCOMPARE(TSBuf.Count, 1);
        TTSItem expected = stored;
        QFETCH(int, storedFec);
        expected.FEC = uint8_t(storedFec);
        if (!CompareStreams(TSBuf.Items[0], expected)) return;
        QCOMPARE(NetworkBuf.Count, 77);  // only the satellite dialog writes it
    }

    // The cable edits for frequency and symbol rate take any length.
    void cableFrequencyUnlimited()
    {
        ScriptedMessages messages;
        TfrmQAMTSSetting d;
        d.SetTSData(Sample);
        RunModal(messages, d, "TfrmQAMTSSetting", [&] {
            TypeInto(d.Fe1, QStringLiteral("4000000000"));
            TypeInto(d.Fe2, QStringLiteral("$FFFFFFFF"));
            CloseBy(d, TCloseWay::Ok, nullptr);
        });
        // 4000000000 is beyond the signed 32-bit range of the integer rule.
        QCOMPARE(ErrorTexts(messages), QStringList({"'4000000000' is not a valid integer value."}));
        QCOMPARE(d.Fe1->text(), QStringLiteral("4000000000"));
        RunModal(messages, d, "TfrmQAMTSSetting", [&] {
            TypeInto(d.Fe1, QStringLiteral("2147483647"));
            CloseBy(d, TCloseWay::Ok, nullptr);
        });
        QCOMPARE(TSBuf.Items[0].Frequency, 2147483647u);
        QCOMPARE(TSBuf.Items[0].SymbolRate, 4294967295u);
    }
};

QTEST_MAIN(TestTSDialogs)
#include "tst_dialogs_ts.moc"

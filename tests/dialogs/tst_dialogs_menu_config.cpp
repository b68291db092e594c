// The menu data dialog: the 49 time offsets, the screen mode and format
// encoding both ways, the UHF channel check on OK, and every value it does
// not show returned unchanged.
#include "DialogDriver.h"

#include "dialogs/ExchangeAreas.h"
#include "dialogs/frmMenuConfig.h"
#include "settings/SystemInfo.h"

namespace {

void SetNames(TLanguageSet& set, const QStringList& names)
{
    set = TLanguageSet{};
    for (const QString& n : names) set.Names[size_t(set.Count++)] = n.toStdString();
}

// Every carried value distinct; the shown ones valid for the lists.
TMenuData Sample()
{
    TMenuData m;
    ForEachMenuValue(m, [](int position, auto& field) { field = decltype(+field)(position * 3 + 100); });
    m.MenuLanguage = 2;
    m.AudioLanguage = 1;
    m.DolbyDigital = 1;
    m.SubtitleLanguage = 0;
    m.TimeOffset = -530;
    m.VideoOutput = 2;
    m.AudioOutput = 1;
    m.ScreenMode = 1;
    m.ScreenFormat = 48;
    m.OSDTransparency = 5;
    m.DisplayTime = 20;
    m.BackgroundImage = 1;
    m.ChangeReservedMode = 1;
    m.UHFChannel = 255;
    m.PALSystem = 4;
    m.UHFOffset = -4;
    m.ParentalControl = 5;
    return m;
}

QList<qlonglong> Values(const TMenuData& m)
{
    QList<qlonglong> v;
    ForEachMenuValue(m, [&](int, const auto& field) { v << qlonglong(field); });
    return v;
}

}  // namespace

class TestMenuConfig : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        FailOnProgramWarnings();
        ResetSettings();
        SetNames(MenuLanguages, {"ENGLISH", "GERMAN", "FRENCH"});
        SetNames(AudioLanguages, {"ENGLISH", "GERMAN"});
        SetNames(SubtitleLanguages, {"ENGLISH"});
        MenuDataBuf = TMenuData{};
        MenuDataBuf.MenuValue44 = 4444;
    }

    void controls()
    {
        TfrmMenuConfig d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Menu Data Configuration"));
        QCOMPARE(ItemsOf(d.FC1), QStringList({"ENGLISH", "GERMAN", "FRENCH"}));
        QCOMPARE(ItemsOf(d.FC2), QStringList({"ENGLISH", "GERMAN"}));
        QCOMPARE(ItemsOf(d.FC3), QStringList({"ENGLISH"}));
        const QStringList offsets = ItemsOf(d.FC4);
        QCOMPARE(offsets.size(), 49);
        QCOMPARE(offsets[0], QStringLiteral("GMT -12:00"));
        QCOMPARE(offsets[1], QStringLiteral("GMT -11:30"));
        QCOMPARE(offsets[23], QStringLiteral("GMT -00:30"));
        QCOMPARE(offsets[24], QStringLiteral("GMT  00:00"));
        QCOMPARE(offsets[25], QStringLiteral("GMT +00:30"));
        QCOMPARE(offsets[48], QStringLiteral("GMT +12:00"));
        QCOMPARE(ItemsOf(d.FC8), QStringList({"CVBS", "S-VHS", "RGB"}));
        QCOMPARE(ItemsOf(d.FC9), QStringList({"MONO", "STEREO"}));
        QCOMPARE(ItemsOf(d.FC16), QStringList({"ON", "OFF"}));
        QCOMPARE(ItemsOf(d.FC10), QStringList({"4:3", "16:9"}));
        QCOMPARE(ItemsOf(d.FC6), QStringList({"PAL I", "PAL B", "PAL G", "PAL D", "PAL K"}));
        QCOMPARE(ItemsOf(d.FC7), QStringList({"-4", "-3", "-2", "-1", "0", "1", "2", "3", "4"}));
        QCOMPARE(ItemsOf(d.FC12), QStringList({"OPAQUE", "20%", "40%", "60%", "80%", "TRANPARENT"}));
        QCOMPARE(ItemsOf(d.FC13).size(), 21);
        QCOMPARE(d.FC13->itemText(20), QStringLiteral("20"));
        QCOMPARE(ItemsOf(d.FC14), QStringList({"PICTURE 1", "PICTURE 2"}));
        QCOMPARE(ItemsOf(d.FC15), QStringList({"AUTO", "MANUAL"}));
        QCOMPARE(ItemsOf(d.FC17), QStringList({"NO BLOCK", "6", "10", "14", "18", "TOTAL BLOCK"}));
    }

    // An unchanged dialog returns the record whole, carried values included.
    void unchanged_data()
    {
        AddCloseWayRows();
    }
    void unchanged()
    {
        QFETCH(TCloseWay, way);
        ScriptedMessages messages;
        TfrmMenuConfig d;
        const TMenuData stored = Sample();
        d.SetMenuData(stored);
        QCOMPARE(d.FC4->currentText(), QStringLiteral("GMT -05:30"));
        QCOMPARE(d.FC7->currentText(), QStringLiteral("-4"));
        QCOMPARE(d.FE1->text(), QStringLiteral("255"));
        const int result = RunModal(messages, d, "TfrmMenuConfig", [&] { CloseBy(d, way, d.FC13); });
        QCOMPARE(result, ExpectedResult(way));
        QVERIFY(messages.Texts().empty());
        QCOMPARE(Values(MenuDataBuf), Values(stored));
    }

    void timeOffset_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("returned");
        QTest::newRow("0") << 0 << "GMT  00:00" << 0;
        QTest::newRow("-530") << -530 << "GMT -05:30" << -530;
        QTest::newRow("-30") << -30 << "GMT -00:30" << -30;
        QTest::newRow("30") << 30 << "GMT +00:30" << 30;
        QTest::newRow("1200") << 1200 << "GMT +12:00" << 1200;
        QTest::newRow("-1200") << -1200 << "GMT -12:00" << -1200;
        QTest::newRow("545 cut toward zero") << 545 << "GMT +05:30" << 530;
        QTest::newRow("-545 cut toward zero") << -545 << "GMT -05:30" << -530;
        QTest::newRow("-20") << -20 << "GMT  00:00" << 0;
        QTest::newRow("1230 beyond") << 1230 << "" << -1230;
        QTest::newRow("1300 beyond") << 1300 << "" << -1230;
        QTest::newRow("-1300 beyond") << -1300 << "" << -1230;
        QTest::newRow("lowest") << int(INT32_MIN) << "" << -1230;
    }
    void timeOffset()
    {
        QFETCH(int, stored);
        ScriptedMessages messages;
        TfrmMenuConfig d;
        TMenuData m = Sample();
        m.TimeOffset = stored;
        d.SetMenuData(m);
        QTEST(d.FC4->currentText(), "shown");
        RunModal(messages, d, "TfrmMenuConfig", [&] { CloseBy(d, TCloseWay::Ok, nullptr); });
        QTEST(int(MenuDataBuf.TimeOffset), "returned");
    }

    void timeOffsetPicked()
    {
        ScriptedMessages messages;
        TfrmMenuConfig d;
        d.SetMenuData(Sample());
        RunModal(messages, d, "TfrmMenuConfig", [&] {
            Pick(d.FC4, 13);
            CloseBy(d, TCloseWay::Ok, nullptr);
        });
        QCOMPARE(MenuDataBuf.TimeOffset, -530);
        for (int i = 0; i <= 48; ++i)
            QCOMPARE(TfrmMenuConfig::TimeOffsetToIndex(TfrmMenuConfig::IndexToTimeOffset(i)), i);
    }

    // Screen mode and format: shown, changed by a pick of the mode, stored.
    void screenFormat_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("pickMode");  // -1: none
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<QString>("shownFormat");
        QTest::addColumn<int>("storedMode");
        QTest::addColumn<int>("storedFormat");
        const QStringList four = {"LETTER-BOX", "CENTER"};
        const QStringList sixteen = {"PILLAR-BOX", "FULL"};
        QTest::newRow("16:9 FULL") << 1 << 48 << -1 << sixteen << "FULL" << 1 << 48;
        QTest::newRow("16:9 PILLAR-BOX") << 1 << 32 << -1 << sixteen << "PILLAR-BOX" << 1 << 32;
        QTest::newRow("16:9 FULL, 4:3 picked") << 1 << 48 << 0 << four << "LETTER-BOX" << 0 << 0;
        QTest::newRow("16:9 FULL, 16:9 picked again") << 1 << 48 << 1 << sixteen << "FULL" << 1 << 48;
        QTest::newRow("4:3 CENTER, 16:9 picked") << 0 << 1 << 1 << sixteen << "PILLAR-BOX" << 1 << 32;
        QTest::newRow("4:3 with 33 shows CENTER") << 0 << 33 << -1 << four << "CENTER" << 0 << 1;
        QTest::newRow("4:3 LETTER-BOX") << 0 << 0 << -1 << four << "LETTER-BOX" << 0 << 0;
        QTest::newRow("4:3 format 5") << 0 << 5 << -1 << four << "" << 0 << 255;
        QTest::newRow("16:9 format 0") << 1 << 0 << -1 << sixteen << "" << 1 << 16;
        QTest::newRow("mode 2 counts as 16:9") << 2 << 48 << -1 << sixteen << "FULL" << 255 << 48;
        QTest::newRow("mode 7, 4:3 picked") << 7 << 32 << 0 << four << "LETTER-BOX" << 0 << 0;
    }
    void screenFormat()
    {
        QFETCH(int, mode);
        QFETCH(int, format);
        QFETCH(int, pickMode);
        ScriptedMessages messages;
        TfrmMenuConfig d;
        TMenuData m = Sample();
        m.ScreenMode = uint8_t(mode);
        m.ScreenFormat = uint8_t(format);
        d.SetMenuData(m);
        QCOMPARE(d.FC10->currentIndex(), mode <= 1 ? mode : -1);
        RunModal(messages, d, "TfrmMenuConfig", [&] {
            if (pickMode >= 0) Pick(d.FC10, pickMode);
            QTEST(ItemsOf(d.FC11), "formats");
            QTEST(d.FC11->currentText(), "shownFormat");
            CloseBy(d, TCloseWay::Ok, nullptr);
        });
        QTEST(int(MenuDataBuf.ScreenMode), "storedMode");
        QTEST(int(MenuDataBuf.ScreenFormat), "storedFormat");
    }

    // Values without an item store the no-selection index in their width.
    void valuesWithoutItem()
    {
        ScriptedMessages messages;
        TfrmMenuConfig d;
        TMenuData m = Sample();
        m.MenuLanguage = 5;
        m.AudioLanguage = 2;
        m.DolbyDigital = 2;
        m.PALSystem = 5;
        m.UHFOffset = 5;
        m.ParentalControl = 6;
        m.DisplayTime = 21;
        d.SetMenuData(m);
        QCOMPARE(d.FC1->currentIndex(), -1);
        RunModal(messages, d, "TfrmMenuConfig", [&] { CloseBy(d, TCloseWay::Ok, nullptr); });
        QCOMPARE(int(MenuDataBuf.MenuLanguage), 255);
        QCOMPARE(int(MenuDataBuf.AudioLanguage), 255);
        QCOMPARE(int(MenuDataBuf.DolbyDigital), 255);
        QCOMPARE(int(MenuDataBuf.PALSystem), 255);
        QCOMPARE(int(MenuDataBuf.UHFOffset), -5);
        QCOMPARE(int(MenuDataBuf.ParentalControl), 255);
        QCOMPARE(int(MenuDataBuf.DisplayTime), 255);
        QCOMPARE(int(MenuDataBuf.SubtitleLanguage), 0);
    }

    void listsPicked()
    {
        ScriptedMessages messages;
        TfrmMenuConfig d;
        d.SetMenuData(Sample());
        RunModal(messages, d, "TfrmMenuConfig", [&] {
            Pick(d.FC1, 0);
            Pick(d.FC7, 8);
            Pick(d.FC6, 1);
            Pick(d.FC13, 5);
            Pick(d.FC17, 0);
            CloseBy(d, TCloseWay::Ok, nullptr);
        });
        QCOMPARE(int(MenuDataBuf.MenuLanguage), 0);
        QCOMPARE(int(MenuDataBuf.UHFOffset), 4);
        QCOMPARE(int(MenuDataBuf.PALSystem), 1);
        QCOMPARE(int(MenuDataBuf.DisplayTime), 5);
        QCOMPARE(int(MenuDataBuf.ParentalControl), 0);
    }

    // The UHF channel: a number cut to a byte; not a number: on OK the
    // program's message, "0", and the dialog closes; otherwise the
    // conversion error and the dialog stays open.
    void uhfChannel_data()
    {
        QTest::addColumn<TCloseWay>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");  // -1: stays open
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        QTest::newRow("21") << TCloseWay::Ok << "21" << 21 << none;
        QTest::newRow("300 cut") << TCloseWay::Ok << "300" << 44 << none;
        QTest::newRow("-1 cut") << TCloseWay::Cancel << "-1" << 255 << none;
        QTest::newRow("$2A") << TCloseWay::Esc << "$2A" << 42 << none;
        const QStringList uhf = {UHFChannelInvalidMessage};
        QTest::newRow("abc, OK") << TCloseWay::Ok << "abc" << 0 << uhf;
        QTest::newRow("empty, OK") << TCloseWay::Ok << "" << 0 << uhf;
        QTest::newRow("trailing space, OK") << TCloseWay::Ok << "12 " << 0 << uhf;
        const QStringList conversion = {"'abc' is not a valid integer value."};
        QTest::newRow("abc, CANCEL") << TCloseWay::Cancel << "abc" << -1 << conversion;
        QTest::newRow("abc, Esc") << TCloseWay::Esc << "abc" << -1 << conversion;
        QTest::newRow("abc, close box") << TCloseWay::CloseBox << "abc" << -1 << conversion;
    }
    void uhfChannel()
    {
        QFETCH(TCloseWay, way);
        QFETCH(QString, text);
        QFETCH(int, stored);
        ScriptedMessages messages;
        TfrmMenuConfig d;
        TMenuData m = Sample();
        d.SetMenuData(m);
        const int result = RunModal(messages, d, "TfrmMenuConfig", [&] {
            Pick(d.FC9, 0);
            TypeInto(d.FE1, text);
            CloseBy(d, way, d.FE1);
        });
        QTEST(ErrorTexts(messages), "messages");
        if (stored < 0) {
            QCOMPARE(result, StillOpen);
            QCOMPARE(d.FE1->text(), text);
            QCOMPARE(MenuDataBuf.MenuValue44, uint16_t(4444));  // not written
            return;
        }
        QCOMPARE(result, ExpectedResult(way));
        QCOMPARE(int(MenuDataBuf.UHFChannel), stored);
        QCOMPARE(int(MenuDataBuf.AudioOutput), 0);  // every other edit goes along
        QCOMPARE(MenuDataBuf.MenuValue44, m.MenuValue44);
        if (way == TCloseWay::Ok && !ErrorTexts(messages).isEmpty()) QCOMPARE(d.FE1->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestMenuConfig)
#include "tst_dialogs_menu_config.moc"

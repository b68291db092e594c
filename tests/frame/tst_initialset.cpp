// The operation settings dialog: what it shows of the settings, what a
// click on a model and the default-setting button change, and what OK,
// CANCEL and Esc store.
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "settings/frmInitialSet.h"
#include "support/ListLook.h"
#include "support/QtWarnings.h"
#include "support/ScriptedMessages.h"

namespace {

// Starts from an empty set so that no earlier names remain, then appends at Count. There is no
// capacity check, so callers must pass no more names than a set holds.
void SetNames(TLanguageSet& set, const QStringList& names)
{
    set = TLanguageSet{};
    for (const QString& n : names) set.Names[size_t(set.Count++)] = n.toStdString();
}

// Keeps order and duplicates, so a comparison also proves the order in which names were stored.
QStringList NamesOf(const TLanguageSet& set)
{
    QStringList names;
    for (int i = 0; i < set.Used(); ++i) names << QString::fromStdString(set.Names[size_t(i)]);
    return names;
}

// The result follows the rows of the list, not the order in which marks were made; expected values
// must be written in list order.
QStringList Checked(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) names << list->item(i)->text();
    return names;
}

void CheckAll(QListWidget* list, Qt::CheckState state)
{
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(state);
}

// Sends a real mouse event, because the dialog treats a click differently from a selection made in
// code. The row is scrolled into view first: its rectangle is relative to the viewport, and for a
// hidden row the centre would lie outside it. Item views receive mouse events on the viewport, not
// on the list widget.
void ClickRow(QListWidget* list, int row)
{
    list->scrollToItem(list->item(row));
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Reads the selection and not the current row, since a list can have a current row with nothing
// selected. Gives -1 when no row is selected.
int SelectedRow(const QListWidget* list)
{
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

QLabel* LabelWithText(const QWidget* parent, const QString& text)
{
    for (QLabel* l : parent->findChildren<QLabel*>())
        if (l->text() == text) return l;
    return nullptr;
}

// The check box of a row as the list draws it, on a grab of its viewport.
QImage IndicatorImage(QListWidget* list, int row)
{
    QStyleOptionViewItem opt;
    opt.initFrom(list->viewport());
    opt.rect = list->visualItemRect(list->item(row));
    opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = list->item(row)->text();
    opt.checkState = list->item(row)->checkState();
    const QRect r = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list);
    return list->viewport()->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of an image that stand out from a background colour.
int PixelsStandingOut(const QImage& image, const QColor& background)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int d = qAbs(c.red() - background.red()) + qAbs(c.green() - background.green()) +
                          qAbs(c.blue() - background.blue());
            if (d > 300) ++n;
        }
    return n;
}

}  // namespace

class TestInitialSet : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        FailOnProgramWarnings();
        ResetSettings();
    }

    // Item positions matter as much as the texts, because the settings store indices: a stored
    // model of 20 means row 20, RX-2095.
    void controlsAndItems()
    {
        TfrmInitialSet d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Quarlin Operation Setting"));
        QCOMPARE(d.size(), QSize(572, 338));
        QCOMPARE(d.FC1->count(), 4);
        QCOMPARE(d.FC1->itemText(3), QStringLiteral("COM 4"));
        QCOMPARE(d.FC2->itemText(0), QStringLiteral("9600 bps"));
        QCOMPARE(d.FC2->itemText(4), QStringLiteral("115200 bps"));
        QCOMPARE(d.FC3->count(), 6);
        QCOMPARE(d.FC4->itemText(5), QStringLiteral("TYPE 5"));
        QCOMPARE(d.FL1->count(), 25);
        QCOMPARE(d.FL1->item(4)->text(), QStringLiteral("RX-1040 (1 slot)"));
        QCOMPARE(d.FL1->item(20)->text(), QStringLiteral("RX-2095"));
        QCOMPARE(d.FL1->item(24)->text(), QStringLiteral("USER MODEL"));
        QCOMPARE(d.FL1->item(19)->text(), QStringLiteral("RX-2080"));
        QCOMPARE(d.FL2->count(), 18);
        QCOMPARE(d.FL3->count(), 17);
        QCOMPARE(d.FL4->count(), 13);
        QCOMPARE(d.FL5->count(), 26);
        QCOMPARE(d.FL5->item(25)->text(), QStringLiteral("APSTAR-2R"));
        QCOMPARE(d.FlatButton3->text(), QStringLiteral("Quarlin Default Setting"));
        QCOMPARE(d.FlatButton2->text(), QStringLiteral("OK"));
        QCOMPARE(d.FlatButton1->text(), QStringLiteral("CANCEL"));
        QCOMPARE(d.FL1->geometry(), QRect(4, 126, 142, 176));
        QCOMPARE(d.FL5->geometry(), QRect(427, 197, 140, 100));
        QCOMPARE(d.FlatButton1->geometry(), QRect(492, 311, 76, 24));
    }

    // The first start: start values shown, no defaults, OK stores exactly that.
    void firstStartShowsStartValues()
    {
        TfrmInitialSet d;
        QCOMPARE(d.FC1->currentText(), QStringLiteral("COM 1"));
        QCOMPARE(d.FC2->currentText(), QStringLiteral("9600 bps"));
        // Row 0 is selected by the dialog itself. That does not count as a click, so the model's
        // defaults are not loaded.
        QCOMPARE(SelectedRow(d.FL1), 0);
        QCOMPARE(d.FC3->currentText(), QStringLiteral("TYPE 0"));
        QCOMPARE(d.FC4->currentText(), QStringLiteral("TYPE 0"));
        QCOMPARE(d.FC5->text(), QString());
        for (QListWidget* l : {d.FL2, d.FL3, d.FL4, d.FL5}) QVERIFY(Checked(l).isEmpty());
        // click() runs the connected code before it returns, so the result and the globals can be
        // checked at once.
        d.FlatButton2->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(SystemInfo.Model, 0);
        QCOMPARE(SystemInfo.MenuType, 0);
        QCOMPARE(SystemInfo.SystemID, std::string());
        QCOMPARE(MenuLanguages.Count, 0);
        QCOMPARE(AntennaLanguages.Count, 0);
    }

    // The number picks the way out in the switch below. Esc is sent to different child widgets
    // because each of them handles keys itself and must still let the dialog close.
    void cancelAndEscStoreNothing_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("CANCEL") << 0;
        QTest::newRow("Esc in the system ID") << 1;
        QTest::newRow("Esc in a check list") << 2;
        QTest::newRow("Esc in the model list") << 3;
    }
    void cancelAndEscStoreNothing()
    {
        QFETCH(int, how);
        // A port other than the start value, so that the index 0 chosen below would be noticed if
        // it were stored.
        SystemInfo.Port = 2;
        // These names reveal any store: OK would drop KLINGON, which is in no list, and write
        // english in the list's capitals.
        SetNames(MenuLanguages, {"KLINGON", "english"});
        TfrmInitialSet d;
        // The dialog is shown so that the mouse and key events reach laid-out widgets and the
        // later isVisible check means something.
        d.show();
        d.FC1->setCurrentIndex(0);
        d.FC5->setText(QStringLiteral("12345678"));
        CheckAll(d.FL5, Qt::Checked);
        // Row 5 would become the stored model, and the click also loads that model's defaults; the
        // checks below expect model 0 and the old system ID.
        ClickRow(d.FL1, 5);
        switch (how) {
        case 0: d.FlatButton1->click(); break;
        case 1: QTest::keyClick(d.FC5, Qt::Key_Escape); break;
        case 2: QTest::keyClick(d.FL3, Qt::Key_Escape); break;
        case 3: QTest::keyClick(d.FL1, Qt::Key_Escape); break;
        }
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
        QCOMPARE(SystemInfo.Port, 2);
        QCOMPARE(SystemInfo.Model, 0);
        QCOMPARE(SystemInfo.SystemID, std::string());
        QCOMPARE(NamesOf(MenuLanguages), QStringList({"KLINGON", "english"}));
        QCOMPARE(AntennaLanguages.Count, 0);
    }

    // Stored names: matched without regard to case, stored in list order,
    // unmatched ones dropped, duplicates stored once.
    void namesMarkedAndStoredInListOrder()
    {
        // Five names become three: GREEK moves behind the others, KLINGON matches nothing, and the
        // two spellings of english mark one item once.
        SetNames(MenuLanguages, {"GREEK", "KLINGON", "english", "German", "english"});
        SetNames(AudioLanguages, {"norwegian"});
        SetNames(SubtitleLanguages, {});
        SetNames(AntennaLanguages, {"thor", "ASTRA 1"});
        TfrmInitialSet d;
        // Checked before OK, so the matching on opening is tested apart from the storing.
        QCOMPARE(Checked(d.FL2), QStringList({"ENGLISH", "GERMAN", "GREEK"}));
        QCOMPARE(Checked(d.FL3), QStringList({"NORWEGIAN"}));
        QCOMPARE(Checked(d.FL5), QStringList({"ASTRA 1", "THOR"}));
        d.FlatButton2->click();
        // The stored spelling now comes from the list items, no longer from the names set above.
        QCOMPARE(NamesOf(MenuLanguages), QStringList({"ENGLISH", "GERMAN", "GREEK"}));
        QCOMPARE(NamesOf(AudioLanguages), QStringList({"NORWEGIAN"}));
        QCOMPARE(NamesOf(SubtitleLanguages), QStringList());
        QCOMPARE(NamesOf(AntennaLanguages), QStringList({"ASTRA 1", "THOR"}));
    }

    // The first five columns go into the settings, the next two are what the dialog shows, and the
    // last two are what OK writes back.
    void storedValuesShownAndKept_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("menuType");
        QTest::addColumn<int>("flashType");
        QTest::addColumn<int>("shownPort");
        QTest::addColumn<int>("shownRow");
        QTest::addColumn<int>("storedPort");
        QTest::addColumn<int>("storedModel");
        QTest::newRow("in range") << 3 << 4 << 20 << 5 << 4 << 3 << 20 << 3 << 20;
        // The port list has indices 0 to 3, so 7 selects nothing and the index is -1. Stored in an
        // unsigned byte, -1 becomes 255.
        QTest::newRow("port 7 shows none, stores 255") << 7 << 0 << 1 << 0 << 0 << -1 << 1 << 255 << 1;
        // Rows end at 24, so 30 selects none. Unlike the port, the model keeps its old value when
        // no row is selected.
        QTest::newRow("model 30 selects none, is kept") << 0 << 0 << 30 << 0 << 0 << 0 << -1 << 0 << 30;
        QTest::newRow("user model") << 1 << 2 << 24 << 0 << 0 << 1 << 24 << 1 << 24;
    }
    void storedValuesShownAndKept()
    {
        QFETCH(int, port);
        QFETCH(int, baud);
        QFETCH(int, model);
        QFETCH(int, menuType);
        QFETCH(int, flashType);
        SystemInfo.Port = uint8_t(port);
        SystemInfo.Baud = uint8_t(baud);
        SystemInfo.Model = uint8_t(model);
        SystemInfo.MenuType = uint8_t(menuType);
        SystemInfo.FlashType = uint8_t(flashType);
        SystemInfo.SystemID = "abc";
        TfrmInitialSet d;
        // QTEST compares with the named data column, which must have the same type as the value;
        // hence the int casts on the stored bytes further down.
        QTEST(d.FC1->currentIndex(), "shownPort");
        QTEST(SelectedRow(d.FL1), "shownRow");
        QCOMPARE(d.FC2->currentIndex(), baud);
        QCOMPARE(d.FC3->currentIndex(), menuType);
        QCOMPARE(d.FC4->currentIndex(), flashType);
        // Showing the stored model is no click: no defaults loaded.
        QCOMPARE(d.FC5->text(), QStringLiteral("abc"));
        d.FlatButton2->click();
        QTEST(int(SystemInfo.Port), "storedPort");
        QTEST(int(SystemInfo.Model), "storedModel");
        QCOMPARE(SystemInfo.SystemID, std::string("abc"));
    }

    // A click on a model loads its defaults into menu type, flash type and
    // system ID; rows above 23 load the first model's.
    void clickLoadsDefaults_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("defaultsOf");
        // The model row and the row its defaults come from are the same up to 23; row 24 takes
        // those of row 0.
        QTest::newRow("RX-1010") << 0 << 0;
        QTest::newRow("RX-1030") << 2 << 2;
        QTest::newRow("RX-1080") << 10 << 10;
        QTest::newRow("RX-2095") << 20 << 20;
        QTest::newRow("RX-3030") << 23 << 23;
        QTest::newRow("USER MODEL") << 24 << 0;
    }
    void clickLoadsDefaults()
    {
        QFETCH(int, row);
        QFETCH(int, defaultsOf);
        SystemInfo.Port = 2;
        TfrmInitialSet d;
        d.show();
        // Menu type and system ID are changed by hand first, so the checks show that the click
        // overwrites them.
        d.FC3->setCurrentIndex(5);
        d.FC5->setText(QStringLiteral("typed"));
        ClickRow(d.FL1, row);
        // The expected values come from GetDefaultSet, so the test proves that the dialog uses the
        // right entry, not what the entry contains. Literal values are checked for row 24 alone.
        const TDefaultSet expected = GetDefaultSet(defaultsOf);
        QCOMPARE(SelectedRow(d.FL1), row);
        QCOMPARE(d.FC3->currentIndex(), int(expected.MenuType));
        QCOMPARE(d.FC4->currentIndex(), int(expected.FlashType));
        QCOMPARE(d.FC5->text(), QString::fromStdString(expected.SystemID));
        // The port is not among the defaults and keeps the value shown from the settings.
        QCOMPARE(d.FC1->currentIndex(), 2);
        if (row == 24) {
            QCOMPARE(d.FC3->currentText(), QStringLiteral("TYPE 3"));
            QCOMPARE(d.FC4->currentText(), QStringLiteral("TYPE 1"));
        }
        d.FlatButton2->click();
        // The clicked row itself is stored: for USER MODEL that is 24, although its defaults are
        // those of row 0.
        QCOMPARE(int(SystemInfo.Model), row);
        QCOMPARE(SystemInfo.MenuType, expected.MenuType);
        QCOMPARE(SystemInfo.SystemID, expected.SystemID);
    }

    // Row 12 is already selected when the dialog opens, so the click changes no selection. Loading
    // the defaults must therefore depend on the click and not on a selection change.
    void clickOnSameRowReloads()
    {
        SystemInfo.Model = 12;
        TfrmInitialSet d;
        d.show();
        d.FC4->setCurrentIndex(5);
        ClickRow(d.FL1, 12);
        QCOMPARE(d.FC4->currentIndex(), int(GetDefaultSet(12).FlashType));
    }

    // The list's keys scroll it; they neither select nor load defaults.
    void keysOnlyScroll()
    {
        SystemInfo.Model = 3;
        TfrmInitialSet d;
        d.show();
        d.FL1->setFocus();
        d.FC5->setText(QStringLiteral("kept"));
        // In an ordinary list the arrow, page and End keys move the current row, and a letter
        // jumps to an item starting with it; R would find the RX models.
        for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up, Qt::Key_R})
            QTest::keyClick(d.FL1, Qt::Key(key));
        QCOMPARE(SelectedRow(d.FL1), 3);
        QCOMPARE(d.FC5->text(), QStringLiteral("kept"));
        // End goes to the bottom and the single Up after it does not return to the top, so the
        // value stays above zero.
        QVERIFY(d.FL1->verticalScrollBar()->value() > 0);
    }

    void systemIdStoredAsTyped()
    {
        TfrmInitialSet d;
        // The surrounding spaces show that the text is not trimmed, and the small letters that its
        // case is left alone.
        d.FC5->setText(QStringLiteral(" 1a2b3c4d "));
        d.FlatButton2->click();
        QCOMPARE(SystemInfo.SystemID, std::string(" 1a2b3c4d "));
    }

    // The default-setting button: every item's mark as the table gives it,
    // from no marks and from all marks; "kept" items keep theirs.
    void defaultMarks_data()
    {
        QTest::addColumn<bool>("startChecked");
        QTest::newRow("from none") << false;
        QTest::newRow("from all") << true;
    }
    void defaultMarks()
    {
        QFETCH(bool, startChecked);
        TfrmInitialSet d;
        for (QListWidget* l : {d.FL2, d.FL3, d.FL4, d.FL5}) CheckAll(l, startChecked ? Qt::Checked : Qt::Unchecked);
        // The button must leave the system ID as it was, unlike a click on a model.
        const QString before = d.FC5->text();
        d.FlatButton3->click();
        // Of the 18 menu languages 4 are cleared and 2 kept, which leaves 12 set. That explains
        // the stored counts: 12 starting from none, 14 starting from all.
        const QStringList menuOff = {"CHINESE", "RUSSIAN", "NORWEGIAN", "ARABIC"};
        const QStringList menuKept = {"POLISH", "GREEK"};
        for (int i = 0; i < d.FL2->count(); ++i) {
            const QString t = d.FL2->item(i)->text();
            const bool expected = menuKept.contains(t) ? startChecked : !menuOff.contains(t);
            // Passes the item's text along, so a failure names the language.
            QVERIFY2((d.FL2->item(i)->checkState() == Qt::Checked) == expected, qPrintable(t));
        }
        for (int i = 0; i < d.FL3->count(); ++i)
            QCOMPARE(d.FL3->item(i)->checkState() == Qt::Checked, d.FL3->item(i)->text() != "NORWEGIAN");
        for (int i = 0; i < d.FL4->count(); ++i)
            QCOMPARE(d.FL4->item(i)->checkState() == Qt::Checked,
                     d.FL4->item(i)->text() == "SWEDISH" ? startChecked : true);
        // Rows 0 to 16 are marked and the rest cleared. That makes 17 satellites, within the 21 a
        // set holds, so the OK below is accepted even when all 26 were marked at the start.
        for (int i = 0; i < d.FL5->count(); ++i) QCOMPARE(d.FL5->item(i)->checkState() == Qt::Checked, i <= 16);
        QCOMPARE(d.FC5->text(), before);
        // The button stores nothing by itself.
        QCOMPARE(MenuLanguages.Count, 0);
        d.FlatButton2->click();
        QCOMPARE(AntennaLanguages.Count, 17);
        QCOMPARE(AudioLanguages.Count, 16);
        // SWEDISH is the one subtitle item that keeps its mark, so the count is 12 or all 13.
        QCOMPARE(SubtitleLanguages.Count, startChecked ? 13 : 12);
        QCOMPARE(MenuLanguages.Count, startChecked ? 14 : 12);
    }

    // A set holds 21 names: more checked satellites are refused with a
    // message, nothing is stored and the dialog stays open.
    void moreThan21SatellitesRefused_data()
    {
        // 21 and 22 lie on either side of the limit, and 26 is the whole list.
        QTest::addColumn<int>("checked");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("21") << 21 << true;
        QTest::newRow("22") << 22 << false;
        QTest::newRow("26") << 26 << false;
    }
    void moreThan21SatellitesRefused()
    {
        QFETCH(int, checked);
        QFETCH(bool, accepted);
        ScriptedMessages messages;
        TfrmInitialSet d;
        d.show();
        // The port shows whether a refusal is complete: it must still be 0 afterwards, so the
        // number of satellites has to be tested before any setting is written.
        d.FC1->setCurrentIndex(3);
        for (int i = 0; i < checked; ++i) d.FL5->item(i)->setCheckState(Qt::Checked);
        d.FlatButton2->click();
        QCOMPARE(d.isVisible(), !accepted);
        QCOMPARE(SystemInfo.Port, accepted ? 3 : 0);
        QCOMPARE(AntennaLanguages.Count, accepted ? checked : 0);
        if (!accepted) {
            // The size is compared first because the next checks read entry 0.
            QCOMPARE(messages.Log.size(), size_t(1));
            QCOMPARE(messages.Log[0].Type, TMsgType::Warning);
            // Matches just the list's name and the limit, so the rest of the wording can change
            // without breaking the test.
            QVERIFY(messages.Log[0].Text.find("Satellite Setting") != std::string::npos);
            QVERIFY(messages.Log[0].Text.find("21") != std::string::npos);
        } else {
            QVERIFY(messages.Log.empty());
        }
    }

    // The dialog's black and navy look is its own: a message box opened over
    // it (the warning above, for instance) keeps the application's look.
    void messageBoxOverDialogKeepsNormalLook()
    {
        TfrmInitialSet d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QLabel* own = LabelWithText(&d, QStringLiteral("Port Setting"));
        QVERIFY(own);
        QCOMPARE(own->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(own->font().bold());
        const QLabel* heading = LabelWithText(&d, QStringLiteral("Comm. Setting"));
        QVERIFY(heading);
        QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(Qt::yellow));

        QLabel plain;  // how a label looks outside the dialog
        plain.ensurePolished();
        QPushButton plainButton;
        plainButton.ensurePolished();

        QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), QStringLiteral("Please clear 5 names."),
                        QMessageBox::Ok, &d);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QLabel* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(text);
        QVERIFY(!text->font().bold());
        QCOMPARE(text->font(), plain.font());
        QCOMPARE(text->palette().color(QPalette::WindowText), plain.palette().color(QPalette::WindowText));
        QVERIFY(text->palette().color(QPalette::WindowText) != QColor(Qt::white));
        QCOMPARE(box.palette().color(QPalette::Window), plain.palette().color(QPalette::Window));
        const QPushButton* ok = box.findChild<QPushButton*>();
        QVERIFY(ok);
        QCOMPARE(ok->palette().color(QPalette::Button), plainButton.palette().color(QPalette::Button));
        QCOMPARE(ok->font(), plainButton.font());
    }

    // In the four check lists a box shows whether it is ticked or not,
    // and both stand out from the navy list.
    void checkBoxesVisible_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("menu languages") << "FL2";
        QTest::newRow("audio languages") << "FL3";
        QTest::newRow("subtitle languages") << "FL4";
        QTest::newRow("satellites") << "FL5";
    }
    void checkBoxesVisible()
    {
        QFETCH(QString, list);
        TfrmInitialSet d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* l = d.findChild<QListWidget*>(list);
        QVERIFY(l);
        l->item(0)->setCheckState(Qt::Checked);
        l->item(1)->setCheckState(Qt::Unchecked);
        const QColor navy = l->palette().color(QPalette::Base);
        QCOMPARE(navy, QColor(0, 0, 128));
        const QImage ticked = IndicatorImage(l, 0);
        const QImage unticked = IndicatorImage(l, 1);
        QVERIFY(!ticked.isNull());
        QCOMPARE(ticked.size(), unticked.size());
        QVERIFY(ticked != unticked);
        QVERIFY2(PixelsStandingOut(unticked, navy) >= 8, "the unticked box is lost in the list's colour");
        QVERIFY2(PixelsStandingOut(ticked, navy) > PixelsStandingOut(unticked, navy) + 8,
                 "ticked and unticked boxes look alike");
    }

    // The model (or language, or satellite) the user clicked stays clearly
    // visible, while its list has the focus and after Tab moved on.
    void chosenRowVisible_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("tabAway");
        QTest::newRow("model list, focused") << "FL1" << 2 << false;
        QTest::newRow("model list, after Tab") << "FL1" << 2 << true;
        QTest::newRow("menu languages, focused") << "FL2" << 3 << false;
        QTest::newRow("satellites, after Tab") << "FL5" << 1 << true;
    }
    void chosenRowVisible()
    {
        QFETCH(QString, list);
        QFETCH(int, row);
        QFETCH(bool, tabAway);
        TfrmInitialSet d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto* l = d.findChild<QListWidget*>(list);
        QVERIFY(l);
        ClickRow(l, row);
        QTRY_VERIFY(l->hasFocus());
        QCOMPARE(SelectedRow(l), row);
        if (tabAway) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_VERIFY(!l->hasFocus());
        }
        const QModelIndex chosen = l->model()->index(row, 0);
        const TRowLook look = RowLook(l, chosen);
        const TRowLook other = RowLook(l, l->model()->index(row + 1, 0));
        QVERIFY2(Contrast(look.Face, other.Face) >= 3,
                 qPrintable(QStringLiteral("chosen %1 on %2").arg(look.Face.name(), other.Face.name())));
        QVERIFY2(look.TextContrast >= 4.5, qPrintable(QString::number(look.TextContrast)));
    }
};

// Creates the application and runs the test object's slots. The moc file has to be included in
// this source because the Q_OBJECT class is declared here and not in a header.
QTEST_MAIN(TestInitialSet)
#include "tst_initialset.moc"

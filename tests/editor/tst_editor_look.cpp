// How the document window looks: the typeface and sizes of its texts, the
// bar's controls fitting the bar at their widths, and the sort controls of
// a numbered document drawn as unusable.
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QtTest>

#include "EditorFixtures.h"
#include "support/ProgramTypeface.h"

namespace {

// A shown window, its document initialised with the flash type in force.
struct TShownWindow {
    TTestWindow w;
    explicit TShownWindow(uint8_t flashType)
    {
        UseSettings(0, flashType);
        w.InitDocument();
        w.BuildTree();
        w.show();
    }
};

QImage Look(QWidget* w)
{
    return w->grab().toImage();
}

}  // namespace

class LookTest : public QObject {
    Q_OBJECT

private slots:
    // The sizes and fonts checked here are those of Liberation Sans.
    void initTestCase() { QVERIFY2(LiberationSansInstalled(), LiberationSansMissing); }
    void init() { StartWindowTest(); }

    void fonts_data();
    void fonts();
    void buttonTextsFit_data();
    void buttonTextsFit();
    void barHoldsItsControls();
    void sortControlsOfNumberedDocumentLookDisabled_data();
    void sortControlsOfNumberedDocumentLookDisabled();
};

void LookTest::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bold");
    QTest::newRow("tree") << "Tree1" << false;
    QTest::newRow("caption over the tree") << "Label1" << false;
    QTest::newRow("TV") << "FR1" << true;
    QTest::newRow("RADIO") << "FR2" << true;
    QTest::newRow("Config Menudata") << "FlatButton2" << true;
    QTest::newRow("Sort") << "FlatButton1" << true;
    QTest::newRow("ascending") << "FlatRadioButton1" << false;
    QTest::newRow("descending") << "FlatRadioButton2" << false;
}

void LookTest::fonts()
{
    QFETCH(QString, name);
    QFETCH(bool, bold);
    TShownWindow s(0);
    QVERIFY(QTest::qWaitForWindowExposed(&s.w));
    auto* c = s.w.findChild<QWidget*>(name);
    QVERIFY(c);
    // Arial 12 px, drawn with its metric twin.
    QCOMPARE(c->fontInfo().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(c->fontInfo().pixelSize(), 12);
    QCOMPARE(c->fontInfo().bold(), bold);
}

void LookTest::buttonTextsFit_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("TV") << "FR1";
    QTest::newRow("RADIO") << "FR2";
    QTest::newRow("Config Menudata") << "FlatButton2";
    QTest::newRow("Sort") << "FlatButton1";
}

void LookTest::buttonTextsFit()
{
    QFETCH(QString, name);
    TShownWindow s(0);
    QVERIFY(QTest::qWaitForWindowExposed(&s.w));
    auto* b = s.w.findChild<QAbstractButton*>(name);
    QVERIFY(b);
    // The text with room on both sides of it (a radio button also holds its mark).
    const int text = b->fontMetrics().horizontalAdvance(b->text());
    QVERIFY2(text + 8 <= b->width(), qPrintable(QStringLiteral("%1 of %2").arg(text).arg(b->width())));
    QVERIFY(b->sizeHint().width() <= b->width());
    QVERIFY(b->fontMetrics().height() <= b->height());
}

void LookTest::barHoldsItsControls()
{
    TShownWindow s(0);
    QVERIFY(QTest::qWaitForWindowExposed(&s.w));
    TfrmChild& w = s.w;
    QVERIFY(w.Panel5->minimumSizeHint().width() <= w.Panel5->width());
    QVERIFY(w.Panel4->contentsRect().contains(w.Panel5->geometry()));
    // Left to right, each shown whole (its text or its order mark), none
    // cut by the bar and none over another.
    const QList<QWidget*> order = {w.FlatButton2, w.FlatRadioButton1, w.FlatButton1, w.FlatRadioButton2};
    int left = 0;
    for (QWidget* c : order) {
        const QString name = c->objectName();
        QVERIFY2(c->isVisible(), qPrintable(name));
        QVERIFY2(c->sizeHint().width() <= c->width(), qPrintable(name));
        QVERIFY2(c->sizeHint().height() <= c->height(), qPrintable(name));
        QVERIFY2(w.Panel5->rect().contains(c->geometry()), qPrintable(name));
        QVERIFY2(c->x() >= left, qPrintable(name));
        left = c->geometry().right() + 1;
    }
}

void LookTest::sortControlsOfNumberedDocumentLookDisabled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("disabled");
    QTest::newRow("Sort") << "FlatButton1" << true;
    QTest::newRow("ascending") << "FlatRadioButton1" << true;
    QTest::newRow("descending") << "FlatRadioButton2" << true;
    QTest::newRow("Config Menudata stays") << "FlatButton2" << false;
}

void LookTest::sortControlsOfNumberedDocumentLookDisabled()
{
    QFETCH(QString, name);
    QFETCH(bool, disabled);
    TShownWindow plain(0);
    TShownWindow numbered(4);
    QVERIFY(QTest::qWaitForWindowExposed(&plain.w));
    QVERIFY(QTest::qWaitForWindowExposed(&numbered.w));
    QVERIFY(numbered.w.Document().NumberedMode);
    QWidget* a = plain.w.findChild<QWidget*>(name);
    QWidget* b = numbered.w.findChild<QWidget*>(name);
    QVERIFY(a && b);
    QCOMPARE(b->isEnabled(), !disabled);
    // Drawn differently from the same control that can be used.
    QCOMPARE(Look(a) != Look(b), disabled);
}

QTEST_MAIN(LookTest)
#include "tst_editor_look.moc"

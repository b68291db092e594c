// The program's own message seam: what it hands to Qt's dialogs.
#include <QtTest>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>

#include "frame/QtMessageSeam.h"
#include "support/QtWarnings.h"

class TestMessageSeam : public QObject {
    Q_OBJECT
private slots:
    void init() { FailOnProgramWarnings(); }

    void fileFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::newRow("channel files") << "TNF File|*.tnf" << "TNF File (*.tnf)";
        QTest::newRow("download files") << "Tavix Download Format|*.tdf" << "Tavix Download Format (*.tdf)";
        QTest::newRow("two pairs") << "TNF File|*.tnf|All|*.*" << "TNF File (*.tnf);;All (*.*)";
        QTest::newRow("several patterns") << "Lists|*.tnf;*.txt" << "Lists (*.tnf *.txt)";
        QTest::newRow("pattern missing") << "TNF File" << "";
    }
    void fileFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(QtFileFilter(filter.toStdString()), qt);
    }

    void defaultExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("result");
        QTest::newRow("no extension") << "/home/u/list" << "tnf" << "/home/u/list.tnf";
        QTest::newRow("has one") << "/home/u/list.tnf" << "tnf" << "/home/u/list.tnf";
        QTest::newRow("another one") << "/home/u/list.txt" << "tnf" << "/home/u/list.txt";
        QTest::newRow("dot in folder only") << "/home/u.v/list" << "tdf" << "/home/u.v/list.tdf";
        QTest::newRow("no default") << "/home/u/list" << "" << "/home/u/list";
        QTest::newRow("folder") << "/home/u/" << "tnf" << "/home/u/";
    }
    void defaultExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, ext);
        QFETCH(QString, result);
        QCOMPARE(QString::fromStdString(WithDefaultExtension(typed.toStdString(), ext.toStdString())), result);
    }

    void fileDialogs_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }
    void fileDialogs()
    {
        QFETCH(bool, save);
        QFileDialog dialog;
        SetUpFileDialog(dialog, save, {"TNF File|*.tnf", "tnf"});
        QCOMPARE(dialog.acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        QCOMPARE(dialog.fileMode(), QFileDialog::AnyFile);
        QCOMPARE(dialog.testOption(QFileDialog::DontConfirmOverwrite), save);
        QCOMPARE(dialog.nameFilters(), QStringList{"TNF File (*.tnf)"});
        QCOMPARE(dialog.defaultSuffix(), QStringLiteral("tnf"));
    }

    // A modal window goes through the installed seam, which runs it.
    void modalWindowsThroughTheSeam()
    {
        TQtMessageSeam seam;
        SetMessages(&seam);
        QDialog dialog;
        QTimer::singleShot(0, &dialog, [&] { dialog.done(7); });
        QCOMPARE(ExecModal(dialog, "TestDialog"), 7);
        SetMessages(nullptr);
    }

    // Boxes always have an owner: the modal window on top, else the
    // fallback window when no window is active.
    void ownerWindow()
    {
        TQtMessageSeam seam;
        QWidget frame;
        seam.SetParentWidget(&frame);
        QVERIFY(!QApplication::activeWindow());
        QCOMPARE(seam.OwnerWindow(), &frame);

        QDialog dialog(&frame);
        dialog.setModal(true);
        dialog.show();
        QTRY_COMPARE(seam.OwnerWindow(), &dialog);
        dialog.reject();
    }

    void lineBreaks()
    {
        QCOMPARE(MessageText("Same file exists.\rOverwrite it?"), QStringLiteral("Same file exists.\nOverwrite it?"));
        QCOMPARE(MessageText("a\r\nb\rc"), QStringLiteral("a\nb\nc"));
    }
};

QTEST_MAIN(TestMessageSeam)
#include "tst_messageseam.moc"

// The program's own message seam: what it hands to Qt's dialogs.
#include <QtTest>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTextLayout>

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
        // The semicolon between patterns becomes a blank within one pair of brackets, while ";;"
        // separates whole filters.
        QTest::newRow("several patterns") << "Lists|*.tnf;*.txt" << "Lists (*.tnf *.txt)";
        // A description without a pattern gives an empty string, not half a filter.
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
        // Only a dot in the last path part counts as an extension: "u.v" is a folder, so ".tdf" is
        // still added.
        QTest::newRow("dot in folder only") << "/home/u.v/list" << "tdf" << "/home/u.v/list.tdf";
        QTest::newRow("no default") << "/home/u/list" << "" << "/home/u/list";
        // A path ending in a slash has no file name, so nothing is added.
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
        // With this option set, Qt does not ask before an existing file is replaced.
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
        // ExecModal does not return until the dialog closes, so the close is queued beforehand and
        // fires once the modal event loop runs.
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
        // A CR LF pair becomes one line break, not two.
        QCOMPARE(MessageText("a\r\nb\rc"), QStringLiteral("a\nb\nc"));
    }

    // However narrow the box, a wrapped failure message never parts the
    // status number from its word: "(status N)" stays on one line.
    void statusStaysTogether_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        QTest::newRow("upload") << "Data could not be uploaded from the receiver.\rThe receiver stopped answering. (status 6)"
                                << "(status 6)";
        QTest::newRow("two digits") << "The channel file could not be read: it is not a channel file. (status 12)"
                                    << "(status 12)";
        QTest::newRow("negative") << "The converter library reported an unknown failure. (status -1)" << "(status -1)";
        QTest::newRow("mid-text") << "Download stopped (status 7) after 10 blocks." << "(status 7)";
    }
    void statusStaysTogether()
    {
        QFETCH(QString, text);
        QFETCH(QString, status);
        const QString shown = MessageText(text.toStdString());
        // The rest of the text as it was.
        QCOMPARE(QString(shown).replace(QChar(0x00A0), u' ').replace(u'\n', u'\r'), text);
        const qsizetype at = shown.indexOf(QStringLiteral("(status"));
        QVERIFY2(at >= 0, qPrintable(shown));
        const QString kept = shown.mid(at, status.size());
        QCOMPARE(QString(kept).replace(QChar(0x00A0), u' '), status);

        const QFont font = QMessageBox().font();
        const QFontMetrics metrics(font);
        for (int width = metrics.horizontalAdvance(kept); width <= 600; ++width) {
            QTextLayout layout(shown, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(width);
            layout.endLayout();
            const QTextLine line = layout.lineForTextPosition(int(at));
            QVERIFY(line.isValid());
            QVERIFY2(line.textStart() + line.textLength() >= at + kept.size(),
                     qPrintable(QStringLiteral("parted at width %1: \"%2\"")
                                    .arg(width)
                                    .arg(shown.mid(line.textStart(), line.textLength()))));
        }
    }
};

QTEST_MAIN(TestMessageSeam)
#include "tst_messageseam.moc"

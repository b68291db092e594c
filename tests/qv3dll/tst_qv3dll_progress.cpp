// The stand-in library's progress window: room for its whole title and for
// each of its controls.
#include "qv3dll/TransferProgress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "support/QtWarnings.h"

// The frame is the parent under test: the progress window is looked up as its child, measured, and
// its three controls are checked for size, order and text.
class TestQv3dllProgress : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before each row, so the setup holds for both labels.
    void init()
    {
        FailOnProgramWarnings();
    }

    void roomForTitleAndControls_data()
    {
        // Both texts that the window shows are tried, since the width needed depends on the label.
        QTest::addColumn<QString>("label");
        QTest::newRow("upload") << "Receiving the receiver's data...";
        QTest::newRow("download") << "Sending data to the receiver...";
    }

    void roomForTitleAndControls()
    {
        QFETCH(QString, label);
        QWidget frame;
        frame.resize(800, 600);
        frame.show();
        // The progress window is searched for below among the frame's children, so the frame has
        // to be active before the progress object is built.
        QApplication::setActiveWindow(&frame);
        qv3::TTransferProgress progress(label.toUtf8().constData(), 1000);
        // 400 of 1000 stays short of the maximum, where a QProgressDialog by default resets and
        // hides itself. A true result means the transfer may go on.
        QVERIFY(progress.Update(400));
        auto* window = frame.findChild<QProgressDialog*>(QStringLiteral("qv3TransferProgress"));
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Receiver transfer"));
        // Beside the title, room for the title bar's icon and three buttons.
        const int title = window->fontMetrics().horizontalAdvance(window->windowTitle());
        // A title 120 pixels wide, for example, needs a window of at least 270 pixels.
        QVERIFY2(window->width() >= title + 150, qPrintable(QStringLiteral("%1 for %2").arg(window->width()).arg(title)));

        auto* text = window->findChild<QLabel*>();
        auto* bar = window->findChild<QProgressBar*>();
        auto* stop = window->findChild<QPushButton*>();
        QVERIFY(text && bar && stop);
        QCOMPARE(text->text(), label);
        QCOMPARE(stop->text(), QStringLiteral("Stop"));
        // A margin of 4 pixels on each side has to stay free.
        const QRect inside = window->rect().adjusted(4, 4, -4, -4);
        // The label's text is centred in the label, which starts at the top.
        const int textHeight = text->fontMetrics().height();
        // A label 40 pixels high with 16-pixel text gives an area starting 12 pixels below the
        // label's top.
        const QRect textArea(text->x(), text->y() + (text->height() - textHeight) / 2, text->width(), textHeight);
        QVERIFY(inside.contains(textArea));
        QVERIFY(text->alignment() & Qt::AlignVCenter);
        for (QWidget* c : QList<QWidget*>{text, bar, stop}) {
            // The label's own rectangle is exempt, because it may reach into the margin; its text
            // was checked above.
            if (c != text) QVERIFY2(inside.contains(c->geometry()), c->metaObject()->className());
            // A control smaller than its size hint could cut off its text, so both dimensions are
            // compared.
            QVERIFY2(c->width() >= c->sizeHint().width() && c->height() >= c->sizeHint().height(),
                     c->metaObject()->className());
        }
        // The controls stand apart, top to bottom.
        QVERIFY(text->geometry().bottom() < bar->geometry().top());
        QVERIFY(bar->geometry().bottom() < stop->geometry().top());
        QVERIFY(text->fontMetrics().horizontalAdvance(label) <= text->width());
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates when QtWidgets is in use.
QTEST_MAIN(TestQv3dllProgress)
#include "tst_qv3dll_progress.moc"

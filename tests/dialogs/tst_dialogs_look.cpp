// The window style every record dialog shares: caption, fixed client
// size, close box only, on top, centred; the look scoped to the dialog's
// own controls; "OK" left of "CANCEL" at the bottom right.
#include "DialogDriver.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>

#include <memory>

#include "dialogs/frmAntenna.h"
#include "dialogs/frmMenuConfig.h"
#include "dialogs/frmQAMTSSetting.h"
#include "dialogs/frmServiceSelect.h"
#include "dialogs/frmTSSetting.h"
#include "support/ProgramTypeface.h"

namespace {

std::unique_ptr<TRecordDialog> Make(int which)
{
    switch (which) {
    case 0: return std::make_unique<TfrmTSSetting>();
    case 1: return std::make_unique<TfrmQAMTSSetting>();
    case 2: return std::make_unique<TfrmAntenna>();
    case 3: return std::make_unique<TfrmServiceSelect>();
    default: return std::make_unique<TfrmMenuConfig>();
    }
}

}  // namespace

class TestDialogLook : public QObject {
    Q_OBJECT
private slots:
    // The fonts and the labels' fit checked here are those of Liberation Sans.
    void initTestCase() { QVERIFY2(LiberationSansInstalled(), LiberationSansMissing); }
    void init() { FailOnProgramWarnings(); }

    void windowStyle_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::newRow("TfrmTSSetting") << 0 << "Transport Stream Setting" << QSize(265, 256);
        QTest::newRow("TfrmQAMTSSetting") << 1 << "TS Setting" << QSize(259, 179);
        QTest::newRow("TfrmAntenna") << 2 << "Antenna Setting" << QSize(260, 226);
        QTest::newRow("TfrmServiceSelect") << 3 << "Service Select Window" << QSize(399, 415);
        QTest::newRow("TfrmMenuConfig") << 4 << "Menu Data Configuration" << QSize(561, 357);
    }
    void windowStyle()
    {
        QFETCH(int, which);
        QFETCH(QSize, client);
        auto d = Make(which);
        QTEST(d->windowTitle(), "caption");
        QCOMPARE(d->size(), client);
        QCOMPARE(d->minimumSize(), client);
        QCOMPARE(d->maximumSize(), client);
        const Qt::WindowFlags flags = d->windowFlags();
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));

        // "OK" left of "CANCEL", side by side at the bottom right.
        QCOMPARE(d->FlatButton2->text(), QStringLiteral("OK"));
        QCOMPARE(d->FlatButton1->text(), QStringLiteral("CANCEL"));
        const QRect ok = d->FlatButton2->geometry(), cancel = d->FlatButton1->geometry();
        QCOMPARE(ok.top(), cancel.top());
        QVERIFY(ok.right() < cancel.left());
        QVERIFY(client.width() - cancel.right() <= 8);
        QVERIFY(client.height() - cancel.bottom() <= 12);
        QVERIFY(!d->FlatButton2->autoDefault() && !d->FlatButton1->autoDefault());

        // Every control inside the client area, every list pick-only, no
        // label cut, and every text of the dialog's own controls drawn in
        // the dialog look's bold Liberation Sans.
        for (QWidget* w : d->findChildren<QWidget*>()) {
            if (w->isWindow() || w->parentWidget() != d.get()) continue;
            QVERIFY2(QRect(QPoint(0, 0), client).contains(w->geometry()), qPrintable(w->objectName()));
        }
        for (QComboBox* c : d->findChildren<QComboBox*>()) QVERIFY(!c->isEditable());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        for (QWidget* w : d->findChildren<QWidget*>()) {
            if (w->parentWidget() != d.get()) continue;
            if (!qobject_cast<QLabel*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) &&
                !qobject_cast<QListWidget*>(w) && !qobject_cast<QPushButton*>(w))
                continue;
            QCOMPARE(w->fontInfo().family(), QStringLiteral("Liberation Sans"));
            QVERIFY2(w->fontInfo().bold(), qPrintable(w->objectName()));
        }
        for (QLabel* l : d->findChildren<QLabel*>()) {
            QCOMPARE(l->fontInfo().family(), QStringLiteral("Liberation Sans"));
            QVERIFY(l->fontInfo().bold());
            QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->text()));
        }
        // Centred on the screen.
        const QPoint centre = d->screen()->availableGeometry().center();
        QVERIFY((d->frameGeometry().center() - centre).manhattanLength() <= 2);
    }

    // The rules over the buttons and under the section titles are raised:
    // the light line above the shadow.
    void rulesAreRaised_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("rules");
        QTest::newRow("TfrmTSSetting") << 0 << 1;
        QTest::newRow("TfrmQAMTSSetting") << 1 << 1;
        QTest::newRow("TfrmAntenna") << 2 << 1;
        QTest::newRow("TfrmServiceSelect") << 3 << 0;
        QTest::newRow("TfrmMenuConfig") << 4 << 5;
    }
    void rulesAreRaised()
    {
        QFETCH(int, which);
        auto d = Make(which);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        int rules = 0;
        for (QFrame* f : d->findChildren<QFrame*>()) {
            if (f->frameShape() != QFrame::HLine) continue;
            ++rules;
            QCOMPARE(f->height(), 2);
            const QImage image = f->grab().toImage();
            const int x = image.width() / 2;
            QCOMPARE(QColor(image.pixel(x, 0)), QColor(Qt::white));
            QCOMPARE(QColor(image.pixel(x, image.height() - 1)), QColor(128, 128, 128));
        }
        QTEST(rules, "rules");
    }

    // A message box opened over a dialog keeps the normal look.
    void messageBoxOverDialogKeepsItsLook()
    {
        TfrmTSSetting d;
        d.show();
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Quarlin V3 2.06"),
                        QStringLiteral("'x' is not a valid integer value."), QMessageBox::Ok, &d);
        box.ensurePolished();
        // Dark text on a light face, not the dialog's white and navy on black.
        for (QWidget* w : box.findChildren<QWidget*>()) {
            w->ensurePolished();
            QVERIFY(w->palette().color(QPalette::Window) != QColor(Qt::black));
            if (qobject_cast<QLabel*>(w)) QVERIFY(w->palette().color(QPalette::WindowText) != QColor(Qt::white));
            if (qobject_cast<QPushButton*>(w)) QVERIFY(w->palette().color(QPalette::Button) != QColor(Qt::darkBlue));
        }
        QLabel* label = d.findChild<QLabel*>();
        label->ensurePolished();
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
};

QTEST_MAIN(TestDialogLook)
#include "tst_dialogs_look.moc"

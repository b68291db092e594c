// The program's dialog look: which widgets it reaches and how edits show
// their state.
#include <QtTest>

#include <QDialog>
#include <QLineEdit>

#include "gui/WindowStyle.h"
#include "support/QtWarnings.h"

namespace {

// The colour of an edit's face, away from its border and text.
QRgb FaceOf(QLineEdit* edit)
{
    const QImage image = edit->grab().toImage();
    return image.pixel(image.width() - 4, image.height() / 2);
}

}  // namespace

class TestWindowStyle : public QObject {
    Q_OBJECT
private slots:
    void init() { FailOnProgramWarnings(); }

    // A read-only edit looks locked, also while it has the focus, so a
    // user sees at once that typing there does nothing.
    void readOnlyEditLooksLocked()
    {
        QDialog dialog;
        auto* editable = new QLineEdit(&dialog);
        auto* locked = new QLineEdit(&dialog);
        locked->setReadOnly(true);
        editable->setGeometry(10, 10, 120, 20);
        locked->setGeometry(10, 40, 120, 20);
        ApplyDialogLook(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        editable->setFocus();
        QTRY_VERIFY(editable->hasFocus());
        const QRgb editableFocused = FaceOf(editable);
        const QRgb lockedUnfocused = FaceOf(locked);
        locked->setFocus();
        QTRY_VERIFY(locked->hasFocus());
        const QRgb lockedFocused = FaceOf(locked);

        QCOMPARE(QColor(editableFocused), QColor(Qt::blue));
        QCOMPARE(QColor(lockedFocused), QColor(Qt::black));
        QCOMPARE(QColor(lockedUnfocused), QColor(Qt::black));
    }
};

QTEST_MAIN(TestWindowStyle)
#include "tst_window_style.moc"

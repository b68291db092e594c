// The program's dialog look: which widgets it reaches, how edits show
// their state and how a list shows its selected item.
#include <QtTest>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>

#include "gui/WindowStyle.h"
#include "support/ListLook.h"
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

    // A list's selected item stays clearly visible on the list, with
    // readable text, while the list has the focus and after the focus has
    // gone elsewhere; in a check list a ticked and an unticked box can be
    // told apart on the selected row too.
    void selectedItemStandsOut_data()
    {
        QTest::addColumn<bool>("checkList");
        QTest::addColumn<bool>("focused");
        QTest::newRow("list, focused") << false << true;
        QTest::newRow("list, not focused") << false << false;
        QTest::newRow("check list, focused") << true << true;
        QTest::newRow("check list, not focused") << true << false;
    }
    void selectedItemStandsOut()
    {
        QFETCH(bool, checkList);
        QFETCH(bool, focused);
        QDialog dialog;
        auto* list = new QListWidget(&dialog);
        list->setGeometry(10, 10, 140, 100);
        for (const char* text : {"RX-1010", "RX-1020", "RX-1030", "RX-1040"}) {
            auto* item = new QListWidgetItem(QString::fromLatin1(text), list);
            if (!checkList) continue;
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        auto* other = new QLineEdit(&dialog);
        other->setGeometry(10, 120, 140, 20);
        ApplyDialogLook(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // The user clicks a row's text; the focus may then move on.
        const QModelIndex chosen = list->model()->index(2, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(chosen).center());
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(list->currentRow(), 2);
        QVERIFY(list->item(2)->isSelected());
        if (!focused) {
            QTest::mouseClick(other, Qt::LeftButton);
            QTRY_VERIFY(other->hasFocus());
        }
        QVERIFY(list->item(2)->isSelected());

        const TRowLook selected = RowLook(list, chosen);
        const TRowLook plain = RowLook(list, list->model()->index(1, 0));
        QVERIFY2(Contrast(selected.Face, plain.Face) >= 3,
                 qPrintable(QStringLiteral("selected %1 on the list's %2").arg(selected.Face.name(), plain.Face.name())));
        QVERIFY2(selected.TextContrast >= 4.5, qPrintable(QString::number(selected.TextContrast)));
        QVERIFY2(plain.TextContrast >= 4.5, qPrintable(QString::number(plain.TextContrast)));
        if (!checkList) return;
        const QImage unticked = RowImage(list, chosen);
        list->item(2)->setCheckState(Qt::Checked);
        const QImage ticked = RowImage(list, chosen);
        QVERIFY2(MostContrastBetween(ticked, unticked) >= 3, "ticked and unticked look alike on the selected row");
    }

    // The open drop-down list of a combo box shows its current item
    // clearly on the list.
    void dropDownCurrentItemStandsOut()
    {
        QDialog dialog;
        auto* combo = new QComboBox(&dialog);
        combo->setGeometry(10, 10, 125, 21);
        combo->addItems({"COM 1", "COM 2", "COM 3", "COM 4"});
        ApplyDialogLook(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        QTest::keyClick(combo, Qt::Key_F4);
        QAbstractItemView* view = combo->view();
        QTRY_VERIFY(view->isVisible());
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->currentIndex().row(), 1);

        const TRowLook current = RowLook(view, view->currentIndex());
        const TRowLook plain = RowLook(view, combo->model()->index(3, 0));
        QVERIFY2(Contrast(current.Face, plain.Face) >= 3,
                 qPrintable(QStringLiteral("current %1 on the list's %2").arg(current.Face.name(), plain.Face.name())));
        QVERIFY2(current.TextContrast >= 4.5, qPrintable(QString::number(current.TextContrast)));
        combo->hidePopup();
    }
};

QTEST_MAIN(TestWindowStyle)
#include "tst_window_style.moc"

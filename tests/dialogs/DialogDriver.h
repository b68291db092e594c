// Driving a record dialog as a user does: it is run through the message
// seam as the program's commands run it, shown offscreen, its controls
// changed with keys and clicks, and closed by one of the four ways.
#pragma once

#include <QtTest>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <functional>

#include "dialogs/RecordDialog.h"
#include "gui/ModalDialog.h"
#include "support/QtWarnings.h"
#include "support/ScriptedMessages.h"

enum class TCloseWay { Ok, Cancel, Esc, CloseBox };
Q_DECLARE_METATYPE(TCloseWay)

inline const char* CloseWayName(TCloseWay way)
{
    switch (way) {
    case TCloseWay::Ok: return "OK";
    case TCloseWay::Cancel: return "CANCEL";
    case TCloseWay::Esc: return "Esc";
    case TCloseWay::CloseBox: return "close box";
    }
    return "";
}

inline constexpr TCloseWay AllCloseWays[] = {TCloseWay::Ok, TCloseWay::Cancel, TCloseWay::Esc, TCloseWay::CloseBox};

// A data table of one column, "way": a row for each way of closing.
inline void AddCloseWayRows()
{
    QTest::addColumn<TCloseWay>("way");
    for (TCloseWay way : AllCloseWays) QTest::newRow(CloseWayName(way)) << way;
}

// The modal result after a run: the dialog's result once it closed, or
// StillOpen when the script left it open.
inline constexpr int StillOpen = -1;

// Runs the dialog through the seam (ExecModal under name); script works on
// the shown dialog and normally ends it.
inline int RunModal(ScriptedMessages& messages, QDialog& dialog, const char* name, const std::function<void()>& script)
{
    messages.OnDialog = [&](TModalDialog& modal) {
        QDialog& d = static_cast<TQtModalDialog&>(modal).Dialog();
        d.show();
        if (!QTest::qWaitForWindowExposed(&d)) return -2;
        script();
        const int result = d.isVisible() ? StillOpen : d.result();
        d.hide();
        return result;
    };
    const int result = ExecModal(dialog, name);
    messages.OnDialog = nullptr;
    return result;
}

// Closes the dialog one way; Esc is pressed in the given control.
inline void CloseBy(TRecordDialog& dialog, TCloseWay way, QWidget* escIn)
{
    switch (way) {
    case TCloseWay::Ok: QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton); break;
    case TCloseWay::Cancel: QTest::mouseClick(dialog.FlatButton1, Qt::LeftButton); break;
    case TCloseWay::Esc: QTest::keyClick(escIn, Qt::Key_Escape); break;
    case TCloseWay::CloseBox: dialog.close(); break;
    }
}

inline int ExpectedResult(TCloseWay way)
{
    return way == TCloseWay::Ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
}

// Replaces an edit's text by typing: select all, then type (or erase).
inline void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    else QTest::keyClicks(edit, text);
}

// Picks an item of a drop-down list, as a user does: the arrow keys from
// the item shown to the one wanted, or, when that one is shown already,
// Return in the opened list.
inline void Pick(QComboBox* list, int index)
{
    list->setFocus();
    if (list->currentIndex() == index) {
        list->showPopup();
        QTest::keyClick(list->view(), Qt::Key_Return);
        return;
    }
    if (list->currentIndex() < 0) QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
}

// The texts of the message boxes with the error icon.
inline QStringList ErrorTexts(const ScriptedMessages& messages)
{
    QStringList texts;
    for (const ScriptedMessages::Asked& a : messages.Log)
        if (a.Kind == "message" && a.Type == TMsgType::Error) texts << QString::fromStdString(a.Text);
    return texts;
}

inline QStringList ItemsOf(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

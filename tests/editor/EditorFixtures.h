// Small documents for the document window's tests, and helpers to reach the
// window's tree and grid.
#pragma once

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QMenu>
#include <QRadioButton>
#include <QStringList>
#include <QTreeWidgetItem>
#include <QtTest>

#include <string>

#include "document/ChannelText.h"
#include "document/Document.h"
#include "editor/StringGrid.h"
#include "editor/ViewTree.h"
#include "editor/frmChild.h"
#include "settings/SystemInfo.h"
#include "support/DocumentFixtures.h"
#include "support/QtWarnings.h"

inline TServiceItem MakeService(TServiceKind kind, uint32_t ts, const std::string& name)
{
    TServiceItem s;
    s.ServiceType = kind;
    s.TSIndex = ts;
    s.Name = name;
    return s;
}

inline void PutService(TChannelDocument& doc, const TServiceItem& s)
{
    AddService(doc, s.ServiceType) = s;
}

inline void PutTS(TChannelDocument& doc, const TTSItem& t) { AddTransportStream(doc, t); }
inline void PutNetwork(TChannelDocument& doc, const std::string& name) { AddNetwork(doc, name); }
inline void PutProvider(TChannelDocument& doc, const std::string& name) { AddProvider(doc, name); }

inline void PutFavorites(TChannelDocument& doc, TServiceKind kind, int list, std::initializer_list<int32_t> keys)
{
    TFavoriteList& l = doc.Favorites[size_t(KindIndex(kind))][size_t(list)];
    l.Count = 0;
    for (int32_t k : keys) l.Keys[size_t(l.Count++)] = k;
}

// The top-level node with the given text, or its child at childIndex.
inline QTreeWidgetItem* Node(TfrmChild& w, const QString& root, int childIndex = -1)
{
    for (int i = 0; i < w.Tree1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = w.Tree1->topLevelItem(i);
        if (item->text(0) != root) continue;
        return childIndex < 0 ? item : item->child(childIndex);
    }
    return nullptr;
}

inline bool Select(TfrmChild& w, const QString& root, int childIndex = -1)
{
    QTreeWidgetItem* item = Node(w, root, childIndex);
    if (!item) return false;
    w.Tree1->setCurrentItem(item);
    return true;
}

// One column of the grid's data rows.
inline QStringList GridColumn(const TfrmChild& w, int col)
{
    QStringList cells;
    for (int r = 1; r < w.SG->RowCount(); ++r) cells.append(w.SG->Cell(col, r));
    return cells;
}

// The names of the services in use, in table order.
inline QStringList ServiceNames(const TChannelDocument& doc)
{
    QStringList names;
    for (int i = 0; i < doc.Services.Used(); ++i)
        names.append(QString::fromStdString(doc.Services.Items[size_t(i)].Name));
    return names;
}

// The keys of a favourite list, in order.
inline QList<int> Keys(const TFavoriteList& list)
{
    QList<int> keys;
    for (int i = 0; i < list.Count; ++i) keys.append(list.Keys[size_t(i)]);
    return keys;
}

// Makes grid rows top .. bottom the selection, row top's cell in column 1
// the current one.
inline void SelectRows(TfrmChild& w, int top, int bottom)
{
    w.SG->SetCurrentCell(1, top);
    w.SG->SetSelection({0, top, ServiceColumnCount - 1, bottom});
}

// Presses the right mouse button on the grid's first data row and lets it
// go; true when the grid's pop-up menu showed (it is closed again).
inline bool RightPress(TfrmChild& w)
{
    const QPoint at = w.SG->visualRect(w.SG->model()->index(0, 1)).center();
    QTest::mousePress(w.SG->viewport(), Qt::RightButton, {}, at);
    const bool shown = w.PopupMenu2->isVisible();
    w.PopupMenu2->hide();
    QTest::mouseRelease(w.SG->viewport(), Qt::RightButton, {}, at);
    return shown;
}

inline QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList l;
    for (const char* t : texts) l.append(QString::fromLatin1(t));
    return l;
}

// Checks the window's grid model for as long as the window lives.
inline void WatchGridModel(TfrmChild& w)
{
    new QAbstractItemModelTester(w.SG->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, &w);
}

// The document window of a test: the program's window with its grid model
// checked for as long as it lives.
class TTestWindow : public TfrmChild {
public:
    explicit TTestWindow(QWidget* parent = nullptr) : TfrmChild(parent) { WatchGridModel(*this); }
};

// Shows the window; true once it is on the (offscreen) screen.
inline bool ShowWindow(QWidget& w)
{
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

// The grid's model index of a grid cell (grid row 1 is model row 0).
inline QModelIndex GridIndex(const TfrmChild& w, int col, int row)
{
    return w.SG->model()->index(row - 1, col);
}

// Shows the window, makes it the active one and puts the focus into its grid.
inline bool ShowWithGridFocus(TfrmChild& w)
{
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) return false;
    w.SG->setFocus();
    return QApplication::focusWidget() == w.SG;
}

// Opens the in-place editor of the grid's current cell as the user does
// (F2) and returns it; it has the focus.
inline QWidget* OpenEditor(TfrmChild& w)
{
    QTest::keyClick(w.SG, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    return editor && editor != w.SG && w.SG->isAncestorOf(editor) ? editor : nullptr;
}

// Settings of a satellite receiver with the given flash type and two
// satellite names.
inline void UseSettings(uint8_t model, uint8_t flashType)
{
    ResetSettings();
    SystemInfo.Model = model;
    SystemInfo.FlashType = flashType;
    AntennaLanguages.Count = 2;
    AntennaLanguages.Names[0] = "ASTRA 19.2E";
    AntennaLanguages.Names[1] = "HOTBIRD 13E";
}

// The start of every test of the document window, from init(): any warning
// of the program fails the test (the offscreen platform's own notices
// aside), and the settings are those of a satellite receiver of the given
// flash type.
inline void StartWindowTest(uint8_t flashType = 0)
{
    FailOnProgramWarnings();
    UseSettings(0, flashType);
}

// Fills window w's document from the channel text of source, as opening a
// file does, and builds the tree; true when the whole text was read.
inline bool ReadIntoWindow(TfrmChild& w, const TChannelDocument& source)
{
    w.InitDocument();
    const bool read = ReadChannelTextFrom(w.Document(), ChannelTextOf(source)).Completed;
    w.BuildTree();
    return read;
}

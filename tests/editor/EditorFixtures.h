// Small documents for the document window's tests, and helpers to reach the
// window's tree and grid.
#pragma once

#include <QRadioButton>
#include <QStringList>
#include <QTreeWidgetItem>

#include <string>

#include "document/Document.h"
#include "editor/StringGrid.h"
#include "editor/ViewTree.h"
#include "editor/frmChild.h"
#include "settings/SystemInfo.h"
#include "support/DocumentFixtures.h"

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

inline QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList l;
    for (const char* t : texts) l.append(QString::fromLatin1(t));
    return l;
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

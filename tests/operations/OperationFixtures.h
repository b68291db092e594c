// Small documents for the record operation tests, written as short texts so
// that a table row shows the whole case.
//
// Services: one token per service, in table order: "T" or "R" for the kind,
// then optionally "#n" for a stored channel number, "@t" for the TSIndex and
// "/p" for the ProviderIndex (both 0 when left out). Service i is named "s<i>",
// so the names show which services are left and where they stand.
//
// Transport streams: one number per stream, its NetworkIndex; stream t has
// TSID 100 + t. Networks are named "N0", "N1", ...; providers "P0", "P1", ...
//
// Favourite lists: the keys of lists "A" to "D" of one kind, the lists
// separated by "|", trailing empty lists left out: "0 3 5|3" is A = (0, 3, 5),
// B = (3), C and D empty.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "document/Document.h"
#include "common/MessageSeam.h"
#include "document/Records.h"
#include "settings/SystemInfo.h"
#include "support/ScriptedMessages.h"

// Sets the flash type for one test and puts the old one back.
class FlashTypeScope {
public:
    explicit FlashTypeScope(int flashType) : saved_(SystemInfo.FlashType)
    {
        SystemInfo.FlashType = uint8_t(flashType);
    }
    ~FlashTypeScope() { SystemInfo.FlashType = saved_; }
    FlashTypeScope(const FlashTypeScope&) = delete;
    FlashTypeScope& operator=(const FlashTypeScope&) = delete;

private:
    uint8_t saved_;
};

inline TServiceItem ServiceFromToken(const QString& token, const QString& name)
{
    TServiceItem s;
    s.ServiceType = token.startsWith('R') ? skRadio : skTV;
    s.Name = name.toStdString();
    QString field;
    QChar mark;
    auto flush = [&] {
        if (mark == '#') s.ChannelNo = uint16_t(field.toUInt());
        else if (mark == '@') s.TSIndex = field.toUInt();
        else if (mark == '/') s.ProviderIndex = field.toUInt();
        field.clear();
    };
    for (int i = 1; i < token.size(); ++i) {
        const QChar c = token[i];
        if (c == '#' || c == '@' || c == '/') {
            flush();
            mark = c;
        } else {
            field += c;
        }
    }
    flush();
    return s;
}

inline void SetLists(TChannelDocument& doc, TServiceKind kind, const QString& lists)
{
    const QStringList parts = lists.split('|');
    for (int l = 0; l < FavoriteListCount; ++l) {
        TFavoriteList& list = doc.Favorites[size_t(KindIndex(kind))][size_t(l)];
        list.Count = 0;
        if (l >= parts.size()) continue;
        for (const QString& key : parts[l].split(' ', Qt::SkipEmptyParts))
            list.Keys[size_t(list.Count++)] = key.toInt();
    }
}

inline QString ListsText(const TChannelDocument& doc, TServiceKind kind)
{
    QStringList parts;
    for (const TFavoriteList& list : doc.Favorites[size_t(KindIndex(kind))]) {
        QStringList keys;
        for (int e = 0; e < list.Count; ++e) keys << QString::number(list.Keys[size_t(e)]);
        parts << keys.join(' ');
    }
    while (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
    return parts.join('|');
}

// A document made as the program makes one (InitDocumentRecords under the
// flash type in force), then filled.
inline std::unique_ptr<TChannelDocument> MakeDocument(const QString& services,
                                                      const QString& streams = "0 1 2",
                                                      int networks = 3, int providers = 3)
{
    auto doc = std::make_unique<TChannelDocument>();
    InitDocumentRecords(*doc);
    const QStringList tokens = services.split(' ', Qt::SkipEmptyParts);
    for (int i = 0; i < tokens.size(); ++i) {
        TServiceItem s = ServiceFromToken(tokens[i], QString("s%1").arg(i));
        if (s.ServiceType == skTV) ++doc->Services.TVCount;
        else ++doc->Services.RadioCount;
        doc->Services.Items[size_t(i)] = s;
    }
    const QStringList nets = streams.split(' ', Qt::SkipEmptyParts);
    for (int t = 0; t < nets.size(); ++t) {
        TTSItem& ts = doc->TSList.Items[size_t(t)];
        ts.NetworkIndex = nets[t].toUInt();
        ts.TSID = uint16_t(100 + t);
    }
    doc->TSList.Count = int32_t(nets.size());
    for (int n = 0; n < networks; ++n) doc->Networks.Items[size_t(n)].Name = "N" + std::to_string(n);
    doc->Networks.Count = networks;
    for (int p = 0; p < providers; ++p) doc->Providers.Items[size_t(p)].Name = "P" + std::to_string(p);
    doc->Providers.Count = providers;
    return doc;
}

// A document whose table holds 4000 services, every fourth one radio.
inline std::unique_ptr<TChannelDocument> MakeFullServiceTable()
{
    auto doc = MakeDocument("");
    for (int i = 0; i < MaxServices; ++i) {
        TServiceItem& s = doc->Services.Items[size_t(i)];
        s.ServiceType = i % 4 == 3 ? skRadio : skTV;
        s.Name = "s" + std::to_string(i);
        if (s.ServiceType == skTV) ++doc->Services.TVCount;
        else ++doc->Services.RadioCount;
    }
    return doc;
}

// The names of the services in use, in table order.
inline QString NamesText(const TChannelDocument& doc)
{
    QStringList names;
    for (int i = 0; i < doc.Services.Used(); ++i)
        names << QString::fromStdString(doc.Services.Items[size_t(i)].Name);
    return names.join(' ');
}

// The TSIndex of every service in use, in table order.
inline QString TSIndexesText(const TChannelDocument& doc)
{
    QStringList values;
    for (int i = 0; i < doc.Services.Used(); ++i) values << QString::number(doc.Services.Items[size_t(i)].TSIndex);
    return values.join(' ');
}

inline QString ProviderIndexesText(const TChannelDocument& doc)
{
    QStringList values;
    for (int i = 0; i < doc.Services.Used(); ++i)
        values << QString::number(doc.Services.Items[size_t(i)].ProviderIndex);
    return values.join(' ');
}

// The TSID and NetworkIndex of every transport stream in use: "100:0 101:1".
inline QString StreamsText(const TChannelDocument& doc)
{
    QStringList values;
    for (int t = 0; t < doc.TSList.Count; ++t) {
        const TTSItem& ts = doc.TSList.Items[size_t(t)];
        values << QString("%1:%2").arg(ts.TSID).arg(ts.NetworkIndex);
    }
    return values.join(' ');
}

template <class List>
QString NameListText(const List& list)
{
    QStringList names;
    for (int i = 0; i < list.Count; ++i) names << QString::fromStdString(list.Items[size_t(i)].Name);
    return names.join(' ');
}

// Whether TVCount and RadioCount are the numbers of the services in use of
// each kind.
inline bool CountsAgree(const TChannelDocument& doc)
{
    int tv = 0, radio = 0;
    for (int i = 0; i < doc.Services.Used(); ++i)
        (IsKind(doc.Services.Items[size_t(i)].ServiceType, skTV) ? tv : radio)++;
    return tv == doc.Services.TVCount && radio == doc.Services.RadioCount;
}

// The messages asked, one text per line: "warning okcancel <text>".
inline QStringList AskedText(const ScriptedMessages& messages)
{
    QStringList asked;
    for (const ScriptedMessages::Asked& a : messages.Log) {
        QString type;
        switch (a.Type) {
        case TMsgType::Warning: type = "warning"; break;
        case TMsgType::Error: type = "error"; break;
        case TMsgType::Information: type = "information"; break;
        case TMsgType::Confirmation: type = "confirmation"; break;
        }
        const QString buttons = a.Buttons == TMsgButtons::Ok ? "ok" : "okcancel";
        asked << QString("%1 %2 %3").arg(type, buttons, QString::fromStdString(a.Text));
    }
    return asked;
}

// Grid cell texts as the window hands them over.
inline std::vector<std::string> CellTexts(const QStringList& cells)
{
    std::vector<std::string> texts;
    for (const QString& c : cells) texts.push_back(c.toStdString());
    return texts;
}

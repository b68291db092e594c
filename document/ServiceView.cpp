/*
 * Turns a tree node's data word into the rows of a view and the texts of their cells. The
 * constructor decodes the node into filters, then either walks the services that pass them or
 * looks up each key of a favourite list. Each row keeps just a service position and a number, so
 * RowTexts reads the cell contents from the live document when asked. The view holds a reference
 * to that document, which must outlive it.
 */
#include "document/ServiceView.h"

#include "document/Document.h"
#include "document/ValueNames.h"
#include "settings/SystemInfo.h"

TViewFilters FiltersOf(uint32_t data)
{
    TViewFilters f;
    // The word 0x05000003 has kind 5 and index 3, so Genre becomes 3 and the other filters stay
    // open. An index of 0xFFFF would equal NoFilter and filter nothing.
    const uint16_t index = uint16_t(data & 0xFFFF);
    switch (NodeKindOf(data)) {
    case nkAntenna: f.Antenna = index; break;
    case nkNetwork: f.Network = index; break;
    case nkTransportStream: f.TS = index; break;
    case nkGenre: f.Genre = index; break;
    case nkFavorite: f.Favorite = index; break;
    default: break;
    }
    return f;
}

bool MatchAntenna(const TChannelDocument& doc, uint16_t filter, int index)
{
    if (filter == NoFilter) return true;
    const uint32_t ts = doc.Services.Items[size_t(index)].TSIndex;
    // The bound test must come first, since a stored TSIndex can exceed the table. It tests the
    // capacity, not TSList.Count.
    return ts < uint32_t(MaxTransportStreams) && doc.TSList.Items[ts].Antenna == filter;
}

bool MatchTS(const TChannelDocument& doc, uint16_t filter, int index)
{
    return filter == NoFilter || doc.Services.Items[size_t(index)].TSIndex == filter;
}

bool MatchNetwork(const TChannelDocument& doc, uint16_t filter, int index, bool networkMode)
{
    if (filter == NoFilter) return true;
    const TServiceItem& s = doc.Services.Items[size_t(index)];
    if (networkMode)
        return s.TSIndex < uint32_t(MaxTransportStreams) && doc.TSList.Items[s.TSIndex].NetworkIndex == filter;
    return s.ProviderIndex == filter;
}

bool MatchGenre(const TChannelDocument& doc, uint16_t filter, int index)
{
    return filter == NoFilter || doc.Services.Items[size_t(index)].Genre == filter;
}

int FindNextService(const TChannelDocument& doc, TServiceKind kind, const TViewFilters& filters, bool networkMode,
                    int start, int& counter)
{
    const int used = doc.Services.Used();
    for (int j = start < 0 ? 0 : start; j < used; ++j) {
        if (!IsKind(doc.Services.Items[size_t(j)].ServiceType, kind)) continue;
        // Counted before the filters are tried, so the number is the ordinal within the kind, not
        // within the view. With TV, radio, TV at positions 0 to 2 and only position 2 passing, a
        // TV walk returns 2 with counter 2.
        ++counter;
        if (MatchAntenna(doc, filters.Antenna, j) && MatchTS(doc, filters.TS, j) &&
            MatchNetwork(doc, filters.Network, j, networkMode) && MatchGenre(doc, filters.Genre, j))
            return j;
    }
    return used;
}

// ------------------------------------------------------- favourite keys

TFavoriteKeyTable::TFavoriteKeyTable(const TChannelDocument& doc, TServiceKind kind,
                                     const std::vector<int32_t>& numbers)
    : numbered_(doc.NumberedMode != 0)
{
    const int used = doc.Services.Used();
    if (numbered_) {
        byNumber_.reserve(size_t(used));
        // try_emplace keeps the first service of a duplicated number; negative numbers get no
        // entry.
        for (int j = 0; j < used && size_t(j) < numbers.size(); ++j)
            if (numbers[size_t(j)] >= 0) byNumber_.try_emplace(numbers[size_t(j)], j);
    } else {
        byOrdinal_.reserve(size_t(used));
        for (int j = 0; j < used; ++j)
            if (IsKind(doc.Services.Items[size_t(j)].ServiceType, kind)) byOrdinal_.push_back(j);
    }
}

int TFavoriteKeyTable::Find(int32_t key) const
{
    if (numbered_) {
        // Widened before adding 1, so the largest key cannot overflow. Key 4 finds channel number
        // 5.
        const auto it = byNumber_.find(int64_t(key) + 1);
        return it != byNumber_.end() ? it->second : -1;
    }
    return key >= 0 && size_t(key) < byOrdinal_.size() ? byOrdinal_[size_t(key)] : -1;
}

// ------------------------------------------------------------- the view

TServiceView::TServiceView(TChannelDocument& doc, TServiceKind kind, const TViewNode& node)
    : doc_(doc), kind_(kind), networkMode_(NetworkMode())
{
    // Must be filled before the key table below is built from it.
    if (doc.NumberedMode) numbers_ = ChannelNumbers(doc, kind);
    // Of the roots only "All Service" lists services.
    if (!node.Selected || (node.Root && NodeKindOf(node.Data) != nkAllService)) return;
    const TViewFilters f = FiltersOf(node.Data);
    if (f.Favorite != NoFilter) {
        if (f.Favorite >= FavoriteListCount) return;
        const TFavoriteList& list = doc.Favorites[size_t(KindIndex(kind))][f.Favorite];
        const int n = InUse(list.Count, MaxFavoriteKeys);
        const TFavoriteKeyTable keys(doc, kind, numbers_);
        rows_.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            const int32_t key = list.Keys[size_t(i)];
            // A key without a service still gets its row, with Service -1, so rows stay aligned
            // with the list's positions.
            rows_.push_back({keys.Find(key), int64_t(key) + 1});
        }
        return;
    }
    const int used = doc.Services.Used();
    int counter = 0;
    // Resuming at j + 1 with the same counter keeps the ordinals running across finds.
    for (int j = FindFirstService(doc, kind, f, networkMode_, counter); j < used;
         j = FindNextService(doc, kind, f, networkMode_, j + 1, counter))
        rows_.push_back({j, counter});
}

std::string TServiceView::NetworkText(int index)
{
    TServiceItem& s = doc_.Services.Items[size_t(index)];
    if (networkMode_) {
        if (s.TSIndex >= uint32_t(MaxTransportStreams)) return {};
        TTSItem& ts = doc_.TSList.Items[s.TSIndex];
        // ts is a reference, so this reset changes the stored record and also affects other
        // services on that transport stream.
        if (ts.NetworkIndex >= uint32_t(MaxNetworks)) ts.NetworkIndex = 0;
        return doc_.Networks.Items[ts.NetworkIndex].Name;
    }
    if (s.ProviderIndex >= uint32_t(MaxProviders)) s.ProviderIndex = 0;
    return doc_.Providers.Items[s.ProviderIndex].Name;
}

std::array<std::string, ServiceColumnCount> TServiceView::RowTexts(int row)
{
    std::array<std::string, ServiceColumnCount> cells;
    const TRow& r = rows_[size_t(row)];
    const int index = r.Service;
    // Tested against the current counts, because the position was stored when the view was built.
    if (index < 0 || index >= doc_.Services.Used()) {
        cells[colINDEX] = std::to_string(r.Number);
        return cells;
    }
    const TServiceItem& s = doc_.Services.Items[size_t(index)];
    int64_t shown = r.Number;
    // The size test also covers an empty numbers_, as when numbered mode was off at construction;
    // ChannelNumber then supplies the value.
    if (doc_.NumberedMode)
        shown = size_t(index) < numbers_.size() && numbers_[size_t(index)] >= 0 ? numbers_[size_t(index)]
                                                                               : ChannelNumber(doc_, kind_, index);
    auto yesNo = [](uint8_t flag) { return std::string(flag ? "TRUE" : "FALSE"); };
    cells[colINDEX] = std::to_string(shown);
    cells[colNAME] = s.Name;
    cells[colVIDEOPID] = std::to_string(s.VideoPID);
    cells[colAUDIOPID] = std::to_string(s.AudioPID);
    cells[colPCRPID] = std::to_string(s.PCRPID);
    cells[colSERVICEID] = std::to_string(s.ServiceID);
    // Drops the PmtPidMark bit: a stored 0x8064 shows as 100.
    cells[colPMTPID] = std::to_string(s.PMTPID & 0x7FFF);
    cells[colGENRE] = NameAt(GenreNames[size_t(KindIndex(kind_))], s.Genre);
    cells[colLOCK] = yesNo(s.Lock);
    cells[colSKIP] = yesNo(s.Skip);
    cells[colNETWORK] = NetworkText(index);
    cells[colRI] = std::to_string(index);
    return cells;
}

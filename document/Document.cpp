#include "document/Document.h"

#include "settings/SystemInfo.h"

void InitDocumentRecords(TChannelDocument& doc)
{
    doc.NumberedMode = NumberedModeSetting() ? 1 : 0;
    doc.Antennas.Count = AntennaSlotCount;
    // Only the counts are reset; old records stay in the arrays, so readers must go by the counts.
    doc.Networks.Count = 0;
    doc.Providers.Count = 0;
    doc.TSList.Count = 0;
    doc.Services.TVCount = 0;
    doc.Services.RadioCount = 0;
    for (auto& kind : doc.Favorites)
        for (auto& list : kind) list.Count = 0;
}

int32_t OrdinalOf(const TChannelDocument& doc, TServiceKind kind, int32_t index)
{
    int32_t n = 0;
    // A negative index gives 0, and one past the table counts the whole table.
    const int end = index < MaxServices ? index : MaxServices;
    for (int i = 0; i < end; ++i)
        if (IsKind(doc.Services.Items[i].ServiceType, kind)) ++n;
    return n;
}

int32_t ChannelNumber(const TChannelDocument& doc, TServiceKind viewedKind, int32_t index)
{
    if (index < 0 || index >= MaxServices) return 0;
    const TServiceItem& s = doc.Services.Items[index];
    // A stored number uses up no computed one: with base 1, services of one kind storing 0, 7, 0
    // show as 1, 7, 2.
    if (s.ChannelNo != 0) return s.ChannelNo;
    int32_t n = 0;
    for (int i = 0; i < index; ++i) {
        const TServiceItem& t = doc.Services.Items[i];
        if (IsKind(t.ServiceType, viewedKind) && t.ChannelNo == 0) ++n;
    }
    return NumberingBase() + n;
}

std::vector<int32_t> ChannelNumbers(const TServiceInfo& services, TServiceKind viewedKind)
{
    const int used = services.Used();
    std::vector<int32_t> numbers(size_t(used), -1);
    const int32_t base = NumberingBase();
    int32_t n = 0;
    for (int i = 0; i < used; ++i) {
        const TServiceItem& s = services.Items[i];
        if (!IsKind(s.ServiceType, viewedKind)) continue;
        if (s.ChannelNo != 0) {
            numbers[size_t(i)] = s.ChannelNo;
        } else {
            numbers[size_t(i)] = base + n;
            ++n;
        }
    }
    return numbers;
}

bool FavoriteContains(const TChannelDocument& doc, TServiceKind kind, int list, int32_t key)
{
    if (list < 0 || list >= FavoriteListCount) return false;
    const TFavoriteList& l = doc.Favorites[size_t(KindIndex(kind))][size_t(list)];
    const int count = InUse(l.Count, MaxFavoriteKeys);
    for (int i = 0; i < count; ++i)
        if (l.Keys[size_t(i)] == key) return true;
    return false;
}

int32_t FavoriteKeyOf(const TChannelDocument& doc, int32_t index)
{
    if (index < 0 || index >= MaxServices) return -1;
    const TServiceKind kind = IsKind(doc.Services.Items[index].ServiceType, skTV) ? skTV : skRadio;
    if (doc.NumberedMode) return ChannelNumber(doc, kind, index) - 1;
    return OrdinalOf(doc, kind, index);
}

int32_t FindServiceByFavoriteKey(const TChannelDocument& doc, TServiceKind kind, int32_t key)
{
    const int used = doc.Services.Used();
    const int32_t base = NumberingBase();
    int32_t ordinal = 0;
    int32_t unnumbered = 0;
    for (int j = 0; j < used; ++j) {
        const TServiceItem& s = doc.Services.Items[j];
        if (!IsKind(s.ServiceType, kind)) continue;
        if (doc.NumberedMode) {
            int32_t number = s.ChannelNo != 0 ? int32_t(s.ChannelNo) : base + unnumbered;
            if (s.ChannelNo == 0) ++unnumbered;
            // Compared in 64 bits because key + 1 would overflow for the largest key.
            if (int64_t(number) == int64_t(key) + 1) return j;
        } else {
            if (ordinal == key) return j;
            ++ordinal;
        }
    }
    return -1;
}

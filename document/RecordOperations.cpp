#include "document/RecordOperations.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "document/Document.h"
#include "common/IntegerText.h"
#include "common/MessageSeam.h"
#include "settings/SystemInfo.h"

namespace {

int ServicesInUse(const TChannelDocument& doc)
{
    return std::min(doc.Services.Used(), MaxServices);
}

std::array<TFavoriteList, FavoriteListCount>& ListsOf(TChannelDocument& doc, TServiceKind kind)
{
    return doc.Favorites[size_t(KindIndex(kind))];
}

const std::array<TFavoriteList, FavoriteListCount>& ListsOf(const TChannelDocument& doc, TServiceKind kind)
{
    return doc.Favorites[size_t(KindIndex(kind))];
}

uint16_t& CountOf(TServiceInfo& services, TServiceKind kind)
{
    return IsKind(kind, skTV) ? services.TVCount : services.RadioCount;
}

// Walks the entries of a list in order; keep(key) may change the key and
// returns false to remove the entry. The remaining entries keep their order.
template <class Keep>
void RewriteList(TFavoriteList& list, Keep keep)
{
    const int n = InUse(list.Count, MaxFavoriteKeys);
    int w = 0;
    for (int r = 0; r < n; ++r) {
        int32_t key = list.Keys[size_t(r)];
        if (keep(key)) list.Keys[size_t(w++)] = key;
    }
    if (w != n) list.Count -= n - w;
}

// Removes position index of a list of named records, moving the later ones
// down and lowering the count.
template <class Item, size_t N>
void RemoveEntry(std::array<Item, N>& items, int32_t& count, int index)
{
    const int n = InUse(count, int(N));
    std::move(items.begin() + index + 1, items.begin() + n, items.begin() + index);
    count = n - 1;
}

// The key of a row from its "INDEX" cell: the number shown is key + 1.
int32_t KeyOfIndexText(std::string_view text)
{
    return int32_t(uint32_t(StrToInt(text)) - 1u);
}

// Outside numbered mode: the lists of kind follow the deletion of the
// services that had the given ordinals (sorted, distinct). An entry naming a
// deleted service goes; every other one goes down by the number of deleted
// ordinals below it, which is what deleting them one at a time gives.
void RemoveOrdinals(TChannelDocument& doc, TServiceKind kind, const std::vector<int32_t>& ordinals)
{
    if (ordinals.empty()) return;
    for (TFavoriteList& list : ListsOf(doc, kind)) {
        RewriteList(list, [&](int32_t& key) {
            auto at = std::lower_bound(ordinals.begin(), ordinals.end(), key);
            if (at != ordinals.end() && *at == key) return false;
            key -= int32_t(at - ordinals.begin());
            return true;
        });
    }
}

// In a numbered document: the services that the four lists of one kind name,
// found before a change of the table, so that the keys can be formed again
// from the services' numbers after it. A key names the first service of the
// kind, in table order, whose channel number is key + 1.
class TNumberedFavorites {
public:
    TNumberedFavorites(const TChannelDocument& doc, TServiceKind kind) : kind_(kind)
    {
        auto& lists = ListsOf(doc, kind);
        std::vector<int32_t> wanted;  // channel numbers that some entry names
        for (const TFavoriteList& list : lists) {
            const int n = InUse(list.Count, MaxFavoriteKeys);
            for (int e = 0; e < n; ++e) {
                const int64_t number = int64_t(list.Keys[size_t(e)]) + 1;
                if (number >= 1 && number <= MaxNumber) wanted.push_back(int32_t(number));
            }
        }
        std::sort(wanted.begin(), wanted.end());
        wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());

        // One walk over the table finds the first service of every wanted number.
        std::vector<int32_t> firstService(wanted.size(), -1);
        std::bitset<MaxNumber + 1> isWanted;
        for (int32_t number : wanted) isWanted.set(size_t(number));
        const std::vector<int32_t> numbers = ChannelNumbers(doc, kind);
        for (size_t j = 0; j < numbers.size() && j < size_t(MaxServices); ++j) {
            const int32_t number = numbers[j];
            if (number < 1 || number > MaxNumber || !isWanted.test(size_t(number))) continue;
            const size_t w = size_t(std::lower_bound(wanted.begin(), wanted.end(), number) - wanted.begin());
            if (firstService[w] < 0) firstService[w] = int32_t(j);
        }

        for (size_t l = 0; l < lists.size(); ++l) {
            const int n = InUse(lists[l].Count, MaxFavoriteKeys);
            services_[l].assign(size_t(n), -1);
            for (int e = 0; e < n; ++e) {
                const int64_t number = int64_t(lists[l].Keys[size_t(e)]) + 1;
                auto at = std::lower_bound(wanted.begin(), wanted.end(), number);
                if (at != wanted.end() && *at == number)
                    services_[l][size_t(e)] = firstService[size_t(at - wanted.begin())];
            }
        }
    }

    // After the change: newPosition(p) is where the service found at p now
    // stands, or -1 when it was deleted. An entry of a deleted service goes.
    // An entry that named no service names none afterwards either: it keeps
    // its key while no service bears that number, else it takes the next
    // higher number that no service of the kind bears (an insertion can give
    // its number to a service; a deletion never does).
    template <class NewPosition>
    void FormKeysAgain(TChannelDocument& doc, NewPosition newPosition) const
    {
        const std::vector<int32_t> numbers = ChannelNumbers(doc, kind_);
        // Numbers above MaxNumber are borne by no service, so the search for
        // a free one ends at MaxNumber + 1 at the latest.
        std::bitset<MaxNumber + 2> borne;
        for (int32_t number : numbers)
            if (number >= 1 && number <= MaxNumber) borne.set(size_t(number));
        // The lowest free number at or above each number, made when first needed.
        std::vector<int32_t> freeFrom;
        auto nextFree = [&](int32_t number) {
            if (freeFrom.empty()) {
                freeFrom.resize(MaxNumber + 2);
                freeFrom[MaxNumber + 1] = MaxNumber + 1;
                for (int32_t n = MaxNumber; n >= 1; --n)
                    freeFrom[size_t(n)] = borne.test(size_t(n)) ? freeFrom[size_t(n) + 1] : n;
            }
            return freeFrom[size_t(number)];
        };
        auto& lists = ListsOf(doc, kind_);
        for (size_t l = 0; l < lists.size(); ++l) {
            size_t e = 0;
            RewriteList(lists[l], [&](int32_t& key) {
                const int32_t service = services_[l][e++];
                if (service < 0) {
                    const int64_t number = int64_t(key) + 1;
                    if (number < 1 || number > MaxNumber || !borne.test(size_t(number))) return true;
                    key = nextFree(int32_t(number)) - 1;
                    return true;
                }
                const int32_t now = newPosition(service);
                if (now < 0) return false;
                key = numbers[size_t(now)] - 1;
                return true;
            });
        }
    }

private:
    static constexpr int32_t MaxNumber = 65535;  // stored numbers are 16 bits, computed ones lower
    TServiceKind kind_;
    std::array<std::vector<int32_t>, FavoriteListCount> services_;
};

// Deletes the services at the given positions (sorted, distinct, in use) in
// one pass, with the upkeep of the favourite lists of their kinds. The
// result is that of deleting them one at a time.
void DeleteServicesAt(TChannelDocument& doc, const std::vector<int32_t>& positions)
{
    if (positions.empty()) return;
    const int used = ServicesInUse(doc);
    std::vector<uint8_t> deleted(size_t(used), 0);
    for (int32_t p : positions) deleted[size_t(p)] = 1;

    // Before anything moves: the ordinals of the deleted services, or in a
    // numbered document the services that the keys name.
    std::array<std::vector<int32_t>, ServiceKindCount> deletedOrdinals;
    std::array<bool, ServiceKindCount> kindTouched{};
    {
        std::array<int32_t, ServiceKindCount> ordinal{};
        for (int i = 0; i < used; ++i) {
            const int k = KindIndex(doc.Services.Items[size_t(i)].ServiceType);
            if (deleted[size_t(i)]) {
                deletedOrdinals[size_t(k)].push_back(ordinal[size_t(k)]);
                kindTouched[size_t(k)] = true;
            }
            ++ordinal[size_t(k)];
        }
    }
    const TServiceKind kinds[ServiceKindCount] = {skTV, skRadio};
    std::array<std::unique_ptr<TNumberedFavorites>, ServiceKindCount> numbered;
    if (doc.NumberedMode)
        for (int k = 0; k < ServiceKindCount; ++k)
            if (kindTouched[size_t(k)]) numbered[size_t(k)] = std::make_unique<TNumberedFavorites>(doc, kinds[k]);

    // The records close up in one pass; only the count of each deleted
    // record's kind goes down.
    std::vector<int32_t> newPosition(size_t(used), -1);
    auto& items = doc.Services.Items;
    int w = 0;
    for (int i = 0; i < used; ++i) {
        if (deleted[size_t(i)]) {
            uint16_t& count = CountOf(doc.Services, items[size_t(i)].ServiceType);
            if (count > 0) --count;
            continue;
        }
        if (w != i) items[size_t(w)] = std::move(items[size_t(i)]);
        newPosition[size_t(i)] = w++;
    }

    for (int k = 0; k < ServiceKindCount; ++k) {
        if (!kindTouched[size_t(k)]) continue;
        if (doc.NumberedMode)
            numbered[size_t(k)]->FormKeysAgain(doc, [&](int32_t p) { return newPosition[size_t(p)]; });
        else
            RemoveOrdinals(doc, kinds[k], deletedOrdinals[size_t(k)]);
    }
}

// The positions of the services in use for which on(service) holds.
template <class On>
std::vector<int32_t> ServicesWhere(const TChannelDocument& doc, On on)
{
    std::vector<int32_t> positions;
    const int used = ServicesInUse(doc);
    for (int i = 0; i < used; ++i)
        if (on(doc.Services.Items[size_t(i)])) positions.push_back(i);
    return positions;
}

// The checks of an item about to be inserted, asking through the message
// seam: a TSIndex that names no transport stream is replaced by the last one
// when the user agrees; outside network mode a ProviderIndex that names no
// provider likewise by the last provider. False when the item is refused.
bool AcceptForInsertion(const TChannelDocument& doc, TServiceItem& item)
{
    const uint32_t streams = uint32_t(InUse(doc.TSList.Count, MaxTransportStreams));
    if (item.TSIndex >= streams) {
        if (streams == 0) {
            ShowMessageBox(TMsgType::Error, NoTSDataMessage, TMsgButtons::Ok);
            return false;
        }
        if (ShowMessageBox(TMsgType::Warning, TSNotFoundQuestion, TMsgButtons::OkCancel) != TMsgResult::Ok)
            return false;
        item.TSIndex = streams - 1;
    }
    if (!NetworkMode()) {
        const uint32_t providers = uint32_t(InUse(doc.Providers.Count, MaxProviders));
        if (item.ProviderIndex >= providers) {
            if (providers == 0) {
                ShowMessageBox(TMsgType::Error, NoNetworkDataMessage, TMsgButtons::Ok);
                return false;
            }
            if (ShowMessageBox(TMsgType::Warning, NetworkNotFoundQuestion, TMsgButtons::OkCancel) !=
                TMsgResult::Ok)
                return false;
            item.ProviderIndex = providers - 1;
        }
    }
    return true;
}

// Inserts the items, in their order, at positions index .. index + m - 1
// (index within 0 .. services in use, room for all of them): the services
// from index on move up by m in one move, and the favourite lists of each
// kind are brought up to date once. The result is that of inserting them one
// at a time at index, index + 1, ...
void InsertBlock(TChannelDocument& doc, std::vector<TServiceItem>& block, int32_t index)
{
    const int m = int(block.size());
    if (m == 0) return;
    const int used = ServicesInUse(doc);

    // Per kind: how many items are inserted, and the ordinal within the kind
    // that the first of them takes.
    std::array<int32_t, ServiceKindCount> added{};
    for (const TServiceItem& item : block) ++added[size_t(KindIndex(item.ServiceType))];
    std::array<int32_t, ServiceKindCount> ordinal{};
    for (int i = 0; i < index; ++i) ++ordinal[size_t(KindIndex(doc.Services.Items[size_t(i)].ServiceType))];

    const TServiceKind kinds[ServiceKindCount] = {skTV, skRadio};
    std::array<std::unique_ptr<TNumberedFavorites>, ServiceKindCount> numbered;
    if (doc.NumberedMode)
        for (int k = 0; k < ServiceKindCount; ++k)
            if (added[size_t(k)] > 0) numbered[size_t(k)] = std::make_unique<TNumberedFavorites>(doc, kinds[k]);

    auto& items = doc.Services.Items;
    std::move_backward(items.begin() + index, items.begin() + used, items.begin() + used + m);
    for (int j = 0; j < m; ++j) {
        ++CountOf(doc.Services, block[size_t(j)].ServiceType);
        items[size_t(index + j)] = std::move(block[size_t(j)]);
    }

    for (int k = 0; k < ServiceKindCount; ++k) {
        if (added[size_t(k)] == 0) continue;
        if (doc.NumberedMode) {
            numbered[size_t(k)]->FormKeysAgain(doc, [&](int32_t p) { return p >= index ? p + m : p; });
            continue;
        }
        // Every key at or above the first new ordinal goes up by the number
        // of new services of the kind, stopping at the largest key.
        for (TFavoriteList& list : ListsOf(doc, kinds[k])) {
            RewriteList(list, [&](int32_t& key) {
                if (key >= ordinal[size_t(k)])
                    key = int32_t(std::min<int64_t>(int64_t(key) + added[size_t(k)], INT32_MAX));
                return true;
            });
        }
    }
}

}  // namespace

// ---- Favourite keys ----

void RemoveServiceFromFavorites(TChannelDocument& doc, TServiceKind kind, int32_t ordinal)
{
    doc.Modified = 1;
    if (doc.NumberedMode) return;
    RemoveOrdinals(doc, kind, {ordinal});
}

void RemoveFavoriteKey(TChannelDocument& doc, TServiceKind kind, int32_t key)
{
    doc.Modified = 1;
    for (TFavoriteList& list : ListsOf(doc, kind))
        RewriteList(list, [&](int32_t& k) { return k != key; });
}

void DeleteFavoriteKeysOfRows(TChannelDocument& doc, TServiceKind viewedKind,
                              std::span<const std::string> indexTexts)
{
    doc.Modified = 1;
    std::vector<int32_t> keys;
    keys.reserve(indexTexts.size());
    for (const std::string& text : indexTexts) keys.push_back(KeyOfIndexText(text));
    for (int32_t key : keys) RemoveFavoriteKey(doc, viewedKind, key);
}

void SwapFavoriteKeys(TChannelDocument& doc, TServiceKind viewedKind, int32_t keyA, int32_t keyB)
{
    doc.Modified = 1;
    for (TFavoriteList& list : ListsOf(doc, viewedKind)) {
        const int n = InUse(list.Count, MaxFavoriteKeys);
        for (int e = 0; e < n; ++e) {
            int32_t& key = list.Keys[size_t(e)];
            if (key == keyA) key = keyB;
            else if (key == keyB) key = keyA;
        }
    }
}

void ExchangeServices(TChannelDocument& doc, TServiceKind viewedKind,
                      int32_t keyA, int32_t positionA, int32_t keyB, int32_t positionB)
{
    doc.Modified = 1;
    const int used = ServicesInUse(doc);
    if (positionA < 0 || positionA >= used || positionB < 0 || positionB >= used) return;
    SwapFavoriteKeys(doc, viewedKind, keyA, keyB);
    if (positionA != positionB)
        std::swap(doc.Services.Items[size_t(positionA)], doc.Services.Items[size_t(positionB)]);
}

void ExchangeServices(TChannelDocument& doc, TServiceKind viewedKind,
                      std::string_view indexTextA, std::string_view riTextA,
                      std::string_view indexTextB, std::string_view riTextB)
{
    doc.Modified = 1;
    // Every cell is read before anything moves, so a bad cell leaves the
    // keys and the records as they were.
    const int32_t keyA = KeyOfIndexText(indexTextA);
    const int32_t keyB = KeyOfIndexText(indexTextB);
    const int32_t positionA = StrToInt(riTextA);
    const int32_t positionB = StrToInt(riTextB);
    ExchangeServices(doc, viewedKind, keyA, positionA, keyB, positionB);
}

// ---- Deleting and inserting records ----

void DeleteService(TChannelDocument& doc, int32_t index)
{
    doc.Modified = 1;
    if (index < 0 || index >= ServicesInUse(doc)) return;
    DeleteServicesAt(doc, {index});
}

void DeleteServicesOfRows(TChannelDocument& doc, std::span<const std::string> riTexts)
{
    doc.Modified = 1;
    // All cells first: a bad one stops the command before anything is deleted.
    std::vector<int32_t> positions;
    positions.reserve(riTexts.size());
    for (const std::string& text : riTexts) positions.push_back(StrToInt(text));

    // Each position names the service that stood there when the rows were
    // read; the set of them goes at once.
    const int used = ServicesInUse(doc);
    std::erase_if(positions, [&](int32_t p) { return p < 0 || p >= used; });
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    DeleteServicesAt(doc, positions);
}

void DeleteTS(TChannelDocument& doc, uint32_t index)
{
    doc.Modified = 1;
    if (index >= uint32_t(InUse(doc.TSList.Count, MaxTransportStreams))) return;
    RemoveEntry(doc.TSList.Items, doc.TSList.Count, int(index));

    DeleteServicesAt(doc, ServicesWhere(doc, [&](const TServiceItem& s) { return s.TSIndex == index; }));

    const int used = ServicesInUse(doc);
    for (int i = 0; i < used; ++i) {
        uint32_t& ts = doc.Services.Items[size_t(i)].TSIndex;
        if (ts >= index) --ts;
    }
}

void DeleteNetwork(TChannelDocument& doc, uint32_t index)
{
    doc.Modified = 1;
    const bool networkMode = NetworkMode();
    if (networkMode) {
        if (index >= uint32_t(InUse(doc.Networks.Count, MaxNetworks))) return;
        RemoveEntry(doc.Networks.Items, doc.Networks.Count, int(index));
    } else {
        if (index >= uint32_t(InUse(doc.Providers.Count, MaxProviders))) return;
        RemoveEntry(doc.Providers.Items, doc.Providers.Count, int(index));
    }

    const uint32_t streams = uint32_t(InUse(doc.TSList.Count, MaxTransportStreams));
    DeleteServicesAt(doc, ServicesWhere(doc, [&](const TServiceItem& s) {
        if (!networkMode) return s.ProviderIndex == index;
        return s.TSIndex < streams && doc.TSList.Items[s.TSIndex].NetworkIndex == index;
    }));

    if (networkMode) {
        for (uint32_t t = 0; t < streams; ++t) {
            uint32_t& network = doc.TSList.Items[t].NetworkIndex;
            if (network > index) --network;
        }
    } else {
        const int used = ServicesInUse(doc);
        for (int i = 0; i < used; ++i) {
            uint32_t& provider = doc.Services.Items[size_t(i)].ProviderIndex;
            if (provider >= index) --provider;
        }
    }
}

TInsertResult InsertService(TChannelDocument& doc, TServiceItem item, int32_t index)
{
    doc.Modified = 1;
    if (doc.Services.Used() >= MaxServices) {
        ShowMessageBox(TMsgType::Error, ServiceTableFullMessage, TMsgButtons::Ok);
        return TInsertResult::TableFull;
    }
    if (index < 0 || index > ServicesInUse(doc)) return TInsertResult::Refused;
    if (!AcceptForInsertion(doc, item)) return TInsertResult::Refused;
    std::vector<TServiceItem> one;
    one.push_back(std::move(item));
    InsertBlock(doc, one, index);
    return TInsertResult::Inserted;
}

int InsertServices(TChannelDocument& doc, std::span<const TServiceItem> items, int32_t index)
{
    doc.Modified = 1;
    // The checks and questions first, item by item in clipboard order, with
    // the table growing by the items accepted so far; then one insertion of
    // them all.
    std::vector<TServiceItem> accepted;
    const int used = doc.Services.Used();
    const bool atService = index >= 0 && index <= ServicesInUse(doc);
    for (const TServiceItem& item : items) {
        if (used + int(accepted.size()) >= MaxServices) {
            ShowMessageBox(TMsgType::Error, ServiceTableFullMessage, TMsgButtons::Ok);
            break;
        }
        if (!atService) continue;
        TServiceItem copy = item;
        if (AcceptForInsertion(doc, copy)) accepted.push_back(std::move(copy));
    }
    InsertBlock(doc, accepted, index);
    return int(accepted.size());
}

bool NetworkNameExists(const TChannelDocument& doc, const std::string& name, int32_t exceptIndex)
{
    auto scan = [&](const auto& list, int capacity) {
        const int n = InUse(list.Count, capacity);
        bool found = false;
        for (int i = 0; i < n; ++i)
            if (i != exceptIndex && list.Items[size_t(i)].Name == name) found = true;
        return found;
    };
    return NetworkMode() ? scan(doc.Networks, MaxNetworks) : scan(doc.Providers, MaxProviders);
}

// The small operations on a channel document that the rest of the program
// leans on: preparing a document, ordinals, channel numbers and favourite keys.
#pragma once

#include <cstdint>
#include <vector>

#include "document/Records.h"

// The document's part of InitDocument: fixes NumberedMode from the flash
// type in force and empties every list (antenna slots and menu data keep
// their contents). The window adds its own part (see TDocumentHost).
void InitDocumentRecords(TChannelDocument& doc);

// Whether a stored kind byte counts as the given kind: skTV is only 0,
// every other byte counts as radio.
inline bool IsKind(TServiceKind stored, TServiceKind kind)
{
    return kind == skTV ? stored == skTV : stored != skTV;
}

// The first index of Favorites and GenreNames for a kind byte.
inline int KindIndex(TServiceKind kind) { return kind == skTV ? 0 : 1; }

// The number of services at positions 0 .. index-1 of the given kind.
int32_t OrdinalOf(const TChannelDocument& doc, TServiceKind kind, int32_t index);

// The channel number of the service at index as shown in numbered mode:
// its stored ChannelNo, else the numbering base of the flash type in force
// plus the number of unnumbered services of the viewed kind before it.
int32_t ChannelNumber(const TChannelDocument& doc, TServiceKind viewedKind, int32_t index);

// ChannelNumber for every position in use at once (one pass); positions of
// the other kind hold -1.
std::vector<int32_t> ChannelNumbers(const TServiceInfo& services, TServiceKind viewedKind);
inline std::vector<int32_t> ChannelNumbers(const TChannelDocument& doc, TServiceKind viewedKind)
{
    return ChannelNumbers(doc.Services, viewedKind);
}

bool FavoriteContains(const TChannelDocument& doc, TServiceKind kind, int list, int32_t key);

// The favourite key of the service at index by the document's mode: its
// ordinal, or in numbered mode its channel number - 1 (counted over its own kind).
int32_t FavoriteKeyOf(const TChannelDocument& doc, int32_t index);

// The first service of the kind whose key (ordinal, or in numbered mode
// channel number - 1) equals key, in table order; -1 when none matches.
int32_t FindServiceByFavoriteKey(const TChannelDocument& doc, TServiceKind kind, int32_t key);

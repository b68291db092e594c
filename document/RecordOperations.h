// The operations that delete, insert and exchange records of a channel
// document while keeping every reference in step: the services' TSIndex and
// ProviderIndex, the transport streams' NetworkIndex and the favourite keys.
//
// They work on positions and keys; the document window reads its grid's
// "RI" cells (a service's position in Services.Items) and "INDEX" cells (a
// row's favourite key + 1) and hands their texts over unchanged. The viewed
// kind is the window's TV/RADIO switch.
//
// Every operation marks the document modified as its first step, also when it
// then refuses, stops, fails on a cell or finds nothing to do.
//
// In a numbered document a favourite key is a channel number - 1. An
// operation that moves services there finds the service of every key before
// the change (the first service of the kind with that number, in table
// order, as the grid does), makes the change and forms the keys again from
// the services' new numbers: the lists go on naming the same services, the
// deleted service's entries go, and a key that named no service names none
// afterwards either (it keeps its value unless a service now bears that
// number; then it takes the next higher number that no service bears).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "document/Records.h"

// ---- Favourite keys ----

// The favourite lists of kind drop the service that had the given ordinal
// and follow the move of the later services: every entry equal to ordinal
// goes, every entry above it goes down by one. Runs after the service has
// left the table. In a numbered document the keys are channel numbers, which
// an ordinal cannot place: there it changes nothing but Modified (the
// deleting operations keep those lists themselves).
void RemoveServiceFromFavorites(TChannelDocument& doc, TServiceKind kind, int32_t ordinal);

// Removes every entry equal to key from the four lists of kind. No other key
// changes.
void RemoveFavoriteKey(TChannelDocument& doc, TServiceKind kind, int32_t key);

// Removes the keys of favourite-view rows from the four lists of the viewed
// kind: each text is a row's "INDEX" cell (key + 1). Every text is read
// first; one that is not an integer throws EConvertError and nothing is
// removed.
void DeleteFavoriteKeysOfRows(TChannelDocument& doc, TServiceKind viewedKind,
                              std::span<const std::string> indexTexts);

// Exchanges keyA and keyB in the four lists of the viewed kind, in one pass:
// an entry equal to keyA becomes keyB, else one equal to keyB becomes keyA.
void SwapFavoriteKeys(TChannelDocument& doc, TServiceKind viewedKind, int32_t keyA, int32_t keyB);

// Exchanges the services at positions positionA and positionB of the table,
// whole records, and their favourite keys keyA and keyB in the lists of the
// viewed kind. When either position is not in use nothing but Modified
// changes. The grid sort calls it for every exchange of two rows of a
// service view (never in a numbered document).
void ExchangeServices(TChannelDocument& doc, TServiceKind viewedKind,
                      int32_t keyA, int32_t positionA, int32_t keyB, int32_t positionB);

// The same from the two rows' "INDEX" and "RI" cell texts. All four are read
// before anything changes; one that is not an integer throws EConvertError.
void ExchangeServices(TChannelDocument& doc, TServiceKind viewedKind,
                      std::string_view indexTextA, std::string_view riTextA,
                      std::string_view indexTextB, std::string_view riTextB);

// ---- Deleting and inserting records ----

// Deletes the service at index with the upkeep of its kind's favourite
// lists. An index that is not in use changes nothing but Modified.
void DeleteService(TChannelDocument& doc, int32_t index);

// Deletes the services of grid rows, each text being a row's "RI" cell.
// Every text is read first: one that is not an integer, the empty text of a
// row without a service included, throws EConvertError before anything is
// deleted. A position that is not in use is left out; a service that several
// rows name is deleted once. The rows may come in any order.
void DeleteServicesOfRows(TChannelDocument& doc, std::span<const std::string> riTexts);

// Deletes transport stream index and every service on it, of both kinds, and
// lowers the higher TSIndex values. An index that is not in use changes
// nothing but Modified.
void DeleteTS(TChannelDocument& doc, uint32_t index);

// Deletes entry index of the list that the tree shows as networks (Networks
// in network mode, else Providers) and every service on it. In network mode
// a service's network is that of its transport stream; a service whose
// TSIndex names no transport stream has none. The transport streams of a
// deleted network stay, without services. An index that is not in use
// changes nothing but Modified.
void DeleteNetwork(TChannelDocument& doc, uint32_t index);

enum class TInsertResult {
    Inserted,
    Refused,   // a check stopped it, or the user cancelled: a paste goes on
    TableFull  // the table holds its 4000 services: a paste stops
};

inline constexpr const char* NoTSDataMessage = "No TS data..\rPlease Add TS Information first..";
inline constexpr const char* TSNotFoundQuestion = "TS Index in service buffer not found.\rAdd to last TS??";
inline constexpr const char* NoNetworkDataMessage =
    "No Network Data..\rPlease Add Network Information first..";
inline constexpr const char* NetworkNotFoundQuestion =
    "Network Index in service buffer not found.\rAdd to last Network??";
inline constexpr const char* ServiceTableFullMessage =
    "The service list is full (4000 services).\rNo more services can be inserted.";

// Inserts a copy of item at position index (0 .. services in use), the
// services from index on moving up by one. Checks first, asking through the
// message seam: a full table refuses; a TSIndex that names no transport
// stream is replaced by the last one when the user agrees; outside network
// mode, a ProviderIndex that names no provider likewise by the last
// provider. An index outside the table refuses without a message.
TInsertResult InsertService(TChannelDocument& doc, TServiceItem item, int32_t index);

// Paste into the "All Service" view: the items arrive at positions index,
// index + 1, ... in the order given, in front of the service that stood at
// index. Each item is checked (and asked about) on its own, in order, as
// InsertService does; a refused item leaves no gap; a full table shows its
// message once and stops the paste, keeping the items accepted before. The
// result, questions included, is that of inserting the accepted items one by
// one at index, index + 1, ..., but the table is moved and the favourite
// keys of each kind are brought up to date once for the whole paste. An
// index outside the table inserts nothing. Returns the number inserted.
int InsertServices(TChannelDocument& doc, std::span<const TServiceItem> items, int32_t index);

// Whether an entry of the network list (Networks in network mode, else
// Providers) other than position exceptIndex bears exactly name.
bool NetworkNameExists(const TChannelDocument& doc, const std::string& name, int32_t exceptIndex);

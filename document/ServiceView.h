// What one view of the document window lists: the services of the viewed
// kind that a node of the tree of views stands for, one row each, and the
// texts of the rows' twelve cells. Built from the document as it stands;
// the window fills its grid from it at every refresh.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/Records.h"

// The kind of a tree node. A node's data word is kind * 2^24 + list index.
enum TNodeKind : uint8_t {
    nkNone = 0,
    nkAntenna = 1,
    nkAllService = 2,
    nkNetwork = 3,
    nkTransportStream = 4,
    nkGenre = 5,
    nkFavorite = 6,
};

constexpr uint32_t NodeData(TNodeKind kind, uint32_t index) { return (uint32_t(kind) << 24) | (index & 0xFFFFFFu); }
constexpr uint8_t NodeKindOf(uint32_t data) { return uint8_t(data >> 24); }
constexpr uint32_t NodeIndexOf(uint32_t data) { return data & 0xFFFFFFu; }

// The twelve columns of a view's rows.
enum TServiceColumn : int {
    colINDEX = 0,
    colNAME = 1,
    colVIDEOPID = 2,
    colAUDIOPID = 3,
    colPCRPID = 4,
    colSERVICEID = 5,
    colPMTPID = 6,
    colGENRE = 7,
    colLOCK = 8,
    colSKIP = 9,
    colNETWORK = 10,
    colRI = 11,
    ServiceColumnCount = 12,
};

// The columns whose texts are names, held as the bytes that the document
// holds (the windows decode them for display); every other text is ASCII.
constexpr bool IsNameColumn(int col) { return col == colNAME || col == colNETWORK; }

// "No filter" for the view filters.
inline constexpr uint16_t NoFilter = 0xFFFF;

// The filters of a view: a service is listed when it passes every one.
// At most one is set, from the node that the view is for.
struct TViewFilters {
    uint16_t Antenna = NoFilter;
    uint16_t TS = NoFilter;
    uint16_t Network = NoFilter;
    uint16_t Genre = NoFilter;
    // A favourite view lists the keys of its list instead of walking the
    // services: this filter picks the list and lets every service pass.
    uint16_t Favorite = NoFilter;
};

// The filters of the node with data word data: its kind sets one of them
// to the low 16 bits of the word.
TViewFilters FiltersOf(uint32_t data);

// Whether service index passes one filter. networkMode: the network filter
// reads the network of the service's transport stream (network flash
// types), else the service's provider. A service whose transport stream
// index lies beyond the table passes no antenna or network-mode filter.
bool MatchAntenna(const TChannelDocument& doc, uint16_t filter, int index);
bool MatchTS(const TChannelDocument& doc, uint16_t filter, int index);
bool MatchNetwork(const TChannelDocument& doc, uint16_t filter, int index, bool networkMode);
bool MatchGenre(const TChannelDocument& doc, uint16_t filter, int index);

// The walk over the services of a kind that a view lists, in table order:
// the first position from start on that holds a service of kind passing
// the filters, or Services.Used() when none is left. Every service of kind
// looked at adds 1 to counter, so that a walk from 0 with counter 0 leaves
// in it, at each find, the service's 1-based ordinal within its kind.
int FindNextService(const TChannelDocument& doc, TServiceKind kind, const TViewFilters& filters, bool networkMode,
                    int start, int& counter);
inline int FindFirstService(const TChannelDocument& doc, TServiceKind kind, const TViewFilters& filters,
                            bool networkMode, int& counter)
{
    return FindNextService(doc, kind, filters, networkMode, 0, counter);
}

// The node that a view is for.
struct TViewNode {
    bool Selected = false;  // false: no node is selected, the view is empty
    bool Root = false;      // a top-level node (only "All Service" lists services)
    uint32_t Data = 0;      // the node's data word
};

// The services of each favourite key of a kind, found through one table
// built from the document once: the first service of the kind whose key is
// the given one (its ordinal, or in numbered mode its channel number - 1).
class TFavoriteKeyTable {
public:
    // numbers: the channel numbers of ChannelNumbers for the kind, used in
    // numbered mode.
    TFavoriteKeyTable(const TChannelDocument& doc, TServiceKind kind, const std::vector<int32_t>& numbers);
    // The service's position in Services.Items, or -1 when no service has
    // the key.
    int Find(int32_t key) const;

private:
    bool numbered_;
    std::vector<int> byOrdinal_;                // outside numbered mode: the services by ordinal
    std::unordered_map<int64_t, int> byNumber_;  // numbered mode: the first service of each number
};

class TServiceView {
public:
    // The view of node for the viewed kind, by the document's numbered mode
    // and the flash type in force.
    TServiceView(TChannelDocument& doc, TServiceKind kind, const TViewNode& node);

    // The number of rows: the favourite list's keys (at most a list's
    // capacity) or the services that pass the filters.
    int RowCount() const { return int(rows_.size()); }
    // The service that row row (0-based) shows, its position in
    // Services.Items; -1 for a favourite key that names no service.
    int Service(int row) const { return rows_[size_t(row)].Service; }

    // The texts of the twelve cells of row row, in column order. A row
    // without a service shows its "INDEX" alone.
    //
    // Showing a row is not read-only: a network (in network mode, of the
    // service's transport stream) or provider index of 500 or more is set
    // to 0 in the document, which is not marked modified.
    std::array<std::string, ServiceColumnCount> RowTexts(int row);

private:
    struct TRow {
        int Service;
        int64_t Number;  // the "INDEX" value outside numbered mode
    };
    std::string NetworkText(int index);

    TChannelDocument& doc_;
    TServiceKind kind_;
    bool networkMode_;
    // Channel numbers of the viewed kind, in numbered mode.
    std::vector<int32_t> numbers_;
    std::vector<TRow> rows_;
};

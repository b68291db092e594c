// The program-wide exchange areas of the record dialogs. Each dialog writes
// its area when it closes, on OK and on Cancel alike; the command that
// opened it copies the area into the document only after OK. The areas live
// for the whole run, start zero-filled and are never cleared.
#pragma once

#include <array>
#include <cstdint>

#include "document/Records.h"

// The network name edited in the satellite transport stream dialog; only
// the first item is used.
struct TBufNetworkInfo {
    int32_t Count = 0;
    std::array<TNetworkItem, MaxNetworks> Items;
};

// The services chosen in the service selection dialog, from the topmost
// chosen row down: Numbers holds each row's "No" (minus 1 in numbered
// mode, i.e. the favourite key), Indexes its position in Services.Items.
struct TServiceSelectInfo {
    int32_t Count = 0;
    std::array<int32_t, MaxServices> Numbers{};
    std::array<int32_t, MaxServices> Indexes{};
};

// Both transport stream dialogs: Count set to 1, the first item edited.
extern TTSInfo TSBuf;
// The satellite transport stream dialog's network item (first item).
extern TBufNetworkInfo NetworkBuf;
// The antenna dialog.
extern TAntennaSetting AntennaBuf;
// The service selection dialog.
extern TServiceSelectInfo ServiceSelectResult;
// The menu data dialog.
extern TMenuData MenuDataBuf;

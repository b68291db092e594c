// The program's own service clipboard: one for the whole program, shared by
// every document window. Cut and Copy replace its contents with whole copies
// of services; Paste in any window inserts them and leaves them there. It
// starts empty, lives until the program ends and is never written to a file
// (the system clipboard is not used).
#pragma once

#include <array>
#include <cstdint>

#include "document/Records.h"

struct TBufServiceInfo {
    int32_t Count = 0;  // 0 .. 4000: the services held are Items[0 .. Count-1]
    std::array<TServiceItem, MaxServices> Items;
};

extern TBufServiceInfo ServiceBuf;

/*
 * Keeps each model's defaults packed in one string and unpacks it by position when asked for, so
 * every entry must be exactly ten characters long.
 */
#include "settings/Models.h"

const std::array<const char*, 25> ModelNames = {
    "RX-1010", "RX-1020", "RX-1030", "RX-1040", "RX-1040(1 Slot)", "RX-1050", "RX-1060",
    "RX-1070", "RX-1020C", "RX-1040C", "RX-1080", "RX-1090", "RX-2010", "RX-2020",
    "RX-2030", "RX-2040", "RX-2050", "RX-2060", "RX-2070", "RX-2080", "RX-2090",
    "RX-3010", "RX-3020", "RX-3030", "USER DEFINE",
};

// The system IDs are this program's own: one per model, none shared.
const std::array<const char*, ReceiverModelCount> DefaultSetTable = {
    "3151A01010", "3151A01020", "2151A01030", "3151A01040", "3151A01041", "2151A01050",
    "3151A01060", "3151A01070", "4151A0102C", "4151A0104C", "3451A01080", "3151A01090",
    "1051A02010", "0051A02020", "1051A02030", "1251A02040", "1051A02050", "1051A02060",
    "1551A02070", "0551A02080", "0351A02090", "0051A03010", "5051A03020", "0051A03030",
};

void GetModelName(unsigned index, std::string& name)
{
    if (index < ModelNames.size()) name = ModelNames[index];
}

TDefaultSet GetDefaultSet(int index)
{
    // The user-defined model 24 has no entry, so it takes model 0's as well.
    if (index < 0 || index >= ReceiverModelCount) index = 0;
    // Index 2 reads "2151A01030", which gives menu type 2, flash type 1 and the system ID
    // "51A01030".
    const std::string entry = DefaultSetTable[size_t(index)];
    TDefaultSet d;
    d.MenuType = uint8_t(entry[0] - '0');
    d.FlashType = uint8_t(entry[1] - '0');
    d.SystemID = entry.substr(2, 8);
    return d;
}

// The receiver models: their names and the defaults that the operation
// settings dialog loads when a model is clicked.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int ReceiverModelCount = 24;   // models 0..23 have defaults
inline constexpr int UserDefinedModel = 24;

// The name of each model index, the last being the user-defined model.
extern const std::array<const char*, 25> ModelNames;

// The defaults of one receiver model.
struct TDefaultSet {
    uint8_t MenuType = 0;
    uint8_t FlashType = 0;
    std::string SystemID;
};

// One entry per receiver model 0..23, ten characters: the menu type digit,
// the flash type digit, and the system ID as eight hexadecimal digits.
extern const std::array<const char*, ReceiverModelCount> DefaultSetTable;

// name := the name of model index; a larger index leaves name as it was.
void GetModelName(unsigned index, std::string& name);

// The defaults of model index; an index outside 0..23 gives model 0's.
TDefaultSet GetDefaultSet(int index);

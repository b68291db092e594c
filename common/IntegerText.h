// The one rule by which the program reads text as an integer, in dialog
// fields, grid cells and the channel text alike: after any leading spaces,
// an optional "-" or "+" and decimal digits within the signed 32-bit range,
// or "$", "x", "X", "0x" or "0X" and hexadecimal digits of at most 32 bits
// (taken as a bit pattern, so $FFFFFFFF is -1). Anything else, the empty
// text and trailing spaces included, is not an integer.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

bool TryStrToInt(std::string_view text, int32_t& value);

// The conversion error, with the message "'%s' is not a valid integer value".
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::string_view text);
};

std::string InvalidIntegerMessage(std::string_view text);

// Converts or throws EConvertError.
int32_t StrToInt(std::string_view text);

// The value of the system ID text, which the download hands to the
// converter library as a 32-bit number.
#pragma once

#include <cstdint>
#include <string>

// The value of a text of hexadecimal digits, most significant first, in
// either case. Nothing is validated: each character adds (its code - 48,
// 0 when below, less 7 above 9) times 16 to the power of the number of
// characters after it, that power taken modulo 16^8, all modulo 2^32; so a
// text of one to eight hexadecimal digits gives its ordinary value.
int32_t HexToInt(const std::string& s);

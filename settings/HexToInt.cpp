/*
 * Adds up the digits' values, each shifted to its place, in unsigned arithmetic so that overflow
 * wraps instead of being undefined.
 */
#include "settings/HexToInt.h"

int32_t HexToInt(const std::string& s)
{
    uint32_t result = 0;
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        int d = int(c) - 48;
        if (d < 0) d = 0;
        // 'A' has code 65: 17 less 7 gives 10.
        if (d > 9) d -= 7;
        const size_t following = n - 1 - i;
        const unsigned shift = unsigned(following % 8) * 4;  // the shift count modulo 32
        result += uint32_t(d) << shift;
    }
    return int32_t(result);
}

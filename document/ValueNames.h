// The display names of the small numbers that the records store.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline const std::array<const char*, 3> PolarizationNames = {"Horizontal", "Vertical", "Auto"};
inline const std::array<const char*, 6> FECNames = {"1/2", "2/3", "3/4", "5/6", "7/8", "Auto"};
// Indexed by the stored constellation minus one.
inline const std::array<const char*, 6> QAMNames = {"16-QAM", "32-QAM", "64-QAM", "128-QAM", "256-QAM", "AUTO"};
// The DiSEqC inputs of an antenna slot's switch byte.
inline const std::array<const char*, 7> DiseqcNames = {
    "DiSEqC A", "DiSEqC B", "DiSEqC C", "DiSEqC D", "DISABLE", "Tone Burst A", "Tone Burst B",
};
// GenreNames[kind][genre].
inline const std::array<std::array<const char*, 16>, 2> GenreNames = {{
    {"ETC", "MOVIE", "NEWS", "SHOW", "SPORTS", "CHILDREN", "MUSIC", "ART", "EDUCATION", "LEISURE",
     "SHOPPING", "ADULT", "USER A", "USER B", "USER C", "USER D"},
    {"GENERAL", "POP", "ROCK", "COUNTRY", "CLASSIC", "JAZZ", "FOLK", "NEWS", "SHOW", "SPORTS",
     "EDUCATION", "ENTERTAINMENT", "USER A", "USER B", "USER C", "USER D"},
}};

// The entry at index, or an empty text for an index outside the table.
template <size_t N>
std::string NameAt(const std::array<const char*, N>& table, int64_t index)
{
    if (index < 0 || index >= int64_t(N)) return {};
    return table[size_t(index)];
}

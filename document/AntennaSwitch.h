// The switch byte of an antenna slot (TAntennaSetting::SwitchFlags) and the
// four settings it holds: bit 7 the DC switch, bit 6 the 22 kHz tone, bit 5
// the motorised mount (each 0 disabled, 1 enabled), bits 1-4 the DiSEqC
// input (an index into DiseqcNames). Bit 0 is not used.
#pragma once

#include <cstdint>

struct TAntennaSwitch {
    int32_t Tone22kHz = 0;
    int32_t DCSwitch = 0;
    int32_t DiseqcInput = 0;
    int32_t Motorised = 0;
};

constexpr TAntennaSwitch DecodeSwitchFlags(uint8_t flags)
{
    return {(flags >> 6) & 1, (flags >> 7) & 1, (flags >> 1) & 15, (flags >> 5) & 1};
}

// The byte of four settings. Each goes in at its lowest bit as a bit pattern
// cut to the byte: a setting of -1 (a list left without a selection) sets
// every bit from there up, and a DiSEqC input above 15 spills into the
// motorised and higher bits. The record dialogs store every list left
// without a selection as -1 cut to its field's width; the switch settings
// follow that one rule, although in this byte it switches on the settings
// above the unset one.
constexpr uint8_t EncodeSwitchFlags(const TAntennaSwitch& s)
{
    return uint8_t((uint32_t(s.Tone22kHz) << 6) | (uint32_t(s.DCSwitch) << 7) | (uint32_t(s.DiseqcInput) << 1) |
                   (uint32_t(s.Motorised) << 5));
}

#pragma once
// BitFlag: a word of 32 flags that a mission script and its routines share. Positions are taken
// modulo 32; the FLAGID masks name single bits for scripts that prefer names.
#include <cstdint>

class BitFlag {
public:
    enum FLAGID : uint32_t {
        FLAG01 = 2,
        FLAG02 = 4,
        FLAG03 = 8,
        FLAG04 = 16,
        FLAG05 = 32,
        FLAG06 = 64,
        FLAG07 = 128,
    };

    uint32_t flags = 0;  // the flag word

    void Clear() { flags = 0; }
    void Set(int pos) { flags |= Bit(pos); }
    void Clear(int pos) { flags &= ~Bit(pos); }
    void Set(FLAGID pos) { flags |= static_cast<uint32_t>(pos); }
    void Clear(FLAGID pos) { flags &= ~static_cast<uint32_t>(pos); }
    bool IsSet(int pos) const { return (flags & Bit(pos)) != 0; }
    bool IsExactly(int pos) const { return flags == Bit(pos); }
    // True when any bit of the mask is set.
    bool IsSet(FLAGID pos) const { return (flags & static_cast<uint32_t>(pos)) != 0; }
    bool IsExactly(FLAGID pos) const { return flags == static_cast<uint32_t>(pos); }

private:
    static uint32_t Bit(int pos) { return 1u << (static_cast<uint32_t>(pos) & 31u); }
};

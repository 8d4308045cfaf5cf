/*
 * Builds a PNG in memory and hands the finished bytes to an atomic file write. Encode first lays
 * out the raw scanlines, then wraps them in a zlib stream, and last puts that stream between the
 * header and end chunks. Lengths and checksums of PNG chunks are big-endian, while the block
 * lengths inside the stream are little-endian.
 */
#include "framework/devtools/PngWriter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/base/AtomicFile.hpp"
#include "engine/render/Texture.hpp"

namespace {

// Table-driven CRC-32, one byte per step. The table is built once, on the first call. Inverting on
// entry and on exit lets an earlier result be passed as crc to continue over more data.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the four type bytes and the data but not the length, so start is taken
    // after the length is written.
    PutU32(out, Crc32(out.data() + start, out.size() - start));
}

// Clamping first keeps values outside 0 to 1 from wrapping in the cast; 0.5 gives 127.5, which
// rounds to 128.
uint8_t Byte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<uint8_t> PngWriter::Encode(const engine::Texture2D& texture) {
    const int width = texture.Width();
    const int height = texture.Height();
    // Scanlines: filter byte 0 (none), then RGBA per pixel, top row first.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (1 + static_cast<size_t>(width) * 4));
    for (int y = height - 1; y >= 0; --y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const engine::Color c = texture.GetPixel(x, y);
            raw.push_back(Byte(c.r));
            raw.push_back(Byte(c.g));
            raw.push_back(Byte(c.b));
            raw.push_back(Byte(c.a));
        }
    }
    // zlib stream: header, stored blocks of at most 65535 bytes, Adler-32 of the raw data.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    // The body runs at least once, so even empty data gets a final block. For 70000 bytes it
    // writes blocks of 65535 and 4465, and only the second carries the last flag.
    do {
        const size_t len = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(len & 0xFF));
        z.push_back(static_cast<uint8_t>(len >> 8));
        // A stored block repeats its length with the bits inverted: 18 is written as 12 00, then
        // ED FF.
        z.push_back(static_cast<uint8_t>(~len & 0xFF));
        z.push_back(static_cast<uint8_t>((~len >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        // Taking the remainder at each byte keeps both sums below 65536, so they fit the two
        // halves of the checksum.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutU32(z, (b << 16) | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    return png;
}

bool PngWriter::Write(const engine::Texture2D& texture, const std::string& path) {
    const std::vector<uint8_t> bytes = Encode(texture);
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return engine::AtomicFile::Write(path, content).ok;  // a failure is logged with its reason
}

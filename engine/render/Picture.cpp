/*
 * Converts between Netpbm bytes and textures. Decoding walks the text header with one
 * HeaderReader, whose position then marks where the pixels begin, checks size, depth and byte
 * count, and only then allocates and fills the texture. Encoding writes a four-channel P7 header
 * followed by the pixels. Both directions flip the rows, because the file starts at the top and
 * the texture at the bottom.
 */
#include "engine/render/Picture.hpp"

#include <cctype>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Reads Netpbm header tokens: whitespace-separated, '#' starts a comment to the end of the line.
class HeaderReader {
public:
    explicit HeaderReader(std::string_view bytes) : mBytes(bytes) {}

    // Skips whitespace and comments, then collects bytes up to the next whitespace. A '#' counts
    // as a comment only where a token could start; inside a token it is an ordinary character.
    // False means the input ended before a token began.
    bool Token(std::string& out) {
        out.clear();
        while (mPos < mBytes.size()) {
            const char c = mBytes[mPos];
            if (c == '#') {
                while (mPos < mBytes.size() && mBytes[mPos] != '\n')
                    ++mPos;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++mPos;
            } else {
                break;
            }
        }
        // The 64-byte limit keeps binary data without whitespace from being copied whole into a
        // token; what is left over would be read as the next token.
        while (mPos < mBytes.size() && !std::isspace(static_cast<unsigned char>(mBytes[mPos])) &&
               out.size() < 64)
            out.push_back(mBytes[mPos++]);
        return !out.empty();
    }
    bool Number(int& out) {
        std::string t;
        if (!Token(t)) return false;
        int v = 0;
        for (char c : t) {
            // The limit is tested before the multiplication, so v never exceeds 100000 * 10 + 9 =
            // 1000009 and cannot overflow an int. Signs are refused like any other non-digit.
            if (c < '0' || c > '9' || v > 100000) return false;
            v = v * 10 + (c - '0');
        }
        out = v;
        return true;
    }
    // The one whitespace byte that ends the header.
    bool EndOfHeader() {
        // Exactly one byte is consumed, since a pixel byte may itself have the value of a space or
        // newline and must not be skipped as whitespace.
        if (mPos >= mBytes.size() || !std::isspace(static_cast<unsigned char>(mBytes[mPos]))) return false;
        ++mPos;
        return true;
    }
    // PAM headers end with a line "ENDHDR"; the pixels start after its newline.
    bool SkipLine() {
        while (mPos < mBytes.size() && mBytes[mPos] != '\n')
            ++mPos;
        if (mPos >= mBytes.size()) return false;
        ++mPos;
        return true;
    }
    size_t Position() const { return mPos; }

private:
    std::string_view mBytes;  // the whole file
    size_t mPos = 0;          // next byte to read
};

// Stores the reason if the caller asked for one; a null error pointer is allowed.
bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::unique_ptr<Texture2D> DecodePicture(std::string_view bytes, std::string* error) {
    HeaderReader reader(bytes);
    std::string magic;
    if (!reader.Token(magic) || (magic != "P6" && magic != "P7")) {
        Fail(error, "not a picture (no P6 or P7 signature)");
        return nullptr;
    }
    // The zeros matter for P7, where a line may be absent: a missing WIDTH or HEIGHT then fails
    // the size check and a missing MAXVAL fails the 255 check.
    int width = 0, height = 0, maxValue = 0, channels = 0;
    if (magic == "P6") {
        if (!reader.Number(width) || !reader.Number(height) || !reader.Number(maxValue) ||
            !reader.EndOfHeader()) {
            Fail(error, "damaged P6 header");
            return nullptr;
        }
        channels = 3;
    } else {
        std::string key, tupleType;
        // Keys may come in any order, and a repeated key overwrites the earlier value. An unknown
        // key rejects the picture.
        for (;;) {
            if (!reader.Token(key)) {
                Fail(error, "P7 header without ENDHDR");
                return nullptr;
            }
            if (key == "ENDHDR") break;
            bool ok = true;
            if (key == "WIDTH") {
                ok = reader.Number(width);
            } else if (key == "HEIGHT") {
                ok = reader.Number(height);
            } else if (key == "DEPTH") {
                ok = reader.Number(channels);
            } else if (key == "MAXVAL") {
                ok = reader.Number(maxValue);
            } else if (key == "TUPLTYPE") {
                ok = reader.Token(tupleType);
            } else {
                ok = false;
            }
            if (!ok) {
                Fail(error, "damaged P7 header");
                return nullptr;
            }
        }
        if (!reader.SkipLine()) {
            Fail(error, "P7 header without pixels");
            return nullptr;
        }
        // The tuple type and depth must agree, which also limits channels to 1 to 4 before it is
        // used in the size calculation.
        const bool known =
            (tupleType == "RGB" && channels == 3) || (tupleType == "RGB_ALPHA" && channels == 4) ||
            (tupleType == "GRAYSCALE" && channels == 1) || (tupleType == "GRAYSCALE_ALPHA" && channels == 2);
        if (!known) {
            Fail(error, "unsupported P7 tuple type or depth");
            return nullptr;
        }
    }
    // Has to come before the multiplication below: with both sides at most 8192 and 4 channels,
    // the product is at most 268435456 bytes.
    if (width < 1 || height < 1 || width > MAX_PICTURE_SIZE || height > MAX_PICTURE_SIZE) {
        Fail(error, "picture size out of range");
        return nullptr;
    }
    if (maxValue != 255) {
        Fail(error, "only 8 bits per channel are supported");
        return nullptr;
    }
    const size_t start = reader.Position();
    const size_t needed =
        static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels);
    // The reader never moves past the end, so the subtraction cannot wrap. Demanding an exact
    // match before allocating means a short file with a large claimed size costs no pixel memory,
    // and the loop below stays inside the bytes.
    if (bytes.size() - start != needed) {
        Fail(error,
             bytes.size() - start < needed ? "picture data cut short" : "bytes after the picture data");
        return nullptr;
    }
    const bool alpha = channels == 2 || channels == 4;
    auto texture = std::make_unique<Texture2D>(width, height,
                                               alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24, false);
    std::vector<Color> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + start);
    for (int row = 0; row < height; ++row) {
        // With height 3, file rows 0, 1 and 2 land in texture rows 2, 1 and 0, while p simply runs
        // forward.
        const int y = height - 1 - row;  // the file runs top-down
        for (int x = 0; x < width; ++x, p += channels) {
            Color c;
            if (channels >= 3) {
                c = Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, channels == 4 ? p[3] / 255.0f : 1.0f);
            } else {
                // One grey value fills all three colour channels; the second byte, if present, is
                // alpha.
                const float g = p[0] / 255.0f;
                c = Color(g, g, g, channels == 2 ? p[1] / 255.0f : 1.0f);
            }
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = c;
        }
    }
    texture->SetPixels(pixels);
    texture->Apply(false);
    return texture;
}

std::string EncodePicture(const Texture2D& texture) {
    const int w = texture.Width(), h = texture.Height();
    std::string out = "P7\nWIDTH " + std::to_string(w) + "\nHEIGHT " + std::to_string(h) +
                      "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    // Clamps to 0..1, then rounds to nearest by adding a half before truncating: 0.5 gives 127.5 +
    // 0.5 = 128. A value decoded as b / 255 comes back as the same byte b.
    auto byte = [](float v) {
        const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<char>(static_cast<uint8_t>(c * 255.0f + 0.5f));
    };
    for (int row = 0; row < h; ++row) {
        const int y = h - 1 - row;
        for (int x = 0; x < w; ++x) {
            const Color c = texture.GetPixel(x, y);
            out.push_back(byte(c.r));
            out.push_back(byte(c.g));
            out.push_back(byte(c.b));
            out.push_back(byte(c.a));
        }
    }
    return out;
}

}  // namespace engine

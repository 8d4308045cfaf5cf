#pragma once
// PngWriter: writes a texture as an 8-bit RGBA PNG file. The image data is stored without
// compression (deflate "stored" blocks), which every PNG reader accepts; the editor tools that
// use it write a handful of files, so size does not matter. The texture's bottom row (y = 0)
// becomes the file's last row, as PNG rows run top to bottom.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

class PngWriter {
public:
    // The PNG bytes of the texture's level 0.
    static std::vector<uint8_t> Encode(const engine::Texture2D& texture);
    // Writes the file (folders must exist); false, with a logged error, when it cannot.
    static bool Write(const engine::Texture2D& texture, const std::string& path);
};

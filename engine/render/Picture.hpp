#pragma once
// Pictures as files: the engine's picture format is Netpbm's binary form, "P6" (RGB, 8 bits per
// channel) or "P7" (PAM with TUPLTYPE RGB, RGB_ALPHA, GRAYSCALE or GRAYSCALE_ALPHA, 8 bits per
// channel). The file's first row is the picture's top row; the texture's row 0 is its bottom.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.hpp"

namespace engine {

// Largest width or height DecodePicture accepts (a bound against hostile headers).
constexpr int MAX_PICTURE_SIZE = 8192;

// The picture in bytes as a texture without a mip chain (RGBA32, or RGB24 for pictures without
// alpha), pixels applied; none, with the reason in error (when given), when the bytes are not a
// whole picture of a supported kind.
std::unique_ptr<Texture2D> DecodePicture(std::string_view bytes, std::string* error = nullptr);

// The texture's level 0 as a "P7" RGB_ALPHA picture (for tests and tools).
std::string EncodePicture(const Texture2D& texture);

}  // namespace engine

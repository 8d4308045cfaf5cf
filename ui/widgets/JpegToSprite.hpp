#pragma once
// JpegToSprite: fills an image with a picture kept as a built-in resource (the engine's picture
// format, read as raw bytes) when it wakes. A missing or damaged picture is logged and the image
// keeps its sprite.
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Image;
class Texture2D;
}  // namespace engine

class JpegToSprite : public engine::Component {
public:
    std::string mTextAsset;             // editor data; not read
    std::string mResourceName;          // resource path of the picture, e.g. "UI/Pictures/Splash.ppm"
    engine::Ref<engine::Image> mImage;  // the image to fill

    std::shared_ptr<engine::Texture2D> mTexture;  // the decoded picture, kept while the image shows it

    // The picture of the resource as a texture named after it; none (logged) when the resource is
    // missing or not a picture.
    static std::shared_ptr<engine::Texture2D> Texture2dFromResource(const std::string& resourceName);

    void Awake() override;
};

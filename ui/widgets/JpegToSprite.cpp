/*
 * Decodes a picture resource into a texture and gives the image a sprite that covers all of it.
 * Awake returns early, before touching mTexture or the sprite, when there is no image or
 * Texture2dFromResource yields null.
 */
#include "ui/widgets/JpegToSprite.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Picture.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Image.hpp"

ENGINE_REGISTER_COMPONENT(JpegToSprite) {
    type.ENGINE_FIELD(mTextAsset).ENGINE_FIELD(mResourceName).ENGINE_FIELD(mImage);
}

std::shared_ptr<engine::Texture2D> JpegToSprite::Texture2dFromResource(const std::string& resourceName) {
    const auto bytes = engine::Resources::LoadText(resourceName);
    if (!bytes) {
        engine::Log::Warning("JpegToSprite: no picture resource '" + resourceName + "'");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<engine::Texture2D> texture = engine::DecodePicture(*bytes, &error);
    if (!texture) {
        engine::Log::Error("JpegToSprite: '" + resourceName + "' is not a picture: " + error);
        return nullptr;
    }
    texture->name = resourceName;
    return std::shared_ptr<engine::Texture2D>(std::move(texture));
}

void JpegToSprite::Awake() {
    engine::Image* image = mImage.Get();
    if (!image) return;
    std::shared_ptr<engine::Texture2D> texture = Texture2dFromResource(mResourceName);
    if (!texture) return;
    // The sprite is given the texture's name, not this pointer, so the member is what holds on to
    // the decoded texture after Awake returns.
    mTexture = texture;
    engine::Sprite sprite;
    sprite.name = mResourceName;
    sprite.texture = texture->name;
    // Spans the full texture: a 640 by 480 picture gives (0, 0, 640, 480).
    sprite.rect =
        engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    sprite.pivot = engine::Vector2(0.5f, 0.5f);
    image->sprite = sprite;
}

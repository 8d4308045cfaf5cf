/*
 * Copies a picture and a name into two linked widgets; an empty link is skipped, so a tile may
 * have just one of them.
 */
#include "ui/medals/MedalUiItem.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

ENGINE_REGISTER_COMPONENT(MedalUiItem) {
    type.ENGINE_FIELD(mTxtName).ENGINE_FIELD(mImgThumbnail);
}

void MedalUiItem::SetThumbnail(const engine::Sprite& sprite) {
    if (engine::Image* image = mImgThumbnail.Get()) image->sprite = sprite;
}

void MedalUiItem::SetName(const std::string& text) {
    if (engine::TextLabel* label = mTxtName.Get()) label->SetText(text);
}

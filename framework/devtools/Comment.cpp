#include "framework/devtools/Comment.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::Comment, "Comment", __COUNTER__) {
    using Zenn::Comment;
    type.Field("comment", &Comment::comment)
        .Field("sceneViewStyle", &Comment::sceneViewStyle)
        .Field("textClr", &Comment::textClr)
        .Field("fontSize", &Comment::fontSize)
        .Field("flagOffset", &Comment::flagOffset);
}

namespace Zenn {

void Comment::DrawGizmos(bool) {
    EditorGizmos::DrawLabel(GetTransform()->GetPosition() + flagOffset, comment, textClr);
}

}  // namespace Zenn

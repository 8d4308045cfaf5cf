/*
 * Registers the note's fields under the type name "Comment" and records the note as a label when
 * gizmos are drawn.
 */
#include "framework/devtools/Comment.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::Comment, "Comment", __COUNTER__) {
    using Zenn::Comment;
    type.ENGINE_FIELD(comment)
        .ENGINE_FIELD(sceneViewStyle)
        .ENGINE_FIELD(textClr)
        .ENGINE_FIELD(fontSize)
        .ENGINE_FIELD(flagOffset);
}

namespace Zenn {

void Comment::DrawGizmos(bool) {
    // The offset is added to the position unrotated, so turning the object leaves the note above
    // it.
    EditorGizmos::DrawLabel(GetTransform()->GetPosition() + flagOffset, comment, textClr);
}

}  // namespace Zenn

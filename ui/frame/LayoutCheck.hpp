#pragma once
// LayoutCheck: the checks every screen layout and item template must pass, for the layout test and
// for tools. A layout is an object template (the engine's template format) under
// content/resources/UI/Screens/<ScreenName>.json (one per screen), UI/Items/<Name>.json (item
// templates) or UI/Hud/<Name>.json. Static texts are LocalizedText term keys; sprites are named
// "@UI/<Sheet>#<Sprite>"; button and toggle bindings name the handlers of the screen's component;
// the screen component's links point at its widgets by path.
//
// Check(path) builds the layout afresh and gives one line per problem:
//   - everything the loader reports: unknown types or fields, values of the wrong kind, links and
//     binding targets that do not resolve, bindings to methods the target does not have (or with
//     the wrong argument kind), missing sprite sheets or sprites, missing nested templates;
//   - a link that a component type requires (RequireLinks) left unset;
//   - a LocalizedText term missing from the table of any of the five languages;
//   - for a screen layout: a root not named after its file, or without a MenuRoot and a screen
//     component (MenuBase) on or below it.
#include <string>
#include <vector>

class LayoutCheck {
public:
    static constexpr const char* kFolders[] = {"UI/Screens/", "UI/Items/", "UI/Hud/"};

    // Declares the reference fields that every layout must set on a component of the named type
    // (also for its subclasses). Returns true, so that it can initialise a static in the type's .cpp.
    static bool RequireLinks(const std::string& typeName, const std::vector<std::string>& fields);

    // The problems of one layout resource (path without ".json"); empty when it is sound.
    static std::vector<std::string> Check(const std::string& resourcePath);

    // Every layout resource of the content (paths without ".json", sorted).
    static std::vector<std::string> AllLayouts();
};

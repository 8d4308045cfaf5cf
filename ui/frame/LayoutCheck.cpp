/*
 * Builds a layout, collects every problem it finds as a line of text, and returns the lines.
 * Component types add their required links through RequireLinks during static initialisation, and
 * Check later reads those rules. Check first captures the loader's errors from the log, then walks
 * all objects of the built tree for links and terms, and finally tests the root of screen layouts.
 * AllLayouts supplies the paths to feed into Check. The rules are shared by the whole process and
 * are only ever added to.
 */
#include "ui/frame/LayoutCheck.hpp"

#include <map>
#include <set>

#include "engine/base/Log.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/json/Json.hpp"
#include "engine/text/Localization.hpp"
#include "framework/menu/MenuBase.hpp"
#include "framework/menu/MenuRoot.hpp"
#include "ui/frame/LocalizedText.hpp"

namespace {

// The map is a local static because RequireLinks is called from static initialisers in other
// source files, whose order is not fixed. It is built on the first call, whichever file makes it.
std::map<std::string, std::vector<std::string>>& Rules() {
    static std::map<std::string, std::vector<std::string>> rules;
    return rules;
}

// Goes up from the object and puts each parent's name in front, giving for example
// "MenuTest/Panel/Title" for a label two levels below the root.
std::string PathOf(const engine::GameObject* go) {
    std::string path = go->GetName();
    for (const engine::GameObject* p = go->GetParent(); p; p = p->GetParent())
        path = p->GetName() + "/" + path;
    return path;
}

// The terms of one language's table; empty (with a problem noted) when it cannot be read.
std::set<std::string> ReadTable(const std::string& language, std::vector<std::string>& problems) {
    std::set<std::string> terms;
    const std::string file = engine::Resources::ContentRoot() + "/localization/" + language + ".json";
    const auto text = engine::ReadTextFile(file);
    const engine::JsonParseResult parsed = text ? engine::Json::Parse(*text) : engine::JsonParseResult{};
    if (!parsed.ok || !parsed.value.IsObject()) {
        problems.push_back(file + ": the localization table cannot be read");
        return terms;
    }
    for (const auto& member : parsed.value.Members())
        terms.insert(member.key);
    return terms;
}

// Lists a parent before its children, so problems come out in the order of the tree.
void Walk(const engine::GameObject* go, std::vector<const engine::GameObject*>& out) {
    out.push_back(go);
    for (size_t i = 0; i < go->ChildCount(); ++i)
        Walk(go->GetChild(i), out);
}

}  // namespace

// Repeated calls for one type add to its list. A field named twice would also be reported twice.
bool LayoutCheck::RequireLinks(const std::string& typeName, const std::vector<std::string>& fields) {
    auto& list = Rules()[typeName];
    list.insert(list.end(), fields.begin(), fields.end());
    return true;
}

std::vector<std::string> LayoutCheck::Check(const std::string& resourcePath) {
    std::vector<std::string> problems;
    // The loader's errors are picked up from the log. The lambda refers to the local list, so the
    // listener must be removed before this function returns.
    const int listener = engine::Log::AddListener([&problems](const engine::LogEntry& entry) {
        if (entry.level >= engine::LogLevel::Error) problems.push_back(entry.text);
    });
    // Without this a cached template could be returned, and its load errors would not be logged
    // again.
    engine::Resources::ClearCache();
    engine::GameObject* root = engine::Resources::LoadTemplate(resourcePath);
    engine::Log::RemoveListener(listener);
    if (!root) {
        // An empty result means a sound layout, so a failed load that logged nothing still needs a
        // line.
        if (problems.empty()) problems.push_back(resourcePath + ": the layout cannot be built");
        return problems;
    }
    const std::string where = resourcePath + ": ";

    std::vector<const engine::GameObject*> objects;
    Walk(root, objects);

    // Required links.
    engine::SaveContext save;
    for (const engine::GameObject* go : objects) {
        for (const auto& component : go->Components()) {
            // Climbs from the component's own type through its bases, so a rule declared for a
            // base type also applies to its subclasses.
            for (const engine::TypeInfo* info = component->GetTypeInfo(); info; info = info->Base()) {
                const auto rule = Rules().find(info->Name());
                if (rule == Rules().end()) continue;
                for (const std::string& field : rule->second) {
                    // The field is looked up on the component's own type, while the message names
                    // the type that declared the rule. Encoding the field as for a save gives null
                    // when the link is unset.
                    const engine::FieldInfo* f = component->GetTypeInfo()->FindField(field);
                    if (!f) {
                        problems.push_back(where + PathOf(go) + ": " + info->Name() + " has no field " +
                                           field);
                    } else if (f->Write(component.get(), save).IsNull()) {
                        problems.push_back(where + PathOf(go) + ": the link " + info->Name() + "." + field +
                                           " is not set");
                    }
                }
            }
        }
    }

    // Terms, in every language.
    std::vector<std::pair<std::string, std::set<std::string>>> tables;
    // Each table is read once per check. One that cannot be read stays in the list as an empty
    // set, so every term is then reported missing for that language as well.
    for (const engine::LanguageInfo& language : engine::Localization::Languages())
        tables.emplace_back(language.name, ReadTable(language.name, problems));
    for (const engine::GameObject* go : objects) {
        for (const LocalizedText* text : go->GetComponents<LocalizedText>()) {
            if (text->mTerm.empty()) {
                problems.push_back(where + PathOf(go) + ": LocalizedText without a term");
                continue;
            }
            for (const auto& [language, terms] : tables)
                if (!terms.count(text->mTerm))
                    problems.push_back(where + PathOf(go) + ": the term '" + text->mTerm +
                                       "' is missing in " + language);
        }
    }

    // A screen: its root is the MenuRoot named after the file, with the screen below.
    const std::string screens = kFolders[0];
    // Finding the folder at position 0 is a prefix test. For "UI/Screens/MenuTest" the expected
    // root name is "MenuTest".
    if (resourcePath.rfind(screens, 0) == 0) {
        const std::string name = resourcePath.substr(screens.size());
        if (root->GetName() != name)
            problems.push_back(where + "the root is named '" + root->GetName() + "', not '" + name + "'");
        if (!root->GetComponent<Zenn::MenuRoot>()) problems.push_back(where + "the root has no MenuRoot");
        if (!root->GetComponentInChildren<MenuBase>(true))
            problems.push_back(where + "no screen component (MenuBase) on the root or below");
    }
    return problems;
}

std::vector<std::string> LayoutCheck::AllLayouts() {
    std::vector<std::string> layouts;
    for (const std::string& file : engine::Resources::ListAll()) {
        // The length test comes first because size() is unsigned, and subtracting 5 from a shorter
        // name would wrap round.
        if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) continue;
        for (const char* folder : kFolders) {
            if (file.rfind(folder, 0) == 0) {
                // Drops the five characters of ".json", so "UI/Items/Row.json" is listed as
                // "UI/Items/Row", the form Check takes.
                layouts.push_back(file.substr(0, file.size() - 5));
                break;
            }
        }
    }
    return layouts;
}

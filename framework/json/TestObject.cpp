/*
 * Registers a component's two fields and, on start, logs each registered field with whatever
 * annotations the shared map holds under the same name.
 */
#include "framework/json/TestObject.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(TestObject) {
    type.ENGINE_FIELD(mName).ENGINE_FIELD(mNumber);
}

std::map<std::string, std::vector<ZennSerializeAttribute>>& TestObject::Attributes() {
    // Built on the first call, so static initialisers elsewhere can already fill it; a field
    // without an entry is logged by name alone.
    static std::map<std::string, std::vector<ZennSerializeAttribute>> attributes;
    return attributes;
}

void TestObject::Start() {
    const engine::TypeInfo* info = GetTypeInfo();
    engine::Log::Info(info ? info->Name() : "TestObject");
    if (!info) return;
    for (const engine::FieldInfo* field : info->Fields()) {
        engine::Log::Info(" -" + field->Name());
        auto it = Attributes().find(field->Name());
        if (it == Attributes().end()) continue;
        for (const ZennSerializeAttribute& attribute : it->second) {
            engine::Log::Info("   -ZennSerializeAttribute");
            engine::Log::Info("   -" + attribute.mSerializeName);
        }
    }
}

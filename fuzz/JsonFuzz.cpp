// Fuzz target: any bytes through the JSON reader. A text it accepts is written back, and the
// written text must read back to an equal value; the typed getters are walked over every value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/json/Json.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {

// Calls every getter on every value below root (without recursion, as the values may be deep).
void Walk(const engine::Json& root) {
    std::vector<const engine::Json*> todo{&root};
    while (!todo.empty()) {
        const engine::Json* v = todo.back();
        todo.pop_back();
        bool b = false;
        int64_t w = 0;
        uint64_t u = 0;
        double d = 0;
        float f = 0;
        std::string s;
        (void)v->GetBool(b);
        (void)v->GetWhole(w);
        (void)v->GetUnsigned(u);
        (void)v->GetReal(d);
        (void)v->GetFloat(f);
        (void)v->GetString(s);
        (void)engine::JsonKindName(v->Kind());
        for (const engine::Json& e : v->Elements())
            todo.push_back(&e);
        for (engine::JsonMember m : v->Members()) {
            if (v->Find(m.key) != &m.value) __builtin_trap();  // keys are unique
            todo.push_back(&m.value);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceConsoleLogOnce();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::JsonParseResult parsed = engine::Json::Parse(text);
    if (!parsed.ok) {
        if (parsed.error.empty() || !parsed.value.IsNull() || parsed.errorOffset > size) __builtin_trap();
        return 0;
    }
    Walk(parsed.value);
    for (int indent : {-1, 2}) {
        engine::JsonParseResult again = engine::Json::Parse(parsed.value.Dump(indent));
        if (!again.ok || !(again.value == parsed.value)) __builtin_trap();
    }
    return 0;
}

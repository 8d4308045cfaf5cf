// libFuzzer entry: the bytes are a program for the lifecycle interpreter (hierarchy operations at
// the top level and from inside hooks); a broken pairing rule or a leak aborts with the reason.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/engine/support/LifecycleInterpreter.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string failure = engine::lifecycleops::Interpreter(data, size).Run();
    if (!failure.empty()) {
        std::fprintf(stderr, "lifecycle rule broken: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}

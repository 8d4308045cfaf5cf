// Seeded random programs of hierarchy operations, run from the top level and from inside hooks by
// the lifecycle interpreter: every hook pairs, the active state follows the flags, and every
// object is freed once.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/engine/support/LifecycleInterpreter.hpp"

namespace engine::coretest {
namespace {

// A program of `size` bytes from a seed (splitmix64), the same on every machine.
std::vector<uint8_t> Program(uint64_t seed, size_t size) {
    std::vector<uint8_t> bytes(size);
    uint64_t state = seed;
    for (auto& b : bytes) {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        b = static_cast<uint8_t>(z ^ (z >> 31));
    }
    return bytes;
}

TEST(LifecyclePrograms, SeededProgramsKeepThePairingRulesAndFreeEverythingOnce) {
    size_t nested = 0, hooks = 0, ops = 0;
    for (uint64_t seed = 1; seed <= 2000; ++seed) {
        const std::vector<uint8_t> program = Program(seed, 64 + seed % 512);
        lifecycleops::Interpreter interpreter(program.data(), program.size());
        const std::string failure = interpreter.Run();
        ASSERT_TRUE(failure.empty()) << "seed " << seed << ": " << failure;
        nested += interpreter.NestedCount();
        hooks += interpreter.HookCount();
        ops += interpreter.OpCount();
    }
    // The programs really act from inside hooks, not only from the top.
    EXPECT_GT(nested, ops / 10);
    EXPECT_GT(hooks, ops / 2);
}

// Programs the fuzzer found breaking a rule, kept as they were minimised.
TEST(LifecyclePrograms, FoundProgramsRunCleanly) {
    const std::vector<std::vector<uint8_t>> found = {
        {0x00, 0xc8, 0x00, 0x34, 0x5a, 0x65, 0x6e, 0x6e, 0x55, 0x65,
         0x6e, 0xc8, 0xff, 0xff, 0x6f, 0xc8, 0x37, 0x5a, 0x65, 0xc8},
        {0x00, 0x00, 0xfd, 0xfd, 0xfd, 0xfd, 0xfd, 0xfd, 0xfd, 0x5f, 0x5f, 0x63, 0xfd, 0x84, 0xfe, 0x05, 0x00,
         0x75},
    };
    for (const auto& program : found)
        EXPECT_EQ(lifecycleops::Interpreter(program.data(), program.size()).Run(), "");
}

TEST(LifecyclePrograms, AnEmptyOrTinyProgramRunsCleanly) {
    for (size_t size = 0; size < 4; ++size) {
        const std::vector<uint8_t> program(size, 0);
        EXPECT_EQ(lifecycleops::Interpreter(program.data(), program.size()).Run(), "");
    }
}

}  // namespace
}  // namespace engine::coretest

// URL opening: every URL recorded (the newest few), bad ones refused, and, when enabled, the
// desktop handler started without a shell with the URL as its one argument.
#include "engine/platform/UrlOpener.hpp"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/engine/platform/PlatformTestSupport.hpp"

namespace {

using engine::UrlOpener;

class UrlOpenerTest : public PlatformTest {};

TEST_F(UrlOpenerTest, RecordsTheNewestUrlsAndRefusesBadOnes) {
    EXPECT_TRUE(UrlOpener::Open("mailto:?subject=Hi&body=Code%3A%20ABCD"));
    EXPECT_EQ(UrlOpener::Recorded().back(), "mailto:?subject=Hi&body=Code%3A%20ABCD");
    EXPECT_FALSE(UrlOpener::Open(""));
    EXPECT_FALSE(UrlOpener::Open("https://example.org/\nrm -rf"));
    EXPECT_EQ(UrlOpener::Recorded().size(), 1u);
    for (size_t i = 0; i < UrlOpener::MAX_RECORDED + 3; ++i)
        UrlOpener::Open("https://example.org/" + std::to_string(i));
    ASSERT_EQ(UrlOpener::Recorded().size(), UrlOpener::MAX_RECORDED);
    EXPECT_EQ(UrlOpener::Recorded().front(), "https://example.org/3");
    EXPECT_EQ(UrlOpener::Recorded().back(),
              "https://example.org/" + std::to_string(UrlOpener::MAX_RECORDED + 2));
}

// A stand-in xdg-open on PATH writes its arguments to a file, one per line: the URL arrives as one
// argument, byte for byte, shell characters and all, and nothing is started while it is off.
TEST_F(UrlOpenerTest, TheDesktopHandlerGetsTheUrlAsOneArgument) {
    const std::filesystem::path bin = mDir / "bin";
    const std::filesystem::path out = mDir / "args.txt";
    std::filesystem::create_directories(bin);
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo --end--; } >> '"
               << out.string() << "'\n";
    }
    ::chmod((bin / "xdg-open").c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);

    const std::string url = "https://example.org/a b;$(touch x)&c='d'";
    EXPECT_TRUE(UrlOpener::Open("https://off.example.org/"));  // off by default: recorded only
    engine::PlatformSettings::Current().openUrlsOnDesktop = true;
    EXPECT_TRUE(UrlOpener::Open(url));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto text = [&] {
        std::ifstream f(out);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    };
    while (text().find("--end--") == std::string::npos && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // room for a stray second start
    ::setenv("PATH", savedPath.c_str(), 1);

    EXPECT_EQ(text(), url + "\n--end--\n");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "x"));
    EXPECT_EQ(UrlOpener::Recorded().size(), 2u);
}

}  // namespace

// nimbo_catalogues <source dir> <out dir> [scenes dir]: generates the game's catalogues from the
// source sheets. The scenes folder (default: <out dir>/../../scenes, the content layout) tells
// which missions are built. Exit code 0 on success, 1 on bad sheets, 2 on bad arguments.
#include <cstdio>
#include <filesystem>

#include "tools/catalogues/CatalogueGenerator.hpp"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: nimbo_catalogues <source dir> <out dir> [scenes dir]\n");
        return 2;
    }
    std::string scenes =
        argc == 4 ? argv[3] : (std::filesystem::path(argv[2]) / ".." / ".." / "scenes").string();
    catalogues::GenerateResult result = catalogues::Generate(argv[1], scenes);
    for (const auto& w : result.warnings)
        std::fprintf(stderr, "warning: %s\n", w.c_str());
    for (const auto& e : result.errors)
        std::fprintf(stderr, "error: %s\n", e.c_str());
    if (!result.ok) return 1;
    if (!catalogues::WriteCatalogues(result, argv[2])) return 1;
    std::printf("wrote %zu catalogues to %s\n", result.files.size(), argv[2]);
    return 0;
}

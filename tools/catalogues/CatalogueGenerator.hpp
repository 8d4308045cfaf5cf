#pragma once
// CatalogueGenerator: builds the game's JSON catalogues (content/resources/Databases/*.json) from
// the compact tab-separated source sheets of content/source/catalogues/. The sheets hold one row
// per thing a designer thinks about (an aircraft, an upgrade step of a handling class, a shop item,
// a mission); the generator expands them into catalogue records: item ids from category and
// number, upgrade chains repeated for every aircraft of a class, five-language texts turned into
// the suffixed keys, star objectives filled from phrase templates, the mission-planes table from
// each mission's class list (a column for every enabled mission), and unbuilt missions written as
// placeholders.
//
// Output layout: a JSON array with one compact record per line, keys in a fixed order, so a change
// of one value changes one line. Generation is deterministic: the same sheets give the same bytes.
#include <map>
#include <string>
#include <vector>

namespace catalogues {

// One sheet: column names of the first line, then rows of cells (missing cells are empty).
struct Sheet {
    std::string name;                            // file name, for messages ("Aircraft.tsv")
    std::vector<std::string> columns;            // column names in file order
    std::vector<std::vector<std::string>> rows;  // cells per row, one per column
    std::vector<int> lines;                      // 1-based line number of each row
    // The column's index, or -1.
    int Column(const std::string& column) const;
    // The cell of a row by column name; empty when the column is missing.
    const std::string& Cell(size_t row, const std::string& column) const;
};

// Parses a sheet's text: tab-separated UTF-8, first non-comment line = column names, lines starting
// with '#' and blank lines skipped, a trailing '\r' dropped. Rows with more cells than columns are
// reported in errors.
Sheet ParseSheet(const std::string& name, const std::string& text, std::vector<std::string>& errors);

struct GenerateResult {
    bool ok = false;                           // no error; files hold every catalogue
    std::vector<std::string> errors;           // what is wrong, each naming sheet and line
    std::vector<std::string> warnings;         // what was skipped
    std::map<std::string, std::string> files;  // catalogue file name ("Aircraft.json") to text
};

// Reads every sheet of sourceDir and builds the catalogue texts. scenesDir is the folder of scene
// files (content/scenes): a mission whose first scene has no file there is written as a
// placeholder (type COMINGSOON). Without the mission sheets the missions and mission-planes
// catalogues are left out (with a warning).
GenerateResult Generate(const std::string& sourceDir, const std::string& scenesDir);

// Writes every file of a successful result into outDir (created when missing), each atomically.
// False with a logged error when a file cannot be written.
bool WriteCatalogues(const GenerateResult& result, const std::string& outDir);

// The catalogue files Generate produces, in writing order.
const std::vector<std::string>& CatalogueFileNames();

}  // namespace catalogues

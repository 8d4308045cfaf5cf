#pragma once
// A development experiment for table-driven records: it describes its own fields to the log when
// constructed; its loaders are placeholders that do nothing. The game never constructs one.
#include <string>
#include <string_view>

class ZennTableLoader {
public:
    // Logs, as one info line, "\nThe fields of class ZennTableLoader are :\n" followed by
    // "  <name> is a <type>.\n" for each field in declaration order.
    ZennTableLoader();

    void Update() {}
    void LoadFromCsv(std::string_view text) { (void)text; }
    void LoadFromJson(std::string_view text) { (void)text; }

    int mInt = 0;         // sample whole-number field
    float mFloat = 0;     // sample real field
    std::string mString;  // sample text field
    bool mBool = false;   // sample flag field
};

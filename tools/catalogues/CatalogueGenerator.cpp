/*
 * Turns a folder of tab-separated sheets into the game's JSON catalogues, held as text in a
 * GenerateResult until WriteCatalogues puts them on disk. Generate parses the sheets and builds
 * the aircraft first, because upgrades, missions and the mission plane table all look through that
 * list. Missions come before the shop items, which can sell a mission and borrow its name.
 * Problems are collected in the shared result with sheet and line, so one run can report many of
 * them, and the output files are filled in only when none was recorded.
 */
#include "tools/catalogues/CatalogueGenerator.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/base/AtomicFile.hpp"
#include "engine/json/Json.hpp"

namespace catalogues {

namespace fs = std::filesystem;
using engine::Json;

namespace {

// All arrays of this size share one language order with English at index 0. An empty English text
// is what the code takes as "no text at all".
constexpr size_t LANGS = 5;
// Sheet column suffixes of the five languages, in the game's language order.
const std::array<const char*, LANGS> kSheetSuffix = {"_en", "_fr", "_it", "_de", "_es"};
// Catalogue key suffixes: the purchasables give English its own letter, the others do not.
const std::array<const char*, LANGS> kItemSuffix = {"e", "f", "i", "g", "s"};
// The English name of a purchasable is thus written as "namee", while missions, ranks,
// achievements and tips write it as "name".
const std::array<const char*, LANGS> kPlainSuffix = {"", "f", "i", "g", "s"};

using Texts = std::array<std::string, LANGS>;

// Item categories by name (the shop's category numbers); 99 holds the setting items.
const std::map<std::string, int>& CategoryNames() {
    // These numbers are also the leading digits of the item ids, so changing one changes the id of
    // each item in that category.
    static const std::map<std::string, int> names = {
        {"SILVER", 10},   {"GOLD", 11},       {"UNLOCKS", 12}, {"PLANES", 13},    {"GUNS", 14},
        {"BOMBS", 15},    {"DROPS", 16},      {"ENGINES", 17}, {"ARMOR", 18},     {"RADAR", 19},
        {"RADIO", 20},    {"CAMERA", 21},     {"ROCKETS", 22}, {"TORPEDOS", 25},  {"MISSIONS", 26},
        {"SCRAMBLE", 27}, {"SPECIALOPS", 28}, {"REWARDS", 29}, {"ADREWARDS", 30}, {"DEPTHCHARGES", 31},
        {"SETTINGS", 99}};
    return names;
}

// Handling classes in the order of their aircraft type number.
const std::vector<std::string>& ClassNames() {
    // The position in this list is written as "aircrafttype", so a class inserted in the middle
    // renumbers those after it. The names also form template paths.
    static const std::vector<std::string> names = {"Trainer",    "Liaison",       "Fighter", "HeavyFighter",
                                                   "DiveBomber", "TorpedoBomber", "Bomber",  "FlyingBoat"};
    return names;
}

// Weapon categories and the kind word of their package templates.
const std::map<int, std::string>& WeaponKinds() {
    // The keys decide which categories count as weapon upgrades. The word is used twice: in the
    // template path and as the crate sprite's name.
    static const std::map<int, std::string> kinds = {
        {14, "Guns"}, {15, "Bombs"}, {22, "Rockets"}, {25, "Torpedos"}, {31, "DepthCharges"}};
    return kinds;
}

// Maps the type words of the mission sheet to the numbers written as "type" in Missions.json.
const std::map<std::string, int>& MissionTypes() {
    static const std::map<std::string, int> types = {{"NORMAL", 0},    {"SPECIAL", 1},    {"GOLD", 2},
                                                     {"SCRAMBLE", 3},  {"COMINGSOON", 4}, {"FREEFLIGHT", 5},
                                                     {"SPECIALOPS", 6}};
    return types;
}

// Must stay equal to the COMINGSOON entry in MissionTypes, since missions without a scene file are
// given this value directly.
constexpr int COMINGSOON = 4;

// Sprite sheets the generator names for pictures (shipped under content/resources/UI/).
constexpr const char* AIRCRAFT_SHEET = "UI/AircraftThumbs";
constexpr const char* CRATE_SHEET = "UI/CrateItems";

// Strips spaces and tabs only; carriage returns are removed earlier, in ParseSheet. Text made only
// of blanks becomes empty, because the first loop stops at the end.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.substr(b, e - b);
}

// Keeps empty parts and returns at least one: "a::b" gives three parts and an empty string gives
// one empty part. Blank cells therefore hold their column, and callers can read the first part
// without a check.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

// Space- or comma-separated words, empty ones dropped.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::string cur;
    for (char c : s) {
        if (c == ' ' || c == ',' || c == '\t') {
            if (!cur.empty()) words.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last word has no separator behind it, so the loop alone would lose it.
    if (!cur.empty()) words.push_back(cur);
    return words;
}

// The JSON array text: one compact record per line.
std::string ArrayText(const std::vector<Json>& records) {
    // The last record takes no comma, as JSON allows none there. An empty list still gives a valid
    // empty array.
    std::string text = "[\n";
    for (size_t i = 0; i < records.size(); ++i) {
        text += records[i].Dump();
        text += i + 1 < records.size() ? ",\n" : "\n";
    }
    text += "]\n";
    return text;
}

// Reads one sheet file with its name; none when the file is missing.
std::optional<std::string> ReadSheet(const std::string& dir, const std::string& name) {
    // Binary mode keeps the line ends as they are on disk, so ParseSheet handles them alike on
    // each platform. An existing but empty file gives an empty string, which is not the same as
    // none.
    std::ifstream in(fs::path(dir) / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads typed values from sheet cells for Generate. A reader that meets a bad cell records an
// error and returns a fallback, so the caller can finish the row and find further problems. It
// keeps a reference to the result, which must outlive it.
class Generator {
public:
    Generator(GenerateResult& result, std::string scenesDir)
        : mResult(result), mScenesDir(std::move(scenesDir)) {}

    // The row is an index into the data rows. It is mapped back to the line in the file, which
    // differs because headers, comments and blank lines are not rows.
    void Error(const Sheet& sheet, size_t row, const std::string& message) {
        mResult.errors.push_back(sheet.name + " line " + std::to_string(sheet.lines[row]) + ": " + message);
    }

    // A whole number of a cell; def when empty. Errors on anything else.
    int64_t Whole(const Sheet& sheet, size_t row, const std::string& column, int64_t def = 0) {
        std::string cell = Trim(sheet.Cell(row, column));
        if (cell.empty()) return def;
        int64_t v = 0;
        auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
        // The end check refuses cells that only begin with a number, such as "12x" or "1.5". A
        // value too large for 64 bits is reported through the error code.
        if (ec != std::errc() || end != cell.data() + cell.size()) {
            Error(sheet, row, "column '" + column + "': '" + cell + "' is not a whole number");
            return def;
        }
        return v;
    }

    // An empty cell gives no value, which lets callers tell it apart from a written 0. A bad cell
    // gives no value too, but also records an error.
    std::optional<double> Real(const Sheet& sheet, size_t row, const std::string& column) {
        std::string cell = Trim(sheet.Cell(row, column));
        if (cell.empty()) return std::nullopt;
        double v = 0;
        auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
        // The parser accepts "inf" and "nan", so finiteness needs its own check.
        if (ec != std::errc() || end != cell.data() + cell.size() || !std::isfinite(v)) {
            Error(sheet, row, "column '" + column + "': '" + cell + "' is not a number");
            return std::nullopt;
        }
        return v;
    }

    // A flag cell: 1/true or 0/false; def when empty.
    bool Flag(const Sheet& sheet, size_t row, const std::string& column, bool def = false) {
        std::string cell = Trim(sheet.Cell(row, column));
        if (cell.empty()) return def;
        if (cell == "1" || cell == "true") return true;
        if (cell == "0" || cell == "false") return false;
        Error(sheet, row, "column '" + column + "': '" + cell + "' is not 0 or 1");
        return def;
    }

    // The five texts of a base column; all five required when required, else all or none.
    Texts Text(const Sheet& sheet, size_t row, const std::string& base, bool required) {
        // Once this passes without an error, either all five texts are present or none is. That is
        // why other code tests only the English one. After an error the partial texts are still
        // returned.
        Texts t;
        size_t present = 0;
        for (size_t l = 0; l < LANGS; ++l) {
            t[l] = Trim(sheet.Cell(row, base + kSheetSuffix[l]));
            if (!t[l].empty()) ++present;
        }
        if ((required && present < LANGS) || (present > 0 && present < LANGS)) {
            Error(sheet, row, "'" + base + "' needs a text in all five languages");
        }
        return t;
    }

    // Accepts a category by name or number, so "GUNS" and "14" both give 14. The fallback of -1 is
    // no known category, so an empty cell ends as an error as well.
    int Category(const Sheet& sheet, size_t row, const std::string& column) {
        std::string cell = Trim(sheet.Cell(row, column));
        auto it = CategoryNames().find(cell);
        if (it != CategoryNames().end()) return it->second;
        int64_t n = Whole(sheet, row, column, -1);
        for (const auto& [name, value] : CategoryNames()) {
            if (value == n) return value;
        }
        Error(sheet, row, "column '" + column + "': unknown category '" + cell + "'");
        return -1;
    }

    // Needed because Cell returns an empty text for a column that does not exist, which would look
    // like a blank cell. Optional columns are simply not listed by the callers.
    void RequireColumns(const Sheet& sheet, const std::vector<std::string>& columns) {
        for (const auto& c : columns) {
            if (sheet.Column(c) < 0) mResult.errors.push_back(sheet.name + ": missing column '" + c + "'");
        }
    }

    // Tells whether a mission's scene has been built: an empty name or a missing JSON file in the
    // scenes folder both count as not built.
    bool SceneExists(const std::string& scene) const {
        return !scene.empty() && fs::exists(fs::path(mScenesDir) / (scene + ".json"));
    }

    GenerateResult& mResult;
    std::string mScenesDir;
};

// Writes one key per language, or none when the English text is empty. It relies on Text having
// refused partly filled sets.
void SetTexts(Json& obj, const std::string& key, const std::array<const char*, LANGS>& suffix,
              const Texts& t) {
    if (t[0].empty()) return;
    for (size_t l = 0; l < LANGS; ++l)
        obj.Set(key + suffix[l], Json(t[l]));
}

// A zero writes no key, so an empty cell and a written 0 look the same in the output. Fields where
// 0 must show up are set directly instead.
void SetIfNonZero(Json& obj, const std::string& key, int64_t v) {
    if (v != 0) obj.Set(key, Json(v));
}

void SetIfText(Json& obj, const std::string& key, const std::string& v) {
    if (!v.empty()) obj.Set(key, Json(v));
}

// One purchasable record before it becomes JSON.
struct Item {
    // Category times 1,000,000 plus a number times 1,000: 14001000 is number 1 of category 14. It
    // must be unique across aircraft, upgrades and shop items.
    uint32_t uuid = 0;
    // The aircraft an upgrade belongs to; it stays 0, and is not written, for aircraft and shop
    // items.
    uint32_t parent = 0;
    int64_t sortorder = 0;
    bool owned = false;
    Texts name, shortname, description;
    int cat = 0;
    std::string resource;
    int64_t gold = 0, silver = 0;
    std::string childuuids;
    bool consumable = false;
    // Optional so that a real 0 is written while an empty cell leaves the key out.
    std::optional<double> float1;
    std::string dropsheet, dropsprite;
    int64_t dropcat = 0, dropcontribution = 0;
    int64_t awardsilver = 0, awardgold = 0, awarddrops = 0;
};

// The enabled flag, id, sort order and category are written for each item, even when the sort
// order is 0. The remaining fields appear only when they hold something.
Json ItemJson(const Item& it) {
    Json o = Json::Object();
    o.Set("enabled", Json(true));
    o.Set("uuid", Json(static_cast<uint64_t>(it.uuid)));
    if (it.parent != 0) o.Set("parent", Json(static_cast<uint64_t>(it.parent)));
    o.Set("sortorder", Json(it.sortorder));
    if (it.owned) o.Set("owned", Json(true));
    SetTexts(o, "name", kItemSuffix, it.name);
    SetTexts(o, "shortname", kItemSuffix, it.shortname);
    o.Set("cat", Json(it.cat));
    SetTexts(o, "description", kItemSuffix, it.description);
    SetIfText(o, "resource", it.resource);
    SetIfNonZero(o, "gold", it.gold);
    SetIfNonZero(o, "silver", it.silver);
    SetIfText(o, "childuuids", it.childuuids);
    if (it.consumable) o.Set("consumable", Json(true));
    if (it.float1) o.Set("float1", Json(*it.float1));
    SetIfText(o, "dropspritesheet", it.dropsheet);
    SetIfText(o, "dropsprite", it.dropsprite);
    SetIfNonZero(o, "dropcat", it.dropcat);
    SetIfNonZero(o, "dropcontribution", it.dropcontribution);
    SetIfNonZero(o, "awardsilver", it.awardsilver);
    SetIfNonZero(o, "awardgold", it.awardgold);
    SetIfNonZero(o, "awarddrops", it.awarddrops);
    return o;
}

// A shipped aircraft as the other sheets need it.
struct Aircraft {
    std::string key;    // its name in the item list ("TEXAN")
    uint32_t uuid = 0;  // 13nnn000
    int number = 0;     // nnn
    std::string cls;    // handling class
    std::string plain;  // for a premium variant: the key of its plain model
    int64_t hitpoints = 0;
    double basethrust = 0;  // full-throttle thrust of its flyable template, newtons
    // Percentage applied to the class's upgrade prices for this aircraft; 100 leaves them as they
    // stand, apart from rounding.
    int64_t upgradepct = 100;
    Texts name;
};

// Price scaled by an aircraft's upgrade factor: silver to the nearest 10, gold to a whole number of
// at least 1 (a price of 0 stays 0).
int64_t Scaled(int64_t price, int64_t pct, int64_t step) {
    // A price of 250 at 115 percent is 287.5; with a step of 10 that is 28.75 steps, rounded to
    // 29, so 290. A price of 20 at 10 percent rounds to 0 steps and is raised to one step, 10, so
    // that scaling never makes a paid upgrade free.
    if (price <= 0) return 0;
    double v = static_cast<double>(price) * static_cast<double>(pct) / 100.0;
    int64_t r = static_cast<int64_t>(std::llround(v / static_cast<double>(step))) * step;
    return std::max<int64_t>(r, step);
}

// A mission as the purchasables and mission planes need it.
struct Mission {
    // Kept as text because it is also the mission's column name in the plane table and what shop
    // rows refer to.
    std::string uuid;
    bool enabled = true;
    int type = 0;
    Texts name;
    // A set, because several words of the planes cell may name the same aircraft.
    std::set<uint32_t> planes;  // aircraft allowed
};

}  // namespace

// The match is exact, including case. If a header name is repeated, the first column wins; an
// unknown name gives -1.
int Sheet::Column(const std::string& column) const {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == column) return static_cast<int>(i);
    }
    return -1;
}

// Answers with a shared empty text for an unknown column or a row out of range, so callers need no
// checks of their own. Otherwise the reference points into the sheet and lasts only as long as its
// rows do.
const std::string& Sheet::Cell(size_t row, const std::string& column) const {
    static const std::string empty;
    int c = Column(column);
    if (c < 0 || row >= rows.size() || static_cast<size_t>(c) >= rows[row].size()) return empty;
    return rows[row][static_cast<size_t>(c)];
}

// The first line that is neither blank nor a comment gives the column names, and later ones become
// rows. Cells are stored untrimmed.
Sheet ParseSheet(const std::string& name, const std::string& text, std::vector<std::string>& errors) {
    Sheet sheet;
    sheet.name = name;
    // A byte-order mark some editors write would otherwise stick to the first column's name.
    std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
    std::string line;
    int lineNo = 0;
    bool header = false;
    while (std::getline(in, line)) {
        // Counted before any line is skipped, so that messages give the line number an editor
        // shows.
        ++lineNo;
        // Must come before the blank check: a line with Windows ends would otherwise not count as
        // empty, and the last cell would keep the extra character.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = Split(line, '\t');
        if (!header) {
            for (auto& c : cells)
                sheet.columns.push_back(Trim(c));
            header = true;
            continue;
        }
        if (cells.size() > sheet.columns.size()) {
            errors.push_back(name + " line " + std::to_string(lineNo) + ": " + std::to_string(cells.size()) +
                             " cells but " + std::to_string(sheet.columns.size()) + " columns");
        }
        // Short rows are padded with empty cells and overlong ones, already reported, are cut.
        // Each row ends up exactly as wide as the header.
        cells.resize(sheet.columns.size());
        sheet.rows.push_back(std::move(cells));
        sheet.lines.push_back(lineNo);
    }
    return sheet;
}

// WriteCatalogues goes through this list, so a file that Generate adds under a name not listed
// here is not written.
const std::vector<std::string>& CatalogueFileNames() {
    static const std::vector<std::string> names = {"Purchasable.json",   "Aircraft.json", "Ranks.json",
                                                   "MissionPlanes.json", "Missions.json", "Achievements.json",
                                                   "Ads.json",           "Tips.json"};
    return names;
}

GenerateResult Generate(const std::string& sourceDir, const std::string& scenesDir) {
    GenerateResult result;
    Generator g(result, scenesDir);

    // Parses one sheet or gives none. Only a missing required sheet is an error here, but an
    // overwide row is recorded for optional sheets too.
    auto load = [&](const std::string& file, bool required) -> std::optional<Sheet> {
        auto text = ReadSheet(sourceDir, file);
        if (!text) {
            if (required) result.errors.push_back(file + ": missing from " + sourceDir);
            return std::nullopt;
        }
        return ParseSheet(file, *text, result.errors);
    };

    auto aircraftSheet = load("Aircraft.tsv", true);
    auto upgradeSheet = load("Upgrades.tsv", true);
    auto itemSheet = load("Items.tsv", true);
    auto rankSheet = load("Ranks.tsv", true);
    auto achSheet = load("Achievements.tsv", true);
    auto adSheet = load("Ads.tsv", true);
    auto tipSheet = load("Tips.tsv", true);
    auto missionSheet = load("Missions.tsv", false);
    auto regionSheet = load("Regions.tsv", false);
    auto starSheet = load("StarTexts.tsv", false);
    // The required sheets are dereferenced below without a check, so a missing one has to end the
    // run here.
    if (!result.errors.empty()) return result;

    // Aircraft: the aircraft catalogue and one purchasable each.
    std::vector<Aircraft> aircraft;
    // Holds positions rather than pointers, because the list is still growing and may move its
    // elements.
    std::map<std::string, size_t> aircraftByKey;
    std::vector<Json> aircraftJson;
    std::vector<Item> aircraftItems;
    {
        const Sheet& s = *aircraftSheet;
        g.RequireColumns(s, {"key", "n", "class", "sortorder", "hitpoints", "armor", "basethrust"});
        for (size_t r = 0; r < s.rows.size(); ++r) {
            Aircraft a;
            a.key = Trim(s.Cell(r, "key"));
            a.number = static_cast<int>(g.Whole(s, r, "n"));
            // Upgrade ids hold (number - 1) x 5 + level in three digits.
            if (a.number < 1 || a.number > 200) g.Error(s, r, "aircraft number must be 1..200");
            a.uuid = static_cast<uint32_t>(13000000 + a.number * 1000);
            a.cls = Trim(s.Cell(r, "class"));
            a.plain = Trim(s.Cell(r, "plain"));
            auto clsIt = std::find(ClassNames().begin(), ClassNames().end(), a.cls);
            if (!a.plain.empty()) {
                // Only rows already read are in the map, which is why a premium variant has to
                // stand below its plain model.
                auto p = aircraftByKey.find(a.plain);
                if (p == aircraftByKey.end()) {
                    g.Error(s, r, "plain model '" + a.plain + "' must be an earlier row");
                } else if (a.cls.empty()) {
                    // A variant without a class takes over that of its plain model. The iterator
                    // is looked up again because the type number is worked out from it further
                    // down.
                    a.cls = aircraft[p->second].cls;
                    clsIt = std::find(ClassNames().begin(), ClassNames().end(), a.cls);
                }
            }
            if (clsIt == ClassNames().end()) g.Error(s, r, "unknown class '" + a.cls + "'");
            if (a.key.empty() || aircraftByKey.count(a.key))
                g.Error(s, r, "empty or repeated key '" + a.key + "'");
            a.hitpoints = g.Whole(s, r, "hitpoints");
            a.basethrust = g.Real(s, r, "basethrust").value_or(0);
            a.upgradepct = g.Whole(s, r, "upgradepct", 100);
            a.name = g.Text(s, r, "name", true);
            Texts description = g.Text(s, r, "description", true);
            Texts shortname = g.Text(s, r, "shortname", false);
            if (shortname[0].empty()) shortname = a.name;
            int64_t sortorder = g.Whole(s, r, "sortorder");

            Json o = Json::Object();
            // Only the first record carries this flag, as in the rank, achievement, ad and tip
            // lists. Purchasables and missions write it on each record.
            if (aircraftJson.empty()) o.Set("enabled", Json(true));
            o.Set("uuid", Json(static_cast<uint64_t>(a.uuid)));
            o.Set("name", Json(a.name[0]));
            o.Set("description", Json(description[0]));
            o.Set("sortorder", Json(sortorder));
            // Aircraft of one class share their templates: a Fighter gets "Aircraft/Fighter" and
            // "Aircraft/Locked/Fighter". Only the thumbnail is chosen by the aircraft's own key.
            o.Set("prefabname", Json("Aircraft/" + a.cls));
            o.Set("prefablocked", Json("Aircraft/Locked/" + a.cls));
            o.Set("thumb", Json(a.key));
            o.Set("thumbsheet", Json(AIRCRAFT_SHEET));
            o.Set("aircrafttype", Json(static_cast<int64_t>(clsIt - ClassNames().begin())));
            o.Set("hitpoints", Json(a.hitpoints));
            o.Set("armor", Json(g.Whole(s, r, "armor")));
            // An empty stat counts as 0 and passes.
            for (const char* stat : {"statspeed", "statarmor", "stathandling", "stata2a", "stata2g"}) {
                int64_t v = g.Whole(s, r, stat);
                if (v < 0 || v > 10) g.Error(s, r, std::string(stat) + " must be 0..10");
                o.Set(stat, Json(v));
            }
            SetIfNonZero(o, "camdist", g.Whole(s, r, "camdist"));
            aircraftJson.push_back(std::move(o));

            Item it;
            it.uuid = a.uuid;
            it.sortorder = sortorder;
            it.owned = g.Flag(s, r, "owned");
            it.name = a.name;
            it.shortname = shortname;
            it.description = description;
            it.cat = 13;
            it.gold = g.Whole(s, r, "gold");
            it.silver = g.Whole(s, r, "silver");
            it.childuuids = Trim(s.Cell(r, "childuuids"));
            it.dropcontribution = g.Whole(s, r, "dropcontribution");
            // Without a drop contribution the drop fields stay empty and ItemJson writes none of
            // them.
            if (it.dropcontribution > 0) {
                it.dropcat = 3;
                it.dropsheet = AIRCRAFT_SHEET;
                it.dropsprite = a.key;
            }
            aircraftItems.push_back(it);
            // The size is taken before the aircraft is added, so it equals the index the aircraft
            // is about to get. Swapping these two lines would put each index one too high.
            aircraftByKey[a.key] = aircraft.size();
            aircraft.push_back(a);
        }
    }

    // Upgrade chains per class, repeated for every aircraft of the class.
    std::vector<Item> upgradeItems;
    {
        const Sheet& s = *upgradeSheet;
        g.RequireColumns(s, {"class", "cat", "level"});
        // A first pass checks each row once. It also covers classes that no aircraft uses, whose
        // rows the second pass would never read.
        for (size_t r = 0; r < s.rows.size(); ++r) {
            std::string cls = Trim(s.Cell(r, "class"));
            if (std::find(ClassNames().begin(), ClassNames().end(), cls) == ClassNames().end()) {
                g.Error(s, r, "unknown class '" + cls + "'");
            }
            int cat = g.Category(s, r, "cat");
            if (cat != 17 && cat != 18 && !WeaponKinds().count(cat)) {
                g.Error(s, r, "upgrades are weapons, engines or armour");
            }
            int64_t level = g.Whole(s, r, "level");
            if (level < 1 || level > 5) g.Error(s, r, "level must be 1..5");
            // The three texts are read only for their checks; the values are read again for each
            // aircraft.
            g.Text(s, r, "name", true);
            g.Text(s, r, "shortname", true);
            g.Text(s, r, "description", true);
            std::string f1 = Trim(s.Cell(r, "float1"));
            if ((cat == 17 || cat == 18) && f1.empty()) g.Error(s, r, "engines and armour need float1");
        }
        // Stops before rows are repeated per aircraft, or one bad cell would be reported for each
        // aircraft of the class. Errors from the aircraft sheet end the run here as well.
        if (!result.errors.empty()) return result;
        for (const Aircraft& a : aircraft) {
            for (size_t r = 0; r < s.rows.size(); ++r) {
                if (Trim(s.Cell(r, "class")) != a.cls) continue;
                Item it;
                it.cat = g.Category(s, r, "cat");
                int64_t level = g.Whole(s, r, "level");
                // Each aircraft has five numbers per category. For guns of level 2 on aircraft 3
                // that is (3 - 1) x 5 + 2 = 12, giving 14012000.
                it.uuid = static_cast<uint32_t>(it.cat * 1000000 + ((a.number - 1) * 5 + level) * 1000);
                it.parent = a.uuid;
                it.sortorder = level - 1;
                it.owned = g.Flag(s, r, "owned");
                it.name = g.Text(s, r, "name", true);
                it.shortname = g.Text(s, r, "shortname", true);
                it.description = g.Text(s, r, "description", true);
                it.silver = Scaled(g.Whole(s, r, "silver"), a.upgradepct, 10);
                it.gold = Scaled(g.Whole(s, r, "gold"), a.upgradepct, 1);
                auto kind = WeaponKinds().find(it.cat);
                if (kind != WeaponKinds().end()) {
                    // For example "Weapons/Fighter/Guns2". The template belongs to the class, so
                    // aircraft of one class share it; engines and armour have none.
                    it.resource = "Weapons/" + a.cls + "/" + kind->second + std::to_string(level);
                }
                std::string f1 = Trim(s.Cell(r, "float1"));
                if (!f1.empty() && f1.back() == '%') {
                    double pct = 0;
                    // Parses up to but not including the percent sign. A space before the sign is
                    // refused, since the number must fill the whole range.
                    auto [end, ec] = std::from_chars(f1.data(), f1.data() + f1.size() - 1, pct);
                    if (ec != std::errc() || end != f1.data() + f1.size() - 1) {
                        g.Error(s, r, "float1 '" + f1 + "' is not a percentage");
                    }
                    // Engines scale the aircraft's thrust, other categories its hit points. Armour
                    // of "110%" on 850 hit points is stored as 935; a value without the sign is
                    // taken as it stands. One class row can thus suit aircraft of different
                    // strength.
                    double base = it.cat == 17 ? a.basethrust : static_cast<double>(a.hitpoints);
                    it.float1 = std::round(base * pct / 100.0);
                } else {
                    it.float1 = g.Real(s, r, "float1");
                }
                it.dropcontribution = g.Whole(s, r, "dropcontribution");
                if (it.dropcontribution > 0) {
                    it.dropcat = 2;
                    it.dropsheet = CRATE_SHEET;
                    it.dropsprite =
                        kind != WeaponKinds().end() ? kind->second : (it.cat == 17 ? "Engine" : "Armor");
                }
                upgradeItems.push_back(it);
            }
        }
    }

    // Missions (optional until their sheets exist).
    std::vector<Mission> missions;
    std::vector<Json> missionJson;
    if (missionSheet && regionSheet && starSheet) {
        std::map<int64_t, Texts> regions;
        for (size_t r = 0; r < regionSheet->rows.size(); ++r) {
            // If a region number appears twice, the later row replaces the earlier one.
            regions[g.Whole(*regionSheet, r, "reg")] = g.Text(*regionSheet, r, "name", true);
        }
        std::map<std::string, Texts> phrases;
        {
            const Sheet& s = *starSheet;
            static const std::array<const char*, LANGS> cols = {"en", "fr", "it", "de", "es"};
            for (size_t r = 0; r < s.rows.size(); ++r) {
                Texts t;
                for (size_t l = 0; l < LANGS; ++l) {
                    // This sheet's columns are bare language codes, without a base name and
                    // underscore, so the Text reader cannot be used for it.
                    t[l] = Trim(s.Cell(r, cols[l]));
                    if (t[l].empty()) g.Error(s, r, std::string("phrase needs its '") + cols[l] + "' text");
                }
                phrases[Trim(s.Cell(r, "key"))] = t;
            }
        }
        const Sheet& s = *missionSheet;
        g.RequireColumns(s, {"uuid", "type", "reg", "seq", "scene0", "planes"});
        std::set<std::string> seen;
        for (size_t r = 0; r < s.rows.size(); ++r) {
            Mission m;
            m.uuid = Trim(s.Cell(r, "uuid"));
            // Inserting reports whether the uuid was new, so one call both remembers it and finds
            // repeats.
            if (m.uuid.empty() || !seen.insert(m.uuid).second)
                g.Error(s, r, "empty or repeated uuid '" + m.uuid + "'");
            m.enabled = g.Flag(s, r, "enabled", true);
            std::string typeName = Trim(s.Cell(r, "type"));
            auto t = MissionTypes().find(typeName);
            if (t == MissionTypes().end()) {
                g.Error(s, r, "unknown mission type '" + typeName + "'");
            } else {
                m.type = t->second;
            }
            std::string scene0 = Trim(s.Cell(r, "scene0"));
            // Overrides the type from the sheet when the scene is missing or not named. The
            // mission stays in the catalogue as a placeholder and takes its real type again once
            // its scene file exists.
            if (!g.SceneExists(scene0)) m.type = COMINGSOON;
            m.name = g.Text(s, r, "name", true);
            Texts description = g.Text(s, r, "description", true);
            int64_t reg = g.Whole(s, r, "reg");

            Json o = Json::Object();
            o.Set("enabled", Json(m.enabled));
            o.Set("uuid", Json(m.uuid));
            SetTexts(o, "name", kPlainSuffix, m.name);
            SetTexts(o, "description", kPlainSuffix, description);
            o.Set("type", Json(m.type));
            SetIfNonZero(o, "starreq", g.Whole(s, r, "starreq"));
            std::string catreq;
            // Names become numbers and plain digits pass unchanged, so "GUNS, 17" is written as
            // "14,17". Digits are not compared with the category table.
            for (const std::string& w : Words(s.Cell(r, "catreq"))) {
                auto c = CategoryNames().find(w);
                std::string num = c != CategoryNames().end() ? std::to_string(c->second) : w;
                if (c == CategoryNames().end() &&
                    (num.empty() || num.find_first_not_of("0123456789") != std::string::npos)) {
                    g.Error(s, r, "catreq: '" + w + "' is not a category");
                }
                catreq += (catreq.empty() ? "" : ",") + num;
            }
            SetIfText(o, "catreq", catreq);
            int64_t purch = g.Whole(s, r, "purchasableuuid");
            if (purch != 0) o.Set("purchasableuuid", Json(static_cast<uint64_t>(purch)));
            SetIfText(o, "unlockableuuid", Trim(s.Cell(r, "unlockableuuid")));
            SetIfText(o, "startpoint", Trim(s.Cell(r, "startpoint")));
            SetIfText(o, "bundle", Trim(s.Cell(r, "bundle")));
            SetIfNonZero(o, "version", g.Whole(s, r, "version"));
            for (const char* key : {"scene0", "scene1", "scene2", "missionhd", "worldhd"}) {
                SetIfText(o, key, Trim(s.Cell(r, key)));
            }
            // A region number that is not listed leaves out the name keys but is no error; the
            // number itself is still written.
            auto region = regions.find(reg);
            if (region != regions.end()) SetTexts(o, "regionname", kPlainSuffix, region->second);
            o.Set("reg", Json(reg));
            o.Set("seq", Json(g.Whole(s, r, "seq")));
            SetIfText(o, "spritesheet", Trim(s.Cell(r, "spritesheet")));
            for (int k = 1; k <= 5; ++k) {
                std::string sk = "s" + std::to_string(k);
                std::string cell = Trim(s.Cell(r, sk));
                if (!cell.empty()) {
                    // A star cell is a phrase key followed by its arguments: "down:3" takes the
                    // phrase stored as "down" and turns "Destroy {0} planes" into "Destroy 3
                    // planes".
                    std::vector<std::string> parts = Split(cell, ':');
                    auto p = phrases.find(parts[0]);
                    if (p == phrases.end()) {
                        g.Error(s, r, sk + ": no star phrase '" + parts[0] + "'");
                    } else {
                        // Works on a copy, since other missions use the same phrase with other
                        // arguments.
                        Texts text = p->second;
                        for (size_t l = 0; l < LANGS; ++l) {
                            for (size_t a = 1; a < parts.size(); ++a) {
                                std::string tag = "{" + std::to_string(a - 1) + "}";
                                // The search goes on behind the inserted text. Starting again from
                                // the front would never end if an argument contained its own tag.
                                for (size_t pos = text[l].find(tag); pos != std::string::npos;
                                     pos = text[l].find(tag, pos + parts[a].size())) {
                                    text[l].replace(pos, tag.size(), parts[a]);
                                }
                            }
                            // A brace left over means the cell gave fewer arguments than the
                            // phrase has tags. Stopping here reports the slot once rather than for
                            // each language.
                            if (text[l].find('{') != std::string::npos) {
                                g.Error(s, r, sk + ": phrase '" + parts[0] + "' needs more arguments");
                                break;
                            }
                        }
                        SetTexts(o, sk + "name", kPlainSuffix, text);
                    }
                }
                SetIfNonZero(o, sk + "pri", g.Whole(s, r, sk + "pri"));
                SetIfNonZero(o, sk + "sec", g.Whole(s, r, sk + "sec"));
            }
            SetIfNonZero(o, "gold", g.Whole(s, r, "gold"));
            missionJson.push_back(std::move(o));

            for (const std::string& w : Words(s.Cell(r, "planes"))) {
                bool known = false;
                for (const Aircraft& a : aircraft) {
                    // The key of a plain model also covers its premium variants, while a variant's
                    // own key covers that variant alone.
                    const std::string& model = a.plain.empty() ? a.key : a.plain;
                    if (w == "all" || w == a.cls || w == a.key || w == model) {
                        m.planes.insert(a.uuid);
                        known = true;
                    }
                }
                // Checked word by word, so a misspelt name is found even when other words of the
                // cell match.
                if (!known) g.Error(s, r, "planes: '" + w + "' names no class or aircraft");
            }
            missions.push_back(std::move(m));
        }
    } else if (missionSheet || regionSheet || starSheet) {
        // With only some of the three sheets present this is an error; with none of them it is
        // just a warning and the other catalogues are still made.
        result.errors.push_back("the mission sheets Missions.tsv, Regions.tsv and StarTexts.tsv go together");
    } else {
        result.warnings.push_back(
            "no mission sheets: Missions.json and MissionPlanes.json are not generated");
    }

    // Shop items, settings, rewards and mission sales.
    std::vector<Item> items;
    {
        const Sheet& s = *itemSheet;
        g.RequireColumns(s, {"cat", "n"});
        for (size_t r = 0; r < s.rows.size(); ++r) {
            Item it;
            it.cat = g.Category(s, r, "cat");
            int64_t n = g.Whole(s, r, "n");
            // Keeps the number within three digits, so the id cannot run over into the next
            // category: 999 adds 999,000.
            if (n < 0 || n > 999) g.Error(s, r, "item number must be 0..999");
            it.uuid = static_cast<uint32_t>(it.cat * 1000000 + n * 1000);
            it.sortorder = g.Whole(s, r, "sortorder");
            it.owned = g.Flag(s, r, "owned");
            it.consumable = g.Flag(s, r, "consumable");
            // Optional here, because a row that sells a mission may take its texts from that
            // mission below.
            it.name = g.Text(s, r, "name", false);
            it.shortname = g.Text(s, r, "shortname", false);
            it.description = g.Text(s, r, "description", false);
            std::string mission = Trim(s.Cell(r, "mission"));
            if (!mission.empty()) {
                auto m = std::find_if(missions.begin(), missions.end(),
                                      [&](const Mission& x) { return x.uuid == mission; });
                if (m == missions.end()) {
                    // An unknown mission is an error only if missions were loaded. Without their
                    // sheets the reference cannot be checked, so it gives a warning. The item is
                    // skipped in both cases.
                    if (missionSheet) {
                        g.Error(s, r, "no mission '" + mission + "'");
                    } else {
                        result.warnings.push_back(s.name + " line " + std::to_string(s.lines[r]) +
                                                  ": item for mission '" + mission + "' left out");
                    }
                    continue;  // sold missions wait for the mission sheets
                }
                // The name is settled first so that an empty short name can follow it, whether it
                // came from the row or from the mission.
                if (it.name[0].empty()) it.name = m->name;
                if (it.shortname[0].empty()) it.shortname = it.name;
            }
            it.resource = Trim(s.Cell(r, "resource"));
            it.gold = g.Whole(s, r, "gold");
            it.silver = g.Whole(s, r, "silver");
            it.childuuids = Trim(s.Cell(r, "childuuids"));
            it.float1 = g.Real(s, r, "float1");
            it.dropcat = g.Whole(s, r, "dropcat");
            it.dropcontribution = g.Whole(s, r, "dropcontribution");
            it.dropsprite = Trim(s.Cell(r, "dropsprite"));
            if (!it.dropsprite.empty()) it.dropsheet = CRATE_SHEET;
            it.awardsilver = g.Whole(s, r, "awardsilver");
            it.awardgold = g.Whole(s, r, "awardgold");
            it.awarddrops = g.Whole(s, r, "awarddrops");
            items.push_back(it);
        }
    }

    // The purchasables: aircraft, their upgrades, then the shop sheet's items; ids unique.
    std::vector<Json> purchJson;
    {
        // One set serves all three lists because they share one numbering: a shop row for GUNS
        // with number 12 would clash with the level 2 guns of aircraft 3, both being 14012000.
        std::set<uint32_t> ids;
        for (const auto* list : {&aircraftItems, &upgradeItems, &items}) {
            for (const Item& it : *list) {
                if (!ids.insert(it.uuid).second) {
                    result.errors.push_back("item id " + std::to_string(it.uuid) + " is used twice");
                }
                purchJson.push_back(ItemJson(it));
            }
        }
    }

    // Mission planes: one row per aircraft, one column per enabled mission (placeholders too, so the
    // table is complete before any mission is built and a mission keeps its column once built).
    std::vector<Json> planesJson;
    // Without missions the table would hold only aircraft names, so no rows are made.
    if (!missions.empty()) {
        for (const Aircraft& a : aircraft) {
            Json row = Json::Object();
            row.Set("guid", Json(static_cast<uint64_t>(a.uuid)));
            row.Set("name", Json(a.key));
            for (const Mission& m : missions) {
                // A disabled mission gets no column here although it still has its record in
                // Missions.json.
                if (!m.enabled) continue;
                row.Set(m.uuid, Json(static_cast<int64_t>(m.planes.count(a.uuid) ? 1 : 0)));
            }
            planesJson.push_back(std::move(row));
        }
    }

    std::vector<Json> rankJson;
    {
        const Sheet& s = *rankSheet;
        g.RequireColumns(s, {"minimumstars", "multiplier"});
        for (size_t r = 0; r < s.rows.size(); ++r) {
            Json o = Json::Object();
            if (r == 0) o.Set("enabled", Json(true));
            // The rank's id is its row position, so inserting or moving a row renumbers the ranks
            // after it.
            o.Set("rankid", Json(static_cast<int64_t>(r)));
            SetTexts(o, "rank", kPlainSuffix, g.Text(s, r, "rank", true));
            o.Set("minimumstars", Json(g.Whole(s, r, "minimumstars")));
            o.Set("silveraward", Json(g.Whole(s, r, "silveraward")));
            o.Set("dropsaward", Json(g.Whole(s, r, "dropsaward")));
            // An empty multiplier cell counts as 1.0.
            o.Set("multiplier", Json(g.Real(s, r, "multiplier").value_or(1.0)));
            rankJson.push_back(std::move(o));
        }
    }

    std::vector<Json> achJson;
    {
        const Sheet& s = *achSheet;
        g.RequireColumns(s, {"id", "type", "intvalue1"});
        for (size_t r = 0; r < s.rows.size(); ++r) {
            Json o = Json::Object();
            if (r == 0) o.Set("enabled", Json(true));
            o.Set("id", Json(g.Whole(s, r, "id")));
            SetTexts(o, "name", kPlainSuffix, g.Text(s, r, "name", true));
            o.Set("type", Json(g.Whole(s, r, "type")));
            SetTexts(o, "description", kPlainSuffix, g.Text(s, r, "description", true));
            SetIfText(o, "spritesheet", Trim(s.Cell(r, "spritesheet")));
            SetIfText(o, "sprite", Trim(s.Cell(r, "sprite")));
            // Written even when it is 0, unlike the second value, which appears only when it is
            // set.
            o.Set("intvalue1", Json(g.Whole(s, r, "intvalue1")));
            SetIfNonZero(o, "intvalue2", g.Whole(s, r, "intvalue2"));
            SetIfText(o, "strvalue", Trim(s.Cell(r, "strvalue")));
            achJson.push_back(std::move(o));
        }
    }

    std::vector<Json> adJson;
    {
        const Sheet& s = *adSheet;
        g.RequireColumns(s, {"uuid", "name"});
        for (size_t r = 0; r < s.rows.size(); ++r) {
            Json o = Json::Object();
            if (r == 0) o.Set("enabled", Json(true));
            o.Set("uuid", Json(g.Whole(s, r, "uuid")));
            o.Set("name", Json(Trim(s.Cell(r, "name"))));
            // The store ids are separate and each is left out when its cell is blank.
            SetIfText(o, "iosid", Trim(s.Cell(r, "iosid")));
            SetIfText(o, "googleid", Trim(s.Cell(r, "googleid")));
            o.Set("silveraward", Json(g.Whole(s, r, "silveraward")));
            o.Set("dropsaward", Json(g.Whole(s, r, "dropsaward")));
            o.Set("bonuspct", Json(g.Whole(s, r, "bonuspct")));
            adJson.push_back(std::move(o));
        }
    }

    std::vector<Json> tipJson;
    {
        const Sheet& s = *tipSheet;
        // No column check is made first: if the tip columns are missing, the required texts come
        // out empty and each row is reported.
        for (size_t r = 0; r < s.rows.size(); ++r) {
            Json o = Json::Object();
            if (r == 0) o.Set("enabled", Json(true));
            SetTexts(o, "tips", kPlainSuffix, g.Text(s, r, "tip", true));
            tipJson.push_back(std::move(o));
        }
    }

    // The last gate: with any error recorded, no file text is stored at all, so a partial set
    // cannot be written. Warnings do not stop it.
    if (!result.errors.empty()) return result;
    result.files["Purchasable.json"] = ArrayText(purchJson);
    result.files["Aircraft.json"] = ArrayText(aircraftJson);
    result.files["Ranks.json"] = ArrayText(rankJson);
    result.files["Achievements.json"] = ArrayText(achJson);
    result.files["Ads.json"] = ArrayText(adJson);
    result.files["Tips.json"] = ArrayText(tipJson);
    // Both files depend on the same rows and are left out together, in which case WriteCatalogues
    // does not touch copies already in the output folder.
    if (!missionJson.empty()) {
        result.files["Missions.json"] = ArrayText(missionJson);
        result.files["MissionPlanes.json"] = ArrayText(planesJson);
    }
    result.ok = true;
    return result;
}

// Writes whatever texts the result holds and does not look at its ok flag. After a failed Generate
// there are none, so nothing is written and the return value is still true.
bool WriteCatalogues(const GenerateResult& result, const std::string& outDir) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    bool ok = true;
    for (const std::string& name : CatalogueFileNames()) {
        auto it = result.files.find(name);
        if (it == result.files.end()) continue;
        // The write stands on the left of the "and" on purpose: with the operands swapped, one
        // failure would skip the files that follow.
        ok = engine::AtomicFile::Write((fs::path(outDir) / name).string(), it->second).ok && ok;
    }
    return ok;
}

}  // namespace catalogues

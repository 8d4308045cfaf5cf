// Fuzz target: any bytes as a catalogue text, through every list's reader and every replaceable
// list's replacement. No input may crash; a reader gives records exactly when it succeeds,
// a replacement must succeed exactly when validation says so, and a failed one must leave the
// records in place.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "game/catalogue/AchievementInfoList.hpp"
#include "game/catalogue/AdsInfoList.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/FacebookInfoList.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/MissionPlanesInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/catalogue/TipInfoList.hpp"

namespace {

// Reads text with List's reader: records exactly when the outcome is OK.
template <typename List>
void Read(std::string_view text) {
    std::vector<typename List::RecordType> records;
    const CatalogueParse result = List::Parse(text, records, nullptr);
    if ((result == CatalogueParse::OK) == records.empty()) __builtin_trap();
}

// Replaces List's records with text: the outcome must match Validate, and a failure must leave
// the same instance with the same record array.
template <typename List>
void Replace(std::string_view text) {
    List* before = List::Instance();
    const int count = before ? before->GetNumItems() : 0;
    const auto* first = before ? before->GetItem(0) : nullptr;
    const bool valid = List::Validate(text, nullptr);
    List* after = List::CreateFromJson(text);
    if (valid != (after != nullptr)) __builtin_trap();
    if (!after) {
        if (List::Instance() != before) __builtin_trap();
        if (before && (before->GetNumItems() != count || before->GetItem(0) != first)) __builtin_trap();
        return;
    }
    if (before && after != before) __builtin_trap();
    if (after->GetNumItems() < 1 || after->GetItem(after->GetNumItems() - 1) == nullptr) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceConsoleLogOnce();
    // Every replaceable list starts from one record, so a failed replacement is checked against
    // records that must survive it; starting afresh each run also drops the replaced arrays the
    // lists keep alive for holders of old records.
    PurchasablesInfoList::Reset();
    AircraftInfoList::Reset();
    MissionInfoList::Reset();
    TipInfoList::Reset();
    FacebookInfoList::Reset();
    PurchasablesInfoList::CreateFromJson(R"([{"enabled": true, "uuid": 13001000}])");
    AircraftInfoList::CreateFromJson(R"([{"uuid": 13001000}])");
    MissionInfoList::CreateFromJson(R"([{"enabled": true, "uuid": "m0101"}])");
    TipInfoList::CreateFromJson(R"([{"tips": "tip"}])");
    FacebookInfoList::CreateFromJson(R"([{"title": "post"}])");
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Read<RanksInfoList>(text);
    Read<MissionPlanesInfoList>(text);
    Read<AchievementInfoList>(text);
    Read<AdsInfoList>(text);

    Replace<PurchasablesInfoList>(text);
    Replace<AircraftInfoList>(text);
    Replace<MissionInfoList>(text);
    Replace<TipInfoList>(text);
    Replace<FacebookInfoList>(text);

    // The lookups over whatever was installed.
    if (const PurchasablesInfoList* p = PurchasablesInfoList::Instance()) {
        (void)p->FindItemByUuid(13001000);
        (void)p->FindItemsByCat(13);
    }
    if (const MissionInfoList* m = MissionInfoList::Instance()) {
        (void)m->FindMissionInfoByUuid("m0101");
        (void)m->FindMissionInfoByRegion(1, 1);
        (void)m->GetScrambleMissions();
        (void)m->GetFreeFlightMission();
    }
    if (const TipInfoList* t = TipInfoList::Instance()) {
        for (int lang = -1; lang <= 5; ++lang)
            (void)t->GetItemRandom(lang);
    }
    return 0;
}

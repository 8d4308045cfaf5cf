/*
 * Turns the text of a grants batch into profile changes in two passes. Parse reads the array into
 * Grant values and stops at the first bad one; Apply touches the profile only after the whole
 * batch has passed. Nothing is saved here: the Outcome tells the caller how to go on.
 */
#include "game/services/CustomerServiceGrants.hpp"

#include "engine/base/Log.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"

using engine::Json;

namespace {

// A whole number under key within lo..hi into out; absent leaves out empty. False on a bad value.
template <class T>
bool ReadBounded(const Json& grant, std::string_view key, int64_t lo, int64_t hi, std::optional<T>& out,
                 std::string& problem) {
    const Json* value = grant.Find(key);
    if (!value) return true;
    int64_t v = 0;
    // A wrong kind, a fraction and a value out of range end alike: a "qty" of 1000001 is reported
    // as not a whole number 0..1000000.
    if (!value->GetWhole(v) || v < lo || v > hi) {
        problem = "\"" + std::string(key) + "\" is " + value->Dump() + ", not a whole number " +
                  std::to_string(lo) + ".." + std::to_string(hi);
        return false;
    }
    out = static_cast<T>(v);
    return true;
}

}  // namespace

std::optional<std::vector<CustomerServiceGrants::Grant>> CustomerServiceGrants::Parse(
    const Json& grants, std::string& problem, const std::function<bool(uint32_t)>& isKnownItem) {
    if (!grants.IsArray()) {
        problem = "the grants are not an array";
        return std::nullopt;
    }
    if (grants.Size() > GameServices::MAX_GRANTS) {
        problem =
            std::to_string(grants.Size()) + " grants, more than " + std::to_string(GameServices::MAX_GRANTS);
        return std::nullopt;
    }
    std::vector<Grant> out;
    size_t index = 0;
    for (const Json& entry : grants.Elements()) {
        const std::string where = "grant " + std::to_string(index++) + ": ";
        if (!entry.IsObject()) {
            problem = where + "not an object";
            return std::nullopt;
        }
        Grant g;
        std::string p;
        // A uuid of 0 is refused. The upper bounds fit the fields' types, so the cast in
        // ReadBounded loses nothing.
        if (!ReadBounded(entry, "uuid", 1, UINT32_MAX, g.uuid, p) ||
            !ReadBounded(entry, "qty", 0, MAX_QTY, g.qty, p) ||
            !ReadBounded(entry, "gold", 0, MAX_CURRENCY, g.gold, p) ||
            !ReadBounded(entry, "silver", 0, MAX_CURRENCY, g.silver, p)) {
            problem = where + p;
            return std::nullopt;
        }
        // The test is for presence, not value, so a "qty" of 0 without a uuid is refused as well.
        if (g.qty && !g.uuid) {
            problem = where + "\"qty\" without \"uuid\"";
            return std::nullopt;
        }
        if (g.uuid && isKnownItem && !isKnownItem(*g.uuid)) {
            problem = where + "the uuid " + std::to_string(*g.uuid) + " names no item";
            return std::nullopt;
        }
        // Only the key's presence counts; even "profile": false asks for the pull.
        g.profile = entry.Contains("profile");
        out.push_back(g);
    }
    return out;
}

std::function<bool(uint32_t)> CustomerServiceGrants::KnownCatalogueItem() {
    return [](uint32_t uuid) {
        // The list is looked up at each call, so a catalogue loaded after the function was made is
        // used.
        const PurchasablesInfoList* list = PurchasablesInfoList::Instance();
        return !list || list->FindItemByUuid(uuid) != nullptr;
    };
}

CustomerServiceGrants::Outcome CustomerServiceGrants::Apply(
    std::string_view grantsJson, Profile& profile, const std::function<bool(uint32_t)>& isKnownItem) {
    Outcome outcome;
    const engine::JsonParseResult parsed = Json::Parse(grantsJson);
    std::string problem = parsed.ok ? "" : parsed.error;
    std::optional<std::vector<Grant>> batch;
    if (parsed.ok) batch = Parse(parsed.value, problem, isKnownItem);
    if (!batch) {
        engine::Log::Error("CustomerServiceGrants: the grants were refused, nothing applied: " + problem);
        return outcome;
    }
    int32_t qty = 0;  // an item grant without "qty" reuses the one before it
    for (const Grant& g : *batch) {
        if (g.uuid) {
            // A grant of uuid 5 with quantity 3, followed by uuid 9 without one, gives both items
            // 3.
            if (g.qty) qty = *g.qty;
            profile.AddPurchasable(*g.uuid, true);
            profile.SetPurchasableQty(*g.uuid, qty);
        }
        // Gold of 500 stays under a floor of 300 and becomes 800 under a floor of 800; the same
        // floor applied twice adds nothing.
        if (g.gold && profile.GetGold() < *g.gold) profile.SetGold(*g.gold);
        if (g.silver && profile.GetSilver() < *g.silver) profile.SetSilver(*g.silver);
        if (g.profile) outcome.pullProfile = true;
    }
    outcome.applied = true;
    return outcome;
}

/*
 * Turns catalogue messages into timed text lines and keeps the tallies of the player's flight.
 * Awake subscribes OnMessage to the message keys; OnMessage updates the tallies, looks up a
 * formatter by key for the payload, and then either counts the message as a repeat of an open run
 * or adds a new line. New lines from OnMessage and Note first pass through CloseRuns, which prints
 * waiting repeat counts so that the transcript stays in time order. Flush has to be called at the
 * end, or the last counts stay unprinted.
 */
#include "app/FlightTranscript.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <type_traits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"

namespace {

std::string NameOf(const MsgObjectRef& o) {
    const engine::GameObject* go = o.Get();
    return go ? go->GetName() : std::string("-");
}

// A projectile reference leads to a component, so the name comes from its game object; a dash
// stands in when either is gone.
std::string NameOf(const MsgProjectileRef& c) {
    const engine::Component* comp = c.Get();
    return comp && comp->GetGameObject() ? comp->GetGameObject()->GetName() : std::string("-");
}

std::string Number(double v, const char* format = "%.2f") {
    char buf[48];
    std::snprintf(buf, sizeof(buf), format, v);
    return buf;
}

// The main payload of one message class, as text.
template <class D>
std::string Describe(const D& m) {
    // The shape is chosen at compile time by the fields a message class has, and the first match
    // wins. A class with none of these field sets gets an empty payload, which leaves its line
    // with the key alone.
    if constexpr (requires {
                      m.mTarget;
                      m.mOwner;
                      m.mProjectileType;
                  }) {
        std::string s = NameOf(m.mTarget);
        if (m.mOwner) s += " by " + NameOf(m.mOwner);
        if (m.mProjectileType != ProjectileType::NONE)
            s += " (" + std::string(ProjectileTypeName(m.mProjectileType)) + ")";
        return s;
    } else if constexpr (requires {
                             m.mPlayer;
                             m.mZone;
                         }) {
        return NameOf(m.mPlayer) + " / " + NameOf(m.mZone);
    } else if constexpr (requires {
                             m.mObject;
                             m.mTrigger;
                         }) {
        return NameOf(m.mObject) + " / " + NameOf(m.mTrigger);
    } else {
        return std::string();
    }
}

// These plain overloads are preferred to the template for their exact type, so a message with its
// own wording bypasses the shape test. A hit of 12.5 reads "Name -12.5 hp", followed by the owner
// and projectile kind when they are set.
std::string Describe(const MsgTargetHit& m) {
    std::string s = NameOf(m.mTargetHit) + " -" + Number(m.mDamageDone, "%.1f") + " hp";
    if (m.mProjectileOwner) s += " by " + NameOf(m.mProjectileOwner);
    if (m.mProjectileType != ProjectileType::NONE)
        s += " (" + std::string(ProjectileTypeName(m.mProjectileType)) + ")";
    return s;
}
std::string Describe(const MsgNewContext& m) {
    return NameOf(m.mTargetObj) + " for " + Number(m.mLife, "%.1f") + " s";
}
std::string Describe(const MsgPlayerRespawn& m) {
    return NameOf(m.mTarget);
}
std::string Describe(const MsgPlayerCrashed& m) {
    return NameOf(m.mPlayer) + " into " + NameOf(m.mOther);
}
// mDamage is printed as the health fraction left, not the amount lost: 0.35 reads "health 35%".
// OnMessage takes its minimum on the same understanding.
std::string Describe(const MsgPlayerDamaged& m) {
    return NameOf(m.mPlayer) + " health " + Number(m.mDamage * 100, "%.0f") + "%";
}
std::string Describe(const MsgRateResponse& m) {
    return std::to_string(static_cast<int>(m.mResposne));
}

// One-field messages: the field by its type.
std::string Field(const MsgObjectRef& o) {
    return NameOf(o);
}
std::string Field(const MsgProjectileRef& c) {
    return NameOf(c);
}
std::string Field(int32_t v) {
    return std::to_string(v);
}
std::string Field(bool v) {
    return v ? "yes" : "no";
}

// Whether a shooter is the player's aircraft or one of its parts (a gun fires as its mount).
bool IsPlayers(const engine::GameObject* shooter, const engine::GameObject* player) {
    if (!shooter || !player) return false;
    // The walk begins at the shooter's own transform, so the aircraft itself matches as well as a
    // gun mounted several levels below it.
    for (const engine::Transform* t = shooter->GetTransform(); t; t = t->GetParent())
        if (t->GetGameObject() == player) return true;
    return false;
}

using Formatter = std::function<std::string(const engine::Message&)>;

// Wraps a describer for one message class in the common signature the table stores. A message that
// does not hold a D gives an empty string.
template <class D, class F>
Formatter Make(F describe) {
    return [describe](const engine::Message& msg) -> std::string {
        const D* m = msg.As<D>();
        return m ? describe(*m) : std::string();
    };
}

// The table is built on the first call and shared afterwards. Its keys are views that own no text,
// so the gMsg strings behind them must outlive it.
const std::map<std::string_view, Formatter>& Formatters() {
    static const std::map<std::string_view, Formatter> table = [] {
        std::map<std::string_view, Formatter> t;
// The catalogue's list macros apply these two to their entries, so a message added to one of those
// lists gets its formatter without a change here.
#define NIMBO_SHAPED_FORMATTER(Name, Key, Shape) \
    t[Name::gMsg] = Make<Name>([](const Name& m) { return Describe(m); });
#define NIMBO_FIELD_FORMATTER(Name, Key, Type, field) \
    t[Name::gMsg] = Make<Name>([](const Name& m) { return Field(m.field); });
        NIMBO_SHAPED_MESSAGES(NIMBO_SHAPED_FORMATTER)
        NIMBO_ONE_FIELD_MESSAGES(NIMBO_FIELD_FORMATTER)
#undef NIMBO_SHAPED_FORMATTER
#undef NIMBO_FIELD_FORMATTER
        t[MsgNewContext::gMsg] = Make<MsgNewContext>([](const MsgNewContext& m) { return Describe(m); });
        t[MsgTargetHit::gMsg] = Make<MsgTargetHit>([](const MsgTargetHit& m) { return Describe(m); });
        t[MsgPlayerRespawn::gMsg] =
            Make<MsgPlayerRespawn>([](const MsgPlayerRespawn& m) { return Describe(m); });
        t[MsgPlayerCrashed::gMsg] =
            Make<MsgPlayerCrashed>([](const MsgPlayerCrashed& m) { return Describe(m); });
        t[MsgPlayerDamaged::gMsg] =
            Make<MsgPlayerDamaged>([](const MsgPlayerDamaged& m) { return Describe(m); });
        t[MsgRateResponse::gMsg] =
            Make<MsgRateResponse>([](const MsgRateResponse& m) { return Describe(m); });
        return t;
    }();
    return table;
}

}  // namespace

// The enum's numeric value is the index, so the names must keep the enum's order. A value past the
// end gives "?", and so does a negative one, which becomes a huge size_t.
const char* ProjectileTypeName(ProjectileType t) {
    static const char* const kNames[] = {"none",    "bullet", "cannon",  "bomb",         "rocket",
                                         "torpedo", "supply", "photo",   "depth charge", "flak",
                                         "AAA",     "script", "kamikaze"};
    const auto i = static_cast<size_t>(t);
    return i < std::size(kNames) ? kNames[i] : "?";
}

ENGINE_REGISTER_COMPONENT(FlightTranscript) {
    type.ENGINE_FIELD(mPlayer)
        .ENGINE_FIELD(mPrint)
        .ENGINE_FIELD(mHits)
        .ENGINE_FIELD(mLowestHealth)
        .ENGINE_FIELD(mDamageReports)
        .ENGINE_FIELD(mCrashed);
}

void FlightTranscript::Awake() {
    for (std::string_view key : gAllMessageKeys)
        engine::MessageDispatcher::Instance().AddListener(key, this, &FlightTranscript::OnMessage);
}

void FlightTranscript::OnDestroy() {
    for (std::string_view key : gAllMessageKeys)
        engine::MessageDispatcher::Instance().RemoveListener(key, this, &FlightTranscript::OnMessage);
}

// A note is a new line too, so the waiting repeat counts are printed ahead of it.
void FlightTranscript::Note(const std::string& text) {
    CloseRuns(ZennTime::elapsedGameTime - REPEAT_WINDOW, true);
    Add(Number(ZennTime::elapsedGameTime, "%8.2f") + "  " + text);
}

// Every finite last-seen time lies before infinity, so the waiting counts are printed and the runs
// are forgotten as well.
void FlightTranscript::Flush() {
    CloseRuns(std::numeric_limits<float>::infinity(), true);
}

// Printing and forgetting follow different tests. With allPending, a run still inside the window
// has its count printed but stays in the map, so a later repeat can still join it.
void FlightTranscript::CloseRuns(float before, bool allPending) {
    std::vector<Run*> counts;
    for (auto& [text, run] : mRuns) {
        if (run.mCount > 0 && (allPending || run.mLastSeen < before)) counts.push_back(&run);
    }
    // The map iterates in text order, so the counts are sorted by their last repeat to come out in
    // time order.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const Run* a, const Run* b) { return a->mLastSeen < b->mLastSeen; });
    for (Run* run : counts) {
        Add(Number(run->mLastSeen, "%8.2f") + "  (" + run->mLabel + ": the line of " +
            Number(run->mLineTime, "%.2f") + " repeated " + std::to_string(run->mCount) + " more time(s))");
        // A run that stays open must start counting afresh, or its next count line would report
        // the same repeats again.
        run->mCount = 0;
    }
    // Erasing waits until the lines are printed, because counts holds pointers into the map.
    std::erase_if(mRuns, [before](const auto& entry) { return entry.second.mLastSeen < before; });
}

void FlightTranscript::Add(std::string line) {
    if (mPrint) std::cout << line << '\n';
    mLines.push_back(std::move(line));
}

void FlightTranscript::OnMessage(const engine::Message& msg) {
    // The listeners stay registered while the component is disabled; this test is what keeps
    // messages between flights out of the lines and tallies.
    if (!GetEnabled()) return;
    const engine::GameObject* player = mPlayer.Get();
    if (const auto* hit = msg.As<MsgTargetHit>(); hit && IsPlayers(hit->mProjectileOwner.Get(), player))
        ++mHits;
    if (const auto* dest = msg.As<MsgTargetDestroyed>(); dest && IsPlayers(dest->mOwner.Get(), player)) {
        mKilled.push_back(NameOf(dest->mTarget));
    }
    if (const auto* dmg = msg.As<MsgPlayerDamaged>()) {
        ++mDamageReports;
        mLowestHealth = std::min(mLowestHealth, dmg->mDamage);
    }
    if (msg.key == MsgPlayerCrashed::gMsg) mCrashed = true;

    const auto& table = Formatters();
    const auto it = table.find(msg.key);
    std::string payload = it != table.end() ? it->second(msg) : std::string();
    char key[32];
    // The key is a view that need not end in a null, so its length is passed as the precision. It
    // is padded to 22 columns, and the buffer keeps at most 31 characters.
    std::snprintf(key, sizeof(key), "%-22.*s", static_cast<int>(msg.key.size()), msg.key.data());
    std::string text = key + (" " + payload);
    const float now = ZennTime::elapsedGameTime;
    // The window is measured from the latest repeat, not from the printed line. The same message
    // at 10.0, 10.4 and 11.2 s is one run with a count of 2, although 11.2 is more than a second
    // after the first.
    if (auto run = mRuns.find(text); run != mRuns.end() && run->second.mLastSeen >= now - REPEAT_WINDOW) {
        // The found run was last seen inside the window, so this call cannot erase it and the
        // iterator stays valid.
        CloseRuns(now - REPEAT_WINDOW, false);
        ++run->second.mCount;
        run->second.mLastSeen = now;
        return;
    }
    // A new line follows, so the counts of open runs are printed too. An expired run with this
    // same text is erased here, and the entry below starts over with a count of 0.
    CloseRuns(now - REPEAT_WINDOW, true);
    std::string label(msg.key);
    if (!payload.empty()) label += " " + payload;
    mRuns[text] = Run{std::move(label), now, now, 0};
    Add(Number(now, "%8.2f") + "  " + text);
}

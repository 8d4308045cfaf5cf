/*
 * Loads mixers from JSON and turns their group levels into linear gains. LoadMixer reads the file
 * and Parse checks it into tables of groups, parameters and snapshots that refer to groups by row
 * number; group and snapshot assets hold just their mixer and a row. TransitionTo sets goal levels
 * and Step moves the levels towards them, while SetFloat lays a parameter over a level without
 * changing it. GroupGain reads the result, climbing from a group to its root and on into the
 * output mixer. Rows are fixed once Parse returns, which keeps stored indexes valid.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/audio/AudioSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"

namespace engine {
namespace {

// Outputs of mixers feeding mixers are followed this deep at most (a loop is cut there).
constexpr int kMaxOutputDepth = 8;

// Every key of `object` must be one of `known`; otherwise `error` names the first stray one.
bool OnlyKeys(const Json& object, std::initializer_list<std::string_view> known, const std::string& where,
              std::string& error) {
    // A misspelt key is refused here; otherwise its setting would silently fall back to the
    // default.
    for (const JsonMember& m : object.Members()) {
        if (std::find(known.begin(), known.end(), m.key) == known.end()) {
            error = where + ": unknown key '" + m.key + "'";
            return false;
        }
    }
    return true;
}

// Names may not contain a slash because SplitPartPath takes what follows the last slash as the
// part's name.
bool ReadName(const Json& entry, const std::string& where, std::string& name, std::string& error) {
    const Json* n = entry.Find("name");
    if (!n || !n->GetString(name) || name.empty() || name.find('/') != std::string::npos) {
        error = where + ": expected a \"name\" text without '/'";
        return false;
    }
    return true;
}

// "Mixer/Part" split at the last slash; false when either side is empty.
bool SplitPartPath(std::string_view path, std::string_view& mixer, std::string_view& part) {
    // Splitting at the last slash lets a mixer sit in a subfolder: "Ui/Menu/Click" gives mixer
    // "Ui/Menu" and part "Click".
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == path.size()) return false;
    mixer = path.substr(0, slash);
    part = path.substr(slash + 1);
    return true;
}

std::unique_ptr<Asset> LoadMixer(std::string_view path, std::string& error) {
    // Refusing ".." keeps a mixer name from climbing out of the mixers folder.
    if (path.empty() || path.find("..") != std::string_view::npos) {
        error = "bad mixer path '" + std::string(path) + "'";
        return nullptr;
    }
    // This form of the path is for error texts; the read below goes through the real content root.
    std::string file = "content/audio/mixers/" + std::string(path) + ".json";
    auto text = ReadTextFile(Resources::ContentRoot() + "/audio/mixers/" + std::string(path) + ".json");
    if (!text) {
        error = "no mixer file " + file;
        return nullptr;
    }
    auto parsed = Json::Parse(*text);
    if (!parsed.ok) {
        error = file + ": " + parsed.error;
        return nullptr;
    }
    return AudioMixer::Parse(parsed.value, file, error);
}

// Registered before main: every program that links the audio tier can load mixers.
const bool gRegistered = (AudioMixer::RegisterLoaders(), true);

}  // namespace

// ---- groups and snapshots ----

AudioMixer* AudioMixerGroup::GetMixer() const {
    return mMixer.Get();
}

AudioMixerGroup* AudioMixerGroup::GetParent() const {
    AudioMixer* mixer = GetMixer();
    if (!mixer) return nullptr;
    int parent = mixer->GroupParent(mIndex);
    // The parent row is turned back into a group asset by name, so a mixer without an asset path
    // gives null here even for a child group.
    return parent < 0 ? nullptr : mixer->FindGroup(mixer->GroupName(parent));
}

float AudioMixerGroup::GetVolumeDb() const {
    AudioMixer* mixer = GetMixer();
    // A group whose mixer is gone reads as 0 dB, and GetGain as 1, so it leaves a sound's level
    // unchanged instead of silencing it.
    return mixer ? mixer->GroupVolumeDb(mIndex) : 0.0f;
}

float AudioMixerGroup::GetGain() const {
    AudioMixer* mixer = GetMixer();
    return mixer ? mixer->GroupGain(mIndex) : 1.0f;
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    if (AudioMixer* mixer = GetMixer()) mixer->TransitionTo(mIndex, seconds);
}

// ---- loading ----

void AudioMixer::RegisterLoaders() {
    Assets::RegisterLoader(typeid(AudioMixer), &LoadMixer);
    Assets::RegisterLoader(typeid(AudioMixerGroup), &AudioMixer::LoadGroupAsset);
    Assets::RegisterLoader(typeid(AudioMixerSnapshot), &AudioMixer::LoadSnapshotAsset);
}

std::unique_ptr<Asset> AudioMixer::LoadGroupAsset(std::string_view path, std::string& error) {
    std::string_view mixerPath, name;
    if (!SplitPartPath(path, mixerPath, name)) {
        error = "a mixer group is named \"<Mixer>/<Group>\", not '" + std::string(path) + "'";
        return nullptr;
    }
    // Loading "Main/Music" loads the mixer "Main" first and then looks up the row of "Music" in
    // it. The group asset copies no level, so it follows later changes of the mixer.
    AudioMixer* mixer = Assets::Load<AudioMixer>(mixerPath);
    int index = mixer ? mixer->GroupIndex(name) : -1;
    if (index < 0) {
        error = mixer ? "mixer '" + std::string(mixerPath) + "' has no group '" + std::string(name) + "'"
                      : "no mixer '" + std::string(mixerPath) + "' for group '" + std::string(path) + "'";
        return nullptr;
    }
    auto group = std::make_unique<AudioMixerGroup>();
    group->mMixer.Reset(mixer);
    group->mIndex = index;
    return group;
}

std::unique_ptr<Asset> AudioMixer::LoadSnapshotAsset(std::string_view path, std::string& error) {
    std::string_view mixerPath, name;
    if (!SplitPartPath(path, mixerPath, name)) {
        error = "a mixer snapshot is named \"<Mixer>/<Snapshot>\", not '" + std::string(path) + "'";
        return nullptr;
    }
    AudioMixer* mixer = Assets::Load<AudioMixer>(mixerPath);
    int index = mixer ? mixer->SnapshotIndex(name) : -1;
    if (index < 0) {
        error = mixer ? "mixer '" + std::string(mixerPath) + "' has no snapshot '" + std::string(name) + "'"
                      : "no mixer '" + std::string(mixerPath) + "' for snapshot '" + std::string(path) + "'";
        return nullptr;
    }
    auto snapshot = std::make_unique<AudioMixerSnapshot>();
    snapshot->mMixer.Reset(mixer);
    snapshot->mIndex = index;
    return snapshot;
}

// The sections are read in dependency order: groups first, since parameters and snapshots look
// their names up in the group table, and the start snapshot after the snapshots. The first problem
// ends the parse and the half-built mixer is dropped. The caller must pass an empty error text,
// because the checks below use its emptiness to tell which test failed.
std::unique_ptr<AudioMixer> AudioMixer::Parse(const Json& doc, const std::string& file, std::string& error) {
    if (!doc.IsObject()) {
        error = file + ": expected an object";
        return nullptr;
    }
    if (!OnlyKeys(doc, {"groups", "parameters", "snapshots", "startSnapshot", "output"}, file, error))
        return nullptr;
    auto mixer = std::make_unique<AudioMixer>();

    const Json* groups = doc.Find("groups");
    if (!groups || !groups->IsArray() || groups->Empty()) {
        error = file + ": expected a non-empty \"groups\" array";
        return nullptr;
    }
    for (size_t i = 0; i < groups->Size(); ++i) {
        const Json& entry = groups->At(i);
        std::string where = file + ": groups[" + std::to_string(i) + "]";
        if (!entry.IsObject() || !OnlyKeys(entry, {"name", "parent", "volume"}, where, error)) {
            // The text is still empty when the entry was no object, as OnlyKeys did not run then;
            // a text from OnlyKeys is kept.
            if (error.empty()) error = where + ": expected an object";
            return nullptr;
        }
        Group g;
        if (!ReadName(entry, where, g.name, error)) return nullptr;
        if (mixer->GroupIndex(g.name) >= 0) {
            error = where + ": a second group '" + g.name + "'";
            return nullptr;
        }
        if (const Json* parent = entry.Find("parent")) {
            std::string parentName;
            // Parents come before their children, so the tree has no loops.
            if (!parent->GetString(parentName) || (g.parent = mixer->GroupIndex(parentName)) < 0) {
                error = where + ": \"parent\" must name a group listed before it";
                return nullptr;
            }
        }
        if (const Json* v = entry.Find("volume"); v && !v->GetFloat(g.defaultDb)) {
            error = where + ": \"volume\" must be a number (dB)";
            return nullptr;
        }
        g.levelDb = g.fromDb = g.toDb = g.defaultDb;
        // The row is added after the parent lookup, so a group that names itself as parent is
        // refused too.
        mixer->mGroups.push_back(std::move(g));
    }

    if (const Json* params = doc.Find("parameters")) {
        if (!params->IsArray()) {
            error = file + ": \"parameters\" must be an array";
            return nullptr;
        }
        for (size_t i = 0; i < params->Size(); ++i) {
            const Json& entry = params->At(i);
            std::string where = file + ": parameters[" + std::to_string(i) + "]";
            if (!entry.IsObject() || !OnlyKeys(entry, {"name", "group"}, where, error)) {
                if (error.empty()) error = where + ": expected an object";
                return nullptr;
            }
            Parameter p;
            if (!ReadName(entry, where, p.name, error)) return nullptr;
            std::string groupName;
            const Json* group = entry.Find("group");
            if (!group || !group->GetString(groupName) || (p.group = mixer->GroupIndex(groupName)) < 0) {
                error = where + ": \"group\" must name a group of the mixer";
                return nullptr;
            }
            if (mixer->FindParameter(p.name)) {
                error = where + ": a second parameter '" + p.name + "'";
                return nullptr;
            }
            mixer->mParameters.push_back(std::move(p));
        }
    }

    if (const Json* snaps = doc.Find("snapshots")) {
        if (!snaps->IsArray()) {
            error = file + ": \"snapshots\" must be an array";
            return nullptr;
        }
        for (size_t i = 0; i < snaps->Size(); ++i) {
            const Json& entry = snaps->At(i);
            std::string where = file + ": snapshots[" + std::to_string(i) + "]";
            if (!entry.IsObject() || !OnlyKeys(entry, {"name", "volumes"}, where, error)) {
                if (error.empty()) error = where + ": expected an object";
                return nullptr;
            }
            Snapshot s;
            if (!ReadName(entry, where, s.name, error)) return nullptr;
            if (mixer->SnapshotIndex(s.name) >= 0) {
                error = where + ": a second snapshot '" + s.name + "'";
                return nullptr;
            }
            // The snapshot starts with one default level per group in row order, and the listed
            // volumes then replace some. With Master at 0 and Music at -3, volumes of {"Music":
            // -6} give {0, -6}, and no volumes give {0, -3}. TransitionTo and Reset index this
            // list by group row without a check, so its length must match the group table.
            for (const Group& g : mixer->mGroups)
                s.levelsDb.push_back(g.defaultDb);
            if (const Json* volumes = entry.Find("volumes")) {
                if (!volumes->IsObject()) {
                    error = where + ": \"volumes\" must be an object of group name to dB";
                    return nullptr;
                }
                for (const JsonMember& m : volumes->Members()) {
                    int g = mixer->GroupIndex(m.key);
                    // GetFloat writes straight into the group's slot, so the row must be tested
                    // first; -1 would index far outside the list.
                    if (g < 0 || !m.value.GetFloat(s.levelsDb[static_cast<size_t>(g)])) {
                        error = where + ": volumes." + m.key + " must be a number for a group of the mixer";
                        return nullptr;
                    }
                }
            }
            mixer->mSnapshots.push_back(std::move(s));
        }
    }

    // The first snapshot is the default, and a valid "startSnapshot" overwrites it. Without
    // snapshots the row stays -1 and Reset uses the group defaults.
    if (!mixer->mSnapshots.empty()) mixer->mStartSnapshot = 0;
    if (const Json* start = doc.Find("startSnapshot")) {
        std::string name;
        if (!start->GetString(name) || (mixer->mStartSnapshot = mixer->SnapshotIndex(name)) < 0) {
            error = file + ": \"startSnapshot\" must name a snapshot";
            return nullptr;
        }
    }
    if (const Json* output = doc.Find("output")) {
        std::string_view m, g;
        // Just the shape of the path is checked here. The target group is looked up at the first
        // gain query that needs it, so a missing one does not fail the load.
        if (!output->GetString(mixer->mOutputPath) || !SplitPartPath(mixer->mOutputPath, m, g)) {
            error = file + ": \"output\" must be a group path \"<Mixer>/<Group>\"";
            return nullptr;
        }
    }
    // This applies the start snapshot to the levels, so it has to follow the reading of groups,
    // snapshots and the start row.
    mixer->Reset();
    return mixer;
}

// ---- the mixer ----

AudioMixer::AudioMixer() {
    AudioSystem::Track(this);
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    // Testing the table first answers an unknown name without asking Assets to load it. A mixer
    // without a path has no asset name to build from, so it gives null as well.
    if (GroupIndex(name) < 0 || GetPath().empty()) return nullptr;
    return Assets::Load<AudioMixerGroup>(GetPath() + "/" + std::string(name));
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    if (SnapshotIndex(name) < 0 || GetPath().empty()) return nullptr;
    return Assets::Load<AudioMixerSnapshot>(GetPath() + "/" + std::string(name));
}

int AudioMixer::GroupIndex(std::string_view name) const {
    for (size_t i = 0; i < mGroups.size(); ++i)
        if (mGroups[i].name == name) return static_cast<int>(i);
    return -1;
}

int AudioMixer::SnapshotIndex(std::string_view name) const {
    for (size_t i = 0; i < mSnapshots.size(); ++i)
        if (mSnapshots[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& AudioMixer::GroupName(int index) const {
    // The method returns a reference, so the empty name for a bad index must outlive the call.
    static const std::string kNone;
    return index >= 0 && static_cast<size_t>(index) < mGroups.size()
               ? mGroups[static_cast<size_t>(index)].name
               : kNone;
}

int AudioMixer::GroupParent(int index) const {
    return index >= 0 && static_cast<size_t>(index) < mGroups.size()
               ? mGroups[static_cast<size_t>(index)].parent
               : -1;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& p : mParameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
    // FindParameter is const so that GetFloat can share it. The cast is valid because this method
    // is not const and the parameter table belongs to the mixer.
    auto* p = const_cast<Parameter*>(FindParameter(name));
    if (!p) {
        Log::Warning("AudioMixer '" + GetPath() + "': no exposed parameter '" + std::string(name) + "'");
        return false;
    }
    // A NaN would pass the silence test in GroupGainDepth and spoil the gain of the group and
    // those below it. Infinities are refused too; to silence a group, pass kMinDb or less.
    if (!std::isfinite(db)) {
        Log::Warning("AudioMixer '" + GetPath() + "': parameter '" + std::string(name) +
                     "' refuses a value that is not a number; kept at its level");
        return false;
    }
    p->set = true;
    p->valueDb = db;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& db) const {
    const Parameter* p = FindParameter(name);
    if (!p) {
        Log::Warning("AudioMixer '" + GetPath() + "': no exposed parameter '" + std::string(name) + "'");
        return false;
    }
    // On an unknown name the caller's value is left untouched; otherwise it gets the held value or
    // the level the snapshots drive.
    db = p->set ? p->valueDb : mGroups[static_cast<size_t>(p->group)].levelDb;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto* p = const_cast<Parameter*>(FindParameter(name));
    if (!p) {
        Log::Warning("AudioMixer '" + GetPath() + "': no exposed parameter '" + std::string(name) + "'");
        return false;
    }
    // The snapshot-driven level kept moving under the parameter, so the group jumps to where that
    // level is now. Cleared one second into a two-second move from 0 to -10 dB, it reads -5 dB.
    p->set = false;
    return true;
}

void AudioMixer::TransitionTo(int snapshot, float seconds) {
    if (snapshot < 0 || static_cast<size_t>(snapshot) >= mSnapshots.size()) {
        Log::Warning("AudioMixer '" + GetPath() + "': no snapshot " + std::to_string(snapshot));
        return;
    }
    AudioSystem::EnsureHooked();
    const Snapshot& s = mSnapshots[static_cast<size_t>(snapshot)];
    for (size_t i = 0; i < mGroups.size(); ++i) {
        // Starting from the present level avoids a jump when a running transition is replaced.
        // Groups held by a parameter are moved as well, so that their level is right once the
        // parameter is cleared.
        mGroups[i].fromDb = mGroups[i].levelDb;
        mGroups[i].toDb = s.levelsDb[i];
    }
    mCurrentSnapshot = snapshot;
    mTransitionElapsed = 0;
    if (seconds > 0) {
        mTransitionDuration = seconds;
    } else {
        // A zero duration marks that no transition runs, so this also ends an earlier one. A NaN
        // time lands here too and applies the snapshot at once.
        mTransitionDuration = 0;
        for (Group& g : mGroups)
            g.levelDb = g.toDb;
    }
}

void AudioMixer::Step(float realDelta) {
    // The duration test also guards the division below. A delta that is zero, negative or NaN
    // changes nothing.
    if (mTransitionDuration <= 0 || !(realDelta > 0)) return;
    mTransitionElapsed += realDelta;
    // The cap keeps a long frame from overshooting. Going from 0 to -12 dB over 2 seconds, half a
    // second gives t = 0.25 and a level of -3 dB.
    float t = std::min(mTransitionElapsed / mTransitionDuration, 1.0f);
    // The last step copies the goal itself, so the group ends on the exact level with no rounding
    // left over.
    for (Group& g : mGroups)
        g.levelDb = t >= 1 ? g.toDb : g.fromDb + (g.toDb - g.fromDb) * t;
    if (t >= 1) {
        mTransitionDuration = 0;
        mTransitionElapsed = 0;
    }
}

void AudioMixer::Reset() {
    for (Parameter& p : mParameters)
        p.set = false;
    for (size_t i = 0; i < mGroups.size(); ++i) {
        float db = mStartSnapshot >= 0 ? mSnapshots[static_cast<size_t>(mStartSnapshot)].levelsDb[i]
                                       : mGroups[i].defaultDb;
        // Setting both ends to the present level leaves nothing of an earlier transition behind.
        mGroups[i].levelDb = mGroups[i].fromDb = mGroups[i].toDb = db;
    }
    mCurrentSnapshot = mStartSnapshot;
    mTransitionElapsed = 0;
    mTransitionDuration = 0;
}

float AudioMixer::GroupVolumeDb(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= mGroups.size()) return 0;
    // When several parameters that are set share a group, the first in file order wins. The value
    // is returned as stored; GroupGainDepth applies the limits.
    for (const Parameter& p : mParameters)
        if (p.set && p.group == index) return p.valueDb;
    return mGroups[static_cast<size_t>(index)].levelDb;
}

float AudioMixer::GroupGain(int index) const {
    return GroupGainDepth(index, 0);
}

// Adding dB up the parent chain equals multiplying linear gains: Music at -6 under Master at -14
// sums to -20 dB, a gain of 0.1. A bad index skips the loop and counts as 0 dB.
float AudioMixer::GroupGainDepth(int index, int depth) const {
    float sumDb = 0;
    for (int g = index; g >= 0 && static_cast<size_t>(g) < mGroups.size();
         g = mGroups[static_cast<size_t>(g)].parent) {
        float db = GroupVolumeDb(g);
        // One silent group mutes everything below it, with an exact 0 instead of the tiny gain
        // that -80 dB would give.
        if (db <= kMinDb) return 0.0f;
        // The ceiling holds for each group, not for the sum: two groups at 20 dB make 40 dB, a
        // gain of 100.
        sumDb += std::min(db, kMaxDb);
    }
    float gain = std::pow(10.0f, sumDb / 20.0f);
    if (mOutputPath.empty()) return gain;
    if (!mOutputResolved) {
        // The flag is set whether or not the load succeeds, so a missing output is not looked up
        // again and the mixer then acts as if it had none.
        mOutputResolved = true;
        mOutput.Reset(Assets::Load<AudioMixerGroup>(mOutputPath));  // logs a miss once
    }
    const AudioMixerGroup* out = mOutput.Get();
    const AudioMixer* next = out ? out->GetMixer() : nullptr;
    if (!next) return gain;
    // The mixer first asked has depth 0, so the gains of up to nine mixers are multiplied before
    // the cut. Without it, two mixers feeding each other would recurse without end.
    if (depth >= kMaxOutputDepth) {
        Log::Warning("AudioMixer '" + GetPath() + "': mixer outputs form a loop; cut at '" + mOutputPath +
                     "'");
        return gain;
    }
    // The output group's gain already covers its own parents and its mixer's output, so one
    // product completes the chain.
    return gain * next->GroupGainDepth(out->GetIndex(), depth + 1);
}

}  // namespace engine

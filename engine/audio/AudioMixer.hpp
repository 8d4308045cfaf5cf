#pragma once
// AudioMixer: a tree of groups with levels in dB, exposed parameters that set a group's level
// from code, and snapshots (a stored level per group) that the mixer moves between over real
// time. Described by content/audio/mixers/<Name>.json and loaded as the asset "<Name>":
//
//   {"groups": [{"name": "Master", "volume": 0}, {"name": "Music", "parent": "Master"}, ...],
//    "parameters": [{"name": "MusicVolume", "group": "Music"}, ...],
//    "snapshots": [{"name": "Default", "volumes": {"Music": -6}}, ...],
//    "startSnapshot": "Default",       (optional; default the first snapshot)
//    "output": "Main/Music"}           (optional: this mixer's roots feed that group)
//
// Levels: a group's level is its exposed parameter while one is set (SetFloat) and otherwise the
// value the snapshots drive; groups a snapshot does not list take their "volume" (default 0 dB).
// Transitions interpolate the snapshot-driven levels linearly in dB over real seconds (the
// unscaled frame delta), stepped once a frame by the audio pass. Parameters set with SetFloat
// are not touched by transitions until ClearFloat hands them back.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class AudioMixer;
class Json;

// One stored state of a mixer. Content names it as "@<Mixer>/<Snapshot>" ("@Music/TrackA").
class AudioMixerSnapshot : public Asset {
public:
    AudioMixer* GetMixer() const { return mMixer.Get(); }
    int GetIndex() const { return mIndex; }
    // Moves the owning mixer to this snapshot over `seconds` of real time (at once when <= 0).
    void TransitionTo(float seconds) const;

private:
    friend class AudioMixer;
    Ref<AudioMixer> mMixer;  // owning mixer
    int mIndex = -1;         // row in the mixer's snapshot table
};

class AudioMixer : public Asset {
public:
    // Level at or below which a group is silent, and the top of the range, dB.
    static constexpr float kMinDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    AudioMixer();
    ~AudioMixer() override;

    // Builds a mixer from its file's document; null with `error` set on a malformed document.
    // `file` names the source in the error text.
    static std::unique_ptr<AudioMixer> Parse(const Json& doc, const std::string& file, std::string& error);

    // Groups by name (null when missing), as assets "<mixer path>/<name>".
    AudioMixerGroup* FindGroup(std::string_view name) const;
    // Snapshots by name (null when missing), as assets "<mixer path>/<name>".
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
    int GroupIndex(std::string_view name) const;
    int SnapshotIndex(std::string_view name) const;
    size_t GroupCount() const { return mGroups.size(); }
    const std::string& GroupName(int index) const;
    // Parent row of a group, -1 for a root or a bad index.
    int GroupParent(int index) const;

    // Exposed parameters (a group's level, dB). SetFloat overrides the snapshots until
    // ClearFloat; GetFloat reads the current level. An unknown name is logged and gives false.
    bool SetFloat(std::string_view name, float db);
    bool GetFloat(std::string_view name, float& db) const;
    bool ClearFloat(std::string_view name);

    // Moves the snapshot-driven levels to a snapshot over `seconds` of real time; <= 0 applies it
    // at once. A transition under way is replaced, starting from the levels it had reached.
    void TransitionTo(int snapshot, float seconds);
    // The snapshot last transitioned to (the start snapshot at first), -1 when there is none.
    int CurrentSnapshot() const { return mCurrentSnapshot; }
    bool InTransition() const { return mTransitionDuration > 0; }

    // A group's own level, dB: its parameter when set, else the snapshot-driven level.
    float GroupVolumeDb(int index) const;
    // Linear gain into a group (see AudioMixerGroup::GetGain).
    float GroupGain(int index) const;

    // Advances a running transition by real seconds (the audio pass calls this once a frame).
    void Step(float realDelta);
    // Back to the loaded state: parameters cleared, start snapshot applied, no transition.
    void Reset();

    // Registers the loaders of mixers, groups and snapshots with Assets (done at start-up).
    static void RegisterLoaders();

private:
    static std::unique_ptr<Asset> LoadGroupAsset(std::string_view path, std::string& error);
    static std::unique_ptr<Asset> LoadSnapshotAsset(std::string_view path, std::string& error);

    struct Group {
        std::string name;     // unique in the mixer
        int parent = -1;      // row of the group above, -1 for a root
        float defaultDb = 0;  // level for snapshots that do not list the group, dB
        float levelDb = 0;    // snapshot-driven level now, dB
        float fromDb = 0;     // level at the start of the running transition, dB
        float toDb = 0;       // level at its end, dB
    };
    struct Parameter {
        std::string name;   // exposed name
        int group = -1;     // group whose level it sets
        bool set = false;   // SetFloat holds the level
        float valueDb = 0;  // the level while set, dB
    };
    struct Snapshot {
        std::string name;             // unique in the mixer
        std::vector<float> levelsDb;  // one level per group, dB
    };
    const Parameter* FindParameter(std::string_view name) const;
    float GroupGainDepth(int index, int depth) const;

    std::vector<Group> mGroups;
    std::vector<Parameter> mParameters;
    std::vector<Snapshot> mSnapshots;
    int mStartSnapshot = -1;               // snapshot applied on load and Reset
    int mCurrentSnapshot = -1;             // last transition target
    float mTransitionElapsed = 0;          // real seconds into the running transition
    float mTransitionDuration = 0;         // its length in real seconds; 0 when none runs
    std::string mOutputPath;               // "<Mixer>/<Group>" this mixer feeds, empty for none
    mutable Ref<AudioMixerGroup> mOutput;  // resolved output group
    mutable bool mOutputResolved = false;  // resolution tried (and logged once on failure)
};

}  // namespace engine

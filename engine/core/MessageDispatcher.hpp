#pragma once
// MessageDispatcher: string-keyed publish/subscribe with immediate delivery inside the sender's
// call. A handler is identified by its owner and its function: removing matches that pair and
// adding the same pair twice keeps one. Delivery covers the handlers present when the send began;
// handlers removed meanwhile are skipped, handlers whose owner object is gone are skipped and
// dropped. Sends may nest.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.hpp"

namespace engine {

// Base of every message payload.
class MessageData {
public:
    virtual ~MessageData() = default;
};

struct Message {
    std::string_view key;         // the key it was sent under
    MessageData* data = nullptr;  // payload, or null for a send without data
    template <class T>
    T* As() const {
        return dynamic_cast<T*>(data);
    }
};

class MessageDispatcher {
public:
    using Callback = std::function<void(const Message&)>;

    // A handler's identity: the owner object (may be null for free functions) and a fingerprint of
    // the function.
    struct HandlerId {
        const void* ownerAddress = nullptr;
        uint64_t fn[3] = {0, 0, 0};
        bool operator==(const HandlerId& o) const {
            return ownerAddress == o.ownerAddress && std::memcmp(fn, o.fn, sizeof(fn)) == 0;
        }
    };

    static MessageDispatcher& Instance();

    // A member function of an owner object.
    template <class T>
    void AddListener(std::string_view key, T* owner, void (T::*fn)(const Message&)) {
        Add(key, AsObject(owner), MakeId(owner, fn), [owner, fn](const Message& m) { (owner->*fn)(m); });
    }
    template <class T>
    void RemoveListener(std::string_view key, T* owner, void (T::*fn)(const Message&)) {
        Remove(key, MakeId(owner, fn));
    }
    // A free function.
    void AddListener(std::string_view key, void (*fn)(const Message&)) {
        Add(key, nullptr, MakeId(nullptr, fn), [fn](const Message& m) { fn(m); });
    }
    void RemoveListener(std::string_view key, void (*fn)(const Message&)) {
        Remove(key, MakeId(nullptr, fn));
    }
    // Any callable, identified by (owner, tag); the owner's death drops it.
    void AddListener(std::string_view key, Object* owner, uint64_t tag, Callback fn) {
        HandlerId id;
        id.ownerAddress = owner;
        id.fn[0] = tag;
        id.fn[2] = 1;  // keeps tags apart from function fingerprints
        Add(key, owner, id, std::move(fn));
    }
    void RemoveListener(std::string_view key, Object* owner, uint64_t tag) {
        HandlerId id;
        id.ownerAddress = owner;
        id.fn[0] = tag;
        id.fn[2] = 1;
        Remove(key, id);
    }

    // Delivers at once to the key's handlers; nothing happens when there are none.
    void Send(std::string_view key, MessageData* data = nullptr);

    size_t HandlerCount(std::string_view key) const;
    // Forgets every handler (between tests).
    void Clear();

private:
    struct Handler {
        HandlerId id;
        Ref<Object> owner;  // liveness of the owner; unset for free functions
        bool hasOwner = false;
        bool removed = false;
        Callback fn;
    };
    struct List {
        std::vector<std::unique_ptr<Handler>> handlers;  // stable addresses while a handler runs
        int depth = 0;                                   // deliveries in progress
        bool holes = false;                              // removed entries wait for compaction
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    // Owners that are scene objects are watched for liveness; plain objects are not.
    template <class T>
    static Object* AsObject(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return owner;
        } else {
            return nullptr;
        }
    }
    template <class P>
    static HandlerId MakeId(const void* owner, P fn) {
        static_assert(sizeof(P) <= sizeof(HandlerId::fn));
        HandlerId id;
        id.ownerAddress = owner;
        std::memcpy(id.fn, &fn, sizeof(P));
        return id;
    }
    void Add(std::string_view key, Object* owner, const HandlerId& id, Callback fn);
    void Remove(std::string_view key, const HandlerId& id);
    static void Compact(List& list);

    std::unordered_map<std::string, List, Hash, std::equal_to<>> mLists;
};

}  // namespace engine

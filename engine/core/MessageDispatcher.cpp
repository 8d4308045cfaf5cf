#include "engine/core/MessageDispatcher.hpp"

#include <algorithm>

namespace engine {

MessageDispatcher& MessageDispatcher::Instance() {
    static MessageDispatcher instance;
    return instance;
}

void MessageDispatcher::Add(std::string_view key, Object* owner, const HandlerId& id, Callback fn) {
    auto it = mLists.find(key);
    if (it == mLists.end()) it = mLists.emplace(std::string(key), List{}).first;
    List& list = it->second;
    for (auto& h : list.handlers) {
        if (h->removed || !(h->id == id)) continue;
        // A dead owner's entry can carry the same id: a new owner may sit at its old address.
        if (h->hasOwner && !h->owner) {
            h->removed = true;
            list.holes = true;
            continue;
        }
        return;  // already there
    }
    auto h = std::make_unique<Handler>();
    h->id = id;
    h->owner = Ref<Object>(owner);
    h->hasOwner = owner != nullptr;
    h->fn = std::move(fn);
    list.handlers.push_back(std::move(h));
}

void MessageDispatcher::Remove(std::string_view key, const HandlerId& id) {
    auto it = mLists.find(key);
    if (it == mLists.end()) return;
    List& list = it->second;
    for (auto& h : list.handlers) {
        if (!h->removed && h->id == id) {
            h->removed = true;
            list.holes = true;
        }
    }
    if (list.depth == 0) Compact(list);
}

void MessageDispatcher::Compact(List& list) {
    if (!list.holes) return;
    std::erase_if(list.handlers, [](const std::unique_ptr<Handler>& h) { return h->removed; });
    list.holes = false;
}

void MessageDispatcher::Send(std::string_view key, MessageData* data) {
    auto it = mLists.find(key);
    if (it == mLists.end()) return;
    List& list = it->second;  // node-based map: stays valid while handlers add other keys
    Message msg{key, data};
    const size_t count = list.handlers.size();  // handlers added during delivery wait for the next send
    ++list.depth;
    for (size_t i = 0; i < count; ++i) {
        Handler& h = *list.handlers[i];  // the entry stays put: nothing is erased while depth > 0
        if (h.removed) continue;
        if (h.hasOwner && !h.owner) {  // owner destroyed: drop it
            h.removed = true;
            list.holes = true;
            continue;
        }
        h.fn(msg);
    }
    --list.depth;
    if (list.depth == 0) Compact(list);
}

size_t MessageDispatcher::HandlerCount(std::string_view key) const {
    auto it = mLists.find(key);
    if (it == mLists.end()) return 0;
    size_t n = 0;
    for (auto& h : it->second.handlers)
        if (!h->removed && (!h->hasOwner || h->owner)) ++n;
    return n;
}

void MessageDispatcher::Clear() {
    for (auto& [key, list] : mLists) {
        for (auto& h : list.handlers)
            h->removed = true;
        list.holes = true;
        if (list.depth == 0) Compact(list);
    }
}

}  // namespace engine

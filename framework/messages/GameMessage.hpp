#pragma once
// GameMessage<D>: base of every typed game message class D. A message class names its key in a
// static `gMsg`, carries its payload as public fields, and offers static Send, Add and Remove over
// engine::MessageDispatcher. Delivery is immediate, inside the sender's call.
//
// A handler is a member function of a component, `void (T::*)(const engine::Message&)`, added with
// its owner (the pair identifies it: removing needs the same pair, adding it twice keeps one), or
// a free function. A handler reads the payload with `msg.As<D>()`; a send without data gives null.
// Handlers of destroyed owners are never called: the dispatcher skips and drops them.
#include <string_view>
#include <type_traits>

#include "engine/core/MessageDispatcher.hpp"

template <class D>
class GameMessage : public engine::MessageData {
public:
    using FreeHandler = void (*)(const engine::Message&);

    // Subscribes owner's member fn to D's key. The function may be declared in a base of T.
    template <class T>
    static void Add(T* owner, std::type_identity_t<void (T::*)(const engine::Message&)> fn) {
        engine::MessageDispatcher::Instance().AddListener(D::gMsg, owner, fn);
    }
    // Unsubscribes the pair added with Add; nothing happens when it is not subscribed.
    template <class T>
    static void Remove(T* owner, std::type_identity_t<void (T::*)(const engine::Message&)> fn) {
        engine::MessageDispatcher::Instance().RemoveListener(D::gMsg, owner, fn);
    }
    static void Add(FreeHandler fn) { engine::MessageDispatcher::Instance().AddListener(D::gMsg, fn); }
    static void Remove(FreeHandler fn) { engine::MessageDispatcher::Instance().RemoveListener(D::gMsg, fn); }

    // Live handlers subscribed to D's key.
    static size_t HandlerCount() { return engine::MessageDispatcher::Instance().HandlerCount(D::gMsg); }

protected:
    // Hands the payload (owned by the sender for the whole delivery) or null to every handler.
    static void Deliver(engine::MessageData* data) {
        engine::MessageDispatcher::Instance().Send(D::gMsg, data);
    }
};

#pragma once
// SafePoint: the scope every engine call that runs lifecycle hooks opens (activation, destroy,
// AddComponent, events, instantiation). Objects destroyed inside such a scope are cut out of the
// hierarchy and read as none through every Ref at once, but their memory is kept until the
// outermost scope closes, so no pass up the stack (and no hook still running) ever reads freed
// memory. Outside every scope a destroy frees at once. Single-threaded, process-wide.
#include <cstddef>
#include <memory>

namespace engine {

class Object;
class Scene;

class SafePoint {
public:
    SafePoint() { ++sDepth; }
    ~SafePoint() {
        if (--sDepth == 0 && sPending) Flush();
    }
    SafePoint(const SafePoint&) = delete;
    SafePoint& operator=(const SafePoint&) = delete;

    // Frees the object now when no scope is open, else when the outermost one closes.
    static void Bury(std::unique_ptr<Object> object);
    static void Bury(std::unique_ptr<Scene> scene);
    // True while some scope is open.
    static bool Inside() { return sDepth > 0; }
    // Objects and scenes waiting to be freed.
    static size_t BuriedCount();

private:
    static void Flush();

    static inline int sDepth = 0;         // scopes open now
    static inline bool sPending = false;  // something waits to be freed
};

}  // namespace engine

#pragma once
// PhysicsWorld: the simulation owned by one runtime (a Runtime service, made when the first body,
// collider or wheel registers). Each fixed step, from the runtime's physics hook, runs in this
// order: read body and collider poses from their transforms; wheel suspensions; integrate forces
// into velocities (gravity, accumulated forces, drag, angular speed limit); find contacts and
// trigger overlaps (static colliders in a bounding volume tree, moving ones by sweep and prune);
// solve contacts (sequential impulses with warm starting); integrate poses and write transforms
// back, parents first; sleep; then raise trigger and contact callbacks in pair order. Everything
// iterates in registration order, so the same inputs give the same poses.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsShape.hpp"

namespace engine {

class Collider;
class Component;
class Rigidbody;
class Runtime;
class WheelCollider;

class PhysicsWorld {
public:
    // An axis-aligned box by its corners, as the broad phase keeps them.
    struct Box {
        Vector3 lo, hi;
        bool Intersects(const Box& b) const {
            return lo.x <= b.hi.x && hi.x >= b.lo.x && lo.y <= b.hi.y && hi.y >= b.lo.y && lo.z <= b.hi.z &&
                   hi.z >= b.lo.z;
        }
    };

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current runtime's world, made on first use; null without a runtime.
    static PhysicsWorld* Current();
    // The current runtime's world if it has one.
    static PhysicsWorld* Existing();

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddWheel(WheelCollider* w);
    void RemoveWheel(WheelCollider* w);
    // Recomputes the body's automatic centre of mass and inertia from its colliders now.
    void RefreshMass(Rigidbody* rb);

    // One fixed step of dt seconds.
    void Step(float dt);

    // What a query reports.
    struct Filter {
        int layerMask = Physics::AllLayers;     // layers reported
        bool hitTriggers = false;               // triggers reported
        const Rigidbody* ignoreBody = nullptr;  // colliders of this body skipped
    };
    bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, const Filter& filter,
                 RaycastHit& hit);
    void RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, const Filter& filter,
                    std::vector<RaycastHit>& hits);
    void OverlapSphere(const Vector3& center, float radius, const Filter& filter,
                       std::vector<Collider*>& out);
    // Re-reads collider poses now (queries do it once per step or frame on their own).
    void SyncTransforms();

    size_t ColliderCount() const { return mColliders.size(); }
    size_t BodyCount() const { return mBodies.size(); }
    uint64_t StepCount() const { return mStepCount; }

private:
    struct TreeNode {
        Box bounds;           // box around everything below (empty: lo above hi)
        int left = -1;        // child node, -1 for a leaf
        int right = -1;       // child node, -1 for a leaf
        int first = 0;        // leaf: first index into mStaticLeaves
        int count = 0;        // leaf: number of colliders
        uint32_t layers = 0;  // bits of the layers of everything below
    };
    // A moving collider with what the pair search reads of it, so the sweep and the filters
    // stay in one array.
    struct MovingEntry {
        Box fat;                    // its box grown by how far it may travel in the step
        Collider* c = nullptr;      // a moving collider
        Rigidbody* body = nullptr;  // its body, or null
        uint64_t id = 0;            // its registration id
        uint32_t layerBit = 0;      // 1 << its layer
        uint32_t collides = 0;      // the layers its layer collides with
        uint32_t slot = 0;          // its index in mMoving
        bool trigger = false;       // its trigger flag
        bool dynamic = false;       // its body is a dynamic one
    };
    struct KeyedPair {
        uint64_t key = 0;  // the two registration ids, lower one in the high half
        Collider* a = nullptr;
        Collider* b = nullptr;
    };
    // A contact's impulses kept for the next step's warm start, N·s.
    struct KeptImpulse {
        float normal = 0;  // along the normal
        Vector3 friction;  // across it, world axes
    };
    struct PairState {
        static constexpr size_t kInline = 4;  // contacts kept in the state itself
        Ref<Collider> a;                      // lower registration id
        Ref<Collider> b;                      // higher registration id
        bool trigger = false;                 // overlap pair rather than a contact pair
        uint32_t count = 0;                   // contacts kept
        uint64_t seenStep = 0;                // last step the pair touched
        // Per contact, the first kInline here (the set-up reads them with the state), the rest
        // after them in `more`.
        std::array<KeptImpulse, kInline> kept;
        std::vector<KeptImpulse> more;
        const KeptImpulse& Kept(size_t k) const { return k < kInline ? kept[k] : more[k - kInline]; }
        KeptImpulse& Kept(size_t k) { return k < kInline ? kept[k] : more[k - kInline]; }
        void Resize(size_t n) {
            count = uint32_t(n);
            more.resize(n > kInline ? n - kInline : 0);
        }
    };
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct TriggerPair {
        PairKey key;         // registration ids, lower first
        Ref<Collider> a, b;  // the pair, lower registration id first
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            return size_t(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };
    struct Manifold;
    struct SolverBody;
    struct SolverContact;
    struct SolverSetup;
    struct SolverRows;
    struct SolverSideRows;
    struct SolverRowBlock;
    struct SolverPass;
    struct Event;

    // Before a query: the poses as below, and the moving colliders' layer bits packed.
    void EnsureSynced();
    // New and moving colliders' poses read once per frame and step, or after registrations.
    void SyncPoses();
    // Re-reads the colliders' layers (and the tree's) after any object changed layer.
    void RefreshLayers();
    // Reads every collider's pose and rebuilds the moving list.
    void SyncColliders();
    // Reads c's pose, rebuilds its shape if stale and files a collider without a body: pending
    // when new, moving once it moved, its leaf box refreshed when it changed size in place.
    void SyncCollider(Collider* c);
    // The same for a collider built from its transform (static, moving alone, or a body's that
    // its body's frame cannot carry).
    void SyncFromTransform(Collider* c);
    // The static tree rebuilt or refitted as the sync left it.
    void FinishSync();
    // Adds c to the moving list in registration order (if not there yet).
    void AddMoving(Collider* c);
    // Re-reads the poses of the moving colliders only (those of bodies, and those without that
    // have moved): between steps the others are re-read by SyncTransforms alone.
    void SyncMoving();
    // Reads c's pose, scale and fields; true (and the new values kept) when the shape must be
    // rebuilt. moved tells whether the pose itself changed.
    static bool ShapeStale(Collider* c, bool& moved);
    // c's shape fields are bit for bit those of its last build.
    static bool SameFields(const Collider* c);
    // A body's collider: its shape placed from the body's frame and the shape it keeps in that
    // frame (rebuilt from its transform only when it moved against the body, or its size or the
    // scale changed). False when its body's frame cannot carry it (an ancestor of the body scales
    // unevenly, or the collider is not below the body): it is then built from its transform.
    static bool SyncBodyShape(Collider* c);
    // Reads the body's frame from its transform.
    static void ReadFrame(Rigidbody* rb);
    // Rebuilds c's shape from its transform and keeps its pose as read now (a collider leaving
    // the kept-shape path, so the static bookkeeping sees its true pose).
    static void RebuildFromTransform(Collider* c);
    void AttachCollider(Collider* c, const Rigidbody* removing);
    void RebuildStaticTree();
    int BuildNode(int first, int count);
    // Recomputes the node boxes from the leaves' (after leaves left or changed size).
    void RefitStaticTree();
    // Takes c out of the static tree (its slot stays, empty, until the next rebuild) or the
    // pending list.
    void LeaveStaticTree(Collider* c);
    template <class F>
    void QueryTree(const Box& box, F&& fn) const;
    // fn(c) for each collider of the tree itself (not the pending) whose leaf box meets box.
    template <class F>
    void QueryLeaves(const Box& box, F&& fn) const;
    // fn(c) for each static collider on one of the layers whose box the ray meets within
    // maxDistance; fn returns the distance searched from then on.
    template <class F>
    void RayTree(const Vector3& origin, const Vector3& dir, float maxDistance, uint32_t layers, F&& fn) const;
    // The tree's leaves on the given layers when there are only a few, in the order the tree
    // visits them, each inside the boxes of all the nodes above it (a ray meeting a leaf's box
    // meets theirs): a ray then tests these boxes alone. Null when there are many, or when a box
    // on the way is not a proper one (NaN, or corners the wrong way round).
    const std::vector<int>* FewLeaves(uint32_t layers) const;
    bool Accepts(const Collider* c, const Filter& filter) const;
    // The step's phases, in their order.
    void PrepareStep();
    void ReadBodyPoses(float dt);
    void StepWheels(float dt);
    void IntegrateForces(float dt);
    void FindContacts(float dt);
    void SolveContacts(float dt);
    void PrepareSolver(float dt);
    void RunSolver();
    void WritePoses(float dt);
    static void UpdateSleep(Rigidbody* rb);
    static void NameSide(Collision& side, Collider* c);
    void RaiseCallbacks();
    void ComputeSprungMasses();
    void FindPairs(float dt, std::vector<std::pair<Collider*, Collider*>>& out);
    // Raises the events in order, each to side a then side b.
    void Deliver(std::vector<Event>& events);
    // Raises one side's callbacks of the event (nothing when either collider is gone).
    void DeliverSide(Event& e, bool toA);
    // Fills one side's contact list of a touching pair's event, if it still waits.
    void FillContacts(Event& e, bool toA) const;
    // Fills every contact list still waiting in the events being raised.
    void FillWaitingContacts();
    // The components that hear c's callbacks, gathered again only after its object's (or its
    // body's object's) components changed.
    static const std::vector<Ref<Component>>& ReceiversOf(Collider* c);
    // Ends c's pairs: the other sides hear Exit now (after any of their callbacks still pending).
    void ReportRemoval(Collider* c);
    // Wakes the sleeping dynamic body of a collider whose support went away.
    static void WakeTouching(Collider* other);

    Runtime& mRuntime;
    int mHookId = 0;                    // the runtime's physics hook
    std::vector<Collider*> mColliders;  // registered colliders, registration order
    // mColliders' transforms, in the same order.
    std::vector<const Transform*> mColliderTransforms;
    std::vector<Rigidbody*> mBodies;      // registered bodies, registration order
    std::vector<Rigidbody*> mWriteOrder;  // bodies by hierarchy depth, then registration
    std::vector<WheelCollider*> mWheels;  // registered wheels, registration order
    uint64_t mNextId = 1;                 // next registration id
    uint64_t mStepCount = 0;              // steps run
    bool mStaticDirty = true;             // the static tree must be rebuilt
    bool mRefitDirty = false;             // the static tree's boxes must be recomputed
    bool mBodiesDirty = true;             // mWriteOrder must be rebuilt
    bool mSyncDirty = true;        // registrations changed: new and moving poses are read before a query
    int64_t mSyncFrame = -1;       // frame of the last pose read
    uint64_t mSyncStep = 0;        // step count at the last pose read
    uint64_t mLayerChanges = 0;    // GameObject::LayerChanges() when the layers were last read
    uint64_t mStaticStamp = 1;     // moves on whenever the static tree's leaves or their boxes change
    std::vector<TreeNode> mNodes;  // static tree, node 0 the root
    std::vector<Collider*> mStaticLeaves;  // static colliders in tree order (null: left the tree)
    std::vector<Box> mLeafBoxes;           // their boxes as of the last sync, same order
    // FewLeaves' answers for the last layer masks asked, as of static stamp `stamp` (0: unused).
    struct LeafList {
        uint32_t layers = 0;
        uint64_t stamp = 0;
        bool few = false;         // the tree has few leaves on these layers, all proper
        std::vector<int> leaves;  // their indices into mStaticLeaves, tree order
    };
    mutable std::array<LeafList, 4> mLeafLists;
    mutable size_t mNextLeafList = 0;  // the entry FewLeaves replaces next
    // Static colliders whose shapes were built since the last rebuild, searched one by one: most
    // new colliders without a body move at once (and join the moving); those still in place at
    // the next step join the tree.
    std::vector<Collider*> mPendingStatics;
    std::vector<Collider*> mMoving;  // colliders of bodies and moved ones without, registration order
    // The moving colliders by layer, registration order within each, as of the last query: a query
    // visits only the layers of its mask (its answer does not depend on the order of visits).
    std::array<std::vector<Collider*>, 32> mMovingByLayer;
    uint32_t mMovingLayers = 0;            // bits of the layers with moving colliders
    bool mMovingBitsDirty = true;          // mMoving or a layer changed since mMovingByLayer was made
    std::vector<Collider*> mMovingSorted;  // mMoving as mMovingByLayer was made from it
    uint64_t mMovingSortedLayers = 0;      // mLayerChanges then
    std::vector<Collider*> mNewColliders;  // registered since the last sync, registration order
    // Touching contact pairs by registration ids (whatever reads them in turn sorts by the ids first).
    std::unordered_map<PairKey, PairState, PairHash> mPairs;
    // Overlapping trigger pairs as of the last step, in pair order (never also in mPairs).
    std::vector<TriggerPair> mTriggerPairs;
    std::vector<TriggerPair> mTriggerScratch;  // the step's new list while it is made, for its memory
    // The step's touching contact pairs in pair order (each with its state and whether it
    // enters) and the pairs that stopped touching, for their memory.
    struct TouchingPair {
        Manifold* manifold = nullptr;
        PairState* state = nullptr;
        bool enters = false;
    };
    std::vector<TouchingPair> mTouchingScratch;
    std::vector<TriggerPair> mExitScratch;
    std::vector<std::vector<Event>*> mDelivering;  // event lists being raised, outermost first
    // The step's working lists, kept between steps to reuse their memory.
    std::vector<std::pair<Collider*, Collider*>> mCandidates;  // pairs whose boxes meet, pair order
    std::vector<std::pair<Collider*, Collider*>> mOverlaps;    // trigger pairs that overlap, pair order
    std::vector<Manifold> mManifolds;                          // contact pairs with contacts, pair order
    std::vector<SolverContact> mContacts;                      // contacts of all manifolds
    std::vector<phys::ShapeContact> mFound;                    // one pair's contacts while gathering
    std::vector<Event> mEventPool;                             // the last step's callbacks, for their memory
    std::vector<Ref<Component>> mReceivers;                    // one side's receivers while raising callbacks
    std::vector<MovingEntry> mMovingEntries;                   // moving colliders by their boxes' low x
    std::vector<MovingEntry> mSweepScratch;                    // the entries in the last step's order
    std::vector<Collider*> mSweepMoving;                       // mMoving as of the last step's sweep
    std::vector<uint32_t> mSweepOrder;                         // its sweep order then, indices into it
    std::vector<KeyedPair> mKeyedPairs;                        // the step's pairs while they are ordered
    std::vector<SolverBody> mSolverBodies;                     // the solved pairs' bodies, as first met
    std::vector<SolverSetup> mSolverSetup;                     // their state as the solve starts
    std::vector<SolverRowBlock> mSolverRows;                   // the passes' rows, pass order
    std::vector<uint64_t> mPairCodes;                          // the pairs' packed keys and indices
    std::vector<uint64_t> mPairCodesScratch;                   // their radix sort's other half
    std::vector<SolverPass> mSolverPasses;                     // the solved pairs, pair order
    std::vector<int> mSolverIslands;                           // per solver body, a body of its island
    std::vector<uint32_t> mSolverOrder;                        // the passes by island
    std::vector<uint32_t> mSolverIslandNext;                   // the islands' next places in it
    std::vector<SolverSideRows*> mSolverChainRows;             // the rows of the islands run as chains
    std::vector<WheelCollider*> mSprungWheels;                 // one body's wheels while loads are shared
    std::vector<float> mSprungLoads;                           // their positions and loads meanwhile
};

}  // namespace engine

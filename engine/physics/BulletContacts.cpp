// Contacts: after each step, the pairs of colliders that touch are read from Bullet's
// contact manifolds, compared with the previous step's, and the pairs that began or ended
// are delivered, in a fixed order (by the colliders' registration), to both objects.
#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/physics/PhysicsConstants.h"

namespace engine {

using detail::ColliderSlot;

namespace {

namespace PC = PhysicsConstants;

struct RawPoint {
    Vec3 point;
    Vec3 normal;  // from the pair's second collider towards its first
    float separation;
};

enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

}  // namespace

struct BulletPhysics::Touch {
    std::uint64_t a = 0, b = 0;  // a < b
    bool trigger = false;
    int count = 0;
    std::array<RawPoint, PC::kMaxContactsPerCollision> points;
};

namespace {

struct Event {
    EventKind kind;
    std::uint64_t a, b;
    const BulletPhysics::Touch* touch;  // enters of solid pairs: the contact points
};

// The objects that hear about a collider's contacts: its own and, when it rides on a body
// of another object, that body's object too.
void Receivers(const Collider& c, SceneObject* out[2]) {
    out[0] = &c.sceneObject();
    out[1] = nullptr;
    if (Rigidbody* body = c.attachedRigidbody(); body && &body->sceneObject() != out[0])
        out[1] = &body->sceneObject();
}

template <class Call>
void ForEachReceiver(const Collider& self, Call&& call) {
    SceneObject* objects[2];
    Receivers(self, objects);
    for (SceneObject* o : objects) {
        if (!o || !o->activeInHierarchy() || o->IsDestroyed()) continue;
        // Receivers may add components; call the ones present now.
        std::vector<Component*> components;
        for (const auto& c : o->components()) components.push_back(c.get());
        for (Component* c : components)
            if (!c->IsDestroyed() && o->activeInHierarchy()) call(*c);
    }
}

}  // namespace

Vec3 BulletPhysics::SlotVelocity(const ColliderSlot& s) const {
    if (s.controller) return s.controller->velocity();
    if (s.body) return s.body->preStepVelocity;
    return Vec3(0.0f);
}

namespace {

// One key per pair; ids stay far below 2^32 in any real session.
std::uint64_t PairKey(std::uint64_t a, std::uint64_t b) { return (a << 32) ^ b; }

void SendExit(Collider& me, Collider& them, bool trigger) {
    if (trigger) {
        ForEachReceiver(me, [&](Component& c) { c.OnTriggerExit(them); });
        return;
    }
    Collision col;
    col.collider = &them;
    col.sceneObject = &them.sceneObject();
    col.rigidbody = them.attachedRigidbody();
    ForEachReceiver(me, [&](Component& c) { c.OnCollisionExit(col); });
}

}  // namespace

std::vector<BulletPhysics::EndedPair> BulletPhysics::EndPairsOf(const ColliderSlot& s) {
    std::vector<EndedPair> ended;
    auto end = [&](std::uint64_t otherId, EndedPair::Heard heard) {
        const auto other = byId_.find(otherId);
        if (other != byId_.end())
            ended.push_back({other->second->collider, s.trigger || other->second->trigger, heard});
    };
    std::erase_if(touching_, [&](const auto& p) {
        if (p.first != s.id && p.second != s.id) return false;
        const std::uint64_t key = PairKey(p.first, p.second);
        const std::uint64_t otherId = p.first == s.id ? p.second : p.first;
        // A pair whose enter has not gone out yet was never heard of: it ends silently; one
        // whose enter has reached only its first side ends for that side alone.
        if (undeliveredEnters_.erase(key)) return true;
        if (key != halfHeard_.key)
            end(otherId, EndedPair::Heard::Both);
        else
            end(otherId, halfHeard_.by == s.id ? EndedPair::Heard::Gone : EndedPair::Heard::Other);
        return true;
    });
    // This step's exits still to come would be dropped with the collider: they go now.
    std::erase_if(undeliveredExits_, [&](std::uint64_t key) {
        const std::uint64_t a = key >> 32, b = key & 0xffffffffu;
        if (a != s.id && b != s.id) return false;
        end(a == s.id ? b : a, EndedPair::Heard::Both);
        return true;
    });
    return ended;
}

void BulletPhysics::DeliverEndedPairs(Collider& gone, const std::vector<EndedPair>& ended) {
    if (ended.empty() || gone.world().IsUnloading()) return;
    // Receivers may remove more colliders (even destroy them at once): watch each by handle.
    std::vector<std::pair<Ref<Collider>, const EndedPair*>> others;
    for (const EndedPair& e : ended) others.emplace_back(Ref<Collider>(e.other), &e);
    const Ref<Collider> self(&gone);
    for (auto& [other, e] : others) {
        if (!self || !other) continue;
        if (e->heard != EndedPair::Heard::Gone) SendExit(*other, *self, e->trigger);
        if (!self || !other) continue;
        if (e->heard != EndedPair::Heard::Other) SendExit(*self, *other, e->trigger);
    }
}

void BulletPhysics::SceneUnloading() {
    // A kept object outlives the scene around it: its contacts with the scene's colliders end
    // now, while the whole scene still stands, heard by the kept side alone (the scene's side
    // is leaving and runs nothing). The scene's own objects then go without a word.
    struct Goodbye {
        Ref<Collider> kept, leaving;
        bool trigger;
    };
    std::vector<Goodbye> goodbyes;
    auto keptSide = [&](std::uint64_t a, std::uint64_t b) -> std::optional<Goodbye> {
        const auto sa = byId_.find(a), sb = byId_.find(b);
        if (sa == byId_.end() || sb == byId_.end()) return std::nullopt;
        Collider* ca = sa->second->collider;
        Collider* cb = sb->second->collider;
        const bool keptA = ca->sceneObject().IsKeptAcrossScenes();
        if (keptA == cb->sceneObject().IsKeptAcrossScenes()) return std::nullopt;
        return Goodbye{keptA ? ca : cb, keptA ? cb : ca,
                       sa->second->trigger || sb->second->trigger};
    };
    std::erase_if(touching_, [&](const auto& p) {
        const auto g = keptSide(p.first, p.second);
        if (!g) return false;
        // An enter still to come was never heard: the pair ends silently.
        if (!undeliveredEnters_.erase(PairKey(p.first, p.second))) goodbyes.push_back(*g);
        return true;
    });
    std::erase_if(undeliveredExits_, [&](std::uint64_t key) {
        const auto g = keptSide(key >> 32, key & 0xffffffffu);
        if (g) goodbyes.push_back(*g);
        return g.has_value();
    });
    for (const Goodbye& g : goodbyes)
        if (g.kept && g.leaving) SendExit(*g.kept, *g.leaving, g.trigger);
}

void BulletPhysics::GatherAndDeliverContacts() {
    // 1. The touching pairs of this step.
    std::vector<Touch> now;
    std::unordered_map<std::uint64_t, std::size_t> index;  // pair key -> position in `now`
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* mf = dispatcher_->getManifoldByIndexInternal(m);
        for (int i = 0; i < mf->getNumContacts(); ++i) {
            const btManifoldPoint& p = mf->getContactPoint(i);
            Collider* c0 = ColliderOf(mf->getBody0(), p.m_index0);
            Collider* c1 = ColliderOf(mf->getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->slot_ || !c1->slot_) continue;
            const ColliderSlot& s0 = *c0->slot_;
            const ColliderSlot& s1 = *c1->slot_;
            const bool trigger = s0.trigger || s1.trigger;
            const float limit =
                trigger ? PC::kTriggerContactDistance : PC::kCollisionContactDistance;
            if (p.getDistance() > limit) continue;
            const bool firstIs0 = s0.id < s1.id;
            const std::uint64_t a = firstIs0 ? s0.id : s1.id, b = firstIs0 ? s1.id : s0.id;
            const std::uint64_t key = PairKey(a, b);
            auto [it, fresh] = index.try_emplace(key, now.size());
            if (fresh) now.push_back(Touch{a, b, trigger, 0, {}});
            Touch& t = now[it->second];
            if (t.count < static_cast<int>(t.points.size())) {
                // Bullet's normal points from body 1 to body 0.
                const Vec3 n = FromBt(p.m_normalWorldOnB);
                const Vec3 mid = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
                t.points[static_cast<std::size_t>(t.count++)] = {mid, firstIs0 ? n : -n,
                                                                 p.getDistance()};
            }
        }
    }
    std::sort(now.begin(), now.end(),
              [](const Touch& x, const Touch& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });

    // 2. What began and what ended.
    std::vector<Event> events;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> keys;
    keys.reserve(now.size());
    for (const Touch& t : now) keys.emplace_back(t.a, t.b);
    std::size_t i = 0, j = 0;
    while (i < now.size() || j < touching_.size()) {
        const bool takeNew = j == touching_.size() || (i < now.size() && keys[i] < touching_[j]);
        const bool takeOld = i == now.size() || (j < touching_.size() && touching_[j] < keys[i]);
        if (takeNew) {
            const Touch& t = now[i++];
            events.push_back(
                {t.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, t.a, t.b, &t});
        } else if (takeOld) {
            const auto [a, b] = touching_[j++];
            const auto sa = byId_.find(a), sb = byId_.find(b);
            if (sa == byId_.end() || sb == byId_.end()) continue;
            const bool trigger = sa->second->trigger || sb->second->trigger;
            events.push_back(
                {trigger ? EventKind::TriggerExit : EventKind::CollisionExit, a, b, nullptr});
        } else {
            ++i;
            ++j;
        }
    }
    touching_ = std::move(keys);
    // Left over from an earlier step only where a side was on its way out; it leaves soon.
    for (const Event& e : events) {
        const std::uint64_t key = PairKey(e.a, e.b);
        if (e.touch)
            undeliveredEnters_.insert(key);
        else if (!undeliveredEnters_.erase(key))  // an enter never heard ends silently
            undeliveredExits_.insert(key);
    }

    // 3. Delivery. A receiver may disable or destroy colliders: each event is delivered
    // (to both sides) only if both colliders are still registered and neither they nor
    // their objects are on their way out when its turn comes.
    for (const Event& e : events) {
        // Gone from the set: already sent (or ended silently) by a collider that left during
        // this delivery. Skipped here, it stays there: an enter never heard ends silently when
        // its collider leaves, an exit not sent goes out then.
        std::unordered_set<std::uint64_t>& undelivered =
            e.touch ? undeliveredEnters_ : undeliveredExits_;
        const std::uint64_t key = PairKey(e.a, e.b);
        if (!undelivered.count(key)) continue;
        const auto sa = byId_.find(e.a), sb = byId_.find(e.b);
        if (sa == byId_.end() || sb == byId_.end()) continue;
        ColliderSlot* slots[2] = {sa->second, sb->second};
        Collider* colliders[2] = {slots[0]->collider, slots[1]->collider};
        if (std::any_of(colliders, colliders + 2, [](const Collider* c) {
                return c->IsDestroyed() || c->sceneObject().IsDestroyed();
            }))
            continue;
        undelivered.erase(key);
        const Vec3 velocities[2] = {SlotVelocity(*slots[0]), SlotVelocity(*slots[1])};
        // The first side's receivers may end the pair (remove, disable or even destroy a
        // collider at once) before the second side's turn.
        const Ref<Collider> alive[2] = {colliders[0], colliders[1]};
        const auto pair = std::make_pair(e.a, e.b);
        for (int side = 0; side < 2; ++side) {
            if (side == 1) halfHeard_ = {};
            if (!alive[0] || !alive[1]) break;
            // An enter cut short reached the first side only, and so did the exit it ended in.
            if (side == 1 && e.touch &&
                !std::binary_search(touching_.begin(), touching_.end(), pair))
                break;
            if (side == 0 && e.touch) halfHeard_ = {key, e.a};
            Collider& me = *colliders[side];
            Collider& them = *colliders[1 - side];
            switch (e.kind) {
                case EventKind::TriggerEnter:
                    ForEachReceiver(me, [&](Component& c) { c.OnTriggerEnter(them); });
                    break;
                case EventKind::TriggerExit:
                    ForEachReceiver(me, [&](Component& c) { c.OnTriggerExit(them); });
                    break;
                case EventKind::CollisionEnter:
                case EventKind::CollisionExit: {
                    Collision col;
                    col.collider = &them;
                    col.sceneObject = &them.sceneObject();
                    col.rigidbody = them.attachedRigidbody();
                    col.relativeVelocity = velocities[1 - side] - velocities[side];
                    if (e.touch) {
                        const float flip = side == 0 ? 1.0f : -1.0f;  // normals point at `me`
                        for (int k = 0; k < e.touch->count; ++k) {
                            const RawPoint& p = e.touch->points[static_cast<std::size_t>(k)];
                            col.contacts.push_back(
                                {p.point, p.normal * flip, p.separation, &me, &them});
                        }
                    }
                    if (e.kind == EventKind::CollisionEnter)
                        ForEachReceiver(me, [&](Component& c) { c.OnCollisionEnter(col); });
                    else
                        ForEachReceiver(me, [&](Component& c) { c.OnCollisionExit(col); });
                    break;
                }
            }
        }
        halfHeard_ = {};
    }
}

}  // namespace engine

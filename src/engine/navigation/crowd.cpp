/*
 * Drives one Detour crowd by slot number and writes into its agents directly where a result is
 * wanted at once. Add places a walker through Put, and SetPath searches a route and installs it as
 * a finished target, so the next Step can steer along it. An agent's position, corridor and target
 * have to agree, so the methods that move or redirect a walker change them together. anchors_ and
 * holding_ run parallel to the crowd's slots and serve ReturnToAnchor and Crowded. Slots are not
 * checked here: they must come from Add and still be in use.
 */
#include "engine/navigation/crowd.h"

#include <DetourCommon.h>

#include <cmath>

namespace engine {

namespace {

// Sizes the crowd's neighbour grid; walkers may be wider, at some cost in speed.
constexpr float kUsualMaxRadius = 2.0f;

float Distance(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// Holding is expressed as a top speed of 0, so the agent keeps its target and corridor while it
// stands.
dtCrowdAgentParams ParamsFor(const Crowd::Steering& steering, bool holding) {
    dtCrowdAgentParams params{};
    params.radius = steering.radius;
    params.height = 1.0f;
    params.maxAcceleration = steering.acceleration;
    params.maxSpeed = holding ? 0.0f : steering.speed;
    // Both ranges grow with the walker but have a floor. A radius of 0.4 gives 4.8 and 12; a
    // radius of 0 still gives 1 and 2, so a tiny walker goes on noticing its neighbours.
    params.collisionQueryRange = std::max(1.0f, steering.radius * 12.0f);
    params.pathOptimizationRange = std::max(2.0f, steering.radius * 30.0f);
    params.separationWeight = 2.0f;
    params.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    params.userData = nullptr;
    return params;
}

void Zero(float* v) {
    dtVset(v, 0.0f, 0.0f, 0.0f);
}

}  // namespace

void Crowd::CrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

// The object exists before Detour is set up, so a failed allocation or init simply destroys it on
// return.
std::unique_ptr<Crowd> Crowd::Make(NavMesh& mesh, int capacity) {
    std::unique_ptr<Crowd> crowd(new Crowd(mesh, capacity));
    crowd->crowd_.reset(dtAllocCrowd());
    if (!crowd->crowd_ || !crowd->crowd_->init(capacity, kUsualMaxRadius, &mesh.Detour())) {
        return nullptr;
    }
    // One entry a slot, sized once: Anchor, SetSteering and Crowded index these by slot without
    // growing them.
    crowd->anchors_.resize(static_cast<std::size_t>(capacity));
    crowd->holding_.resize(static_cast<std::size_t>(capacity), 0);
    return crowd;
}

Crowd::~Crowd() = default;

int Crowd::Add(const NavMesh::Place& at, const Steering& steering) {
    const auto position = mesh_.ToDetour(at.point);
    const dtCrowdAgentParams params = ParamsFor(steering, false);
    const int slot = crowd_->addAgent(position.data(), &params);
    if (slot < 0) {
        return -1;
    }
    count_++;
    // Slots are reused, and Remove leaves the flag as it was; without this a new walker could
    // count as arrived in Crowded.
    holding_[static_cast<std::size_t>(slot)] = 0;
    // The crowd looks for its own polygon near the point; the one already found is the right one.
    Put(slot, at);
    return slot;
}

// The count drops whatever the slot holds, so call this once for each successful Add. Step relies
// on the count to tell whether there is anyone to move.
void Crowd::Remove(int slot) {
    crowd_->removeAgent(slot);
    count_--;
}

void Crowd::SetSteering(int slot, const Steering& steering, bool holding) {
    const dtCrowdAgentParams params = ParamsFor(steering, holding);
    crowd_->updateAgentParameters(slot, &params);
    // Kept beside the parameters because Crowded needs to know which neighbours have arrived.
    holding_[static_cast<std::size_t>(slot)] = holding ? 1 : 0;
}

// Moves the corridor over the surface first and then checks where it ended, since such a move
// stops at the mesh's edge instead of failing. When the check fails the corridor has already moved
// while npos has not, which is why the caller has to follow with Put.
bool Crowd::Slide(int slot, glm::vec2 point) {
    dtCrowdAgent& agent = Agent(slot);
    if (agent.state != DT_CROWDAGENT_STATE_WALKING || agent.corridor.getPathCount() == 0) {
        return false;
    }
    const auto target = mesh_.ToDetour(point);
    if (!agent.corridor.movePosition(target.data(), &mesh_.Query(), &mesh_.Filter()) ||
        Distance(NavMesh::FromDetour(agent.corridor.getPos()), point) > 1e-3f) {
        return false;
    }
    // Velocity and target stay untouched, so the walk carries on from the new spot.
    dtVcopy(agent.npos, agent.corridor.getPos());
    return true;
}

// Resets everything the agent remembers of its old surroundings: the corridor shrinks to the given
// polygon, and the cached walls, neighbours and corners are dropped, as they would otherwise steer
// it by a place it has left. The polygon must be the one that holds the point.
void Crowd::Put(int slot, const NavMesh::Place& at) {
    dtCrowdAgent& agent = Agent(slot);
    const auto position = mesh_.ToDetour(at.point);
    agent.corridor.reset(at.poly, position.data());
    agent.boundary.reset();
    agent.partial = false;
    agent.topologyOptTime = 0.0f;
    agent.targetReplanTime = 0.0f;
    agent.nneis = 0;
    agent.ncorners = 0;
    agent.desiredSpeed = 0.0f;
    Zero(agent.dvel);
    Zero(agent.nvel);
    Zero(agent.vel);
    Zero(agent.disp);
    dtVcopy(agent.npos, position.data());
    agent.state = DT_CROWDAGENT_STATE_WALKING;
    // Drops the target too, so a caller that still wants the walk must call SetPath again.
    crowd_->resetMoveTarget(slot);
}

// Narrows the destination to the walker's own island, searches from its current polygon and
// installs the result. On false the agent is left as it was, with any earlier path still in place.
bool Crowd::SetPath(int slot, glm::vec2 destination) {
    dtCrowdAgent& agent = Agent(slot);
    const dtPolyRef start = agent.corridor.getFirstPoly();
    if (agent.state != DT_CROWDAGENT_STATE_WALKING || start == 0) {
        return false;
    }
    std::optional<NavMesh::Place> end = mesh_.NearestReachable(destination, start);
    if (!end) {
        return false;
    }
    const std::vector<dtPolyRef> path = mesh_.FindPath({start, NavMesh::FromDetour(agent.npos)}, *end);
    if (path.empty()) {
        return false;
    }
    auto target = mesh_.ToDetour(end->point);
    if (path.back() != end->poly) {
        // The search gave up on the way: head for the nearest point of where it got.
        float closest[3];
        mesh_.Query().closestPointOnPoly(path.back(), target.data(), closest, nullptr);
        dtVcopy(target.data(), closest);
    }
    // The path begins at the corridor's current first polygon, so the walker's position remains
    // valid while the rest of the corridor is replaced.
    agent.corridor.setCorridor(target.data(), path.data(), static_cast<int>(path.size()));
    agent.boundary.reset();
    agent.partial = false;
    // These fields describe a request that is already answered. With the state set to valid, the
    // crowd's update follows the corridor and does not start a search of its own.
    agent.targetRef = path.back();
    dtVcopy(agent.targetPos, target.data());
    agent.targetPathqRef = DT_PATHQ_INVALID;
    agent.targetReplan = false;
    agent.targetReplanTime = 0.0f;
    agent.targetState = DT_CROWDAGENT_TARGET_VALID;
    return true;
}

void Crowd::ClearPath(int slot) {
    crowd_->resetMoveTarget(slot);
    dtCrowdAgent& agent = Agent(slot);
    // Cuts the corridor down to the polygon underfoot, so nothing of the old route is left to
    // follow.
    agent.corridor.reset(agent.corridor.getFirstPoly(), agent.npos);
    agent.ncorners = 0;
    Zero(agent.dvel);
    Zero(agent.nvel);
    Zero(agent.vel);
}

void Crowd::Anchor(int slot) {
    anchors_[static_cast<std::size_t>(slot)] = Where(slot);
}

void Crowd::ReturnToAnchor(int slot) {
    const NavMesh::Place& anchor = anchors_[static_cast<std::size_t>(slot)];
    // An exact comparison is enough: a walker nobody pushed still has the very same point, and
    // skipping Put keeps its neighbours and cached walls.
    if (Where(slot).point != anchor.point) {
        Put(slot, anchor);
    }
}

void Crowd::Step(float seconds) {
    if (count_ > 0) {
        crowd_->update(seconds, nullptr);
    }
}

NavMesh::Place Crowd::Where(int slot) const {
    const dtCrowdAgent& agent = Agent(slot);
    return {agent.corridor.getFirstPoly(), NavMesh::FromDetour(agent.npos)};
}

glm::vec2 Crowd::Velocity(int slot) const {
    return NavMesh::FromDetour(Agent(slot).vel);
}

void Crowd::SetVelocity(int slot, glm::vec2 velocity) {
    // The game's y is Detour's z; the middle component is height.
    dtVset(Agent(slot).vel, velocity.x, 0.0f, velocity.y);
}

glm::vec2 Crowd::DesiredVelocity(int slot) const {
    return NavMesh::FromDetour(Agent(slot).dvel);
}

// Neighbours come from the last Step, so the answer is false right after Put. Two walkers of
// radius 0.4 have a reach of 0.8: their ends count as the same up to 0.8 apart, and they touch up
// to 0.93 apart.
bool Crowd::Crowded(int slot, float near) const {
    const dtCrowdAgent& agent = Agent(slot);
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) {
        return false;
    }
    const glm::vec2 at = NavMesh::FromDetour(agent.npos);
    const glm::vec2 end = NavMesh::FromDetour(agent.targetPos);
    const float toEnd = Distance(at, end);
    for (int i = 0; i < agent.nneis; ++i) {
        const int other = agent.neis[i].idx;
        const dtCrowdAgent& neighbour = Agent(other);
        const float reach = agent.params.radius + neighbour.params.radius;
        if (neighbour.targetState != DT_CROWDAGENT_TARGET_VALID ||
            Distance(NavMesh::FromDetour(neighbour.targetPos), end) > reach) {
            continue;  // Going somewhere else.
        }
        const glm::vec2 there = NavMesh::FromDetour(neighbour.npos);
        if (Distance(at, there) > reach * 1.1f + 0.05f) {
            continue;  // Not touching.
        }
        // The neighbour must be nearer the end as well as holding. At 1.7 from the end, a holding
        // neighbour at 1.0 stops this walker, while one at 2.5 does not.
        if (toEnd <= near || (holding_[static_cast<std::size_t>(other)] != 0 && Distance(there, end) < toEnd)) {
            return true;
        }
    }
    return false;
}

float Crowd::RemainingDistance(int slot, float enough) const {
    dtCrowdAgent& agent = Agent(slot);
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) {
        return 0.0f;
    }
    // The next few corners usually reach the end already.
    float corners[DT_CROWDAGENT_MAX_CORNERS * 3];
    unsigned char flags[DT_CROWDAGENT_MAX_CORNERS];
    dtPolyRef polys[DT_CROWDAGENT_MAX_CORNERS];
    const int count =
        agent.corridor.findCorners(corners, flags, polys, DT_CROWDAGENT_MAX_CORNERS, &mesh_.Query(), &mesh_.Filter());
    glm::vec2 at = NavMesh::FromDetour(agent.npos);
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 corner = NavMesh::FromDetour(&corners[i * 3]);
        sum += Distance(at, corner);
        at = corner;
    }
    // No corners are left when the walker is practically at the end, so the straight distance
    // serves. Past `enough` the sum is just a lower bound: with 0.02 asked for and corners 3 and 2
    // ahead, 5 comes back even if the path goes on.
    if (count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) != 0 || sum > enough) {
        return count == 0 ? Distance(at, NavMesh::FromDetour(agent.targetPos)) : sum;
    }
    // The corners ran out before the end, so the whole corridor is straightened and measured again
    // from the walker.
    const std::vector<dtPolyRef> path(agent.corridor.getPath(),
                                      agent.corridor.getPath() + agent.corridor.getPathCount());
    const std::vector<glm::vec2> points =
        mesh_.Corners(NavMesh::FromDetour(agent.npos), NavMesh::FromDetour(agent.targetPos), path);
    sum = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        sum += Distance(points[i - 1], points[i]);
    }
    return sum;
}

}  // namespace engine

/*
 * Keeps the room's mesh, the crowd on it and the list of enabled agents together. Build swaps in a
 * finished mesh and RemakeCrowd puts the listed agents into a new crowd; Join and Leave change the
 * list, and Input runs the frame around one crowd step. The crowd is made from the mesh, so it is
 * released first. While stepping_ is above zero a leaving agent is nulled and not erased, so the
 * list can hold nulls.
 */
#include "engine/navigation/navigation.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/nav_agent.h"

namespace engine {

namespace {

Crowd::Steering SteeringOf(const NavAgent& agent) {
    return {agent.Radius(), agent.Speed(), agent.Acceleration()};
}

}  // namespace

Navigation::Navigation(World& world, NavSettings settings) : world_(world), settings_(settings) {
    // With no agents yet RemakeCrowd is still asked for room for at least one.
    settings_.agentCapacity = std::max(1, settings_.agentCapacity);
}

Navigation::~Navigation() {
    Shutdown();
}

// The new mesh is finished before the old one is touched, but a failed build drops the old one
// too: it belongs to another room.
bool Navigation::Build(const RoomLayers& room) {
    std::string error;
    std::unique_ptr<NavMesh> mesh = NavMesh::Build(room, settings_, error, stats_);
    if (!mesh) {
        error_ = "navigation mesh not built: " + error;
        log::Error("{}", error_);
        DropMesh();
        return false;
    }
    error_.clear();
    // The agents leave the old crowd before the old mesh goes; then all stand on the new one.
    std::vector<glm::vec2> velocities(agents_.size(), glm::vec2(0.0f));
    // Remaking the crowd gives out new slots, so the speeds are kept by index in agents_ and
    // handed back afterwards.
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (agents_[i] != nullptr && agents_[i]->HasPath()) {
            velocities[i] = agents_[i]->Velocity();
        }
    }
    // A crowd that has grown keeps its size: with 64 in the settings and 128 reached, the next
    // room starts at 128.
    const int capacity = std::max(settings_.agentCapacity, crowd_ ? crowd_->Capacity() : 0);
    DropMesh();
    mesh_ = std::move(mesh);
    RemakeCrowd(capacity);
    for (std::size_t i = 0; i < velocities.size() && i < agents_.size(); ++i) {
        NavAgent* agent = agents_[i];
        if (agent != nullptr && agent->HasPath() && crowd_) {
            crowd_->SetVelocity(agent->slot_, velocities[i]);
        }
    }
    return true;
}

void Navigation::Clear() {
    DropMesh();
    error_.clear();
    stats_ = {};
}

void Navigation::DropMesh() {
    for (NavAgent* agent : agents_) {
        if (agent != nullptr) {
            agent->Unplaced();
        }
    }
    crowd_.reset();
    mesh_.reset();
}

void Navigation::RemakeCrowd(int capacity) {
    for (NavAgent* agent : agents_) {
        if (agent != nullptr) {
            agent->Unplaced();
        }
    }
    crowd_.reset();
    // Never smaller than the number of agents to be placed. When a fifth agent finds a crowd of 4
    // full, Join asks for 8 and max(8, 5) stays 8.
    capacity = std::max(capacity, AgentCount());
    crowd_ = Crowd::Make(*mesh_, capacity);
    if (!crowd_) {
        error_ = "navigation: no room for a crowd of " + std::to_string(capacity) + " agents";
        log::Error("{}", error_);
        mesh_.reset();
        return;
    }
    // An agent that leaves during the loop is nulled, so the indices hold. One that joins may
    // already have a slot, which the slot_ test below skips.
    stepping_++;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (agents_[i] != nullptr && agents_[i]->slot_ < 0) {
            Place(*agents_[i]);
        }
    }
    stepping_--;
}

// Needs both mesh and crowd. False means only that the crowd is full, which makes Join grow it.
bool Navigation::Place(NavAgent& agent) {
    const std::optional<NavMesh::Place> place = mesh_->Nearest(agent.ObjectPoint());
    if (!place) {
        return true;  // Not a point anywhere: it waits, as with no mesh.
    }
    const int slot = crowd_->Add(*place, SteeringOf(agent));
    if (slot < 0) {
        return false;
    }
    agent.Placed(slot, place->point);
    return true;
}

void Navigation::Join(NavAgent& agent) {
    // Listed before it is placed, so that RemakeCrowd counts and places it too. Without a crowd it
    // waits in the list.
    agents_.push_back(&agent);
    if (crowd_ && !Place(agent)) {
        RemakeCrowd(crowd_->Capacity() * 2);
    }
}

void Navigation::Leave(NavAgent& agent) {
    if (agent.slot_ >= 0 && crowd_) {
        crowd_->Remove(agent.slot_);
    }
    agent.Unplaced();
    auto it = std::find(agents_.begin(), agents_.end(), &agent);
    if (it == agents_.end()) {
        return;
    }
    if (stepping_ > 0) {
        *it = nullptr;
    } else {
        agents_.erase(it);
    }
}

int Navigation::AgentCount() const {
    return static_cast<int>(std::count_if(agents_.begin(), agents_.end(), [](NavAgent* a) { return a != nullptr; }));
}

void Navigation::Input() {
    if (!crowd_) {
        return;
    }
    stepping_++;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (agents_[i] != nullptr) {
            agents_[i]->BeforeStep();
        }
    }
    // Paused, the walkers stand still, pushes included.
    const float seconds = world_.GetTime().Delta();
    // A delta of zero skips the crowd step, yet BeforeStep and AfterStep still run.
    if (seconds > 0.0f && crowd_) {
        crowd_->Step(seconds);
    }
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (agents_[i] != nullptr) {
            agents_[i]->AfterStep();
        }
    }
    stepping_--;
    if (stepping_ == 0) {
        std::erase(agents_, nullptr);
    }
}

// Cuts the agents' links back to this object, so none of them points to it once it is gone. The
// destructor calls it again, which then finds an empty list.
void Navigation::Shutdown() {
    for (NavAgent* agent : agents_) {
        if (agent != nullptr) {
            agent->Unplaced();
            agent->navigation_ = nullptr;
            agent->joined_ = false;
        }
    }
    agents_.clear();
    crowd_.reset();
    mesh_.reset();
}

bool Navigation::IsWalkable(glm::vec2 point) const {
    return mesh_ && mesh_->IsWalkable(point);
}

std::optional<glm::vec2> Navigation::NearestPoint(glm::vec2 point) const {
    if (!mesh_) {
        return std::nullopt;
    }
    const std::optional<NavMesh::Place> place = mesh_->Nearest(point);
    return place ? std::optional<glm::vec2>(place->point) : std::nullopt;
}

NavPath Navigation::StraightPath(glm::vec2 from, glm::vec2 to) const {
    NavPath result;
    if (!mesh_) {
        return result;
    }
    const std::optional<NavMesh::Place> start = mesh_->Nearest(from);
    // The end is sought among what can be reached from the start's polygon, so a destination on
    // another island gives a path to the nearest reachable point.
    const std::optional<NavMesh::Place> end = start ? mesh_->NearestReachable(to, start->poly) : std::nullopt;
    if (!end) {
        return result;
    }
    const std::vector<dtPolyRef> polys = mesh_->FindPath(*start, *end);
    result.points = mesh_->Corners(start->point, end->point, polys);
    const glm::vec2 miss = end->point - to;
    // Reached means that the search got to the end's polygon and that the end was not moved by
    // more than 0.001. A destination 0.5 inside a rock still gives points, but false here.
    result.reachesDestination = !polys.empty() && polys.back() == end->poly && std::hypot(miss.x, miss.y) <= 1e-3f;
    return result;
}

}  // namespace engine

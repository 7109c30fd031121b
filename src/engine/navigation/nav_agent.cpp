/*
 * Ties an object's position to a walker in the crowd, in whichever direction currently applies.
 * Before a step, positions written by others are passed to the crowd and arrival is judged; after
 * it, a walker with a path moves its object, and one without goes back to its anchor. wantsPath_
 * records the request and hasPath_ whether the crowd is following one, so a request outlives the
 * loss of the slot. A slot_ of -1 means there is no walker, and whatever touches the crowd is
 * skipped then.
 */
#include "engine/navigation/nav_agent.h"

#include <cmath>

#include "engine/log.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// How near the end of its path a walker with no stopping distance counts as there: the crowd slows down
// over the last stretch and would otherwise creep on for a long while.
constexpr float kArrivalTolerance = 0.02f;

float Distance(glm::vec2 a, glm::vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void NavAgent::Describe(Schema<NavAgent>& schema) {
    schema.Field("speed", &NavAgent::speed_);
    schema.Field("radius", &NavAgent::radius_);
    schema.Field("acceleration", &NavAgent::acceleration_);
    schema.Field("stoppingDistance", &NavAgent::stoppingDistance_);
}

NavAgent::NavAgent() {
    WatchPlacement();
}

NavAgent::~NavAgent() {
    // OnDisable clears joined_, so an agent disabled beforehand does not leave a second time.
    if (navigation_ != nullptr && joined_) {
        navigation_->Leave(*this);
    }
}

float NavAgent::Checked(float value, const char* what) const {
    // The finite test is there for infinity, which would pass the comparison; NaN and negative
    // values fail either way.
    if (std::isfinite(value) && value >= 0.0f) {
        return value;
    }
    log::Error("NavAgent on '{}': {} must be a number of 0 or more, not {}; 0 is used",
               HasObject() ? GetObject().Name() : std::string("(no object)"), what, value);
    return 0.0f;
}

void NavAgent::OnCreate() {
    // Values from a template are checked here, where the object can be named.
    speed_ = Checked(speed_, "speed");
    radius_ = Checked(radius_, "radius");
    acceleration_ = Checked(acceleration_, "acceleration");
    stoppingDistance_ = Checked(stoppingDistance_, "stoppingDistance");
}

void NavAgent::OnEnable() {
    navigation_ = GetWorld().Find<Navigation>();
    // joined_ stays false here, so OnDisable and the destructor have nothing to leave.
    if (navigation_ == nullptr) {
        log::Error("NavAgent on '{}': the world has no navigation installed", GetObject().Name());
        return;
    }
    joined_ = true;
    navigation_->Join(*this);
}

void NavAgent::OnDisable() {
    // A disabled agent forgets where it was going, as one taken back to a pool must.
    wantsPath_ = false;
    if (navigation_ != nullptr && joined_) {
        navigation_->Leave(*this);
    }
    joined_ = false;
}

// Just notes the write. The crowd is told in BeforeStep or SetDestination, so several writes in
// one frame cost one move.
void NavAgent::OnPlacementWritten() {
    if (!writing_) {
        moved_ = true;
    }
}

glm::vec2 NavAgent::ObjectPoint() const {
    const glm::vec3 position = GetObject().Position();
    return {position.x, position.y};
}

void NavAgent::WritePosition(glm::vec2 point) {
    Object& object = GetObject();
    // Raised around the call so that a notification from inside it is not mistaken for someone
    // else's write. The z is passed through unchanged.
    writing_ = true;
    object.SetPosition({point.x, point.y, object.Position().z});
    writing_ = false;
}

// Steps of the navigation.

void NavAgent::Placed(int slot, glm::vec2 point) {
    slot_ = slot;
    arrived_ = false;
    if (point != ObjectPoint()) {
        WritePosition(point);
    }
    // Read back from the object rather than copied from the point, so any rounding in the object
    // is not taken for a move later.
    seen_ = ObjectPoint();
    moved_ = false;
    navigation_->GetCrowd()->Anchor(slot_);
    // A destination given before there was a slot, or kept from an earlier one, is taken up here.
    if (wantsPath_) {
        Repath();
    }
}

void NavAgent::Unplaced() {
    // wantsPath_ and destination_ survive on purpose: the next Placed resumes the walk.
    slot_ = -1;
    hasPath_ = false;
    arrived_ = false;
}

void NavAgent::BeforeStep() {
    if (slot_ < 0) {
        return;
    }
    // Comes before the arrival test, which has to measure from the new position.
    if (moved_) {
        FollowForeignWrite();
    }
    if (hasPath_) {
        UpdateArrival();
    }
}

void NavAgent::AfterStep() {
    if (slot_ < 0) {
        return;
    }
    Crowd& crowd = *navigation_->GetCrowd();
    if (!hasPath_) {
        crowd.ReturnToAnchor(slot_);
        return;
    }
    const glm::vec2 point = crowd.Where(slot_).point;
    // A walker that stood still writes nothing, so its object gets no needless placement change.
    if (point != seen_) {
        WritePosition(point);
        seen_ = ObjectPoint();
    }
}

void NavAgent::FollowForeignWrite() {
    moved_ = false;
    const glm::vec2 now = ObjectPoint();
    // seen_ is left alone here, so tiny moves add up instead of being lost: three of 0.000004 in
    // one direction make 0.000012 and get through.
    if (Distance(now, seen_) <= 1e-5f) {
        return;  // Written back unchanged, as physics does after each step.
    }
    seen_ = now;
    Crowd& crowd = *navigation_->GetCrowd();
    if (crowd.Slide(slot_, now)) {
        // A nudge along the floor: the walk goes on at the same pace.
        if (!hasPath_) {
            // The anchor has to move along, or the next AfterStep would pull the walker back to
            // the old spot.
            crowd.Anchor(slot_);
        }
        return;
    }
    // A jump, or off the mesh: stand on the nearest point and find the way afresh from there.
    const std::optional<NavMesh::Place> place = navigation_->Mesh()->Nearest(now);
    if (!place) {
        return;
    }
    crowd.Put(slot_, *place);
    // Put has dropped the path. Testing wantsPath_ rather than hasPath_ also gives a search that
    // failed earlier another try from the new place.
    if (wantsPath_) {
        Repath();
    } else {
        crowd.Anchor(slot_);
    }
}

// Clears the arrival before sending the steering, which gives a walker that was holding its speed
// back; UpdateArrival alone sends it just on a change. When no path is found wantsPath_ stays set,
// so PathPending reports true.
void NavAgent::Repath() {
    Crowd& crowd = *navigation_->GetCrowd();
    hasPath_ = crowd.SetPath(slot_, destination_);
    arrived_ = false;
    UpdateSteering();
    if (hasPath_) {
        UpdateArrival();
    } else {
        crowd.Anchor(slot_);
    }
}

void NavAgent::UpdateArrival() {
    // With a stopping distance of 0 and a radius of 0.4, stop is 0.02 and touching a walker bound
    // for the same end counts as arrival within 0.42. Arrival can also be undone, for instance
    // when the walker is moved away, and then its speed returns.
    const float stop = std::max(stoppingDistance_, kArrivalTolerance);
    Crowd& crowd = *navigation_->GetCrowd();
    const bool arrived = crowd.RemainingDistance(slot_, stop) <= stop || crowd.Crowded(slot_, stop + radius_);
    if (arrived != arrived_) {
        arrived_ = arrived;
        UpdateSteering();
    }
}

void NavAgent::UpdateSteering() {
    if (slot_ >= 0) {
        navigation_->GetCrowd()->SetSteering(slot_, {radius_, speed_, acceleration_}, hasPath_ && arrived_);
    }
}

// Game code.

bool NavAgent::SetDestination(glm::vec2 point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        log::Error("NavAgent on '{}': the destination ({}, {}) is not a point", GetObject().Name(), point.x, point.y);
        return false;
    }
    if (!IsLive()) {
        return false;
    }
    // Stored before the slot is looked at, so that Placed can start the walk later.
    destination_ = point;
    wantsPath_ = true;
    if (slot_ >= 0) {
        // From where game code may have just put it.
        if (moved_) {
            FollowForeignWrite();
        }
        Repath();
    }
    // True means the request was accepted; HasPath tells whether a way was found.
    return true;
}

void NavAgent::ResetPath() {
    wantsPath_ = false;
    hasPath_ = false;
    arrived_ = false;
    if (slot_ >= 0) {
        Crowd& crowd = *navigation_->GetCrowd();
        // The order matters: the walker is stopped, then its normal speed is restored now that
        // hasPath_ is false, and the anchor is taken where it stopped.
        crowd.ClearPath(slot_);
        UpdateSteering();
        crowd.Anchor(slot_);
    }
}

glm::vec2 NavAgent::DesiredVelocity() const {
    if (!hasPath_ || arrived_ || slot_ < 0) {
        return glm::vec2(0.0f);
    }
    return navigation_->GetCrowd()->DesiredVelocity(slot_);
}

glm::vec2 NavAgent::Velocity() const {
    if (!hasPath_ || slot_ < 0) {
        return glm::vec2(0.0f);
    }
    return navigation_->GetCrowd()->Velocity(slot_);
}

float NavAgent::RemainingDistance() const {
    if (!hasPath_ || slot_ < 0) {
        return 0.0f;
    }
    // An infinite limit makes the crowd measure the full path, where UpdateArrival stops counting
    // early.
    return navigation_->GetCrowd()->RemainingDistance(slot_, INFINITY);
}

void NavAgent::SetSpeed(float speed) {
    speed_ = Checked(speed, "speed");
    UpdateSteering();
}

void NavAgent::SetRadius(float radius) {
    // The new radius alters steering at once but not the mesh's clearance, which is set when the
    // mesh is built.
    radius_ = Checked(radius, "radius");
    UpdateSteering();
}

void NavAgent::SetAcceleration(float acceleration) {
    acceleration_ = Checked(acceleration, "acceleration");
    UpdateSteering();
}

void NavAgent::SetStoppingDistance(float distance) {
    stoppingDistance_ = Checked(distance, "stoppingDistance");
    // The crowd knows nothing of this distance, so arrival is judged again here. With 1.5 left to
    // go, raising it from 0 to 2 stops the walker at once, and lowering it again sets it off.
    if (hasPath_ && slot_ >= 0) {
        UpdateArrival();
    }
}

}  // namespace engine

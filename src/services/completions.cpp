/*
 * Hands callbacks from any thread to the one that calls RunArrived.
 */
#include "services/completions.h"

namespace services {

void CompletionQueue::Post(std::function<void()> completion) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(completion));
}

int CompletionQueue::RunArrived() {
    std::deque<std::function<void()>> arrived;
    {
        std::lock_guard lock(mutex_);
        // Taken out in one swap, so callbacks run unlocked: one may call Post without deadlocking.
        arrived.swap(queue_);
    }
    int count = 0;
    for (auto& completion : arrived) {
        completion();
        ++count;
    }
    return count;
}

std::size_t CompletionQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace services

/*
 * Draws a weighted grade for a skill offer and gathers the skills that fit it. The lowest grade on
 * the buttons limits both the weight total and the draw, so OfferWeightSum and DrawOfferGrade must
 * be given the same value. The drawn grade is then only a starting point: FindOfferCandidates
 * moves on to other grades when it yields nothing.
 */
#include "skills/skill_offer.h"

#include <algorithm>

namespace skills {
namespace {

// Valid for grades 2 to 5 only; the array access has no range check, so callers keep to the
// weighted grades.
int WeightOf(int grade) {
    return kOfferGradeWeights[static_cast<std::size_t>(grade - kFirstWeightedGrade)];
}

}  // namespace

int LowestOfferGrade(const std::vector<int>& equiped) {
    int lowest = kTopGrade;
    for (const int id : equiped) {
        lowest = std::min(lowest, id / 100);
    }
    return lowest;
}

int OfferWeightSum(int lowest) {
    int sum = 0;
    for (int grade = kFirstWeightedGrade; grade <= kTopGrade; ++grade) {
        if (grade >= lowest) {
            sum += WeightOf(grade);
        }
    }
    return sum;
}

// With lowest 3 the weights 20, 4 and 1 take part: a roll of 22 drops to 2, then to -2, and lands
// on grade 4.
int DrawOfferGrade(int lowest, int roll) {
    for (int grade = kFirstWeightedGrade; grade <= kTopGrade; ++grade) {
        if (grade < lowest) {
            continue;
        }
        roll -= WeightOf(grade);
        if (roll < 0) {
            return grade;
        }
    }
    // A roll past the sum is a caller error; the top grade is where it would land.
    return kTopGrade;
}

// A drawn 3 gives 3, 4, 5, 4, 3, 2, 1.
std::vector<int> OfferSearchOrder(int drawn) {
    std::vector<int> order;
    for (int grade = std::max(drawn, 1); grade <= kTopGrade; ++grade) {
        order.push_back(grade);
    }
    for (int grade = kTopGrade - 1; grade >= 1; --grade) {
        order.push_back(grade);
    }
    return order;
}

std::vector<int> OfferCandidates(const std::vector<int>& catalogueOrder, const std::function<bool(int)>& isReal,
                                 int grade, const std::vector<int>& equiped, int current) {
    std::vector<int> candidates;
    for (const int id : catalogueOrder) {
        if (id / 100 != grade || id == current || !isReal(id)) {
            continue;
        }
        if (std::find(equiped.begin(), equiped.end(), id) != equiped.end()) {
            continue;
        }
        candidates.push_back(id);
    }
    return candidates;
}

OfferSearch FindOfferCandidates(int drawn, const std::function<std::vector<int>(int grade)>& candidatesOf) {
    for (const int grade : OfferSearchOrder(drawn)) {
        std::vector<int> found = candidatesOf(grade);
        if (!found.empty()) {
            return {grade, std::move(found)};
        }
    }
    return {};
}

}  // namespace skills

#pragma once
// The rules of the skill book's offer: which grade is drawn for the skills on the run's three buttons, and
// which skills of a grade can be offered. Plain functions on values; the offer popup calls them.
//
// Grades 2 to 5 weigh 80, 20, 4 and 1. Only grades at or above the lowest grade on the buttons take part, so
// that a hand of strong skills is offered strong skills; an empty button counts as grade 0. Grade 1 is never
// drawn, but it is the last place the search for a candidate looks.

#include <array>
#include <functional>
#include <vector>

namespace skills {

/// The weights of grades 2, 3, 4 and 5.
inline constexpr std::array<int, 4> kOfferGradeWeights{80, 20, 4, 1};
inline constexpr int kFirstWeightedGrade = 2;
inline constexpr int kTopGrade = 5;

/// The smallest grade (id / 100) among the button ids, starting from 5; an empty button (0) is grade 0.
int LowestOfferGrade(const std::vector<int>& equiped);
/// The total weight of the grades that take part for a lowest grade.
int OfferWeightSum(int lowest);
/// The grade a roll in [0, OfferWeightSum(lowest)) lands on.
int DrawOfferGrade(int lowest, int roll);
/// The grades the search for a candidate tries, from the drawn one: up to 5, then down from 4 to 1, trying
/// again on the way down what was tried on the way up.
std::vector<int> OfferSearchOrder(int drawn);

/// The skills of one grade that can be offered, in catalogue order: real skills (`isReal`), not on a
/// button and not the offer shown now. Owning one does not matter.
std::vector<int> OfferCandidates(const std::vector<int>& catalogueOrder, const std::function<bool(int)>& isReal,
                                 int grade, const std::vector<int>& equiped, int current);

struct OfferSearch {
    /// The grade where candidates were found; 0 when no grade has any.
    int grade = 0;
    std::vector<int> candidates;
};
/// Walks the search order from the drawn grade and stops at the first grade with candidates.
OfferSearch FindOfferCandidates(int drawn, const std::function<std::vector<int>(int grade)>& candidatesOf);

}  // namespace skills

#pragma once
// The attack choice every pattern boss shares. A boss keeps a small table of its attacks, each with a weight
// (0 or more), set in its template; whenever it is ready it draws a whole number r from 1 to the weights'
// total and walks the table with a running sum: the first entry whose share holds r is played. An entry of
// weight 0 is never drawn, and a table that is empty or all zero draws nothing, so its boss only chases.
// With weights 3, 1, 1 the first entry answers r = 1 to 3, the second r = 4 and the third r = 5.
//
// When a boss goes (killed, or its room left), the summons it called that are still up go with it.

#include <span>
#include <string>
#include <vector>

#include "engine/content/field_codecs.h"
#include "engine/scene/handle.h"

namespace engine {
class Random;
}  // namespace engine

namespace run {
class CLivingEntity;
}  // namespace run

namespace enemies {

/// One entry of a boss's table: its own attack enumeration and how often it is drawn.
template <class EPattern>
struct CAttackPattern {
    EPattern myAttackPattern{};
    int patternWeight = 0;
};

/// How a boss's table speaks of itself when a template writes an entry wrong: each boss says how many attacks
/// it has and words the errors (`kKinds`, `kNotAnEntry`, `kUnknownField`, `OutOfRange(value)`).
template <class EPattern>
struct PatternTableText;

/// The weights of a table, in table order.
template <class EPattern>
std::vector<int> PatternWeights(const std::vector<CAttackPattern<EPattern>>& table) {
    std::vector<int> weights;
    weights.reserve(table.size());
    for (const auto& entry : table) {
        weights.push_back(entry.patternWeight);
    }
    return weights;
}

/// The sum of the weights; negative weights count as 0.
int TotalPatternWeight(std::span<const int> weights);
/// The entry the draw r answers (1 to the total), or -1 when none does.
int PatternForRoll(std::span<const int> weights, int roll);
/// Draws r from 1 to `allWeight` (1 when it is 0) and answers it: the index played, or -1.
int SelectPattern(std::span<const int> weights, int allWeight, engine::Random& random);

/// Deals every summon still up a blow it cannot survive and forgets them all; the dead are skipped.
void KillSummons(std::vector<engine::Handle<run::CLivingEntity>>& summonList, float damage);

}  // namespace enemies

namespace engine {

/// A table entry as a template writes it: { "myAttackPattern": 1, "patternWeight": 5 }. An entry that is no
/// record, a field it does not have, an attack the boss lacks or a weight below 0 is an error at its place.
template <class EPattern>
struct FieldCodec<enemies::CAttackPattern<EPattern>, void> {
    static void Read(enemies::CAttackPattern<EPattern>& out, const FieldSource& in, LoadContext& context) {
        using Text = enemies::PatternTableText<EPattern>;
        if (!in.IsRecord()) {
            context.Error(in, Text::kNotAnEntry);
            return;
        }
        for (const std::string& name : in.MemberNames()) {
            if (name != "myAttackPattern" && name != "patternWeight") {
                context.Error(*in.Member(name), std::string(Text::kUnknownField) + " \"" + name + "\"");
            }
        }
        if (const FieldSource* kind = in.Member("myAttackPattern")) {
            FieldCodec<EPattern>::Read(out.myAttackPattern, *kind, context);
            const int value = static_cast<int>(out.myAttackPattern);
            if (value < 0 || value >= Text::kKinds) {
                context.Error(*kind, Text::OutOfRange(value));
            }
        }
        if (const FieldSource* weight = in.Member("patternWeight")) {
            FieldCodec<int>::Read(out.patternWeight, *weight, context);
            if (out.patternWeight < 0) {
                context.Error(*weight, "a weight is 0 or more");
            }
        }
    }
};

}  // namespace engine

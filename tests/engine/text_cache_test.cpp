// Labels are laid out again whenever anything asks; doing so with nothing changed must cost nothing. The
// count of heap allocations is taken by replacing the global allocation functions in this test program
// (not under the address sanitizer, which keeps its own).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "allocation_count.h"
#include "text_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define FURY_COUNTS_ALLOCATIONS 0
#else
#define FURY_COUNTS_ALLOCATIONS 1
#endif

using namespace engine;
using engine::testing::TextTest;

namespace {

#if FURY_COUNTS_ALLOCATIONS
long AllocationsDuring(const std::function<void()>& work) {
    const long before = fury_test::Allocations();
    work();
    return fury_test::Allocations() - before;
}
#endif

const char* const kParagraph =
    "<#ffd23f>속삭이는 숲</color>에 오신 것을 환영합니다. Welcome to the Whispering Wood! "
    "ยินดีต้อนรับสู่ป่ากระซิบ <sprite=1> 300 <#ff524a>▲ 120</color>";

using TextCache = TextTest;

TEST_F(TextCache, LayingOutTheSameTextAgainAllocatesNothing) {
#if !FURY_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocation counting is off under the address sanitizer";
#else
    TextStyle style;
    style.size = 30;
    style.shrinkToFit = true;
    TextBlock block;
    const TextLayout* first = &typesetter->Layout(block, kParagraph, style, 400, 200);
    const std::size_t quads = first->quads.size();
    const long again = AllocationsDuring([&] {
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(&typesetter->Layout(block, kParagraph, style, 400, 200), first);
        }
    });
    EXPECT_EQ(again, 0);
    EXPECT_EQ(first->quads.size(), quads);

    // A fade changes only the colours: the lines and the size stay, and the storage is reused.
    const long fading = AllocationsDuring([&] {
        for (int alpha = 255; alpha >= 0; alpha -= 5) {
            style.color.a = static_cast<std::uint8_t>(alpha);
            typesetter->Layout(block, kParagraph, style, 400, 200);
        }
    });
    EXPECT_EQ(fading, 0);
    EXPECT_EQ(block.Layout().quads.size(), quads);
    EXPECT_EQ(block.Layout().quads.back().color.a, 0);
#endif
}

TEST_F(TextCache, ReportsWhatALayoutCosts) {
    TextStyle style;
    style.size = 30;
    style.shrinkToFit = true;
    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };

    TextBlock block;
    auto start = Clock::now();
    typesetter->Layout(block, kParagraph, style, 400, 200);
    const double cold = micros(Clock::now() - start);

    // Counters change every frame: a new text in a warm block, all its glyphs already drawn.
    constexpr int kRounds = 200;
    char counter[64];
    long newTextAllocations = 0;
    start = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        std::snprintf(counter, sizeof counter, "<sprite=1> %d / %d", 10000 + i % 50, 99999);
#if FURY_COUNTS_ALLOCATIONS
        newTextAllocations += AllocationsDuring([&] { typesetter->Layout(block, counter, style, 400, 200); });
#else
        typesetter->Layout(block, counter, style, 400, 200);
#endif
    }
    const double changed = micros(Clock::now() - start) / kRounds;

    start = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        typesetter->Layout(block, counter, style, 400, 200);
    }
    const double same = micros(Clock::now() - start) / kRounds;
    std::printf(
        "text layout: first paragraph %.0f us (shaping and drawing glyphs), new counter text %.1f us with "
        "%.2f allocations, same text %.3f us\n",
        cold, changed, static_cast<double>(newTextAllocations) / kRounds, same);
    EXPECT_LT(same, changed);
}

}  // namespace

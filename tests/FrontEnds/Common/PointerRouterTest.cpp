/*
 * Plays mouse and finger events into a router and compares what Take returns with the expected
 * list of pointer events. The router converts window units and touch fractions to drawable pixels,
 * lets one finger at a time act as the pointer, and drops events that would double or interrupt a
 * press. The cases are table rows that run through one parameterised test, each on a new router.
 */
#include "FrontEnds/Common/PointerRouter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Platform;

namespace {

struct RouteCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(PointerRouter&)> events;
    std::vector<PointerInput> expected;
    friend void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }
};

// A 100 x 200 window on a high-DPI screen: its drawable is 200 x 400 pixels.
PointerRouter Router() {
    PointerRouter r;
    // Window size first, then drawable size, so one window unit is 2 pixels. Window point (10, 20)
    // becomes x = 20 and y = 400 - 2 x 20 = 360.
    r.SetSizes(100, 200, 200, 400);
    return r;
}

constexpr auto Down = PointerAction::Down;
constexpr auto Up = PointerAction::Up;
constexpr auto Move = PointerAction::Move;
constexpr int64_t kFinger = 7, kOtherFinger = 8;

class PointerRouterTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(PointerRouterTest, TurnsDeviceEventsIntoOnePointer) {
    PointerRouter router = Router();
    GetParam().events(router);
    std::vector<PointerInput> got = router.Take();
    // Stops the test on a mismatch, because the loop below indexes both lists by the same number.
    ASSERT_EQ(got.size(), GetParam().expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].action, GetParam().expected[i].action) << "event " << i;
        EXPECT_EQ(got[i].position, GetParam().expected[i].position) << "event " << i << ": " << got[i].position.x << ", " << got[i].position.y;
    }
    // Take hands over the events and leaves the queue empty, so nothing is delivered twice.
    EXPECT_TRUE(router.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Routes, PointerRouterTest,
    ::testing::Values(
        // Window units become drawable pixels with the origin at the bottom left.
        RouteCase{"MouseClick", [](PointerRouter& r) { r.MouseButton(true, 10, 20, false); r.MouseButton(false, 10, 20, false); },
                  {{Down, {20, 360}}, {Up, {20, 360}}}},
        RouteCase{"FingerTap",
                  [](PointerRouter& r) {
                      // Touch positions are fractions of the window measured from the top left: x
                      // = 0.25 x 200 = 50, y = 400 - 0.75 x 400 = 100.
                      r.Finger(Down, kFinger, 0.25f, 0.75f);
                      // This is the same point as the finger, (50, 100) in pixels. Without the
                      // last argument marking it as coming from a touch, the tap could count
                      // twice.
                      r.MouseButton(true, 25, 150, true); // the system's copy of the touch
                      r.Finger(Up, kFinger, 0.25f, 0.75f);
                      r.MouseButton(false, 25, 150, true);
                  },
                  {{Down, {50, 100}}, {Up, {50, 100}}}},
        RouteCase{"SecondFingerIgnored",
                  [](PointerRouter& r) {
                      r.Finger(Down, kFinger, 0.5f, 0.5f);
                      r.Finger(Down, kOtherFinger, 0.1f, 0.1f);
                      r.Finger(Move, kOtherFinger, 0.2f, 0.2f);
                      r.Finger(Up, kOtherFinger, 0.2f, 0.2f);
                      r.Finger(Up, kFinger, 0.5f, 0.5f);
                  },
                  {{Down, {100, 200}}, {Up, {100, 200}}}},
        RouteCase{"MouseWhileFingerDown",
                  [](PointerRouter& r) {
                      r.Finger(Down, kFinger, 0.5f, 0.5f);
                      // A real mouse click, not a copy of the touch, yet it is dropped as well
                      // while the finger holds the pointer.
                      r.MouseButton(true, 1, 1, false);
                      r.MouseButton(false, 1, 1, false);
                      r.Finger(Up, kFinger, 0.5f, 0.5f);
                  },
                  {{Down, {100, 200}}, {Up, {100, 200}}}},
        RouteCase{"MovesCollapseBetweenPresses",
                  [](PointerRouter& r) {
                      r.MouseMove(1, 1, false);
                      r.MouseMove(2, 2, false);
                      // The press ends the run of moves: those before it become one move at the
                      // last position, and those after it start a new one. Merging across the
                      // press would lose where the pointer was when it went down.
                      r.MouseButton(true, 3, 3, false);
                      r.MouseMove(4, 4, false);
                      r.MouseMove(5, 5, false);
                  },
                  {{Move, {4, 396}}, {Down, {6, 394}}, {Move, {10, 390}}}},
        RouteCase{"ReleaseOfAPressFromOutside", [](PointerRouter& r) { r.MouseButton(false, 10, 10, false); }, {}},
        RouteCase{"DoublePressReportedOnce",
                  [](PointerRouter& r) { r.MouseButton(true, 10, 10, false); r.MouseButton(true, 12, 12, false); },
                  {{Down, {20, 380}}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PointerRouter, FollowsANewWindowSize) {
    PointerRouter router = Router();
    // Window and drawable are now the same size, so the scale is 1 and y flips around 300. The old
    // sizes would give (60, 400) for the first point.
    router.SetSizes(300, 300, 300, 300);
    EXPECT_EQ(router.FromWindow(30, 0), Vector2(30, 300));
    EXPECT_EQ(router.FromTouch(1, 1), Vector2(300, 0));
}

} // namespace

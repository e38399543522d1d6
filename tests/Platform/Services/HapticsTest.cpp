/*
 * Checks that impacts sent through the static Haptics service reach the backend in order, and that
 * they are dropped while the service is switched off or has no backend. The switch and the backend
 * outlive a test, so the fixture sets both before and after.
 */
#include "Platform/Services/Haptics.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Haptics::SetEnabled(true);
        recorder_ = Haptics::UseRecording();
    }
    void TearDown() override {
        Haptics::SetEnabled(true);
        Haptics::UseRecording();
    }
    std::shared_ptr<RecordingHaptics> recorder_;
};

} // namespace

TEST_F(HapticsTest, ImpactsAreRecordedInOrderAndTakenOnce) {
    EXPECT_EQ(Haptics::Recorder(), recorder_);
    Haptics::LightImpact();
    Haptics::MediumImpact();
    Haptics::LightImpact();
    const std::vector<HapticImpact> expected = {HapticImpact::Light, HapticImpact::Medium, HapticImpact::Light};
    // Impacts() only looks, while TakeImpacts() also empties the recorder, so the order of these
    // checks matters.
    EXPECT_EQ(recorder_->Impacts(), expected);
    EXPECT_EQ(recorder_->TakeImpacts(), expected);
    EXPECT_TRUE(recorder_->TakeImpacts().empty());

    Haptics::MediumImpact();
    EXPECT_EQ(recorder_->TakeImpacts(), std::vector<HapticImpact>{HapticImpact::Medium});
    EXPECT_EQ(HapticImpactName(HapticImpact::Light), "light");
    EXPECT_EQ(HapticImpactName(HapticImpact::Medium), "medium");
}

TEST_F(HapticsTest, SwitchedOffImpactsDoNothingUntilSwitchedOn) {
    Haptics::SetEnabled(false);
    EXPECT_FALSE(Haptics::IsEnabled());
    Haptics::LightImpact();
    Haptics::MediumImpact();
    EXPECT_TRUE(recorder_->Impacts().empty());

    Haptics::SetEnabled(true);
    EXPECT_TRUE(Haptics::IsEnabled());
    Haptics::MediumImpact();
    // Only the impact made after switching on appears; the two made before are not replayed.
    EXPECT_EQ(recorder_->Impacts(), std::vector<HapticImpact>{HapticImpact::Medium});
}

TEST_F(HapticsTest, WithoutBackendImpactsAreDropped) {
    Haptics::SetBackend(nullptr);
    Haptics::LightImpact();
    EXPECT_EQ(Haptics::Recorder(), nullptr);
    // The fixture's own pointer keeps the replaced recorder alive, so it can still be asked.
    EXPECT_TRUE(recorder_->Impacts().empty());
}

// The HUD on every phone and window shape we support, measured the way the
// renderer draws it (real font, real pixel sizes): every touch target at least
// 44 x 44 CSS pixels, every caption at least 12 CSS pixels, and the chips keep
// "Level 9999" and nine digits of coins on one line. The result panels count
// too, each shown in turn.
#include "FrontEnds/Graphics/FontSet.h"
#include "FrontEnds/Graphics/HudReport.h"
#include "Project/Game/GameFixture.h"

#include "Project/Scripts/Managers/StoredProgress.h"

#include "Platform/Input/Screen.h"

namespace {

struct Shape {
    const char* name;
    int cssWidth, cssHeight;
    float pixelRatio;
};

const Shape kShapes[] = {
    {"360 x 800 phone", 360, 800, 3},     {"390 x 844 phone", 390, 844, 3},  {"375 x 667 phone", 375, 667, 2},
    {"9:21 phone", 360, 840, 3},          {"412 x 915 phone", 412, 915, 2.625f}, {"844 x 390 landscape phone", 844, 390, 3},
    {"800 x 360 landscape phone", 800, 360, 3}, {"1600 x 900 window", 1600, 900, 1}, {"smallest window", 360, 640, 1},
};

constexpr float kSmallestTarget = 44;
constexpr float kSmallestCaption = 12;

class HudReport : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (!fonts_.Load("/usr/share/fonts/truetype/dejavu")) GTEST_SKIP() << "DejaVu fonts are not installed";
    }

    // Checks what the HUD shows now on this shape; `panel` names what is up.
    void Check(const Shape& shape, const std::string& panel) {
        SCOPED_TRACE(panel);
        for (const HudPiece& piece : ReportHud(fonts_)) {
            const float width = piece.bounds.width / shape.pixelRatio, height = piece.bounds.height / shape.pixelRatio;
            if (piece.kind == HudPiece::Kind::Button) {
                EXPECT_GE(width, kSmallestTarget) << piece.name;
                EXPECT_GE(height, kSmallestTarget) << piece.name;
                continue;
            }
            EXPECT_GE(piece.pixelSize / shape.pixelRatio, kSmallestCaption - 0.01f) << piece.name << " \"" << piece.text << "\"";
            // Chips and buttons hold their words on one line.
            const bool oneLine = piece.name.find('/') != std::string::npos || piece.name == "LevelText" || piece.name == "MoneyText" ||
                                 piece.name == "MoveCountText" || piece.name == "MovesCaption";
            if (oneLine) EXPECT_EQ(piece.lines, 1) << piece.name << " \"" << piece.text << "\"";
            else EXPECT_LE(piece.lines, 2) << piece.name << " \"" << piece.text << "\"";
        }
    }

    FontSet fonts_;
};

TEST_F(HudReport, TargetsAndCaptionsHoldTheirSizeOnEveryShapeWithTheLongestNumbers) {
    Preferences::SetInt(StoredProgress::kLevelKey, 9998);
    Preferences::SetInt(StoredProgress::kMoneyKey, StoredProgress::kMaxMoney);
    Start({LevelJson({{"A", -1.1f, 0, "RR"}, {"B", 1.1f, 0, "R"}})});
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Screen::SetSize(static_cast<int>(static_cast<float>(shape.cssWidth) * shape.pixelRatio),
                        static_cast<int>(static_cast<float>(shape.cssHeight) * shape.pixelRatio));
        Frames(2);
        const auto pieces = ReportHud(fonts_);
        auto shows = [&](const char* name, const char* text) {
            return std::any_of(pieces.begin(), pieces.end(), [&](const HudPiece& p) { return p.name == name && p.text == text; });
        };
        // The level chip is the button to the level map, so its caption goes by the button's name.
        ASSERT_TRUE(shows("levels/LevelText", "Level 9999"));
        ASSERT_TRUE(shows("MoneyText", "999999999"));
        Check(shape, "playing");
        for (Ref<GameObject>* panel : {&Ui().winPanel, &Ui().losePanel, &Ui().retryPanel}) {
            (*panel)->SetActive(true);
            Frames(1);
            Check(shape, (*panel)->Name());
            (*panel)->SetActive(false);
        }
    }
}

} // namespace

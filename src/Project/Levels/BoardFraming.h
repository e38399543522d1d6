#pragma once
// Fitting a level's board onto a screen. A plain pinhole model of the engine's
// camera: it looks along its local +z, Euler angles applied Z, then X, then Y,
// vertical field of view, screen pixels with the origin at the bottom left.
//
// The game frames the board for the actual screen when a level starts and when
// the screen changes (FrameCamera); the level's camera only gives the angle of
// view. The older fixed 9:16 check (BoardFits, FrameBoard) stays for the
// generator, which writes such cameras into the files it makes.
#include "Project/Levels/LevelData.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Levels {

struct ScreenSize {
    float width = 1080;
    float height = 1920;
};

// The part of the screen the board may use: the HUD takes the top and the
// bottom, and a container must not touch the side edges.
struct ScreenMargins {
    float left = 0.03f, right = 0.03f;   // fractions of the width
    float bottom = 0.10f, top = 0.15f;   // fractions of the height
};

// Room a container takes around its position: its radius across the board, and
// its height with every slot filled and the top ball lifted one slot higher.
// They follow the scene's container (1.2 wide, slots 1 apart) with a little to spare.
inline constexpr float kContainerRadius = 0.65f;
inline constexpr float kSlotHeight = 1.0f;

// The scene's own camera, used by levels that carry none.
CameraData DefaultCamera();

// Screen pixels of a world point; nothing when it lies behind the camera.
std::optional<std::array<float, 2>> ProjectToScreen(const CameraData& camera, const Vector3& point, ScreenSize screen = {});

// Whether every container lies inside the margins through the level's camera
// (or the default one). `problem` names the first container that does not.
bool BoardFits(const LevelData& level, std::string* problem = nullptr, ScreenSize screen = {}, ScreenMargins margins = {});

// Nothing when the default camera frames the board; otherwise the default
// camera centred over the board and pulled back along its view until it fits.
std::optional<CameraData> FrameBoard(const LevelData& level, ScreenSize screen = {}, ScreenMargins margins = {});

// --- framing for the actual screen ------------------------------------------

// How a container stands in the scene: the width of its base disc, where its
// slots are and how its tube and a selected run stand above them. The defaults
// are the scene's own containers.
struct ColumnShape {
    float radius = 0.72f;      // the base disc is 1.15 times the 1.2-wide tube, with a little to spare
    float tubeWidth = 1.2f;    // what a finger has to hit
    float firstSlot = 0.55f;   // height of the bottom ball's centre
    float slotSpacing = 1.0f;
    float ballRadius = 0.45f;
};

// The game looks down on its board this steeply (degrees below the horizon):
// a row behind stands visibly higher than the row in front of it.
inline constexpr float kBoardPitch = 50.0f;
// Tubes at the sides of the screen lean at most this much (degrees): the angle
// of view narrows until perspective hardly bends them.
inline constexpr float kMostLean = 3.0f;

// Height of a tube's rim above its top slot's centre: seen at kBoardPitch, the
// front of the rim passes above the top ball's symbol instead of through it.
float RimAboveTopSlot(const ColumnShape& shape);
// Height of a tube with this many slots, from its base to its rim.
float TubeHeight(const ColumnShape& shape, int slots);
// Where a selected run's top ball hovers, above the container's base: clear of
// the rim, whatever the run's length and however full the tube.
float LiftedTopHeight(const ColumnShape& shape, int slots);

// The scene spreads a level's rows apart along z by this factor (at least 1),
// so that a row behind stands clear above the tubes in front of it: no cup
// behind is drawn over a front tube's balls. The level files keep the rules'
// own positions; only the scene (and framing, which follows the scene) spreads them.
float RowSpread(const LevelData& level, const ColumnShape& shape = {});

// One container as framing sees it: where its base stands (rows spread as the
// scene spreads them) and how many slots it has.
struct BoardColumn {
    Vector3 base = {0, 0, 0};
    int slots = 0;
};

std::vector<BoardColumn> ColumnsOf(const LevelData& level);

// The direction a camera looks: its right, up and forward axes (unit vectors)
// and its vertical field of view.
struct CameraView {
    Vector3 right = {1, 0, 0};
    Vector3 up = {0, 1, 0};
    Vector3 forward = {0, 0, 1};
    float fieldOfView = 60;
};

CameraView ViewOf(const CameraData& camera);

// The HUD's canvas keeps a design area on screen whole and as large as fits
// (the smaller of the two ratios), so everything laid out on it stays apart on
// any screen shape. Upright screens use a 1080 x 1920 area: the chips and the
// tutorial prompt under them take the top band, the buttons the bottom band.
// Wide screens use a 1920 x 1080 area with the HUD in a column at each side of
// the board and a thin band on top for the prompts. The board keeps out of
// whichever bands the screen's layout has.
inline constexpr float kHudReferenceWidth = 1080;
inline constexpr float kHudReferenceHeight = 1920;
inline constexpr float kHudTopBand = 300;    // canvas units from the top edge
inline constexpr float kHudBottomBand = 305; // canvas units from the bottom edge: two rows of buttons
inline constexpr float kHudSideColumn = 530;     // wide layout: canvas units at each side
inline constexpr float kHudWideTopBand = 150;    // wide layout: the prompts' band
inline constexpr float kHudWideBottomBand = 40;  // wide layout: off the very bottom edge

// Nothing of the upright HUD stands at the sides; the board only keeps off the
// very edge (a fiftieth of the width each side), so six tubes in a row stay
// wide enough to hit on a 9:21 phone.
inline constexpr float kBoardSideMargin = 0.02f;

// Whether this screen gets the wide layout: the one whose design area comes out larger.
bool HudBesideBoard(ScreenSize screen);
// The design area of this screen's layout, in canvas units.
ScreenSize HudReference(ScreenSize screen);
// Pixels per HUD canvas unit on a screen of this size.
float HudScale(ScreenSize screen);
// The part of this screen the board may use, clear of the HUD.
ScreenMargins HudMargins(ScreenSize screen);

// However much room a screen offers, a tube's nearest part is never drawn wider
// than this share of the screen's shorter side: a board of two tubes stays a
// board and does not fill a landscape window.
inline constexpr float kLargestContainerShare = 0.3f;

// Where a camera looking along `view` stands so that every column, with a full
// stack and its top run lifted, lies inside the margins, centred in them, and
// as large as fits, but no tube larger than `largestShare` of the shorter side.
// `from` is any point; the answer does not depend on it. With no columns,
// `from` itself.
Vector3 FramePosition(const std::vector<BoardColumn>& columns, const ColumnShape& shape, const CameraView& view, ScreenSize screen,
                      ScreenMargins margins, Vector3 from, float largestShare = kLargestContainerShare);

// The vertical angle of view (degrees) at which a tube standing anywhere in the
// margins leans at most kMostLean on screen, for a camera pitched `pitch` degrees down.
float UprightFieldOfView(ScreenSize screen, ScreenMargins margins, float pitch = kBoardPitch);

// The whole runtime framing: `start`'s heading (yaw and roll) pitched down
// kBoardPitch, the angle of view that keeps tubes upright, and the place where
// FramePosition puts it. The game and the level checks both frame through this.
CameraData FrameColumns(const std::vector<BoardColumn>& columns, const ColumnShape& shape, ScreenSize screen, ScreenMargins margins,
                        CameraData start = {});

// The camera the game uses for this level on this screen, clear of the HUD.
CameraData FrameCamera(const LevelData& level, ScreenSize screen, const ColumnShape& shape = {});

// Whether every column lies inside the margins through this camera; `problem`
// names the first one that does not.
bool ColumnsFit(const LevelData& level, const CameraData& camera, ScreenSize screen, ScreenMargins margins,
                std::string* problem = nullptr, const ColumnShape& shape = {});

// On-screen width in pixels of the narrowest tube through this camera (at its
// base, the part a finger aims at); with its container's name.
struct NarrowestTube {
    float pixels = 0;
    std::string container;
};
NarrowestTube NarrowestTubeOn(const LevelData& level, const CameraData& camera, ScreenSize screen, const ColumnShape& shape = {});

// The narrowest phone the game supports, and the smallest tube a fingertip
// hits there: a twelfth of the screen's width.
inline constexpr ScreenSize kNarrowestPhone = {1080, 2520};
inline constexpr float kFingertipShare = 1.0f / 12.0f;

// Phones the board is framed for, in CSS pixels at three device pixels each,
// and the smallest ball the eye still reads there (its colour and its symbol).
struct PhoneScreen {
    const char* name;
    float cssWidth, cssHeight;
};
inline constexpr PhoneScreen kPhoneScreens[] = {{"360 x 800", 360, 800}, {"390 x 844", 390, 844}, {"375 x 667", 375, 667}, {"9:21", 360, 840}};
inline constexpr float kPhonePixelRatio = 3.0f;
inline constexpr float kSmallestBallCss = 24.0f;

// Smallest on-screen diameter in pixels of any ball of a full stack through
// this camera; with its container's name.
NarrowestTube SmallestBallOn(const LevelData& level, const CameraData& camera, ScreenSize screen, const ColumnShape& shape = {});

// Empty when the level's tubes, framed on the narrowest phone, are at least a
// fingertip wide and its balls, framed on each of the phones, at least
// kSmallestBallCss across; otherwise what is too small.
std::string FingertipProblem(const LevelData& level, const ColumnShape& shape = {});

} // namespace Levels

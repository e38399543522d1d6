/*
 * Assembles the game scene from one GameContent: a GM object that gets its tunables, sounds and
 * level source, then a BoardFramer on the same object, the camera, analytics and the HUD. Levels
 * are not made here, except a daily one; GM pulls them later through the levelAt callback.
 * Development content also gets the developer tools and a taller top band.
 */
#include "Project/Game/GameScene.h"

#include "Project/DevTools/DevTools.h"
#include "Project/Game/BoardFramer.h"
#include "Project/Game/DailyPuzzle.h"
#include "Project/Scripts/Managers/PlayChoice.h"
#include "Project/Game/GameHud.h"
#include "Project/Scripts/Analytics.h"
#include "Project/Scripts/Managers/GM.h"

#include "Platform/Components/AudioSource.h"
#include "Platform/Components/Camera.h"
#include "Platform/Core/Time.h"

using namespace Platform;

void BuildGameScene(const GameContent& content) {
    const GameConfig& config = content.config;

    // The game manager comes first: its set-up creates the level the others read.
    GameObject& gmObject = GameObject::Create("GM");
    GM& gm = gmObject.AddComponent<GM>();
    gmObject.AddComponent<AudioSource>();
    // A material's position is its ball type: ballMaterials[2] is drawn for the type whose value
    // is 2, so reordering the list recolours the balls.
    for (size_t i = 0; i < content.assets.ballMaterials.size(); ++i)
        gm.types.push_back({static_cast<Ball::Type>(i), content.assets.ballMaterials[i]});
    gm.ballPrefab = content.ballTemplate;
    {
        std::shared_ptr<LevelLibrary> library = content.levels;
        // The callback keeps the library alive through its shared pointer but holds content only
        // by address, so the caller's GameContent must outlive every call to levelAt.
        const GameContent* shared = &content;
        gm.levelAt = [library, shared](int index) {
            Platform::Ref<Level> made = library->TemplateAt(index, shared->assets, shared->config);
            // The level after this one is made while this one is played.
            library->Prefetch(index + 1);
            return made;
        };
    }
    gm.moveInOutDuration = config.moveInOutDuration;
    gm.moveInOutEase = config.moveInOutEase;
    gm.containerMoveDuration = config.containerMoveDuration;
    gm.money = config.startMoney;
    gm.extraTubePrice = config.extraTubePrice;
    gm.sounds = content.sounds;
    gm.dailyReward = config.dailyReward;
    // Any other kind of play leaves dailyLevel as GM set it up.
    if (const Project::PlayChoice next = Project::ChosenPlay::Next(); next.kind == Project::PlayChoice::Kind::Daily)
        gm.dailyLevel = DailyPuzzle::TemplateFor(next.day, content);
    // After GM, so the level and its camera exist when it frames the board.
    BoardFramer& framer = gmObject.AddComponent<BoardFramer>();
    framer.shape = ColumnShapeOf(config);
    if (content.development) framer.extraTopBand = kDevToolsBand;

    GameObject& camObject = GameObject::Create("Main Camera");
    camObject.GetTransform().SetPosition(config.cameraPosition);
    camObject.GetTransform().SetEulerAngles(config.cameraRotation);
    Camera& cam = camObject.AddComponent<Camera>();
    cam.fieldOfView = config.cameraFieldOfView;
    cam.backgroundColor = config.backgroundColor;
    gm.cam = cam;

    GameObject::Create("Analytics").AddComponent<Analytics>();
    BuildHud(gm, content);

    if (content.development) {
        DevToolsLinks links;
        links.timeScale = [] { return Time::TimeScale(); };
        // Looks GM up at each call and captures nothing, so no reference to this scene's GM is
        // kept; with nothing selected the name is empty.
        links.selectedContainer = [] {
            auto selected = GM::Instance().selected;
            return selected ? selected->Name() : std::string();
        };
        links.movesLeft = [] { return GM::Instance().level ? GM::Instance().level->moveCount : 0; };
        links.levelName = "Stackpop";
        BuildDevTools(links);
    }
}

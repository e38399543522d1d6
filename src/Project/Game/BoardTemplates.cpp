#include "Project/Game/BoardTemplates.h"

#include "Project/Scripts/Core/Container.h"

#include "Platform/Components/Camera.h"
#include "Platform/Components/FloorFootprint.h"
#include "Platform/Components/SparkleEffect.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Render/Renderer.h"

#include <algorithm>
#include <cmath>

using namespace Platform;

namespace {

MeshHandle MakeMesh(const char* name, MeshShape shape, Vector3 size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->shape = shape;
    mesh->size = size;
    return mesh;
}

MaterialHandle MakeMaterial(const char* name, Color color, float smoothness, const char* shader = "Lit") {
    auto m = std::make_shared<Material>(name, shader);
    m->SetColor(color);
    m->smoothness = smoothness;
    return m;
}

GameObject& Child(GameObject& parent, const std::string& name, Vector3 localPosition = {}) {
    GameObject& go = GameObject::CreateTemplate(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    go.GetTransform().SetLocalPosition(localPosition);
    return go;
}

} // namespace

BoardAssets MakeBoardAssets(const GameConfig& config) {
    BoardAssets a;
    float d = config.ballRadius * 2.0f;
    a.ballMesh = MakeMesh("Ball", MeshShape::Sphere, {d, d, d});
    a.tubeMesh = MakeMesh("Tube", MeshShape::Tube, {config.containerWidth, 1, config.containerWidth});
    a.cupMesh = MakeMesh("Cup", MeshShape::Cup, {config.containerWidth, 1, config.containerWidth});
    a.baseMesh = MakeMesh("Base", MeshShape::Cylinder, {config.containerWidth * 1.15f, 0.2f, config.containerWidth * 1.15f});
    a.burstMesh = MakeMesh("Burst", MeshShape::Sphere, {d * 0.3f, d * 0.3f, d * 0.3f});
    a.tubeMaterial = MakeMaterial("Tube", config.tubeColor, 0.9f, "Glass");
    a.blockedMaterial = MakeMaterial("Blocked", config.blockedColor, 0.3f);
    a.baseMaterial = MakeMaterial("Base", config.containerBaseColor, 0.4f);
    a.burstMaterial = MakeMaterial("Burst", Color::White(), 0.0f, "Unlit");
    // Each colour also has a shape, for players who cannot tell some colours apart.
    static const Emblem kEmblems[Levels::kBallColorCount] = {Emblem::Star, Emblem::Heart, Emblem::Ring, Emblem::Triangle, Emblem::Cross, Emblem::Diamond};
    for (size_t i = 0; i < config.ballColors.size(); ++i) {
        const std::string name(Levels::BallColorName(static_cast<Levels::BallColor>(i)));
        a.ballMaterials.push_back(MakeMaterial(name.c_str(), config.ballColors[i], 0.85f));
        a.ballMaterials.back()->emblem = kEmblems[i];
    }
    return a;
}

Levels::ColumnShape ColumnShapeOf(const GameConfig& config) {
    Levels::ColumnShape shape;
    // The base disc is the widest part; a little to spare for its edge and shading.
    shape.radius = config.containerWidth * 1.15f * 0.5f + 0.03f;
    shape.tubeWidth = config.containerWidth;
    shape.firstSlot = config.firstSlotHeight;
    shape.slotSpacing = config.slotSpacing;
    shape.ballRadius = config.ballRadius;
    return shape;
}

Ref<Ball> BuildBallTemplate(const BoardAssets& assets, const GameConfig&) {
    GameObject& root = GameObject::CreateTemplate("Ball");
    // Balls never take taps: the container's collider does.
    root.SetLayer(GameObject::IgnoreRaycastLayer);
    Ball& ball = root.AddComponent<Ball>();
    GameObject& mesh = Child(root, "Mesh");
    MeshRenderer& renderer = mesh.AddComponent<MeshRenderer>();
    renderer.mesh = assets.ballMesh;
    renderer.SetSharedMaterial(assets.ballMaterials.front());
    GameObject& burst = Child(root, "Burst");
    MeshRenderer& burstRenderer = burst.AddComponent<MeshRenderer>();
    burstRenderer.mesh = assets.burstMesh;
    burstRenderer.SetSharedMaterial(assets.burstMaterial);
    // The burst sparkles in the colour the ball had when it popped.
    burst.AddComponent<SparkleEffect>().tintFrom = Ref<Renderer>(renderer);
    burst.SetActive(false);
    ball.ballParticle = burst;
    return ball;
}

namespace {

// Builds a level template's containers the first time the level is copied, so a
// set of hundreds of levels costs nothing until one is played.
class LevelTemplateContents final : public ComponentOf<LevelTemplateContents> {
public:
    std::shared_ptr<const Levels::LevelData> data;
    std::shared_ptr<const BoardAssets> assets;
    std::shared_ptr<const GameConfig> config;
    bool built = false;

    void OnBeforeCopy() override;
};

void FillLevelTemplate(GameObject& root, const Levels::LevelData& data, const BoardAssets& assets,
                       const GameConfig& config);

} // namespace

Ref<Level> BuildLevelTemplate(const Levels::LevelData& data, const BoardAssets& assets, const GameConfig& config) {
    GameObject& root = GameObject::CreateTemplate("Level " + data.name);
    Level& level = root.AddComponent<Level>();
    level.moveCount = data.moveCount;
    level.matchCount = data.matchCount;
    if (data.solution) {
        // A free clear (one container tapped twice) costs no move.
        level.fewestMoves = 0;
        for (const Levels::LevelMove& m : *data.solution)
            if (m.from != m.to) ++level.fewestMoves;
    }
    LevelTemplateContents& contents = root.AddComponent<LevelTemplateContents>();
    contents.data = std::make_shared<const Levels::LevelData>(data);
    contents.assets = std::make_shared<const BoardAssets>(assets);
    contents.config = std::make_shared<const GameConfig>(config);
    return level;
}

namespace {

void LevelTemplateContents::OnBeforeCopy() {
    // Only the template builds; its copies in the scene carry the flag as set.
    if (built || !GetGameObject().IsTemplate()) return;
    built = true;
    FillLevelTemplate(GetGameObject(), *data, *assets, *config);
}

Container& BuildContainer(GameObject& root, const std::string& name, Vector3 position, int slots, float colliderWidth,
                          const Levels::ColumnShape& shape, const BoardAssets& assets, const GameConfig& config) {
    GameObject& go = Child(root, name, position);
    Container& container = go.AddComponent<Container>();
    float height = Levels::TubeHeight(shape, slots);
    container.liftedTopHeight = Levels::LiftedTopHeight(shape, slots);

    BoxCollider& collider = go.AddComponent<BoxCollider>();
    collider.center = {0, height * 0.5f, 0};
    collider.size = {colliderWidth, height, config.containerWidth};
    // Every container starts blocked; set-up frees the ones nothing stands in front of.
    collider.SetEnabled(false);

    for (int i = 0; i < slots; ++i) {
        GameObject& slot = Child(go, "Slot " + std::to_string(i),
                                 {0, config.firstSlotHeight + static_cast<float>(i) * config.slotSpacing, 0});
        container.positions.emplace_back(slot.GetTransform());
    }
    GameObject& tube = Child(go, "Tube");
    tube.GetTransform().SetLocalScale({1, height, 1});
    SkinnedMeshRenderer& tubeRenderer = tube.AddComponent<SkinnedMeshRenderer>();
    tubeRenderer.mesh = assets.tubeMesh;
    tube.AddComponent<FloorFootprint>();
    tubeRenderer.SetSharedMaterial(assets.tubeMaterial);
    tube.SetActive(false);
    GameObject& cup = Child(go, "Cup");
    cup.GetTransform().SetLocalScale({1, height, 1});
    SkinnedMeshRenderer& cupRenderer = cup.AddComponent<SkinnedMeshRenderer>();
    cupRenderer.mesh = assets.cupMesh;
    cup.AddComponent<FloorFootprint>();
    cupRenderer.SetSharedMaterial(assets.blockedMaterial);
    container.meshes = {Ref<SkinnedMeshRenderer>(tubeRenderer), Ref<SkinnedMeshRenderer>(cupRenderer)};

    GameObject& base = Child(go, "Bottom", {0, 0.1f, 0});
    MeshRenderer& baseRenderer = base.AddComponent<MeshRenderer>();
    baseRenderer.mesh = assets.baseMesh;
    base.AddComponent<FloorFootprint>();
    baseRenderer.SetSharedMaterial(assets.baseMaterial);
    container.bottom = baseRenderer;
    return container;
}

void FillLevelTemplate(GameObject& root, const Levels::LevelData& data, const BoardAssets& assets,
                       const GameConfig& config) {
    if (data.camera) {
        GameObject& camObject = Child(root, "Camera",
                                      {data.camera->position[0], data.camera->position[1], data.camera->position[2]});
        camObject.GetTransform().SetLocalEulerAngles(
            {data.camera->rotation[0], data.camera->rotation[1], data.camera->rotation[2]});
        Camera& cam = camObject.AddComponent<Camera>();
        cam.fieldOfView = data.camera->fieldOfView;
        cam.backgroundColor = config.backgroundColor;
    }

    const Levels::ColumnShape shape = ColumnShapeOf(config);
    // Rows stand further apart in the scene than in the file, so a row behind
    // shows clear above the one in front (the row step follows, as it moves to
    // the places of the containers in front).
    const float spread = Levels::RowSpread(data, shape);
    std::vector<Container*> containers;
    for (const auto& c : data.containers) {
        // A finger aims at the tube but may land beside it: the collider takes
        // the gap up to the half-way line to each neighbour in its row.
        float width = 2.0f * config.containerWidth;
        for (const auto& other : data.containers) {
            if (&other == &c || std::abs(other.position[2] - c.position[2]) > 0.01f) continue;
            width = std::min(width, std::abs(other.position[0] - c.position[0]) - 0.1f);
        }
        width = std::max(width, config.containerWidth);
        Container& container = BuildContainer(root, c.name, {c.position[0], c.position[1], c.position[2] * spread},
                                              data.SlotCount(c), width, shape, assets, config);
        for (auto color : c.startTypes) container.startTypes.push_back(color);
        container.canEmpty = c.canEmpty;
        containers.push_back(&container);
    }
    for (size_t i = 0; i < data.containers.size(); ++i)
        for (int b : data.containers[i].blockers)
            if (b >= 0 && static_cast<size_t>(b) < containers.size()) containers[i]->blockers.emplace_back(containers[static_cast<size_t>(b)]);

    // The tube a player can buy: empty, open, at the right end of the front row,
    // inactive (so no set-up counts it) until bought.
    if (Ref<Level> level = root.GetComponent<Level>(); level && !data.containers.empty()) {
        float right = data.containers.front().position[0];
        float front = data.containers.front().position[2];
        for (const auto& c : data.containers) {
            right = std::max(right, c.position[0]);
            if (c.blockers.empty()) front = std::min(front, c.position[2]);
        }
        const float spacing = config.containerWidth + 1.0f;
        Container& extra = BuildContainer(root, kExtraTubeName, {right + spacing, 0, front * spread}, data.matchCount,
                                          config.containerWidth, shape, assets, config);
        extra.GetGameObject().SetActive(false);
        level->extraTube = extra;
    }
}

} // namespace

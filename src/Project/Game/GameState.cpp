/*
 * Gathers a running game into one JSON object, reading the board and round from GM, the panels and
 * labels from UIM, and the stored values from Preferences. CaptureGameState builds the object key
 * by key, then AddHudState and AddPlayState add their own parts to it. Most helpers above it turn
 * enums and nullable references into plain values. A capture is not a pure read: it empties the
 * sound and haptics recorders, while analytics reports stay in the session and appear again in
 * later captures.
 */
#include "Project/Game/GameState.h"

#include "Project/Game/GameHud.h"
#include "Project/Game/Hint.h"
#include "Project/Game/LevelMapScreen.h"
#include "Project/Scripts/Managers/DailyRecord.h"
#include "Project/Scripts/Managers/GM.h"
#include "Project/Scripts/Managers/StoredProgress.h"
#include "Project/Scripts/Managers/UIM.h"

#include "Platform/Scene/Engine.h"
#include "Platform/Services/Audio.h"
#include "Platform/Services/Clock.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/Preferences.h"

#include <algorithm>

using namespace Platform;
using nlohmann::json;

namespace {

// A null reference counts as hidden, and so does an active object under an inactive parent.
bool Shown(const Ref<GameObject>& o) { return o && o->ActiveInHierarchy(); }

std::string LabelText(const Ref<Text>& t) { return t ? t->GetText() : std::string(); }

// Each value is written in its stored type, so an integer stays a JSON integer and text stays a
// string.
json Prefs() {
    json out = json::object();
    for (const auto& e : Preferences::All()) {
        switch (e.Kind()) {
        case PreferenceKind::Int: out[e.key] = std::get<int>(e.value); break;
        case PreferenceKind::Float: out[e.key] = std::get<float>(e.value); break;
        case PreferenceKind::String: out[e.key] = std::get<std::string>(e.value); break;
        }
    }
    return out;
}

// Current leaves the switch for the final return, which also gives a value outside the enum a
// name.
const char* PlayKindName(Project::PlayChoice::Kind kind) {
    switch (kind) {
    case Project::PlayChoice::Kind::Replay: return "replay";
    case Project::PlayChoice::Kind::Daily: return "daily";
    case Project::PlayChoice::Kind::Current: break;
    }
    return "current";
}

const char* StatusName(LevelMap::EntryStatus status) {
    switch (status) {
    case LevelMap::EntryStatus::Won: return "won";
    case LevelMap::EntryStatus::Current: return "current";
    case LevelMap::EntryStatus::Locked: break;
    }
    return "locked";
}

// What is played, the daily puzzle's record and, while it is open, the level map.
void AddPlayState(json& s, const GM& gm) {
    const Project::PlayChoice& play = gm.Playing();
    json p = {{"kind", PlayKindName(play.kind)}};
    // Levels count from one here, so index 0 is reported as 1. A daily puzzle has a null level and
    // a date; other kinds have the reverse.
    p["level"] = play.kind == Project::PlayChoice::Kind::Daily ? json(nullptr) : json(gm.PlayingLevelIndex() + 1);
    p["date"] = play.kind == Project::PlayChoice::Kind::Daily ? json(Clock::Format(Clock::FromDayNumber(play.day))) : json(nullptr);
    s["play"] = p;
    // Adds one key to the labels object, so CaptureGameState must have assigned that object
    // already; assigning it later would drop levelWord.
    if (Ref<UIM> ui = Engine::FindObjectOfType<UIM>())
        s["labels"]["levelWord"] = ui->levelLabelText ? ui->levelLabelText->GetText() : std::string();

    const int today = Clock::TodayNumber();
    s["daily"] = {{"today", Clock::Format(Clock::FromDayNumber(today))},
                  {"solvedToday", DailyRecord::SolvedOn(today)},
                  {"stars", DailyRecord::Stars()},
                  {"streak", DailyRecord::StreakOn(today)}};

    Ref<LevelMapScreen> map = Engine::FindObjectOfType<LevelMapScreen>();
    // A missing or closed map is reported as null, and the early return leaves out its entries,
    // offsets and caption.
    if (!map || !map->IsOpen()) {
        s["map"] = nullptr;
        return;
    }
    json entries = json::array();
    for (const LevelMap::Entry& e : map->Entries())
        entries.push_back({{"level", e.number}, {"stars", e.stars}, {"word", std::string(Levels::LabelText(e.label))},
                           {"status", StatusName(e.status)}});
    json m = {{"entries", entries}};
    if (map->view) {
        m["offset"] = map->view->Offset();
        m["maxOffset"] = map->view->MaxOffset();
        m["moving"] = map->view->IsMoving();
    }
    json inView = json::array();
    // Rows that are inactive or hold a negative entry are skipped. The entry is a zero-based
    // index, so 4 is listed as 5.
    for (const Ref<MapRow>& row : map->rows)
        if (row && row->GetGameObject().ActiveSelf() && row->entry >= 0) inView.push_back(row->entry + 1);
    // Sorted so that the output does not depend on the order in which the rows are held.
    std::sort(inView.begin(), inView.end());
    m["inView"] = inView;
    m["caption"] = map->caption && map->caption->ActiveSelf() && map->captionText ? json(map->captionText->GetText()) : json(nullptr);
    s["map"] = m;
}

const char* EventName(AnalyticsEvent e) {
    switch (e) {
    case AnalyticsEvent::LevelStarted: return "start";
    case AnalyticsEvent::LevelCompleted: return "complete";
    case AnalyticsEvent::LevelFailed: return "fail";
    case AnalyticsEvent::Custom: return "custom";
    }
    return "custom";
}

// Maps a clip name back to its position in the sound table. The first match wins if names repeat,
// and -1 means that no clip has the name.
int SoundNumber(const std::vector<AudioClipHandle>& sounds, const std::string& clipName) {
    for (size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i] && sounds[i]->Name() == clipName) return static_cast<int>(i);
    return -1;
}

const char* ExtraTubeStateName(GM::ExtraTubeState state) {
    switch (state) {
    case GM::ExtraTubeState::Available: return "available";
    case GM::ExtraTubeState::TooFewCoins: return "too-few-coins";
    case GM::ExtraTubeState::Used: return "used";
    case GM::ExtraTubeState::Unavailable: return "unavailable";
    }
    return "unavailable";
}

} // namespace

json CaptureGameState(GameSession& session) {
    json s;
    GM& gm = GM::Instance();
    UIM& ui = UIM::Instance();
    s["levelIndex"] = StoredProgress::LevelIndex(); // as the game reads it; "prefs" shows what is stored
    s["template"] = gm.level ? gm.level->GetGameObject().Name() : "";
    // Between levels there may be no level object, so the template name falls back to empty text
    // and both counts to 0.
    s["moveCount"] = gm.level ? gm.level->moveCount : 0;
    s["matchCount"] = gm.level ? gm.level->matchCount : 0;
    s["money"] = gm.money;
    s["winAmount"] = gm.winAmount;
    s["selected"] = gm.selected ? json(gm.selected->Name()) : json(nullptr);

    json containers = json::array();
    for (const SnapshotContainer& c : gm.Board().containers) {
        json balls = json::array();
        for (const SnapshotBall& b : c.balls) balls.push_back(std::string(Levels::BallColorName(b.colour)));
        json container = {{"name", c.name}, {"balls", balls}, {"tappable", c.tappable}, {"processing", c.processing}};
        // The key is written only when true, so a reader must take its absence as false.
        if (c.extra) container["extra"] = true;
        containers.push_back(container);
    }
    s["containers"] = containers;
    s["undo"] = {{"available", gm.CanUndo()}, {"steps", gm.UndoSteps()}};
    s["extraTube"] = ExtraTubeStateName(gm.ExtraTubeStatus());
    // A negative level index has no entry in the stored level stars, so the best result then comes
    // from the daily record.
    s["stars"] = {{"earned", gm.StarsEarned()}, {"best", gm.PlayingLevelIndex() < 0 ? DailyRecord::Stars() : StoredProgress::BestStars(gm.PlayingLevelIndex())}};
    s["panels"] = {{"win", Shown(ui.winPanel)}, {"lose", Shown(ui.losePanel)}, {"retry", Shown(ui.retryPanel)}};
    s["labels"] = {{"level", ui.levelTexts.empty() ? std::string() : LabelText(ui.levelTexts[0])},
                   {"money", LabelText(ui.moneyText)},
                   {"moves", LabelText(ui.moveCountText)},
                   {"winAmount", LabelText(ui.winAmountText)}};
    // The array has two entries whatever the number of tutorials; a missing one reads as false.
    s["tutorial"] = {Shown(ui.tutorials.size() > 0 ? ui.tutorials[0] : Ref<GameObject>()),
                     Shown(ui.tutorials.size() > 1 ? ui.tutorials[1] : Ref<GameObject>())};
    if (Ref<Hint> hint = Engine::FindObjectOfType<Hint>())
        s["hint"] = {{"caption", hint->CaptionShown()}, {"pointsAt", hint->PointsAt()}, {"thinking", hint->Thinking()}};
    s["prefs"] = Prefs();

    json analytics = json::array();
    for (const auto& r : session.Reports()) {
        json e = {{"event", EventName(r.event)}, {"level", r.level}};
        if (r.event == AnalyticsEvent::Custom) e["name"] = r.name;
        // The parameters object comes into being with its first key, so a report without
        // parameters has no such key at all.
        for (const auto& [key, value] : r.parameters) e["parameters"][key] = value;
        analytics.push_back(e);
    }
    s["analytics"] = analytics;

    json sounds = json::array();
    if (auto recorder = Audio::Recorder())
        for (const auto& play : recorder->TakePlays())
            if (play.audible) sounds.push_back(SoundNumber(session.Content().sounds, play.clip));
    s["sounds"] = sounds;
    json haptics = json::array();
    // Only Light is told apart; any other impact is reported as medium.
    if (auto recorder = Haptics::Recorder())
        for (auto impact : recorder->TakeImpacts()) haptics.push_back(impact == HapticImpact::Light ? "light" : "medium");
    s["haptics"] = haptics;
    AddHudState(s);
    // Runs after the labels are assigned above, because it adds to them.
    AddPlayState(s, gm);
    return s;
}

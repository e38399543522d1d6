/*
 * Builds the level list and its header once as hidden UI objects, then keeps a fixed pool of rows
 * matched to the part of the list scrolled into view. The builder has to run first, because it
 * fills the references the methods work through. Opening takes a snapshot of the entries, sizes
 * the list and binds rows; after that the per-frame update rebinds them and times the caption. A
 * tap goes from a row to the screen by entry index, and ends either in a stored play choice
 * followed by a reload or in a caption.
 */
#include "Project/Game/LevelMapScreen.h"

#include "Project/Game/DailyPuzzle.h"
#include "Project/Game/HudWidgets.h"
#include "Project/Scripts/Managers/DailyRecord.h"
#include "Project/Scripts/Managers/GM.h"
#include "Project/Scripts/Managers/PlayChoice.h"
#include "Project/Scripts/Managers/StoredProgress.h"

#include "Platform/Core/Time.h"
#include "Platform/Services/Clock.h"
#include "Platform/UI/UI.h"
#include "Platform/UI/UIFactory.h"

#include <algorithm>
#include <cmath>

using namespace Platform;
using namespace HudWidgets;
using LevelMap::Entry;
using LevelMap::EntryStatus;

namespace {

const Color kBack(0.06f, 0.08f, 0.15f, 1.0f);
// Has to stay opaque: rows that scroll under the header are hidden only by being painted over.
const Color kHeader(0.06f, 0.08f, 0.15f, 1.0f);
const Color kWon(0.16f, 0.2f, 0.33f, 1.0f);
const Color kCurrent(0.1f, 0.5f, 0.27f, 1.0f);
const Color kLocked(0.11f, 0.12f, 0.18f, 1.0f);
const Color kDaily(0.36f, 0.22f, 0.58f, 1.0f);
const Color kStars(1.0f, 0.78f, 0.2f, 1.0f);
const Color kDim(0.55f, 0.58f, 0.68f, 1.0f);
const Color kChipBlue(0.15f, 0.38f, 0.82f, 1.0f);
// Used twice, for the header's own height and for what the list viewport gives up, so the two
// always meet at one edge.
constexpr float kHeaderHeight = 380.0f;
constexpr float kRowWidth = 920.0f;
// Rows for the tallest screen the canvas can meet (a 1:3 phone) and one more at each edge.
constexpr int kPoolRows = 24;

Color LabelColour(Levels::LevelWord label) {
    switch (label) {
    case Levels::LevelWord::Hard: return {1.0f, 0.66f, 0.3f, 1.0f};
    case Levels::LevelWord::VeryHard: return {1.0f, 0.5f, 0.52f, 1.0f};
    case Levels::LevelWord::Relax: return {0.5f, 0.92f, 0.66f, 1.0f};
    case Levels::LevelWord::None: break;
    }
    return Color::White();
}

// Called after the play choice has been stored, so the choice is in place when the reload starts.
void Reload() { GM::Instance().ReloadGame(); }

} // namespace

// Passes on whatever entry the row shows now, since a pooled row has no level of its own; -1 from
// an unbound row is turned away by the screen's range check.
void MapRow::Tap() {
    if (LevelMapScreen* screen = map.Get()) screen->Tap(entry);
}

bool LevelMapScreen::IsOpen() const { return panel && panel->ActiveSelf(); }

// Entries are computed here and nowhere else, so the map shows progress as it stood at opening.
// Without a scroll view the panel still opens, but no rows are bound.
void LevelMapScreen::Open() {
    const int current = StoredProgress::LevelIndex();
    const int count = LevelMap::EntryCount(levelCount, current);
    entries_.clear();
    entries_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) entries_.push_back(LevelMap::EntryAt(i, current, words));
    if (GameObject* p = panel.Get()) p->SetActive(true);
    if (caption) caption->SetActive(false);
    ShowDaily();
    ScrollView* list = view.Get();
    if (!list || !list->content) return;
    // One padding above the rows and one below: 10 entries give 60 + 1700 = 1760.
    list->content->SetSizeDelta({0.0f, 2.0f * kListPadding + static_cast<float>(count) * kRowHeight});
    // Runs once the panel is active and the content has its new height, before the viewport height
    // and the visible band are read.
    UI::UpdateLayouts();
    // Rows may still hold indices from the last opening, and BindRows leaves a row alone when its
    // index is in view. Clearing them forces fresh stars, status and colours.
    for (Ref<MapRow>& row : rows)
        if (row) row->entry = -1;
    // The current level in the middle of the view.
    list->SetOffset(RowTop(std::min(current, count - 1)) - (list->ViewportHeight() - kRowHeight) * 0.5f);
    // Binds now rather than at the next Update, so the rows already match the new offset. For a
    // viewport 1540 high and current index 20, that offset is 3430 - 685 = 2745, which puts the
    // row's middle at 770, half the height.
    BindRows();
}

void LevelMapScreen::Close() {
    if (GameObject* p = panel.Get()) p->SetActive(false);
}

void LevelMapScreen::ShowDaily() {
    const int today = Clock::TodayNumber();
    const int streak = DailyRecord::StreakOn(today);
    if (Text* t = dailyStreak.Get())
        t->SetText(streak > 0 ? "Streak: " + std::to_string(streak) + (streak == 1 ? " day" : " days") : "Streak: 0");
    if (Text* t = dailyStatus.Get())
        t->SetText(DailyRecord::SolvedOn(today) ? "Solved " + LevelMap::StarsText(DailyRecord::Stars()) : "Play");
}

// Looks the puzzle up before storing a choice, so a day without one leaves the map open with a
// caption and the earlier choice untouched.
void LevelMapScreen::PlayDaily() {
    const int today = Clock::TodayNumber();
    if (!DailyPuzzle::LevelFor(Clock::FromDayNumber(today))) {
        Say("No puzzle today");
        return;
    }
    Project::ChosenPlay::Set(Project::PlayChoice::Daily(today));
    Reload();
}

void LevelMapScreen::Tap(int index) {
    // Also catches the -1 of an unbound row, before the cast to an unsigned index below.
    if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
    const Entry& entry = entries_[static_cast<size_t>(index)];
    switch (entry.status) {
    case EntryStatus::Won: Project::ChosenPlay::Set(Project::PlayChoice::Replay(entry.index)); break;
    case EntryStatus::Current: Project::ChosenPlay::Set(Project::PlayChoice::Current()); break;
    // Returns instead of breaking, which skips the reload and keeps the map open under the
    // caption.
    case EntryStatus::Locked: Say(LevelMap::LockedCaption(StoredProgress::LevelIndex())); return;
    }
    Reload();
}

void LevelMapScreen::Say(const std::string& text) {
    if (Text* t = captionText.Get()) t->SetText(text);
    if (GameObject* c = caption.Get()) c->SetActive(true);
    // Restarts the full time, so a second message replaces the first and does not inherit its
    // remaining seconds.
    captionLeft_ = kCaptionSeconds;
}

// Takes the 1-based number the player sees. Gives nothing while the map is closed, because no
// entry has a place on screen then.
std::optional<Vector2> LevelMapScreen::EntryPoint(int number) {
    const int index = number - 1;
    ScrollView* list = view.Get();
    if (!IsOpen() || !list || index < 0 || static_cast<size_t>(index) >= entries_.size()) return std::nullopt;
    // The order matters: scrolling changes the visible band, binding gives the entry a row in that
    // band, and the layout pass settles the row before its centre is read.
    list->ScrollIntoView(RowTop(index), RowTop(index) + kRowHeight);
    BindRows();
    UI::UpdateLayouts();
    // Any pool row may be holding the entry, so it is found by its index and not by its place in
    // the pool.
    for (Ref<MapRow>& row : rows)
        if (row && row->entry == index && row->GetGameObject().ActiveSelf())
            if (Ref<RectTransform> rect = row->GetComponent<RectTransform>()) return UI::ScreenCenter(*rect);
    return std::nullopt;
}

void LevelMapScreen::Update() {
    if (!IsOpen()) return;
    // The scroll position is polled each frame; nothing here listens for scroll events.
    BindRows();
    if (captionLeft_ > 0.0f) {
        // Unscaled time, so the caption lasts equally long whatever the game's time scale is.
        captionLeft_ -= Time::UnscaledDeltaTime();
        if (captionLeft_ <= 0.0f && caption) caption->SetActive(false);
    }
}

// Works in three passes: collect the rows whose entry has left the band, give them to entries in
// the band that have no row, then hide the rows left over.
void LevelMapScreen::BindRows() {
    ScrollView* list = view.Get();
    if (!list) return;
    const ScrollView::Band band = list->VisibleBand();
    const int count = static_cast<int>(entries_.size());
    // The first row that can reach into the band. With band.top at 2745 this is floor(2715 / 170)
    // = 15, whose slot runs from 2580 to 2750 and so still shows 5 units. The max covers a band
    // that starts above the first row.
    const int first = std::max(0, static_cast<int>(std::floor((band.top - kListPadding) / kRowHeight)));
    // Rows keep the entry they show while it stays in view, so a scroll rebinds only the rows that wrap round.
    std::vector<bool> shown(rows.size(), false);
    std::vector<MapRow*> free;
    for (Ref<MapRow>& ref : rows) {
        MapRow* row = ref.Get();
        if (!row) continue;
        const int e = row->entry;
        // Uses the same limits as the loop below; if the two differed, a row could be kept for an
        // entry the loop never counts. An entry of -1 fails at once because first is at least 0.
        const bool inView = e >= first && e < count && e < first + static_cast<int>(rows.size()) && RowTop(e) < band.bottom;
        if (!inView) free.push_back(row);
    }
    for (int index = first; index < count && index < first + static_cast<int>(rows.size()) && RowTop(index) < band.bottom; ++index) {
        bool bound = false;
        for (Ref<MapRow>& ref : rows)
            if (ref && ref->entry == index) bound = true;
        // With no free row the entry is simply left out, so too small a pool would show gaps at
        // the lower end.
        if (bound || free.empty()) continue;
        MapRow* row = free.back();
        free.pop_back();
        Bind(*row, index);
    }
    for (MapRow* row : free) {
        // Clearing the index as well as hiding the row lets a later pass bind it afresh.
        row->entry = -1;
        if (row->GetGameObject().ActiveSelf()) row->GetGameObject().SetActive(false);
    }
}

// The index must be valid for entries_, as there is no check here; BindRows passes only indices
// from 0 to count - 1.
void LevelMapScreen::Bind(MapRow& row, int index) {
    const Entry& entry = entries_[static_cast<size_t>(index)];
    row.entry = index;
    if (!row.GetGameObject().ActiveSelf()) row.GetGameObject().SetActive(true);
    // The y is negative because rows hang down from the content's top edge. Index 0 sits at -(30 +
    // 85) = -115, in the middle of its 170-high slot.
    if (Ref<RectTransform> rect = row.GetComponent<RectTransform>())
        rect->SetAnchoredPosition({0.0f, -(RowTop(index) + kRowHeight * 0.5f)});
    const bool locked = entry.status == EntryStatus::Locked;
    if (Image* face = row.face.Get())
        face->SetColor(entry.status == EntryStatus::Current ? kCurrent : locked ? kLocked : kWon);
    if (Text* t = row.number.Get()) {
        t->SetText(std::to_string(entry.number));
        t->SetColor(locked ? kDim : Color::White());
    }
    if (Text* t = row.stars.Get()) {
        // A level never won shows no stars rather than three empty ones.
        t->SetText(entry.stars > 0 ? LevelMap::StarsText(entry.stars) : "");
        t->SetColor(kStars);
    }
    if (Text* t = row.label.Get()) {
        t->SetText(std::string(Levels::LabelText(entry.label)));
        // Mixing halfway to the dim colour keeps the difficulty tint readable on a locked row.
        t->SetColor(locked ? Color::Lerp(LabelColour(entry.label), kDim, 0.5f) : LabelColour(entry.label));
    }
    if (Text* t = row.status.Get()) {
        t->SetText(LevelMap::StatusText(entry.status));
        t->SetColor(locked ? kDim : Color::White());
    }
}

// Creation order is drawing order here: list, then header, then caption on top. The screen
// component sits on the same object as the panel it shows and hides.
LevelMapScreen& BuildLevelMap(Component& canvas, int levelCount, LevelWords words) {
    // A full-screen panel: the board behind it takes no presses while it is open.
    Image& back = UIFactory::CreateImage("LevelMap", canvas, kBack);
    back.GetComponent<RectTransform>()->StretchToParent();
    LevelMapScreen& screen = back.GetGameObject().AddComponent<LevelMapScreen>();
    screen.panel = back.GetGameObject();
    screen.levelCount = levelCount;
    screen.words = std::move(words);

    // The list first, so the header drawn after it covers rows scrolled under it.
    Image& viewport = UIFactory::CreateImage("MapList", back, Color(0, 0, 0, 0));
    RectTransform& viewRect = *viewport.GetComponent<RectTransform>();
    viewRect.SetAnchors({0, 0}, {1, 1});
    viewRect.SetPivot({0.5f, 0.0f});
    // The viewport stretches with its parent, less the header: a parent 1920 high leaves 1540. The
    // bottom pivot takes the whole cut from the top.
    viewRect.SetSizeDelta({0, -kHeaderHeight});
    viewRect.SetAnchoredPosition({0, 0});
    ScrollView& view = viewport.GetGameObject().AddComponent<ScrollView>();
    view.lineStep = LevelMapScreen::kRowHeight;
    // Pinned by its top edge, so that the height Open sets later extends downward and row
    // positions can be measured from the top.
    RectTransform& content = UIFactory::CreateElement("MapContent", viewport);
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({0, 0});
    content.SetAnchoredPosition({0, 0});
    view.content = content;
    screen.view = view;

    for (int k = 0; k < kPoolRows; ++k) {
        Button& button = MakeButton("level", content, "", kWon, {0.5f, 1.0f}, {0, 0},
                                    {kRowWidth, LevelMapScreen::kRowHeight - LevelMapScreen::kRowGap});
        MapRow& row = button.GetGameObject().AddComponent<MapRow>();
        row.map = screen;
        row.face = button.GetComponent<Image>();
        // A shadow under every row of a flat list would only cost drawing.
        row.face->sprite = "card";
        row.number = Label("Number", button, "", 64, Color::White(), TextAnchor::MiddleLeft);
        row.number->fontStyle = FontStyle::Bold;
        Place(*row.number, {0.0f, 0.5f}, {50, 0}, {200, 100}, {0.0f, 0.5f});
        row.stars = Label("Stars", button, "", 50, kStars, TextAnchor::MiddleLeft);
        Place(*row.stars, {0.0f, 0.5f}, {230, 0}, {220, 100}, {0.0f, 0.5f});
        row.label = Label("Difficulty", button, "", 40, Color::White(), TextAnchor::MiddleLeft);
        row.label->fontStyle = FontStyle::Bold;
        Place(*row.label, {0.0f, 0.5f}, {460, 0}, {240, 100}, {0.0f, 0.5f});
        row.status = Label("Status", button, "", 40, Color::White(), TextAnchor::MiddleRight);
        Place(*row.status, {1.0f, 0.5f}, {-40, 0}, {200, 100}, {1.0f, 0.5f});
        // The listener is attached once per pool row and survives rebinding, because Tap reads the
        // row's entry at the moment of the press.
        button.onClick.AddStoredListener(row, &MapRow::Tap);
        // Stays hidden until Bind gives the row an entry.
        button.GetGameObject().SetActive(false);
        screen.rows.push_back(row);
    }

    Image& header = UIFactory::CreateImage("MapHeader", back, kHeader);
    RectTransform& headerRect = *header.GetComponent<RectTransform>();
    headerRect.SetAnchors({0, 1}, {1, 1});
    headerRect.SetPivot({0.5f, 1.0f});
    headerRect.SetSizeDelta({0, kHeaderHeight});
    headerRect.SetAnchoredPosition({0, 0});
    Text& title = Label("MapTitle", header, "Levels", 72, Color::White());
    title.fontStyle = FontStyle::Bold;
    Place(title, {0.5f, 1.0f}, {0, -95}, {500, 110});
    Button& close = MakeButton("map-close", header, "Back", kChipBlue, {0.0f, 1.0f}, {150, -95}, {220, 110}, 44);
    close.onClick.AddStoredListener(screen, &LevelMapScreen::Close);

    Button& daily = MakeButton("daily", header, "", kDaily, {0.5f, 1.0f}, {0, -270}, {kRowWidth, 160});
    Text& dailyTitle = Label("DailyTitle", daily, "Today's puzzle", 52, Color::White(), TextAnchor::MiddleLeft);
    dailyTitle.fontStyle = FontStyle::Bold;
    Place(dailyTitle, {0.0f, 0.5f}, {50, 0}, {480, 100}, {0.0f, 0.5f});
    Text& streak = Label("DailyStreak", daily, "", 38, kStars, TextAnchor::MiddleRight);
    // The streak at +32 and the status at -32 are each 56 high, so they cover 4 to 60 and -60 to
    // -4 around the button's middle and do not touch.
    Place(streak, {1.0f, 0.5f}, {-40, 32}, {340, 56}, {1.0f, 0.5f});
    Text& status = Label("DailyStatus", daily, "", 38, Color::White(), TextAnchor::MiddleRight);
    Place(status, {1.0f, 0.5f}, {-40, -32}, {340, 56}, {1.0f, 0.5f});
    daily.onClick.AddStoredListener(screen, &LevelMapScreen::PlayDaily);
    screen.dailyStreak = streak;
    screen.dailyStatus = status;

    Image& captionBack = UIFactory::CreateImage("MapCaption", back, Color(0.02f, 0.03f, 0.08f, 0.94f));
    captionBack.sprite = "rounded";
    // Lets presses through to the rows that lie under the caption.
    captionBack.raycastTarget = false;
    Place(captionBack, {0.5f, 0.0f}, {0, 200}, {760, 110});
    Text& captionText = Label("MapCaptionText", captionBack, "", 46, Color::White());
    captionText.fontStyle = FontStyle::Bold;
    captionText.GetComponent<RectTransform>()->StretchToParent();
    captionBack.GetGameObject().SetActive(false);
    screen.caption = captionBack.GetGameObject();
    screen.captionText = captionText;

    // Hidden last, when all children and references are in place; Open is what shows it.
    back.GetGameObject().SetActive(false);
    return screen;
}

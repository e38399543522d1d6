#include "FrontEnds/Window/WindowView.h"

#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/Screen.h"
#include "FrontEnds/Window/KeyNames.h"
#include "FrontEnds/Graphics/KeyBadges.h"
#include "FrontEnds/Graphics/PngFile.h"
#include "Project/Game/QuitQuestion.h"


namespace Platform {

WindowView::~WindowView() {
    // The callback thread stops before anything it reads goes away.
    audio_.Close();
    if (gui_) GuiBackend::SetCurrent(nullptr);
}

Status WindowView::Open(const WindowOptions& options, bool developmentGui) {
    if (Status opened = window_.Open(options); !opened) return opened;
    // Each shader that does not build has logged the driver's own words already.
    if (!scene_.Init() || !canvas_.Init()) return Failure{"the game's shaders cannot be built on this OpenGL driver"};
    fonts_.Load(kDejaVuFolder);
    if (developmentGui) {
        gui_ = std::make_unique<ImGuiLayer>();
        if (gui_->Init(window_, kDejaVuFolder / "DejaVuSans.ttf")) GuiBackend::SetCurrent(gui_->Backend());
        else gui_.reset();
    }
    pointer_.SetSizes(window_.WindowWidth(), window_.WindowHeight(), window_.DrawableWidth(), window_.DrawableHeight());
    ApplyScreenSize();
    return {};
}

void WindowView::ApplyScreenSize() { Screen::SetSize(window_.DrawableWidth(), window_.DrawableHeight()); }

void WindowView::OpenAudio() { audio_.Open(); }

namespace {

// The key the game's keyboard play reads ("1", "-", "a", "Escape", ...); "" for
// the others. A letter with Shift stays the engine's (the developer shortcuts).
std::string PlayKey(const SDL_Keysym& key) {
    if (key.sym == SDLK_ESCAPE) return "Escape";
    if (key.sym == SDLK_BACKSPACE) return "Backspace";
    if (key.sym == SDLK_SPACE) return "Space";
    if (key.sym == SDLK_MINUS) return "-";
    if (key.sym == SDLK_EQUALS) return "=";
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return std::string(1, static_cast<char>('0' + (key.sym - SDLK_0)));
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9) return std::string(1, static_cast<char>('1' + (key.sym - SDLK_KP_1)));
    if (key.sym == SDLK_KP_0) return "0";
    if (key.sym >= SDLK_a && key.sym <= SDLK_z && !(key.mod & KMOD_SHIFT))
        return std::string(1, static_cast<char>('a' + (key.sym - SDLK_a)));
    return {};
}

bool ShowsKeys(SDL_Keycode key) { return key == SDLK_TAB || key == SDLK_LALT || key == SDLK_RALT; }

} // namespace

bool WindowView::PumpEvents() {
    bool keepGoing = true;
    bool resized = false;
    keyboard_.Refresh();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            if (QuitQuestion::Shown() || !QuitQuestion::Ask()) keepGoing = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) resized = true;
            break;
        case SDL_KEYUP:
            if (ShowsKeys(e.key.keysym.sym)) keyboard_.HoldKeysShown(false);
            break;
        case SDL_KEYDOWN: {
            if (ShowsKeys(e.key.keysym.sym)) keyboard_.HoldKeysShown(true);
            if (e.key.repeat) break;
            if (const std::string key = PlayKey(e.key.keysym); !key.empty() && keyboard_.Key(key)) break;
            if (e.key.keysym.sym == SDLK_ESCAPE) break;
            std::string name = KeyName(e.key.keysym.sym);
            if (!name.empty()) Input::QueueKey(name);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) keyboard_.PointerUsed();
            pointer_.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                 e.button.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEMOTION:
            pointer_.MouseMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), e.motion.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            PointerAction action = e.type == SDL_FINGERDOWN ? PointerAction::Down
                                   : e.type == SDL_FINGERUP ? PointerAction::Up
                                                            : PointerAction::Move;
            if (action == PointerAction::Down) keyboard_.PointerUsed();
            pointer_.Finger(action, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
            break;
        }
        default: break;
        }
    }
    if (resized && window_.RefreshSize()) ApplyScreenSize();
    if (resized) pointer_.SetSizes(window_.WindowWidth(), window_.WindowHeight(), window_.DrawableWidth(), window_.DrawableHeight());
    for (const PointerInput& p : pointer_.Take()) Input::QueuePointer(p.action, p.position);
    return keepGoing && !QuitQuestion::QuitChosen();
}

void WindowView::Draw() {
    const int w = window_.DrawableWidth(), h = window_.DrawableHeight();
    const float now = Time::UnscaledSeconds();
    fonts_.BeginFrame();
    window_.BeginFrame();
    scene_.Draw(w, h);
    canvas_.Begin(w, h);
    bursts_.Draw(canvas_, now);
    hud_.Draw(canvas_, fonts_, now);
    std::vector<KeyBadgeLook> badges;
    for (const KeyBadge& b : keyboard_.Badges()) badges.push_back({b.text, b.at, b.size});
    DrawKeyBadges(canvas_, fonts_, badges);
    canvas_.Flush(fonts_);
    if (gui_) gui_->Render();
    window_.ResolveFrame();
    audio_.Update();
}

bool WindowView::SaveFrame(const std::filesystem::path& file) const { return WritePng(file, window_.ReadFrame()); }

void WindowView::Present() { window_.Present(); }

} // namespace Platform

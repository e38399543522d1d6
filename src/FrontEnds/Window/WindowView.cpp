#include "FrontEnds/Window/WindowView.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/Screen.h"
#include "FrontEnds/Window/KeyNames.h"
#include "FrontEnds/Graphics/PngFile.h"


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

bool WindowView::PumpEvents() {
    bool keepGoing = true;
    bool resized = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // The close box asks first, as Escape does, where the game can ask.
            if (Application::CanQuit()) Application::AskToQuit();
            else keepGoing = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) resized = true;
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            // Escape goes to the game too: it backs out of a panel or a
            // selection and asks before it quits (Application::RequestQuit).
            // The arrow and page keys also scroll a list on screen, as the wheel
            // does; only an open scroll view (the level map) takes them.
            switch (e.key.keysym.sym) {
            case SDLK_UP: Input::QueueScroll(1.0f); break;
            case SDLK_DOWN: Input::QueueScroll(-1.0f); break;
            case SDLK_PAGEUP: Input::QueueScroll(0.0f, 1.0f); break;
            case SDLK_PAGEDOWN: Input::QueueScroll(0.0f, -1.0f); break;
            default: break;
            }
            std::string name = KeyName(e.key.keysym.sym);
            if (!name.empty()) Input::QueueKey(name);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            pointer_.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                 e.button.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEWHEEL: {
            // Positive y is a wheel turned away from the player, unless the system flips it.
            float notches = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches != 0.0f) Input::QueueScroll(notches);
            break;
        }
        case SDL_MOUSEMOTION:
            pointer_.MouseMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), e.motion.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            PointerAction action = e.type == SDL_FINGERDOWN ? PointerAction::Down
                                   : e.type == SDL_FINGERUP ? PointerAction::Up
                                                            : PointerAction::Move;
            pointer_.Finger(action, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
            break;
        }
        default: break;
        }
    }
    if (resized && window_.RefreshSize()) ApplyScreenSize();
    if (resized) pointer_.SetSizes(window_.WindowWidth(), window_.WindowHeight(), window_.DrawableWidth(), window_.DrawableHeight());
    for (const PointerInput& p : pointer_.Take()) Input::QueuePointer(p.action, p.position);
    return keepGoing;
}

void WindowView::Draw() {
    const int w = window_.DrawableWidth(), h = window_.DrawableHeight();
    const float now = Time::UnscaledSeconds();
    fonts_.BeginFrame();
    window_.BeginFrame();
    // A full-screen panel hides the board: it is not drawn beneath it.
    hud_.Prepare();
    if (!hud_.HidesScene()) scene_.Draw(w, h);
    canvas_.Begin(w, h);
    if (!hud_.HidesScene()) bursts_.Draw(canvas_, now);
    hud_.Draw(canvas_, fonts_, now);
    canvas_.Flush(fonts_);
    if (gui_) gui_->Render();
    window_.ResolveFrame();
    audio_.Update();
}

bool WindowView::SaveFrame(const std::filesystem::path& file) const { return WritePng(file, window_.ReadFrame()); }

void WindowView::Present() { window_.Present(); }

} // namespace Platform

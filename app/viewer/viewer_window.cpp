/*
 * Runs the game in a window until it is closed. Each pass of the loop in View hands the waiting
 * events to the keyboard and pointer helpers, steps the game by as many fixed frames as the
 * elapsed time calls for, and then draws the game with the debug panel beside it. The speed object
 * links the parts: keys and panel both receive it, and it decides the number of steps.
 * WindowContext owns the window and the libraries behind it.
 */
#include "autopilot/autopilot.h"
#include "viewer/viewer_window.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <cmath>

#include "platform/input.h"
#include "run_command.h"
#include "viewer/debug_panel.h"
#include "viewer/keyboard_play.h"
#include "viewer/painter.h"
#include "viewer/picture.h"
#include "viewer/pointer_router.h"
#include "viewer/world_view.h"

namespace garrison::viewer {
namespace {

// A long stall (a breakpoint, a dragged window) is dropped rather than played back at once.
constexpr int MAX_FRAMES_PER_DRAW = 64;

// Translates an SDL key for the game's input. Keys it does not know become None, which the event
// loop drops.
KeyCode ToKeyCode(SDL_Keycode key) {
  // SDL gives letters and digits their ASCII values, so the cast holds only while KeyCode uses the
  // same ones.
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
  switch (key) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    default:
      break;
  }
  // The function keys are consecutive in SDL, so F5 becomes F1 + 4.
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  return KeyCode::None;
}

// SDL and ImGui set up and torn down in the right order, whatever way the loop ends.
class WindowContext {
 public:
  // Brings the parts up one after another and records each one that succeeded. After a failure the
  // destructor undoes just those, so the caller has nothing to clean up.
  bool Open(int width, int height, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
      error = std::string("cannot start SDL's video (is there a display? try SDL_VIDEODRIVER): ") +
              SDL_GetError();
      return false;
    }
    sdl_ = true;
    window_ = SDL_CreateWindow("Garrison", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    // Presenting waits for the screen's refresh, which paces the loop in View. The software
    // renderer is the fallback where this one cannot be made.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
      error = std::string("cannot draw into the window: ") + SDL_GetError();
      return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini left in the player's folder
    ImGui::StyleColorsDark();
    // Both backends need the ImGui context created above, and the window and renderer they are
    // tied to.
    ImGui_ImplSDL2_InitForSDLRenderer(window_);
    ImGui_ImplSDLRenderer_Init(renderer_);
    imgui_ = true;
    return true;
  }
  // Undoes Open backwards: the backends before the ImGui context, the renderer before its window,
  // and SDL itself last.
  ~WindowContext() {
    if (imgui_) {
      ImGui_ImplSDLRenderer_Shutdown();
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext();
    }
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (sdl_) SDL_Quit();
  }
  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  bool sdl_ = false;
  bool imgui_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace

// Returns the exit code of the command. Once the session has started, each way out calls Quit on
// the game first.
int View(const ViewOptions& options, std::ostream& out, std::ostream& err) {
  Session session = StartSession(options.session, out, err);
  if (!session.game) return session.exit_code;
  session::Game& game = *session.game;
  Engine& engine = game.GetEngine();
  // With --autopilot it plays through the same controls a person would use.
  std::unique_ptr<autopilot::Autopilot> pilot =
      options.autopilot ? std::make_unique<autopilot::Autopilot>(engine) : nullptr;

  const glm::vec2 game_size = GameScreenSize(engine);
  // Keeps the shape of the game's screen: a screen of 1080 by 1920 shown 960 high is 540 wide. The
  // panel's width is added to that when the window opens.
  const int game_width =
      static_cast<int>(std::lround(static_cast<float>(options.game_height) * game_size.x / game_size.y));
  WindowContext context;
  std::string error;
  if (!context.Open(game_width + options.panel_width, options.game_height, error)) {
    err << "garrison: " << error << "\n";
    game.Quit();
    return app::EXIT_BAD_SETUP;
  }
  out << "garrison: playing in a window; WASD or arrows move, the mouse touches, P pauses, 1/2/3 set "
         "1x/4x/16x\n";

  PlaySpeed speed;
  KeyboardPlay keyboard;
  PointerRouter pointer;
  DebugPanel panel;
  // True from a left press inside the picture until the button is released.
  bool pointer_down = false;
  // Taken just before the loop, so the time spent starting up is not played back as game time.
  Uint64 last = SDL_GetPerformanceCounter();
  std::int64_t drawn = 0;
  for (bool running = true; running;) {
    int window_width = 0;
    int window_height = 0;
    SDL_GetRendererOutputSize(context.Renderer(), &window_width, &window_height);
    // Read again on each pass because the window can be resized. The panel gets at most half: a
    // 400 pixel panel in a window of 600 shrinks to 300.
    const int panel_width = std::min(options.panel_width, window_width / 2);
    const ScreenFit fit = ScreenFit::Into(game_size, {0, 0, window_width - panel_width, window_height});
    // Built before this pass steps the game, so a click is judged against the state that the last
    // picture showed.
    const WorldView view = WorldView::For(engine, game_size);

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      // ImGui is given each event, including those the game goes on to use.
      ImGui_ImplSDL2_ProcessEvent(&event);
      const ImGuiIO& io = ImGui::GetIO();
      switch (event.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_KEYDOWN:
          // The system's key repeat is ignored, so holding a key counts as one press.
          if (!io.WantCaptureKeyboard && event.key.repeat == 0) {
            if (event.key.keysym.sym == SDLK_ESCAPE) {
              running = false;
            } else if (const KeyCode key = ToKeyCode(event.key.keysym.sym); key != KeyCode::None) {
              keyboard.KeyDown(engine, key, speed);
            }
          }
          break;
        case SDL_KEYUP:
          // Not held back when the panel has the keyboard: a key pressed before that would
          // otherwise stay down in the game.
          if (const KeyCode key = ToKeyCode(event.key.keysym.sym); key != KeyCode::None)
            keyboard.KeyUp(engine, key);
          break;
        case SDL_WINDOWEVENT:
          // The release of a held key goes to another window once the focus is gone, so the held
          // keys are let go here.
          if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keyboard.ReleaseAll(engine);
          break;
        case SDL_MOUSEBUTTONDOWN: {
          const glm::vec2 at{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
          // A touch can begin only inside the picture and not where ImGui wants the mouse.
          if (event.button.button == SDL_BUTTON_LEFT && !io.WantCaptureMouse && fit.Contains(at)) {
            pointer.Down(engine, view, fit.ToGame(at));
            pointer_down = true;
          }
          break;
        }
        case SDL_MOUSEMOTION:
          // The position is fed with or without a button held, while Move below is for a touch in
          // progress.
          engine.Get<Input>().FeedPointerPosition(
              fit.ToGame({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
          // A drag that began in the picture goes on when the mouse leaves it or crosses the
          // panel.
          if (pointer_down) {
            pointer.Move(
                engine, view,
                fit.ToGame({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
          }
          break;
        case SDL_MOUSEBUTTONUP:
          // Ends the touch wherever the button comes up; a release without a touch in progress is
          // ignored.
          if (event.button.button == SDL_BUTTON_LEFT && pointer_down) {
            pointer.Up(engine, view,
                       fit.ToGame({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            pointer_down = false;
          }
          break;
        default:
          break;
      }
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    const double real_seconds =
        static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = now;
    // The number of steps follows the real time passed, not the number of pictures, so the game's
    // pace does not depend on the refresh rate. It can be zero.
    const int frames = speed.FramesFor(real_seconds, session::Game::FRAME_TIME, MAX_FRAMES_PER_DRAW);
    for (int i = 0; i < frames; ++i) {
      // The autopilot acts before each step, not once per picture, so it gets a turn in every game
      // frame at any speed.
      if (pilot) pilot->Act();
      game.Step();
    }

    SDL_SetRenderDrawColor(context.Renderer(), 20, 20, 24, 255);
    SDL_RenderClear(context.Renderer());
    DrawList list;
    // Drawn from the state after the steps. Paint then scales the list into the part of the window
    // left of the panel.
    DrawGame(engine, list);
    Paint(*context.Renderer(), list, fit);

    // Both backends must start their frame before ImGui does, and Render must come before its draw
    // data is read. The panel is painted after the game, so it lies on top.
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    panel.Draw(engine, speed, game.ProgressLine(), static_cast<float>(window_width - panel_width),
               static_cast<float>(panel_width), static_cast<float>(window_height));
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    SDL_RenderPresent(context.Renderer());
    // Counts pictures, not game steps, and only when a limit is set. With a limit of 3, the loop
    // ends after the third picture has been presented.
    if (options.exit_after > 0 && ++drawn >= options.exit_after) running = false;
  }
  game.Quit();
  out << "garrison: closed after " << engine.FrameCount() << " frames (" << game.ProgressLine() << ")\n";
  return app::EXIT_OK;
}

}  // namespace garrison::viewer

# The viewer: SDL2 for the window and the software surface, Dear ImGui for the debug panel, stb for
# the text glyphs and the PNG writer. Only this library knows them; the game never does.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Debian's libimgui ships the SDL2 platform backend compiled but the SDL_Renderer backend only as a
# source among its examples: build that one file here.
find_file(IMGUI_SDLRENDERER_SOURCE imgui_impl_sdlrenderer.cpp
  PATHS /usr/share/doc/libimgui-dev/examples/backends NO_DEFAULT_PATH)
if(NOT IMGUI_SDLRENDERER_SOURCE)
  message(FATAL_ERROR "imgui_impl_sdlrenderer.cpp not found (install libimgui-dev, or configure with "
                      "-DGARRISON_BUILD_VIEWER=OFF for a build without the viewer)")
endif()
add_library(imgui_sdlrenderer STATIC ${IMGUI_SDLRENDERER_SOURCE})
target_include_directories(imgui_sdlrenderer SYSTEM PUBLIC /usr/include/imgui/backends)
target_link_libraries(imgui_sdlrenderer PUBLIC PkgConfig::IMGUI PkgConfig::SDL2)

file(GLOB VIEWER_SOURCES CONFIGURE_DEPENDS app/viewer/*.cpp)
add_library(garrison_viewer STATIC ${VIEWER_SOURCES})
target_compile_options(garrison_viewer PRIVATE ${GARRISON_WARNINGS})
target_include_directories(garrison_viewer PUBLIC app)
target_link_libraries(garrison_viewer
  PUBLIC garrison_game garrison_autopilot PkgConfig::SDL2
  PRIVATE imgui_sdlrenderer PkgConfig::IMGUI PkgConfig::STB CLI11::CLI11)

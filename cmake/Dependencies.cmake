# Every outside library the build uses, found once for all targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)

# Physics: CMake's own FindBullet (the float build; never the package's broken CONFIG file).
find_package(Bullet REQUIRED)

# Navigation: Recast/Detour ship neither pkg-config nor a CMake config.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
# Link order: the crowd before Detour, Detour before Recast.
set(RECAST_LIBRARIES ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# Rendering: GL entry points through libepoxy; Dear ImGui (a static library with the SDL2
# and OpenGL3 backends) for the debug overlay; stb (the library holds the implementations:
# never define STB_*_IMPLEMENTATION) for writing screenshots.
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# UI text: SDL_ttf (built with HarfBuzz) opens the faces that fontconfig finds.
find_package(SDL2_ttf CONFIG REQUIRED)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# ICU's line-break and grapheme iterators, with its Thai dictionary, decide where lines wrap.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)

# Every third-party library comes from Debian's packages (scripts/deps lists them).
# The game's own: what building and running it needs.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf)
# SDL's sound on Linux goes through ALSA (libsdl2-dev brings its headers); the audio module only
# hushes ALSA's own messages with it, so a build without it still plays.
pkg_check_modules(ALSA IMPORTED_TARGET alsa)
find_library(CHIPMUNK_LIBRARY chipmunk REQUIRED)
add_library(chipmunk::chipmunk UNKNOWN IMPORTED)
set_target_properties(chipmunk::chipmunk PROPERTIES IMPORTED_LOCATION ${CHIPMUNK_LIBRARY})

# The tests' own, looked for only when they are built.
if(VONDRAKE_TESTS)
  find_package(GTest REQUIRED)
  # The screenshot tests read the game's PNGs back with it.
  pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
  # Loopback test servers. Debian ships cpp-httplib compiled, with defines its header must match.
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  # Its https servers, and the certificates the tests make for them.
  find_package(OpenSSL REQUIRED)
endif()

# The benches' own (they are not built under the sanitizers): Box2D is the physics bench's yardstick.
if(VONDRAKE_BENCH AND NOT VONDRAKE_SANITIZE AND NOT VONDRAKE_TSAN)
  find_package(benchmark QUIET)
  find_package(box2d REQUIRED)
endif()

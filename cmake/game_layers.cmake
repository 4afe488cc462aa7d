# The layers above the engine.
#   - vondrake_sdk (sdk/): our interfaces to the outside services and their local stand-ins. It sees
#     the engine only; what a stand-in needs from the game (deployment keys) is handed in by the caller.
#   - vondrake_game (core/, core/baselib/, game/, services/, ui/): the game and its template, which
#     call each other across subsystems as they did on their old engine, so they build as one library.
# Each exports only its own folders, so an sdk source that includes a game header does not compile
# (tests/engine/boundaries holds the probe).
file(GLOB_RECURSE VONDRAKE_SDK_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sdk/*.cpp)
vondrake_library(vondrake_sdk SOURCES ${VONDRAKE_SDK_SOURCES}
  DEPS engine_scene engine_storage engine_tasks engine_http engine_log engine_datetime engine_input engine_ui
    nlohmann_json::nlohmann_json
  EXPORTS sdk)

file(GLOB_RECURSE VONDRAKE_GAME_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/core/*.cpp
  ${PROJECT_SOURCE_DIR}/game/*.cpp
  ${PROJECT_SOURCE_DIR}/services/*.cpp
  ${PROJECT_SOURCE_DIR}/ui/*.cpp)
vondrake_library(vondrake_game SOURCES ${VONDRAKE_GAME_SOURCES}
  DEPS vondrake_sdk engine_scene engine_storage engine_tasks engine_http engine_log engine_datetime
    engine_physics2d engine_render engine_sound engine_input engine_audio engine_ui
    nlohmann_json::nlohmann_json
  EXPORTS core game services ui)

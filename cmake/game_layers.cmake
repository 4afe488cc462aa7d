# The game and its template (core/, core/baselib/, game/, services/, ui/, sdk/) call each other
# freely, as they did on their old engine, so they build as one library.
file(GLOB_RECURSE VONDRAKE_GAME_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/sdk/*.cpp
  ${PROJECT_SOURCE_DIR}/core/*.cpp
  ${PROJECT_SOURCE_DIR}/game/*.cpp
  ${PROJECT_SOURCE_DIR}/services/*.cpp
  ${PROJECT_SOURCE_DIR}/ui/*.cpp)
if(VONDRAKE_GAME_SOURCES)
  vondrake_library(vondrake_game SOURCES ${VONDRAKE_GAME_SOURCES}
    DEPS engine_scene engine_storage engine_tasks engine_http engine_log engine_datetime
      engine_physics2d engine_render engine_sound engine_input engine_audio engine_ui
      nlohmann_json::nlohmann_json
    EXPORTS sdk core game services ui)
endif()

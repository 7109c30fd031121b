# The game itself: every subsystem folder under src/ except the engine, the services and the application.
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/core/*.cpp ${PROJECT_SOURCE_DIR}/src/playerdata/*.cpp ${PROJECT_SOURCE_DIR}/src/run/*.cpp
  ${PROJECT_SOURCE_DIR}/src/enemies/*.cpp ${PROJECT_SOURCE_DIR}/src/skills/*.cpp
  ${PROJECT_SOURCE_DIR}/src/equipment/*.cpp ${PROJECT_SOURCE_DIR}/src/lobby/*.cpp)
add_library(game STATIC ${GAME_SOURCES})
target_include_directories(game PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(game PUBLIC engine services PRIVATE nlohmann_json::nlohmann_json)

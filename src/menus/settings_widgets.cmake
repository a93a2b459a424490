# The settings panel, the statistics panel, the progress bar, the safe area and the menu intro.
target_sources(game_menus PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CanvasSafeArea.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuIntroController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenusSettingsTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerStatsMenuController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressBarController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsMenuController.cpp
)

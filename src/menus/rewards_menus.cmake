# The reward screens of the main scene: achievements, the daily gift and its chests, events.
target_sources(game_menus PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AchievmentHighlightController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AchievmentsMenuController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChestManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventMenuController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuDailyRewardController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenusRewardsTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowEventTimer.cpp
)

# "Proposer un réseau…" through the real windows offscreen: the table filled
# and sorted, "appliquer" and its undo, Stop, refusals, unreadable fields.
if(TARGET workbench_gui)
  workbench_test(test_workbench_proposition
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_proposition.cpp ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

# The pictures of a search on the hourly Seattle series
# (scripts/capture_proposition), from the shipped catalogue and series.
if(TARGET workbench_gui)
  add_executable(capture_proposition ${CMAKE_CURRENT_LIST_DIR}/capture_proposition.cpp)
  target_link_libraries(capture_proposition PRIVATE workbench_gui)
  target_compile_definitions(capture_proposition PRIVATE DONNEES="${PROJECT_SOURCE_DIR}/resources")
endif()

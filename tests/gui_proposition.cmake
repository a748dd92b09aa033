# "Proposer un réseau…" through the real windows offscreen: the table filled
# and sorted, "appliquer" and its undo, Stop, refusals, unreadable fields.
if(TARGET workbench_gui)
  workbench_test(test_workbench_proposition
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_proposition.cpp ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

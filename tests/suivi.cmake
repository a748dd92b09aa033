# The progress of the long works and their stop, window-free: how often a
# pass, an evaluation and an export report, and what a stop gives back.
if(TARGET workbench_core)
  workbench_test(test_suivi
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_suivi.cpp
    LIBS workbench_core)
endif()

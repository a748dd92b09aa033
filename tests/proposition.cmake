# "Proposer un réseau", window-free: the candidates, a start against a run
# written from its description, the same table on one thread and on four,
# refusals, Stop, and the pool of threads.
if(TARGET workbench_core)
  workbench_test(test_proposition
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_proposition.cpp
    LIBS workbench_core)
endif()

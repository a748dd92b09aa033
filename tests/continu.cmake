# Continuous training and the error history: the window-free run, history
# and measure, the seed of the generator, and the two windows offscreen.
if(TARGET workbench_core)
  workbench_test(test_workbench_continu_logique
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_continu_logique.cpp
    LIBS workbench_core)
  workbench_test(test_workbench_continu
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_continu.cpp
            ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_core Qt6::Test
    GUI)
endif()

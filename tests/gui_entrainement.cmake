# Window tests of training, evaluation and the weight inspector, offscreen.
if(TARGET workbench_core)
  workbench_test(test_workbench_entrainement
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_entrainement.cpp
            ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_core Qt6::Test
    GUI)
endif()

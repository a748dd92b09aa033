# Window tests of the add-function dialog, offscreen.
if(TARGET workbench_core)
  workbench_test(test_workbench_ajout
    SOURCES test_workbench_ajout.cpp suppressions_qt.cpp
    LIBS workbench_core Qt6::Test
    GUI)
endif()

# Window tests of the add-function dialog, offscreen.
if(TARGET workbench_gui)
  workbench_test(test_workbench_ajout
    SOURCES test_workbench_ajout.cpp suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

# Window tests of the main chart's context menu, offscreen.
if(TARGET workbench_core)
  workbench_test(test_workbench_menu
    SOURCES test_workbench_menu.cpp suppressions_qt.cpp
    LIBS workbench_core Qt6::Test
    GUI)
endif()

# Window tests of the main chart's context menu, offscreen.
if(TARGET workbench_gui)
  workbench_test(test_workbench_menu
    SOURCES test_workbench_menu.cpp suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

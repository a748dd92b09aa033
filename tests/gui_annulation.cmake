# Undo and redo through the main window, offscreen.
if(TARGET workbench_gui)
  workbench_test(test_workbench_annulation
    SOURCES test_workbench_annulation.cpp suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

# The undo history on its own, and undo and redo through the main window,
# offscreen.
if(TARGET workbench_core)
  workbench_test(test_annulation
    SOURCES test_annulation.cpp
    LIBS workbench_core)
  workbench_test(test_workbench_annulation
    SOURCES test_workbench_annulation.cpp suppressions_qt.cpp
    LIBS workbench_core Qt6::Test
    GUI)
endif()

# Window tests of what accessibility clients read: the controls' names and
# descriptions through QAccessible, and the Tab order of the windows.
if(TARGET workbench_core)
  workbench_test(test_workbench_accessibilite
    SOURCES test_workbench_accessibilite.cpp suppressions_qt.cpp
    LIBS workbench_core Qt6::Test
    GUI)
endif()

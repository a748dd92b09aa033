# Window tests of what accessibility clients read: the controls' names and
# descriptions through QAccessible, and the Tab order of the windows.
if(TARGET workbench_gui)
  workbench_test(test_workbench_accessibilite
    SOURCES test_workbench_accessibilite.cpp suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

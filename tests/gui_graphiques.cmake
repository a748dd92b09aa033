# Window tests of the charts under the mouse: zoom, pan and the way back in
# every window, the views kept by evaluations, the history's axis.
if(TARGET workbench_gui)
  workbench_test(test_workbench_graphiques
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_graphiques.cpp ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

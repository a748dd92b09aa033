# Judging a fit through the real windows offscreen: the division in the
# continuous window, early stopping, the regularized run, the history's three
# curves, the regression plot, the error histogram and the chart's marking.
if(TARGET workbench_gui)
  workbench_test(test_workbench_division
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_division.cpp ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

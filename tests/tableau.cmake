# The table reader (CSV and text tables as samples): cells, detection, the
# reading itself, with real series made from the sources of the shipped ones.
if(TARGET workbench_core)
  workbench_test(test_tableau
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_tableau_cellules.cpp ${CMAKE_CURRENT_LIST_DIR}/test_tableau_detection.cpp
            ${CMAKE_CURRENT_LIST_DIR}/test_tableau.cpp
    LIBS workbench_core)
endif()

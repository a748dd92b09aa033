# The function catalogue, fonctions.ini, the sample set and its generation:
# the window-free logic, then the "FONCTION" group of the real main window.
if(TARGET workbench_core)
  workbench_test(test_catalogue
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_catalogue.cpp ${CMAKE_CURRENT_LIST_DIR}/test_generation.cpp
            ${CMAKE_CURRENT_LIST_DIR}/test_serie.cpp
    LIBS workbench_core)
endif()

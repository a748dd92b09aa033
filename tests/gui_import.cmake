# Text tables through the windows, offscreen: the import window alone, then
# the main window with tables in its catalogue, dropped on it or named at
# start-up, their samples forecast and exported.
if(TARGET workbench_gui)
  workbench_test(test_workbench_import
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_import.cpp ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()
if(TARGET workbench_gui)
  workbench_test(test_workbench_tableau
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_tableau.cpp ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

# The pictures of an import (scripts/capture_import), from the shipped
# catalogue and series and the weather table of the fixtures.
if(TARGET workbench_gui)
  add_executable(capture_import ${CMAKE_CURRENT_LIST_DIR}/capture_import.cpp)
  target_link_libraries(capture_import PRIVATE workbench_gui)
  target_compile_definitions(capture_import PRIVATE DONNEES="${PROJECT_SOURCE_DIR}/resources"
    TABLEAUX="${CMAKE_CURRENT_LIST_DIR}/fixtures/tableau")
endif()

# The function catalogue, fonctions.ini, the sample set and its generation:
# the window-free logic, then the "FONCTION" group of the real main window.
if(TARGET workbench_core)
  workbench_test(test_catalogue
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_catalogue.cpp ${CMAKE_CURRENT_LIST_DIR}/test_generation.cpp
            ${CMAKE_CURRENT_LIST_DIR}/test_serie.cpp
    LIBS workbench_core)
endif()
if(TARGET workbench_core)
  workbench_test(test_workbench_catalogue
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_catalogue.cpp ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_core Qt6::Test
    GUI)
  # The shipped catalogue and its series are checked where the build places them.
  add_dependencies(test_workbench_catalogue workbench_series workbench_catalogue)
  target_compile_definitions(test_workbench_catalogue PRIVATE
    DOSSIER_EXECUTABLE="$<TARGET_FILE_DIR:workbench>")
endif()

# The "FONCTION" group of the real main window, with the shipped catalogue
# and series where the build places them.
if(TARGET workbench_gui)
  workbench_test(test_workbench_catalogue
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_catalogue.cpp ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
  # The shipped catalogue and its series are checked where the build places them.
  add_dependencies(test_workbench_catalogue workbench_series workbench_catalogue)
  target_compile_definitions(test_workbench_catalogue PRIVATE
    DOSSIER_EXECUTABLE="$<TARGET_FILE_DIR:workbench>")
endif()

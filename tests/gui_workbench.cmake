# Window tests of the workbench: the real windows, offscreen.
if(TARGET workbench_gui)
  workbench_test(test_workbench
    SOURCES test_workbench_demarrage.cpp test_workbench_disposition.cpp
            test_workbench_regles.cpp test_workbench_creation.cpp
            test_workbench_champs.cpp test_workbench_limites.cpp
            suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
  # The help page is checked where the build places it, beside the executable.
  add_dependencies(test_workbench workbench_aide)
  target_compile_definitions(test_workbench PRIVATE
    AIDE_HTML="$<TARGET_FILE_DIR:workbench>/aide.html")
endif()

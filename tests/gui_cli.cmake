# workbench-cli against the real main window, offscreen: the tool runs as a
# child process beside the windows driven through their controls.
if(TARGET workbench_gui AND TARGET workbench-cli)
  workbench_test(test_cli_fenetre
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_cli_fenetre.cpp ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui workbench_cli Qt6::Test
    GUI)
  add_dependencies(test_cli_fenetre workbench-cli)
  target_compile_definitions(test_cli_fenetre PRIVATE CLI_EXE="$<TARGET_FILE:workbench-cli>")
endif()

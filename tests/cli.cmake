# workbench-cli through its entry function, linked without Qt: its options,
# its errors and their statuses, the files it writes, its progress, the
# columns of its forecasts, and text tables read with the import window's
# options.
if(TARGET workbench_cli)
  workbench_test(test_cli
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_cli.cpp ${CMAKE_CURRENT_LIST_DIR}/test_cli_tableau.cpp
    LIBS workbench_cli)
  target_compile_definitions(test_cli PRIVATE WORKBENCH_VERSION="${PROJECT_VERSION}")
endif()

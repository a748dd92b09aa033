# The exports and diagnostics of the main chart's context menu: the
# window-free logic, then the real windows offscreen.
if(TARGET workbench_gui)
  workbench_test(test_workbench_exports
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_exports.cpp ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

# The pictures of the extras (scripts/capture_extras), from the shipped
# catalogue and series.
if(TARGET workbench_gui)
  add_executable(capture_extras ${CMAKE_CURRENT_LIST_DIR}/capture_extras.cpp)
  target_link_libraries(capture_extras PRIVATE workbench_gui)
  target_compile_definitions(capture_extras PRIVATE DOSSIER_PROGRAMME="${PROJECT_SOURCE_DIR}/resources")
endif()

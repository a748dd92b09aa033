# Sessions, the question before leaving, and undo in the catalogue, the
# focus and the error history, through the main window offscreen.
if(TARGET workbench_gui)
  workbench_test(test_workbench_session
    SOURCES test_workbench_session.cpp test_workbench_quitter.cpp
            test_workbench_annulation_suite.cpp suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

# The pictures of a session saved and opened in a fresh start, and of the
# questions (scripts/capture_session), from the shipped catalogue and series.
if(TARGET workbench_gui)
  add_executable(capture_session ${CMAKE_CURRENT_LIST_DIR}/capture_session.cpp)
  target_link_libraries(capture_session PRIVATE workbench_gui)
  target_compile_definitions(capture_session PRIVATE DONNEES="${PROJECT_SOURCE_DIR}/resources")
endif()

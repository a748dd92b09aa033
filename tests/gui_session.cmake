# Sessions, the question before leaving, and undo in the catalogue, the
# focus and the error history, through the main window offscreen.
if(TARGET workbench_gui)
  workbench_test(test_workbench_session
    SOURCES test_workbench_session.cpp test_workbench_quitter.cpp
            test_workbench_annulation_suite.cpp suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

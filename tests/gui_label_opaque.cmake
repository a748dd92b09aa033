# The statistics labels that paint what lies beneath them, offscreen.
if(TARGET workbench_core)
  workbench_test(test_workbench_label_opaque
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_label_opaque.cpp
            ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_core Qt6::Test
    GUI)
endif()

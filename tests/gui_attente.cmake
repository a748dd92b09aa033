# Long actions through the real windows, offscreen: the progress window, its
# "arrêter", the continuous run's Stop during a long pass, and when what
# shows shows.
if(TARGET workbench_gui)
  workbench_test(test_workbench_attente
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_attente.cpp ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()
